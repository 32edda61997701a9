#pragma once
// The records a level file is read into (LevelDataParser.h). The reader makes new ones for every parse
// and nothing changes them afterwards: a parsed level is shared as std::shared_ptr<const LevelData>, and
// replays of a level reuse the same record.
//
// PieceData is the common part of every piece; each kind the reader keeps has its own subclass (the
// ball-like kinds carry a ball level, the ball eater the level it eats, the chain its two anchors), whose
// new records name their kind (a new PieceData names the box).
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "modes/pegfall/level/PieceId.h"

namespace Pegfall {

// The numbers of a new record, also what a missing field of the file leaves.
inline constexpr int kNoNftId = -999;

class PieceOverlayData {
public:
    virtual ~PieceOverlayData() = default;

    PieceOverlayId Id = PieceOverlayId::ice;
    int Health = 1;
    float Size = 1.0f;
};

class IcePieceOverlayData final : public PieceOverlayData {};

class PieceData {
public:
    virtual ~PieceData() = default;

    PieceId Id = PieceId::box;
    int NftId = kNoNftId;  // the piece's number in its level; chains find their anchors by it
    int Health = 1;
    engine::Vector3 Position;     // in the board's piece container
    float Size = 1.0f;            // uniform scale
    engine::Vector3 EulerAngles;  // degrees; only z is ever set by the reader
    std::shared_ptr<const PieceOverlayData> OverlayData;  // none: no overlay
};

// The kinds that show a numbered ball: ball, goal ball, dynamite, firework.
class LeveledPieceData : public PieceData {
public:
    int Level = 1;  // the face number is 2^Level
};

class BallPieceData final : public LeveledPieceData {
public:
    BallPieceData() { Id = PieceId::ball; }
    // A ball made in play: kind ball, health 1, size 1, `level` as given.
    static std::shared_ptr<BallPieceData> Create(int level);
};
class GoalPieceData final : public LeveledPieceData {
public:
    GoalPieceData() { Id = PieceId::goal; }
};
class DynamitePieceData final : public LeveledPieceData {
public:
    DynamitePieceData() { Id = PieceId::dynamite; }
};
class FireworkPieceData final : public LeveledPieceData {
public:
    FireworkPieceData() { Id = PieceId::firework; }
};

class BallEaterPieceData final : public PieceData {
public:
    BallEaterPieceData() { Id = PieceId::ball_eater; }
    int BallLevelToEat = 1;
};

class ChainPieceData final : public PieceData {
public:
    ChainPieceData() { Id = PieceId::chain; }
    engine::Vector3 Anchor1Pos;
    engine::Vector3 Anchor2Pos;
    int Anchor1NftId = 0;
    int Anchor2NftId = 0;
};

class BoxPieceData final : public PieceData {};
class BarrelPieceData final : public PieceData {
public:
    BarrelPieceData() { Id = PieceId::barrel; }
};
class WallPieceData final : public PieceData {
public:
    WallPieceData() { Id = PieceId::wall; }
};
class IcePieceData final : public PieceData {
public:
    IcePieceData() { Id = PieceId::ice; }
};

class RockPieceData final : public PieceData {
public:
    RockPieceData() { Id = PieceId::rock; }
    // A rock made in play (a split half): kind rock, that health and size, no number, no angle.
    static std::shared_ptr<RockPieceData> Create(int health, float size);
};

class PieceShooterData {
public:
    int BallLevelStart = 1;                  // the level of the ball after the manual ones
    std::vector<int> ListBallLevelManual;    // the levels of the first balls, in order
    std::vector<int> ListBallLevelPriority;  // element i: the weight of ball level i + 1
};

class GoalData {
public:
    int Amount = 0;
    std::shared_ptr<const Pegfall::PieceData> PieceData;  // the kind to destroy, or the ball level to reach
};

class LevelData {
public:
    int TotalMoves = 0;
    PieceShooterData ShooterData;
    std::vector<std::shared_ptr<const PieceData>> ListPieceData;  // in file order
    std::vector<GoalData> ListGoalData;                           // in file order
    std::string BoardId;
};

}  // namespace Pegfall
