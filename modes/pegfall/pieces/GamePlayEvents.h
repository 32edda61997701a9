#pragma once
// The two gameplay streams the goals, the combo counter and the ball eater listen to. Made on first use
// in an engine run, so a fresh run starts without the listeners of an earlier one. Main thread.
#include <memory>

#include "engine/Ref.h"
#include "framework/rx/Subject.h"
#include "modes/pegfall/level/LevelData.h"

namespace Pegfall {

class Piece;
class BallPiece;

// A death that counts (DestroySelf_And_FireEvent_OnDead): the piece is already out of play.
struct OnPieceDeadData {
    PieceId Id = PieceId::box;
    int NftId = kNoNftId;
    std::shared_ptr<const PieceData> Data;
    engine::Ref<Pegfall::Piece> Piece;
};

// A ball made by a merge, a goal ball, a dynamite, a firework or a booster.
struct OnBallLevelUpData {
    PieceId Id = PieceId::ball;
    int NftId = kNoNftId;
    std::shared_ptr<const PieceData> Data;
    engine::Ref<Pegfall::BallPiece> BallPiece;
};

class GamePlayEvents final {
public:
    GamePlayEvents() = delete;
    static Nimbo::RxSystem::Subject<OnPieceDeadData>& OnPieceDead();
    static Nimbo::RxSystem::Subject<OnBallLevelUpData>& OnBallLevelUp();
    // The subjects themselves, for the subscribing functions that hold on to them.
    static const std::shared_ptr<Nimbo::RxSystem::Subject<OnPieceDeadData>>& OnPieceDeadSubject();
    static const std::shared_ptr<Nimbo::RxSystem::Subject<OnBallLevelUpData>>& OnBallLevelUpSubject();
};

}  // namespace Pegfall
