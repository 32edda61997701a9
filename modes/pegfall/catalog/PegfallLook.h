#pragma once
// PegfallLook: the designer values every template of the mode is built from (resources/Pegfall/Look.json):
// the pictures (each drawn from its art when there is some, else a placeholder), the effects, and for each piece, overlay and board template its body, shape,
// pictures, sounds and effects; the ball skins' colours; the shooter, the firework's projectile and the
// rope's links. Until the art arrives every picture is a placeholder sprite (a rectangle or a disc in a
// colour, with an optional caption); a sprite whose `texture` names an image file under resources/ is
// drawn from that file instead, so the art replaces a row's picture without touching code.
//
// Read once per engine run (Current()); a file that is missing or does not fit is logged once and reads
// as the defaults, with which no template can be built (each such build is logged by the tables).
// Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/EnumNames.h"
#include "data/tables/RecordInfo.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "modes/pegfall/level/PieceId.h"

namespace Pegfall {

enum class LookShape { Rectangle, Disc };
NIMBO_ENUM_NAMES(LookShape, Rectangle, Disc);
enum class LookBody { Static, Kinematic, Dynamic };
NIMBO_ENUM_NAMES(LookBody, Static, Kinematic, Dynamic);
enum class LookCollider { None, Box, Circle };
NIMBO_ENUM_NAMES(LookCollider, None, Box, Circle);

// A picture: `width` x `height` world units at scale 1.
struct SpriteLook {
    std::string id;
    LookShape shape = LookShape::Rectangle;
    float width = 1.0f;
    float height = 1.0f;
    engine::Color color = engine::Color::White();
    std::string caption;
    engine::Color captionColor = engine::Color::Black();
    std::string texture;  // an image file under resources/; empty: the placeholder
};
NIMBO_RECORD(SpriteLook, id, shape, width, height, color, caption, captionColor, texture);

// A burst of particles, or (shatter) a square of shards that fly apart.
struct EffectLook {
    std::string id;
    bool shatter = false;
    engine::Color color = engine::Color::White();
    int count = 12;  // particles of a burst; shards per side of a shatter
    float speed = 3.0f;
    float lifetime = 0.6f;
    float size = 0.15f;  // a particle's size; the side of the shattered square
};
NIMBO_RECORD(EffectLook, id, shatter, color, count, speed, lifetime, size);

struct PointLook {
    float x = 0.0f;
    float y = 0.0f;
};
NIMBO_RECORD(PointLook, x, y);

// A piece template, named by the piece table's linkTemplate.
struct PieceLook {
    std::string id;
    PieceId kind = PieceId::box;
    LookBody body = LookBody::Kinematic;
    float gravityScale = 0.0f;
    bool punchable = false;
    LookCollider collider = LookCollider::Box;
    float width = 1.0f;  // the shape at scale 1 (a circle's diameter)
    float height = 1.0f;
    // Hit-point kinds: entry h - 1 is shown at health h. Other kinds: entry 0 is the piece's mark.
    std::vector<std::string> sprites;
    std::string hitSound;    // sound assets by resource path
    std::string deathSound;
    std::string hitEffect;   // effect ids
    std::string deathEffect;
    std::string warningEffect;
    std::vector<PointLook> hitEffectPoints;  // the box: where its hit shards burst, by the health left
    float labelHeight = 0.4f;                // the numbered kinds' label
    PointLook markOffset;                    // the numbered kinds' mark, from the ball's centre
    bool markBehind = false;                 // drawn behind the ball instead of on it
};
NIMBO_RECORD(PieceLook, id, kind, body, gravityScale, punchable, collider, width, height, sprites, hitSound,
             deathSound, hitEffect, deathEffect, warningEffect, hitEffectPoints, labelHeight, markOffset, markBehind);

struct OverlayLook {
    std::string id;
    PieceOverlayId kind = PieceOverlayId::ice;
    std::vector<std::string> sprites;  // entry h - 1 at health h
    std::string hitSound;
    std::string deathEffect;
};
NIMBO_RECORD(OverlayLook, id, kind, sprites, hitSound, deathEffect);

// A board: the inside is `width` wide from the floor at `floorY` up to `topY` (board space); the shooter
// slides at `shooterY` between the walls.
struct BoardLook {
    std::string id;
    float width = 6.0f;
    float floorY = -5.0f;
    float topY = 5.0f;
    float shooterY = 4.5f;
    float wallThickness = 0.3f;
    engine::Color wallColor = engine::Color::White();
    engine::Color backgroundColor = engine::Color::Black();
};
NIMBO_RECORD(BoardLook, id, width, floorY, topY, shooterY, wallThickness, wallColor, backgroundColor);

// One ball skin: the colour of each level from 1 (entry 0) up; levels past the list take its last colour.
struct BallSkinLook {
    std::string id;
    std::vector<engine::Color> colors;
    engine::Color labelColor = engine::Color::White();
    // The merge game's ball art of the same style: level L draws "<art>/<L - 1>" when that art exists.
    std::string art;
};
NIMBO_RECORD(BallSkinLook, id, colors, labelColor, art);

struct BallLook {
    float labelHeight = 0.35f;
    std::string levelUpEffect;
    std::string levelUpSound;
};
NIMBO_RECORD(BallLook, labelHeight, levelUpEffect, levelUpSound);

struct ShooterLook {
    std::string sprite;
    float visualSizeX = 2.75f;
    float padding = 0.5f;
    float visualY = 0.6f;             // the drawing's height above the ball it holds
    PointLook nextBall{-1.2f, 0.7f};  // where the following ball waits, from the shooter
};
NIMBO_RECORD(ShooterLook, sprite, visualSizeX, padding, visualY, nextBall);

struct FireworkLook {
    std::string sprite;
    float flyDuration = 0.5f;
    std::string flySound;
    std::string explosionSound;
    std::string arrivalEffect;
};
NIMBO_RECORD(FireworkLook, sprite, flyDuration, flySound, explosionSound, arrivalEffect);

struct RopeLook {
    std::string sprite;
    float linkLength = 1.0f;
    float linkWidth = 0.15f;
    float segmentSpace = 0.1f;
    std::string breakSound;
};
NIMBO_RECORD(RopeLook, sprite, linkLength, linkWidth, segmentSpace, breakSound);

struct PegfallLook {
    static constexpr std::string_view kPath = "Pegfall/Look";
    // Where a picture's art is looked for: "Art/" + kArtFolder + its id + ".svg" (the path the piece
    // icons are registered at).
    static constexpr std::string_view kArtFolder = "Pegfall/Database/Piece/Icon/";

    std::vector<SpriteLook> sprites;
    std::vector<EffectLook> effects;
    std::vector<PieceLook> pieces;
    std::vector<OverlayLook> overlays;
    std::vector<BoardLook> boards;
    std::vector<BallSkinLook> ballSkins;
    BallLook ball;
    ShooterLook shooter;
    FireworkLook firework;
    RopeLook rope;

    // This run's look, read on first use.
    static const PegfallLook& Current();
    // Reads `text`; false (with the reason) when it does not fit.
    static bool Read(std::string_view text, PegfallLook& look, std::string* error = nullptr);

    const SpriteLook* FindSprite(std::string_view spriteId) const;
    const EffectLook* FindEffect(std::string_view effectId) const;
    const PieceLook* FindPiece(std::string_view templateId) const;
    const OverlayLook* FindOverlay(std::string_view templateId) const;
    const BoardLook* FindBoard(std::string_view templateId) const;
    const BallSkinLook* FindBallSkin(std::string_view modelId) const;

    // The placeholder (or image) sprite of a picture; null for an empty id, logged for an unknown one.
    engine::SpriteRef Sprite(std::string_view spriteId) const;
};
NIMBO_RECORD(PegfallLook, sprites, effects, pieces, overlays, boards, ballSkins, ball, shooter, firework, rope);

}  // namespace Pegfall
