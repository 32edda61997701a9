/*
 * Registers the builders that assemble the mode's templates (effects, pieces, overlays, boards,
 * ball models, the projectile and the rope link) and hands out the components other code links to.
 * EnsureRegistered runs RegisterAll once per run, which pairs a resource path with a builder for
 * each look row and each ball model row. A builder receives a root object and adds components and
 * children to it from its row and from the shared look. Builders reach other templates through
 * Particles, Shatter, Projectile and RopeLink, which make sure registration has happened and then
 * load by path. An effect's `shatter` flag decides which of the first two can find it.
 */
#include "modes/pegfall/catalog/Templates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteView.h"
#include "engine/render/Sprites.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/VectorArt.h"
#include "framework/common/RunScope.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "modes/pegfall/firework/Firework.h"
#include "modes/pegfall/firework/ParabolBullet.h"
#include "modes/pegfall/pieces/BallEaterPiece.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/ChainPiece.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/pieces/LeveledPieces.h"
#include "modes/pegfall/pieces/RockPiece.h"
#include "modes/pegfall/pieces/ShatterBreak2DVFX.h"
#include "modes/pegfall/rope/Rope2D.h"
#include "services/audio/AudioAsset.h"

namespace Pegfall {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Only a conversion factor: PlainSprite multiplies by it and also stores it in the sprite, so
// world sizes stay the same if it changes.
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kFontSize = 36.0f;
constexpr float kRopeLinkMass = 0.2f;
constexpr float kShardGravity = 1.0f;
constexpr float kWallOverTop = 3.0f;  // the walls rise above the drop height, so no ball leaves the board
constexpr float kLabelDepth = -0.01f;
// Above the following ball's centre: room for the largest ball the shooter shows there.
constexpr float kNextBallRoom = 0.6f;
const std::string kBoardBackgroundArt = "Pegfall/Board Background";

// Guards RegisterAll. It is held through PerRun, so registration is counted per engine run and not
// per process.
struct RunState {
    bool registered = false;
};

RunState& Run() {
    static Nimbo::PerRun<RunState> state;
    return state.Get();
}

const PegfallLook& Look() {
    return PegfallLook::Current();
}

// Finds the T on the root of the template at `path`. A path with no template and a root without a
// T both give an empty Ref, so a caller that logs cannot tell the two apart.
template <class T>
Ref<T> TemplateComponent(std::string_view path) {
    const Ref<SceneObject> root = engine::Resources::LoadTemplate(path);
    T* component = root != nullptr ? root->GetComponent<T>() : nullptr;
    return component != nullptr ? Ref<T>(component) : Ref<T>();
}

// A one-colour sprite of `width` x `height` world units: 2 x 0.5 becomes 200 x 50 pixels at 100
// pixels per unit. The pivot is the centre, which the board and shard positions below count on,
// since they place objects by their middle.
engine::SpriteRef PlainSprite(std::string name, float width, float height, engine::Color color,
                              engine::PlaceholderShape shape) {
    engine::Sprite sprite{.name = std::move(name),
                          .sizePixels = {width * kPixelsPerUnit, height * kPixelsPerUnit},
                          .pivot = {0.5f, 0.5f},
                          .pixelsPerUnit = kPixelsPerUnit,
                          .atlas = {},
                          .texture = {},
                          .placeholder = {}};
    sprite.placeholder.shape = shape;
    sprite.placeholder.color = color;
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

// `sprite` drawn from the art of `spritePath` when there is some (same size), else as it is.
engine::SpriteRef WithArt(const engine::SpriteRef& sprite, const std::string& spritePath) {
    const std::string art = engine::ArtFileFor(spritePath);
    if (art.empty()) return sprite;
    // The source sprite is shared and const, so the art goes into a copy. Size, pivot and
    // placeholder carry over, and only the texture differs.
    engine::Sprite drawn = *sprite;
    drawn.texture = art;
    return std::make_shared<const engine::Sprite>(std::move(drawn));
}

// Adds a child that carries one picture. `sprite` may be null, as FirstSprite gives null for an
// empty list. The view is returned so that a caller can go on to move the child.
Ref<engine::SpriteView> SpriteChild(SceneObject& parent, const char* name, engine::SpriteRef sprite, int order) {
    const Ref<SceneObject> child = SceneObject::Create(name, &parent);
    const Ref<engine::SpriteView> view = child->AddComponent<engine::SpriteView>(std::move(sprite));
    view->SetSortingOrder(order);
    return view;
}

// A label `height` world units tall at scale 1, just in front of its parent.
Ref<engine::TextRenderer> LabelChild(SceneObject& parent, float height, engine::Color color) {
    const Ref<SceneObject> child = SceneObject::Create("Number", &parent);
    child->GetTransform().SetLocalPosition({0.0f, 0.0f, kLabelDepth});
    const Ref<engine::TextRenderer> label = child->AddComponent<engine::TextRenderer>();
    label->SetFontSize(kFontSize);
    // Font size times character size comes to ten times the height: for 0.4 it is 0.4 * 10 / 36,
    // about 0.11. Changing kFontSize therefore leaves the label's height as it was.
    label->SetCharacterSize(height * 10.0f / kFontSize);
    label->SetColor(color);
    label->SetSortingOrder(PegfallTemplates::kLabelOrder);
    return label;
}

// Looks up the ids in order. An id that yields null still takes its place in the list, so entry h
// - 1 keeps standing for health h.
std::vector<engine::SpriteRef> Sprites(const std::vector<std::string>& ids) {
    std::vector<engine::SpriteRef> out;
    for (const std::string& id : ids) out.push_back(Look().Sprite(id));
    return out;
}

// The picture a template starts with, or null when the row lists none.
engine::SpriteRef FirstSprite(const std::vector<std::string>& ids) {
    return ids.empty() ? nullptr : Look().Sprite(ids.front());
}

engine::BodyKind BodyKindOf(LookBody body) {
    switch (body) {
        case LookBody::Static: return engine::BodyKind::Static;
        case LookBody::Dynamic: return engine::BodyKind::Dynamic;
        // Kinematic shares the final return with values outside the enum, so the function has a
        // result for whatever it is given.
        case LookBody::Kinematic: break;
    }
    return engine::BodyKind::Kinematic;
}

// ---- effects ----

engine::ParticleSystemSettings BurstSettings(const EffectLook& look) {
    // One burst and nothing after it: the rate over time is zero and `count` particles leave at
    // time 0. With the default row that is 12 particles living 0.6 seconds. It neither loops nor
    // plays on awake, so whoever holds the system has to start it.
    engine::ParticleSystemSettings settings;
    settings.duration = 0.1f;
    settings.looping = false;
    settings.playOnAwake = false;
    settings.startLifetime = look.lifetime;
    settings.startSpeed = look.speed;
    settings.startSize = look.size;
    settings.startColor = look.color;
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, look.count}};
    settings.shapeRadius = 0.2f;
    return settings;
}

// Used both for an effect template of its own and for the warning that sits inside the dynamite,
// so it writes only to the object it is given.
void BuildBurst(SceneObject& root, const EffectLook& look) {
    (void)root.AddComponent<engine::ParticleSystem>(BurstSettings(look));
    (void)root.AddComponent<engine::ParticleSystemRenderer>()->SetSortingOrder(PegfallTemplates::kEffectOrder);
}

// A square of `count` x `count` shards `size` wide, each a body falling through everything.
void BuildShatter(SceneObject& root, const EffectLook& look) {
    const Ref<Shared::ShatterBreak2DVFX> shatter = root.AddComponent<Shared::ShatterBreak2DVFX>();
    // Keeps the division below valid: a count of zero or less gives a single shard of the full
    // size. The number of bodies grows with the square of the count, so 12 means 144 shards.
    const int side = look.count > 0 ? look.count : 1;
    const float shard = look.size / static_cast<float>(side);
    const engine::SpriteRef sprite =
        PlainSprite(look.id + " shard", shard, shard, look.color, engine::PlaceholderShape::Rectangle);
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const Ref<SceneObject> piece = SceneObject::Create("Shard", &root);
            // Centres the grid on the root. With size 0.6 and 3 shards per side a shard is 0.2
            // wide, and the columns sit at -0.2, 0 and 0.2.
            piece->GetTransform().SetLocalPosition({(static_cast<float>(column) + 0.5f) * shard - look.size * 0.5f,
                                                    (static_cast<float>(row) + 0.5f) * shard - look.size * 0.5f, 0.0f});
            const Ref<engine::PhysicsBody> body = piece->AddComponent<engine::PhysicsBody>();
            body->SetGravityScale(kShardGravity);
            body->SetMass(0.1f);
            const Ref<engine::BoxShape> box = piece->AddComponent<engine::BoxShape>(engine::Vector2{shard, shard});
            // A trigger shape overlaps without pushing, so the shards neither shove the pieces
            // around them nor burst apart against each other where their edges touch.
            box->SetTrigger(true);
            (void)piece->AddComponent<engine::SpriteView>(sprite)->SetSortingOrder(PegfallTemplates::kEffectOrder);
            // The component gets the shards' bodies in the order they are made, row by row from
            // the bottom left.
            shatter->listShatter.push_back(body);
        }
    }
}

// ---- pieces ----

void FillIcons(HealthIcons& icons, SceneObject& root, const PieceLook& look, int order) {
    // Fills both halves of the health display: the full list of pictures, and the child that shows
    // one of them. The child starts on entry 0, the picture for health 1, until the icon is set
    // for the piece's real health.
    icons.listIconByHealth = Sprites(look.sprites);
    icons.sprIcon = SpriteChild(root, "Icon", FirstSprite(look.sprites), order);
}

// Both effects are fetched with Shatter, so the row has to name effects with `shatter` set; a
// plain burst is logged and leaves the link empty. The row's deathSound is not read for a box.
void BuildBox(SceneObject& root, const PieceLook& look) {
    const Ref<BoxPiece> box = root.AddComponent<BoxPiece>();
    FillIcons(box->icons, root, look, PegfallTemplates::kPieceOrder);
    box->takeDamageSfx = PegfallTemplates::Sound(look.hitSound);
    box->takeDamageVfxTemplate = PegfallTemplates::Shatter(look.hitEffect);
    box->deadVfxTemplate = PegfallTemplates::Shatter(look.deathEffect);
    for (const PointLook& point : look.hitEffectPoints) {
        // The points become child objects so that they follow the box as it moves. They are added
        // in the row's order, which has to be kept because the list is indexed by health.
        const Ref<SceneObject> marker = SceneObject::Create("Shatter Point", &root);
        marker->GetTransform().SetLocalPosition({point.x, point.y, 0.0f});
        box->listTakeDamageVfxPointByHealth.push_back(marker);
    }
}

// Shared by the barrel, the wall and the ice, which have the same three members to fill. The death
// effect has to be a burst here, unlike the box's. The row's hitEffect and deathSound are not read
// for these kinds.
template <class T>
void BuildHitPoints(SceneObject& root, const PieceLook& look) {
    const Ref<T> piece = root.AddComponent<T>();
    FillIcons(piece->icons, root, look, PegfallTemplates::kPieceOrder);
    piece->takeDamageSfx = PegfallTemplates::Sound(look.hitSound);
    piece->deadVfxTemplate = PegfallTemplates::Particles(look.deathEffect);
}

// A rock has one fixed picture, so only the first entry of `sprites` is used, and its hit effect
// has to be a burst. The row's death effect and death sound are not read.
void BuildRock(SceneObject& root, const PieceLook& look) {
    const Ref<RockPiece> rock = root.AddComponent<RockPiece>();
    (void)SpriteChild(root, "Icon", FirstSprite(look.sprites), PegfallTemplates::kPieceOrder);
    rock->takeDamageSfx = PegfallTemplates::Sound(look.hitSound);
    rock->takeDamageVfxTemplate = PegfallTemplates::Particles(look.hitEffect);
}

// The piece row is not read here: level-up effect and sound come from the look's `ball` section.
// No picture is added either, since ball pictures are templates of their own, made by
// BuildBallModel.
void BuildBall(SceneObject& root, const PieceLook&) {
    const Ref<BallPiece> ball = root.AddComponent<BallPiece>();
    ball->levelUpVfxTemplate = PegfallTemplates::Particles(Look().ball.levelUpEffect);
    ball->levelUpSfx = PegfallTemplates::Sound(Look().ball.levelUpSound);
}

// The numbered kinds: under `holder` the ball picture, the kind's mark above it, and the label.
void FillLeveled(LeveledPiece& piece, SceneObject& holder, const PieceLook& look) {
    // Left empty on purpose at this stage: it is the parent for a ball model, which is a separate
    // template that depends on skin and level.
    piece.ballModelContainer = SceneObject::Create("Ball Model", &holder);
    if (const engine::SpriteRef mark = FirstSprite(look.sprites)) {
        // One step below the ball's order puts the mark behind the ball picture while keeping it
        // as close to it as the orders allow.
        const int order = look.markBehind ? PegfallTemplates::kBallOrder - 1 : PegfallTemplates::kMarkOrder;
        SpriteChild(holder, "Icon", mark, order)->GetTransform().SetLocalPosition({look.markOffset.x, look.markOffset.y, 0.0f});
    }
    // The template is built without knowing which skin will be played, so the label takes the
    // first skin's colour, or white when the look has no skins.
    piece.textNumber = LabelChild(holder, look.labelHeight, Look().ballSkins.empty() ? engine::Color::White()
                                                                                    : Look().ballSkins.front().labelColor);
}

void BuildGoal(SceneObject& root, const PieceLook& look) {
    const Ref<GoalPiece> goal = root.AddComponent<GoalPiece>();
    FillLeveled(*goal.Get(), root, look);
    goal->deadVfx = PegfallTemplates::Particles(look.deathEffect);
    goal->deadSfx = PegfallTemplates::Sound(look.deathSound);
}

// For the dynamite and the firework. The ball picture, mark and label go under a "Visual" child
// instead of the root, so the piece can move or scale its drawing without touching the body and
// collider on the root.
template <class T>
Ref<T> BuildFused(SceneObject& root, const PieceLook& look) {
    const Ref<T> piece = root.AddComponent<T>();
    const Ref<SceneObject> visual = SceneObject::Create("Visual", &root);
    piece->visual = visual;
    FillLeveled(*piece.Get(), *visual.Get(), look);
    return piece;
}

void BuildDynamite(SceneObject& root, const PieceLook& look) {
    const Ref<DynamitePiece> dynamite = BuildFused<DynamitePiece>(root, look);
    // The warning is built into the piece and not linked as a template, so each dynamite has its
    // own. It goes through BuildBurst whatever the effect's `shatter` flag says. When the lookup
    // finds nothing, no "Warning" child is made and warningVfx stays unset.
    if (const EffectLook* warning = Look().FindEffect(look.warningEffect)) {
        const Ref<SceneObject> holder = SceneObject::Create("Warning", &root);
        BuildBurst(*holder.Get(), *warning);
        dynamite->warningVfx = Ref<engine::ParticleSystem>(holder->GetComponent<engine::ParticleSystem>());
    }
    dynamite->explosionVfx = PegfallTemplates::Particles(look.deathEffect);
    dynamite->explosionSfx = PegfallTemplates::Sound(look.deathSound);
}

// The row's effects and sounds are not read here; those of the flight and the explosion belong to
// the projectile template.
void BuildFireworkPiece(SceneObject& root, const PieceLook& look) {
    const Ref<FireworkPiece> firework = BuildFused<FireworkPiece>(root, look);
    firework->fireworkTemplate = PegfallTemplates::Projectile();
}

// The piece row is not read here: spacing, link and break sound come from the look's `rope`
// section. The rope component sits on the root, while its segments get a child of their own as
// container.
void BuildChain(SceneObject& root, const PieceLook&) {
    const Ref<ChainPiece> chain = root.AddComponent<ChainPiece>();
    const Ref<SceneObject> container = SceneObject::Create("Rope", &root);
    const Ref<Rope2DSystem::Rope2D> rope = root.AddComponent<Rope2DSystem::Rope2D>();
    rope->segmentContainer = container;
    // Turns off the rope's own update at start, leaving it to be laid out on request.
    rope->autoUpdateOnStart = false;
    rope->segmentSpace = Look().rope.segmentSpace;
    // An empty Ref is kept out of the list, so the list holds only links that were found.
    if (const Ref<Rope2DSystem::RopeSegment2D> link = PegfallTemplates::RopeLink()) rope->listSegmentTemplate.push_back(link);
    chain->Rope2D = rope;
    chain->chainBreakSfx = PegfallTemplates::Sound(Look().rope.breakSound);
}

void BuildBallEater(SceneObject& root, const PieceLook& look) {
    const Ref<BallEaterPiece> eater = root.AddComponent<BallEaterPiece>();
    FillLeveled(*eater.Get(), root, look);
    eater->deadVfxTemplate = PegfallTemplates::Particles(look.deathEffect);
    eater->deadSfx = PegfallTemplates::Sound(look.deathSound);
}

// Puts together what the kinds share (body, collider, flags) and leaves the rest to the builder of
// the row's kind. The body and shape are added first, and are linked to the piece at the end, once
// the kind's component exists.
void BuildPiece(SceneObject& root, const PieceLook& look) {
    const Ref<engine::PhysicsBody> body = root.AddComponent<engine::PhysicsBody>();
    body->SetBodyType(BodyKindOf(look.body));
    body->SetGravityScale(look.gravityScale);
    Ref<engine::Shape> shape;
    if (look.collider == LookCollider::Box) shape = root.AddComponent<engine::BoxShape>(engine::Vector2{look.width, look.height});
    // `width` is the diameter, so a width of 1 gives a radius of 0.5 and `height` plays no part.
    // With LookCollider::None `shape` stays null and the piece lists no collider.
    if (look.collider == LookCollider::Circle) shape = root.AddComponent<engine::CircleShape>(look.width * 0.5f);
    switch (look.kind) {
        case PieceId::box: BuildBox(root, look); break;
        case PieceId::barrel: BuildHitPoints<BarrelPiece>(root, look); break;
        case PieceId::wall: BuildHitPoints<WallPiece>(root, look); break;
        case PieceId::ice: BuildHitPoints<IcePiece>(root, look); break;
        case PieceId::rock: BuildRock(root, look); break;
        case PieceId::ball: BuildBall(root, look); break;
        case PieceId::goal: BuildGoal(root, look); break;
        case PieceId::dynamite: BuildDynamite(root, look); break;
        case PieceId::firework: BuildFireworkPiece(root, look); break;
        case PieceId::chain: BuildChain(root, look); break;
        case PieceId::ball_eater: BuildBallEater(root, look); break;
        default:
            engine::Log::Error(engine::Concat({"PegfallTemplates: the piece template \"", look.id, "\" is of the kind ",
                                               Nimbo::DataTableSystem::EnumName(look.kind), ", which no level plays"}));
            // Leaves before the linking below, which needs a piece component. The root then has
            // its body and shape but no piece.
            return;
    }
    // Finds the kind's component through its base class. A case added to the switch has to put a
    // Piece on the root as well, because the lines below use the pointer directly.
    Piece* piece = root.GetComponent<Piece>();
    piece->Rigidbody = body;
    piece->Punchable = look.punchable;
    if (shape != nullptr) piece->ListCollider.push_back(shape);
}

// Builds IcePieceOverlay whatever `look.kind` says. There is no body or collider, and the overlay
// order sets it apart from the icon of the piece it covers.
void BuildOverlay(SceneObject& root, const OverlayLook& look) {
    const Ref<IcePieceOverlay> ice = root.AddComponent<IcePieceOverlay>();
    ice->icons.listIconByHealth = Sprites(look.sprites);
    ice->icons.sprIcon = SpriteChild(root, "Icon", FirstSprite(look.sprites), PegfallTemplates::kOverlayOrder);
    ice->takeDamageSfx = PegfallTemplates::Sound(look.hitSound);
    ice->deadVfxTemplate = PegfallTemplates::Particles(look.deathEffect);
}

// ---- boards ----

Ref<SceneObject> Marker(SceneObject& parent, const char* name, Vector3 at) {
    const Ref<SceneObject> marker = SceneObject::Create(name, &parent);
    marker->GetTransform().SetLocalPosition(at);
    return marker;
}

// A wall is a shape with no physics body of its own, plus a picture of exactly the same size, so
// what is seen is what balls hit.
void Wall(SceneObject& parent, const char* name, engine::Vector2 center, engine::Vector2 size, engine::Color color) {
    const Ref<SceneObject> wall = Marker(parent, name, {center.x, center.y, 0.0f});
    (void)wall->AddComponent<engine::BoxShape>(size);
    (void)wall->AddComponent<engine::SpriteView>(
                  PlainSprite(name, size.x, size.y, color, engine::PlaceholderShape::Rectangle))
        ->SetSortingOrder(PegfallTemplates::kWallOrder);
}

void BuildBoard(SceneObject& root, const BoardLook& look) {
    const Ref<Board> board = root.AddComponent<Board>();
    const float half = look.width * 0.5f;
    const float height = look.topY - look.floorY;
    // The camera's extent reaches above the drop height to the shooter's next ball.
    const ShooterLook& shooter = Look().shooter;
    // With the default look this is max(5, 4.5 + 0.7 + 0.6) = 5.8: the waiting ball reaches higher
    // than the board's top.
    const float top = std::max(look.topY, look.shooterY + shooter.nextBall.y + kNextBallRoom);
    // The extent includes both side walls and the floor but nothing above `top`. By default it is
    // 6 + 0.6 = 6.6 wide and 5.8 + 5 + 0.3 = 11.1 high.
    board->size = {look.width + 2.0f * look.wallThickness, top - look.floorY + look.wallThickness, 1.0f};
    // The middle between `top` and the underside of the floor: (5.8 - 5 - 0.3) / 2 = 0.25 by
    // default. It must use the same bounds as `size`, or the framed area shifts off the board.
    board->centerOffset = {0.0f, (top + look.floorY - look.wallThickness) * 0.5f, 0.0f};
    const float middleY = (look.topY + look.floorY) * 0.5f;
    (void)SpriteChild(root, "Background",
                      WithArt(PlainSprite("board background", look.width, height, look.backgroundColor,
                                          engine::PlaceholderShape::Rectangle),
                              kBoardBackgroundArt),
                      PegfallTemplates::kBackgroundOrder)
        ->GetTransform()
        .SetLocalPosition({0.0f, middleY, 0.0f});
    // The side walls start at the floor line and go past topY. By default they are 13 high around
    // y = 1.5, so they span -5 to 8.
    const float wallHeight = height + kWallOverTop;
    const float wallY = look.floorY + wallHeight * 0.5f;
    const float t = look.wallThickness;
    // The centre is moved out by half the thickness, so the inner face lies exactly at -half and
    // the full `width` stays free for play. At width 6 and thickness 0.3 the centre is at -3.15
    // and the face at -3.
    Wall(root, "Left Wall", {-half - t * 0.5f, wallY}, {t, wallHeight}, look.wallColor);
    Wall(root, "Right Wall", {half + t * 0.5f, wallY}, {t, wallHeight}, look.wallColor);
    // Lowered by half its thickness so that its top face is at floorY, and wide enough to run
    // under both side walls and close the corners.
    Wall(root, "Floor", {0.0f, look.floorY - t * 0.5f}, {look.width + 2.0f * t, t}, look.wallColor);
    board->pieceContainer = Marker(root, "Piece Container", Vector3::Zero());
    board->shooterPoint = Marker(root, "Shooter Point", {0.0f, look.shooterY, 0.0f});
    // The limits are the walls' inner faces, with no allowance for the shooter's or the ball's own
    // width.
    board->leftShooterLimitPoint = Marker(root, "Left Limit", {-half, look.shooterY, 0.0f});
    board->rightShooterLimitPoint = Marker(root, "Right Limit", {half, look.shooterY, 0.0f});
}

// ---- balls ----

void BuildBallModel(SceneObject& root, const std::string& modelId, int level) {
    const Ref<BallPieceModel> model = root.AddComponent<BallPieceModel>();
    const BallSkinLook* skin = Look().FindBallSkin(modelId);
    engine::Color color = engine::Color::White();
    engine::Color labelColor = engine::Color::Black();
    if (skin != nullptr && !skin->colors.empty()) {
        // Levels count from 1 and colours from 0. With five colours level 1 takes entry 0, and
        // level 8 would be entry 7 but is held at the last one, 4.
        color = skin->colors[ClampIndex(level - 1, skin->colors.size())];
        labelColor = skin->labelColor;
    }
    engine::SpriteRef disc = PlainSprite(engine::Concat({modelId, " ", std::to_string(level)}), 1.0f, 1.0f, color,
                                         engine::PlaceholderShape::Disc);
    // Art files are numbered from 0, so level 3 looks for "<art>/2". The coloured disc stays in
    // use where there is none, and that is decided for each level separately.
    if (skin != nullptr && !skin->art.empty()) disc = WithArt(disc, engine::Concat({skin->art, "/", std::to_string(level - 1)}));
    (void)SpriteChild(root, "Disc", disc, PegfallTemplates::kBallOrder);
    model->textNumber = LabelChild(root, Look().ball.labelHeight, labelColor);
    model->SetNumber(LevelToNumber(level));
}

// ---- projectile and rope ----

void BuildProjectile(SceneObject& root) {
    const FireworkLook& look = Look().firework;
    const Ref<Firework> firework = root.AddComponent<Firework>();
    const Ref<ParabolBullet> mover = root.AddComponent<ParabolBullet>();
    mover->destroyEffect = PegfallTemplates::Particles(look.arrivalEffect);
    firework->parabolMover = mover;
    firework->flyDuration = look.flyDuration;
    firework->flySfx = PegfallTemplates::Sound(look.flySound);
    firework->explosionSfx = PegfallTemplates::Sound(look.explosionSound);
    (void)SpriteChild(root, "Rocket", Look().Sprite(look.sprite), PegfallTemplates::kEffectOrder);
}

void BuildRopeLink(SceneObject& root) {
    const RopeLook& look = Look().rope;
    const Ref<Rope2DSystem::RopeSegment2D> link = root.AddComponent<Rope2DSystem::RopeSegment2D>();
    const Ref<engine::PhysicsBody> body = root.AddComponent<engine::PhysicsBody>();
    body->SetMass(kRopeLinkMass);
    (void)root.AddComponent<engine::BoxShape>(engine::Vector2{look.linkWidth, look.linkLength});
    link->body = body;
    link->hingeJoint = root.AddComponent<engine::HingeJoint>();
    // The link's ends in its own space, lower end first. For a length of 1 they are at y = -0.5
    // and 0.5, so they have to follow the length of the box shape above.
    link->pointA = {0.0f, -look.linkLength * 0.5f, 0.0f};
    link->pointB = {0.0f, look.linkLength * 0.5f, 0.0f};
    (void)root.AddComponent<engine::SpriteView>(Look().Sprite(look.sprite))->SetSortingOrder(PegfallTemplates::kRopeOrder);
}

// The paths put together here are the ones the lookups below ask for, so a change of folder or id
// format has to be made on both sides.
void RegisterAll() {
    const PegfallLook& look = Look();
    for (const EffectLook& effect : look.effects) {
        engine::Resources::RegisterTemplate(engine::Concat({PegfallTemplates::kEffectFolder, effect.id}),
                                            [effect](SceneObject& root) {
                                                // The two kinds share one folder but put different
                                                // components on the root, which is why Particles
                                                // does not find a shatter and Shatter does not find
                                                // a burst. The lambda holds its own copy of the row.
                                                if (effect.shatter) {
                                                    BuildShatter(root, effect);
                                                } else {
                                                    BuildBurst(root, effect);
                                                }
                                            });
    }
    for (const PieceLook& piece : look.pieces) {
        engine::Resources::RegisterTemplate(engine::Concat({PieceTable::kTemplateFolder, piece.id}),
                                            [piece](SceneObject& root) { BuildPiece(root, piece); });
    }
    for (const OverlayLook& overlay : look.overlays) {
        engine::Resources::RegisterTemplate(engine::Concat({PieceOverlayTable::kTemplateFolder, overlay.id}),
                                            [overlay](SceneObject& root) { BuildOverlay(root, overlay); });
    }
    for (const BoardLook& board : look.boards) {
        engine::Resources::RegisterTemplate(engine::Concat({BoardTable::kTemplateFolder, board.id}),
                                            [board](SceneObject& root) { BuildBoard(root, board); });
    }
    for (const BallPieceModelTable::RowRef& row : BallPieceModelTable::Rows()) {
        // Copied out so that the builder keeps just the id and level it needs and not the table's
        // row. The id doubles as the name of the skin to look up.
        const std::string modelId = row->id;
        const int level = row->level;
        engine::Resources::RegisterTemplate(
            engine::Concat({BallPieceModelTable::kTemplateFolder, row->id, "/", row->linkTemplate}),
            [modelId, level](SceneObject& root) { BuildBallModel(root, modelId, level); });
    }
    engine::Resources::RegisterTemplate(std::string(PegfallTemplates::kProjectilePath), &BuildProjectile);
    engine::Resources::RegisterTemplate(std::string(PegfallTemplates::kRopeLinkPath), &BuildRopeLink);
    for (const SpriteLook& sprite : look.sprites) {
        // Pieces' pictures are also registered under the icon folder, for use by path. An id that
        // yields no sprite is left out, as there would be nothing to dereference.
        if (const engine::SpriteRef made = look.Sprite(sprite.id))
            engine::Sprites::Register(engine::Concat({PieceTable::kIconFolder, sprite.id}), *made);
    }
}

}  // namespace

void PegfallTemplates::EnsureRegistered() {
    RunState& run = Run();
    if (run.registered) return;
    // Set before the work and not after it, so that a builder or lookup that comes back here
    // during RegisterAll returns at once instead of registering everything again.
    run.registered = true;
    RegisterAll();
}

// An empty id means the row wants no effect and gives an empty Ref without a log entry. A named
// effect that is missing, or is a shatter, is logged and gives an empty Ref too, so callers must
// cope with one.
Ref<engine::ParticleSystem> PegfallTemplates::Particles(std::string_view effectId) {
    if (effectId.empty()) return {};
    EnsureRegistered();
    const Ref<engine::ParticleSystem> made = TemplateComponent<engine::ParticleSystem>(engine::Concat({kEffectFolder, effectId}));
    if (made == nullptr) engine::Log::Error(engine::Concat({"PegfallTemplates: no particle effect \"", effectId, "\""}));
    return made;
}

// The counterpart of Particles for effects with `shatter` set, with the same answers: silent for
// an empty id, logged for one that is not found or is a burst.
Ref<Shared::ShatterBreak2DVFX> PegfallTemplates::Shatter(std::string_view effectId) {
    if (effectId.empty()) return {};
    EnsureRegistered();
    const Ref<Shared::ShatterBreak2DVFX> made =
        TemplateComponent<Shared::ShatterBreak2DVFX>(engine::Concat({kEffectFolder, effectId}));
    if (made == nullptr) engine::Log::Error(engine::Concat({"PegfallTemplates: no shatter effect \"", effectId, "\""}));
    return made;
}

// Does not need EnsureRegistered, since sounds are loaded as assets by path and are not among the
// templates registered here. An empty path means no sound.
Ref<Nimbo::AudioSystem::AudioAsset> PegfallTemplates::Sound(std::string_view path) {
    if (path.empty()) return {};
    const Ref<Nimbo::AudioSystem::AudioAsset> sound = engine::Resources::Load<Nimbo::AudioSystem::AudioAsset>(path);
    if (sound == nullptr) engine::Log::Error(engine::Concat({"PegfallTemplates: no sound at \"", path, "\""}));
    return sound;
}

// Unlike the effect lookups this logs nothing itself when the template is not found; the caller
// gets an empty Ref.
Ref<Firework> PegfallTemplates::Projectile() {
    EnsureRegistered();
    return TemplateComponent<Firework>(kProjectilePath);
}

// May also come back empty without a log entry, which BuildChain checks for before it adds the
// link.
Ref<Rope2DSystem::RopeSegment2D> PegfallTemplates::RopeLink() {
    EnsureRegistered();
    return TemplateComponent<Rope2DSystem::RopeSegment2D>(kRopeLinkPath);
}

}  // namespace Pegfall
