/*
 * Registers the boot and merge scenes and builds the merge scene in code from the MergeBoardData
 * values. Register ties each scene name to its builder; BuildGame then creates the camera, the
 * box, the game manager with its line, spawner, input and effects, and the HUD, wiring their
 * references as it goes. The spawner's ball templates come from BallTemplate, which registers
 * BuildBall as the recipe when no template is found at the level's path.
 */
#include "app/scenes/MergeScenes.h"

#include <algorithm>
#include <string>

#include "app/DataManager.h"
#include "app/boot/BootScene.h"
#include "app/board/BallItem.h"
#include "app/board/BottomLine.h"
#include "app/board/GameInput.h"
#include "app/board/GameManager.h"
#include "app/board/GameSpawner.h"
#include "app/board/HintLine.h"
#include "app/data/BallConfigData.h"
#include "app/data/MergeBoardData.h"
#include "app/hud/GameUI.h"
#include "app/hud/HUD.h"
#include "app/hud/HomePanel.h"
#include "app/hud/ResultUI.h"
#include "app/views/InternetConnectionUI.h"
#include "app/visuals/BackgroundManager.h"
#include "app/visuals/Fbf.h"
#include "app/visuals/GameEffect.h"
#include "app/visuals/TextShowupManager.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"

namespace MergeScenes {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// An animated ball style plays its frames for as long as the ball lives.
constexpr float kBallAnimationSeconds = 1.0e9f;
// Ten frames a second.
constexpr float kBallFrameSeconds = 0.1f;
constexpr float kCameraDistance = 10.0f;
// The danger line sprite: 10 units wide and a tenth of a unit high at 100 pixels per unit.
constexpr float kLineWidthPixels = 1000.0f;
constexpr float kLineHeightPixels = 10.0f;
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kViewAboveLine = 2.0f;
// The no-network notice draws above the scene's other screen canvases and below every window.
constexpr int kNoInternetSortingOrder = 4;

// Level 3 gives "Game/Ball/3". BallTemplate loads and registers under this same path, so both must
// use this function.
std::string TemplatePath(int level) {
    return engine::Concat({"Game/Ball/", std::to_string(level)});
}

// Fills a template's root with the body, the collider, the BallItem and two picture children, the
// plain icon and the frame animation. It runs from the recipe registered in BallTemplate, which
// hands over the level's radius and the density shared by all levels.
void BuildBall(SceneObject& root, int level, float radius, float density) {
    Ref<engine::PhysicsBody> body = root.AddComponent<engine::PhysicsBody>();
    body->SetUseAutoMass(true);
    // The ball starts at rest: with no gravity here and the collider disabled below, it neither
    // falls nor touches anything until both are turned on.
    body->SetGravityScale(0.0f);
    Ref<engine::CircleShape> collider = root.AddComponent<engine::CircleShape>(radius);
    collider->SetDensity(density);
    collider->SetEnabled(false);
    Ref<BallItem> ball = root.AddComponent<BallItem>();
    ball->Level = level;

    // The ball sprites are two units across at scale 1: the icons are scaled to the collider.
    Ref<SceneObject> icon = SceneObject::Create("Icon", &root);
    // A radius of 0.5 gives scale 0.5, so a sprite two units across is drawn one unit across, the
    // collider's diameter.
    icon->GetTransform().SetLocalScale(Vector3::One() * radius);
    ball->icon = icon->AddComponent<engine::SpriteRenderer>();

    Ref<SceneObject> frames = SceneObject::Create("Fbf", &root);
    frames->GetTransform().SetLocalScale(Vector3::One() * radius);
    Ref<engine::SpriteRenderer> frameRenderer = frames->AddComponent<engine::SpriteRenderer>();
    Ref<Fbf> fbf = frames->AddComponent<Fbf>();
    fbf->icon = frameRenderer;
    // A billion seconds is more than 31 years, so the animation does not run out during a game.
    fbf->lifeTime = kBallAnimationSeconds;
    fbf->deltaTime = kBallFrameSeconds;
    fbf->recycle = false;
    // The animation starts hidden and leaves the plain icon as the picture; activating this object
    // is what shows the frames.
    frames->SetActive(false);
    ball->fbf = fbf;
}

// A placeholder sprite covering `size` world units, drawn in `color`.
engine::SpriteRef PlainSprite(const char* name, engine::Vector2 size, engine::Color color) {
    // World units become pixels at 100 per unit: a size of 2 by 3 gives a sprite of 200 by 300
    // pixels.
    engine::Sprite sprite{.name = name, .sizePixels = size * kPixelsPerUnit, .atlas = {}};
    sprite.placeholder.color = color;
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

// The collider and the sprite get the same size, so what is seen is what the balls hit. `center`
// is a world position even though the box has a parent, and no PhysicsBody is added.
Ref<SceneObject> StaticBox(const char* name, SceneObject* parent, engine::Vector2 center,
                           engine::Vector2 size, engine::Color color) {
    Ref<SceneObject> box = SceneObject::Create(name, parent);
    box->GetTransform().SetPosition(Vector3(center));
    (void)box->AddComponent<engine::BoxShape>(size);
    (void)box->AddComponent<engine::SpriteRenderer>(PlainSprite(name, size, color));
    return box;
}

// The order of the steps matters: the line is made before the spawner that refers to it, and the
// spawn position is set before the cloud copies it. The manager's references are filled in once
// the parts exist.
void BuildGame(engine::Scene) {
    // `loaded` keeps the data alive for the whole function; `board` is only a plain pointer to it.
    const Ref<MergeBoardData> loaded = MergeBoardData::Load();
    const MergeBoardData* board = loaded.Get();
    if (board == nullptr) {
        engine::Log::Error("MergeScenes: the merge board has no data; the scene stays empty");
        return;
    }
    // An event system that is already current is kept, so the scene does not add a second one.
    if (engine::EventSystem::Current() == nullptr) (void)engine::EventSystem::Create();

    Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
    // The camera stands at z = -10, back from the z = 0 of the line and the spawn position. The
    // view is orthographic, so this distance does not change how large things look.
    cameraObject->GetTransform().SetPosition({0.0f, board->cameraY, -kCameraDistance});
    Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(board->cameraOrthographicSize);
    camera->SetMainTag(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(board->look.background);

    // The box: two walls standing on the floor.
    const MergeBoardData::Box& b = board->box;
    Ref<SceneObject> background = SceneObject::Create("BackgroundManager");
    Ref<BackgroundManager> box = background->AddComponent<BackgroundManager>();
    // Half the height lifts the wall's centre so that its foot is at floorY: a floorY of -4 and a
    // height of 10 give 1, a wall from -4 to 6. The floor box is itself centred on floorY, so the
    // foot is level with the floor's middle, not its top.
    const float wallY = b.floorY + b.wallHeight * 0.5f;
    const MergeBoardData::Look& look = board->look;
    box->left = StaticBox("Left", background.Get(), {b.leftWallX, wallY}, {b.wallWidth, b.wallHeight}, look.wall);
    box->right = StaticBox("Right", background.Get(), {b.rightWallX, wallY}, {b.wallWidth, b.wallHeight}, look.wall);
    box->bottom = StaticBox("Bottom", background.Get(), {0.0f, b.floorY}, {b.floorWidth, b.floorHeight}, look.floor);
    (void)box->bottom->AddComponent<BottomLine>();
    // The drop height (a unit above the line) and the held ball above it stay in view.
    box->viewTop = board->dangerLineY + kViewAboveLine;

    Ref<SceneObject> managerObject = SceneObject::Create("GameManager");
    Ref<GameManager> manager = managerObject->AddComponent<GameManager>();

    Ref<SceneObject> lineObject = SceneObject::Create("HintLine", managerObject.Get());
    lineObject->GetTransform().SetPosition({0.0f, board->dangerLineY, 0.0f});
    // 1000 by 10 pixels divided by 100 is 10 by 0.1 units, which PlainSprite turns back into
    // pixels.
    Ref<engine::SpriteRenderer> lineRenderer = lineObject->AddComponent<engine::SpriteRenderer>(PlainSprite(
        "danger_line", engine::Vector2{kLineWidthPixels, kLineHeightPixels} * (1.0f / kPixelsPerUnit), look.dangerLine));
    // Alpha 0 hides the line at the start. The tint is otherwise white, so raising the alpha shows
    // the sprite in its own colour.
    lineRenderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    Ref<HintLine> line = lineObject->AddComponent<HintLine>();
    line->icon = lineRenderer;

    Ref<SceneObject> spawnerObject = SceneObject::Create("GameSpawner", managerObject.Get());
    Ref<GameSpawner> spawner = spawnerObject->AddComponent<GameSpawner>();
    // The balls' parent is a root (world positions cost one step), made after the board's root: roots go
    // in sibling order when the scene unloads, so the spawner's disable still finds every ball to save.
    Ref<SceneObject> container = SceneObject::Create("Container");
    container->AddComponent<engine::SortingGroup>()->SetSortingOrder(GameSpawner::kHiddenSortingOrder);
    spawner->container = container;
    spawner->spawnPos = SceneObject::Create("SpawnPos", spawnerObject.Get());
    // With the line at 3, balls appear at 4 and viewTop is 5, which leaves one unit of view above
    // the spawn point.
    spawner->spawnPos->GetTransform().SetPosition({0.0f, board->dangerLineY + 1.0f, 0.0f});
    spawner->hintLine = line;
    spawner->spawnPercent.percents = board->spawnPercent;
    // The array index is the ball's level. An entry is an empty reference when BallTemplate has
    // nothing to give for it.
    for (int level = 0; level < GameSpawner::kLevelCount; ++level)
        spawner->balls[static_cast<size_t>(level)] = BallTemplate(level);
    // The spawner shares the hub's snapshot object by reference. Without a hub the scene is still
    // built, only with no snapshot assigned here.
    if (DataManager::Initialized()) spawner->levelDataSave = DataManager::Instance()->LevelDataSave;

    Ref<SceneObject> inputObject = SceneObject::Create("GameInput", managerObject.Get());
    Ref<GameInput> input = inputObject->AddComponent<GameInput>();
    input->interacable = board->inputInteractableAtStart;
    input->cloud = SceneObject::Create("Cloud", inputObject.Get());
    // The position is copied once, so moving the spawn point later does not move the cloud.
    input->cloud->GetTransform().SetPosition(spawner->spawnPos->GetTransform().Position());

    Ref<SceneObject> effectObject = SceneObject::Create("GameEffect", managerObject.Get());
    // ResultUI's revive reaches the spawner and the input through these references.
    manager->input = input;
    manager->spawner = spawner;
    manager->effect = effectObject->AddComponent<GameEffect>();

    (void)SceneObject::Create("TextShowupManager")->AddComponent<TextShowupManager>();
    Ref<SceneObject> hudObject = SceneObject::Create("HUD");
    // The three panels are children of the HUD's object, so they go when it is destroyed.
    Ref<HUD> hud = hudObject->AddComponent<HUD>();
    hud->Home = SceneObject::Create("HomePanel", hudObject.Get())->AddComponent<HomePanel>();
    hud->Game = SceneObject::Create("GameUI", hudObject.Get())->AddComponent<GameUI>();
    hud->Result = SceneObject::Create("ResultUI", hudObject.Get())->AddComponent<ResultUI>();

    (void)InternetConnectionUI::Create(kNoInternetSortingOrder);
}

}  // namespace

// Gives the template of `level`, or an empty reference when the level is out of range, the board
// data is missing or the template has no BallItem. A template already found at the path wins;
// otherwise a recipe is registered under that path and the load is tried again.
Ref<BallItem> BallTemplate(int level) {
    if (level < 0 || level >= GameSpawner::kLevelCount) return {};
    const std::string path = TemplatePath(level);
    Ref<SceneObject> root = engine::Resources::LoadTemplate(path);
    if (root == nullptr) {
        const Ref<MergeBoardData> board = MergeBoardData::Load();
        if (board == nullptr) return {};
        const float radius = board->ballRadius[static_cast<size_t>(level)];
        const float density = board->ballDensity;
        // The numbers are captured by value because the recipe can run after `board` has been
        // released.
        engine::Resources::RegisterTemplate(
            path, [level, radius, density](SceneObject& ball) { BuildBall(ball, level, radius, density); });
        root = engine::Resources::LoadTemplate(path);
    }
    return root != nullptr ? Ref<BallItem>(root->GetComponent<BallItem>()) : Ref<BallItem>();
}

// Call this before either scene is loaded by name. Nothing is built here: the builders are handed
// over as function pointers.
void Register() {
    engine::Scenes::Register({std::string(kBootScene), kBootBuildIndex, &BootScene::Build});
    engine::Scenes::Register({std::string(kGameScene), kGameBuildIndex, &BuildGame});
}

}  // namespace MergeScenes
