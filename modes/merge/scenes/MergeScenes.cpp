#include "modes/merge/scenes/MergeScenes.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ads/overlays/MRecClearance.h"

#include "modes/merge/data/MergeData.h"
#include "shell/DataManager.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/BottomLine.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/board/HintLine.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/data/MergeBoardData.h"
#include "modes/merge/boosters/UseBoosterUI.h"
#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/Toolbar.h"
#include "modes/merge/popups/NewBallPopup.h"
#include "modes/merge/popups/PopupParts.h"
#include "modes/merge/popups/RecommendBallUI.h"
#include "modes/merge/popups/RewardInGameUI.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/home/MetaPanels.h"
#include "modes/merge/hud/ResultUI.h"
#include "modes/merge/panels/ModePuzzlePanel.h"
#include "modes/merge/views/InternetConnectionUI.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "modes/merge/visuals/Fbf.h"
#include "modes/merge/visuals/GameEffect.h"
#include "modes/merge/visuals/TextShowupManager.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/render/DrawOrderGroup.h"
#include "engine/render/SpriteView.h"
#include "engine/render/Sprites.h"
#include "engine/render/VectorArt.h"
#include "engine/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/qv/PoolExtensions.h"
#include "meta/claims/NotificationUI.h"
#include "meta/league/TrophyLeagueSystemManager.h"
#include "engine/ui/UiBuilder.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/safearea/SafeArea.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

namespace MergeScenes {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// An animated ball style plays its frames for as long as the ball lives.
constexpr float kBallAnimationSeconds = 1.0e9f;
constexpr float kBallFrameSeconds = 0.1f;
constexpr float kCameraDistance = 10.0f;
// The danger line sprite: 10 units wide and a tenth of a unit high at 100 pixels per unit.
constexpr float kLineWidthPixels = 1000.0f;
constexpr float kLineHeightPixels = 10.0f;
constexpr float kPixelsPerUnit = 100.0f;
constexpr float kViewAboveLine = 2.0f;
// The no-network notice draws above the scene's other screen canvases and below every window.
constexpr int kNoInternetSortingOrder = 4;
// Sorting: the skin image behind everything, the hidden balls (-5) behind it, the cover above it.
constexpr int kSkinSortingOrder = -3;
constexpr int kCoverSortingOrder = -2;
constexpr int kHudCanvasOrder = 0;
constexpr int kToolbarCanvasOrder = 1;
constexpr int kComboCanvasOrder = 2;
// The combo badges' anchor, in canvas units from the centre (the upper middle of the board).
constexpr float kComboAnchorY = 250.0f;
const engine::Color kXmasColor{0.16f, 0.25f, 0.36f, 1.0f};
const engine::Color kBoxColor{1.0f, 1.0f, 1.0f, 0.0f};  // without its art the walls are the box
const engine::Color kTabSelected{1.0f, 0.78f, 0.24f, 1.0f};
const engine::Color kTabUnselected{0.85f, 0.87f, 0.92f, 1.0f};

std::string TemplatePath(int level) {
    return engine::Concat({"Game/Ball/", std::to_string(level)});
}

void BuildBall(SceneObject& root, int level, float radius, float density) {
    Ref<engine::PhysicsBody> body = root.AddComponent<engine::PhysicsBody>();
    body->SetUseAutoMass(true);
    body->SetGravityScale(0.0f);
    Ref<engine::CircleShape> collider = root.AddComponent<engine::CircleShape>(radius);
    collider->SetDensity(density);
    collider->SetEnabled(false);
    Ref<BallItem> ball = root.AddComponent<BallItem>();
    ball->Level = level;

    // The ball sprites are two units across at scale 1: the icons are scaled to the collider.
    Ref<SceneObject> icon = SceneObject::Create("Icon", &root);
    icon->GetTransform().SetLocalScale(Vector3::One() * radius);
    ball->icon = icon->AddComponent<engine::SpriteView>();

    Ref<SceneObject> frames = SceneObject::Create("Fbf", &root);
    frames->GetTransform().SetLocalScale(Vector3::One() * radius);
    Ref<engine::SpriteView> frameRenderer = frames->AddComponent<engine::SpriteView>();
    Ref<Fbf> fbf = frames->AddComponent<Fbf>();
    fbf->icon = frameRenderer;
    fbf->lifeTime = kBallAnimationSeconds;
    fbf->deltaTime = kBallFrameSeconds;
    fbf->recycle = false;
    frames->SetActive(false);
    ball->fbf = fbf;
}

// A sprite covering `size` world units: its art ("Art/Game/<name>.svg") when there is some, else a
// placeholder drawn in `color`.
engine::SpriteRef PlainSprite(const char* name, engine::Vector2 size, engine::Color color) {
    engine::Sprite sprite{.name = name, .sizePixels = size * kPixelsPerUnit, .atlas = {}};
    sprite.placeholder.color = color;
    sprite.texture = engine::ArtFileFor(engine::Concat({"Game/", name}));
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

Ref<SceneObject> StaticBox(const char* name, SceneObject* parent, engine::Vector2 center,
                           engine::Vector2 size, engine::Color color) {
    Ref<SceneObject> box = SceneObject::Create(name, parent);
    box->GetTransform().SetPosition(Vector3(center));
    (void)box->AddComponent<engine::BoxShape>(size);
    (void)box->AddComponent<engine::SpriteView>(PlainSprite(name, size, color));
    return box;
}

// The backdrop behind the board: the skin image, the green-screen cover, the box frame, the seasonal
// background with its snow.
void BuildBackdrop(BackgroundManager& manager, const MergeBoardData::Look& look) {
    const MergeHudData& hud = MergeHudData::Current();
    SceneObject& root = manager.Owner();
    Ref<SceneObject> skin = SceneObject::Create("Scroll Image", &root);
    manager.scrollImage = skin->AddComponent<engine::SpriteView>(PlainSprite("background", {1.0f, 1.0f}, engine::Color::White()));
    manager.scrollImage->SetSortingOrder(kSkinSortingOrder);
    manager.skins = hud.backgrounds;
    if (manager.skins.empty()) manager.skins.push_back(look.background);

    Ref<SceneObject> xmas = SceneObject::Create("Xmas Background", &root);
    Ref<engine::SpriteView> xmasImage =
        xmas->AddComponent<engine::SpriteView>(PlainSprite("xmas_background", {30.0f, 40.0f}, kXmasColor));
    xmasImage->SetSortingOrder(kSkinSortingOrder);
    Ref<SceneObject> snow = SceneObject::Create("Snow", xmas.Get());
    snow->GetTransform().SetPosition({0.0f, 12.0f, 0.0f});
    engine::ParticleSystemSettings falling;
    falling.startSpeed = 1.2f;
    falling.startLifetime = 14.0f;
    falling.startSize = 0.12f;
    falling.rateOverTime = 8.0f;
    falling.shapeRadius = 7.0f;
    (void)snow->AddComponent<engine::ParticleSystem>(falling);
    (void)snow->AddComponent<engine::ParticleSystemRenderer>();
    snow->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, 180.0f));
    manager.xmasBackground = xmas;
    manager.snowEffect = snow;
    xmas->SetActive(false);

    Ref<SceneObject> cover = SceneObject::Create("Background", &root);
    manager.background = cover->AddComponent<engine::SpriteView>(PlainSprite("cover", {1.0f, 1.0f}, engine::Color::White()));
    manager.background->SetSortingOrder(kCoverSortingOrder);
    manager.greenColor = hud.greenColor;
    manager.background->SetColor(manager.normalColor);

    Ref<SceneObject> frame = SceneObject::Create("Box", &root);
    engine::Sprite sprite{.name = "box", .sizePixels = {1000.0f, 1800.0f}, .pivot = {0.5f, 0.0f}, .atlas = {}};
    sprite.placeholder.color = kBoxColor;
    sprite.texture = engine::ArtFileFor("Game/box");
    (void)frame->AddComponent<engine::SpriteView>(std::make_shared<const engine::Sprite>(std::move(sprite)))
        ->SetSortingOrder(kCoverSortingOrder);
    manager.box = frame;
}

// The new-ball popups' burst near the top of the board.
Ref<engine::ParticleSystem> NewBallBurst(SceneObject& parent, float lineY) {
    Ref<SceneObject> burst = SceneObject::Create("New Ball Effect", &parent);
    burst->GetTransform().SetPosition({0.0f, lineY, 0.0f});
    engine::ParticleSystemSettings settings;
    settings.duration = 0.5f;
    settings.looping = false;
    settings.playOnAwake = false;
    settings.startLifetime = 1.2f;
    settings.startSpeed = 6.0f;
    settings.startSize = 0.3f;
    settings.startColor = engine::Color{1.0f, 0.85f, 0.3f, 1.0f};
    settings.rateOverTime = 0.0f;
    settings.bursts = {{0.0f, 40}};
    settings.useUnscaledTime = true;  // it plays while the popup holds the time scale at 0
    Ref<engine::ParticleSystem> system = burst->AddComponent<engine::ParticleSystem>(settings);
    burst->AddComponent<engine::ParticleSystemRenderer>()->SetSprite(engine::Sprites::Load("Game/Effect/spark"));
    return system;
}

void BuildToolbar(engine::RectTransform& parent);

// The HUD and its panels on one screen canvas, the toolbar and the combo badges on canvases above it,
// the floating texts in the world.
void BuildHud(BackgroundManager& background) {
    Ref<SceneObject> texts = SceneObject::Create("TextShowupManager");
    Ref<TextShowupManager> showup = texts->AddComponent<TextShowupManager>();
    const MergeHudData& data = MergeHudData::Current();
    showup->container = texts;
    showup->normalHitText = TextShowupManager::HitTextTemplate();
    showup->comboText = TextShowupManager::HitTextTemplate();
    showup->comboImage = TextShowupManager::BadgeTemplate();
    showup->radiusOffset = data.radiusOffset;
    Ref<engine::Canvas> comboCanvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Combo Canvas", kComboCanvasOrder);
    showup->comboContainer = &comboCanvas->Owner();
    Ref<SceneObject> anchor = SceneObject::Create("Combo Spawn Pos", &comboCanvas->Owner());
    showup->comboSpawnPos = anchor->AddComponent<engine::RectTransform>();
    showup->comboSpawnPos->SetAnchoredPosition({0.0f, kComboAnchorY});
    Qv::PoolExtensions::RegisterPool(showup->normalHitText, data.hitTextPool);
    Qv::PoolExtensions::RegisterPool(showup->comboImage, data.comboBadgePool);

    Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("HUD Canvas", kHudCanvasOrder);
    engine::RectTransform& parent = canvas->GetRectTransform();
    Ref<HUD> hud = canvas->Owner().AddComponent<HUD>();
    hud->router = canvas->Owner().AddComponent<PopupRouter>();
    hud->Game = GameUI::Build(parent);
    MetaPanels::Build(*hud, parent);
    hud->ModePuzzle = ModePuzzlePanel::Build(parent);
    hud->Result = ResultUI::Build(parent);
    hud->RewardIngame = RewardInGameUI::Build(parent);
    hud->NewBall = NewBallPopup::Build(parent);
    hud->Recommend = RecommendBallUI::Build(parent);
    hud->Booster = UseBoosterUI::Build(parent);
    // The full-screen panels keep their buttons out of the screen's cut-outs (popups sit centred).
    const engine::Component* fullScreen[] = {hud->Game.Get(), hud->Home.Get(), hud->Shop.Get(), hud->ModePuzzle.Get()};
    for (const engine::Component* panel : fullScreen)
        if (engine::RectTransform* rect = panel != nullptr ? panel->Owner().GetComponent<engine::RectTransform>() : nullptr)
            Nimbo::UI::SafeAreaSystem::SafeArea::Fit(*rect);
    // The popups' content stays above the medium rectangle that several of them show at the bottom.
    const engine::Transform& root = parent.GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        const engine::Transform* popup = root.Child(i);
        const bool full = std::any_of(std::begin(fullScreen), std::end(fullScreen), [popup](const engine::Component* panel) {
            return panel != nullptr && &panel->GetTransform() == popup;
        });
        engine::Transform* content = popup != nullptr && !full ? popup->Find("Content") : nullptr;
        if (content != nullptr && content->Owner().GetComponent<Nimbo::AdsSystem::MRecClearance>() == nullptr)
            (void)content->Owner().AddComponent<Nimbo::AdsSystem::MRecClearance>();
    }
    // The coin notice overlay outlives the scene: one per run, its mission balls in the board's style.
    NotificationUI* notices = NotificationUI::TryInstance();
    if (notices == nullptr) notices = NotificationUI::CreateOverlay().Get();
    if (notices != nullptr) notices->ballIcon = [](int level) { return PopupParts::BallIcon(level); };
    // (The scene's singletons register when the scene activates, after this build: the background is
    // handed in.)
    if (engine::SpriteView* scroll = background.scrollImage.Get()) hud->scrollBg = &scroll->Owner();

    Ref<engine::Canvas> bar = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Toolbar Canvas", kToolbarCanvasOrder);
    // The bar sits at the bottom of the safe area.
    engine::RectDef whole;
    whole.anchorMin = {0.0f, 0.0f};
    whole.anchorMax = {1.0f, 1.0f};
    whole.size = {0.0f, 0.0f};
    Ref<engine::RectTransform> safe = engine::UiBuilder::CreateRect("Safe Area", bar->GetRectTransform(), whole);
    Nimbo::UI::SafeAreaSystem::SafeArea::Fit(*safe);
    BuildToolbar(*safe);

    // The trophy league's manager: the first copy is kept for the run, a later scene's copy goes at once.
    (void)SceneObject::Create("Trophy League System Manager")->AddComponent<TrophyLeagueSystem::TrophyLeagueSystemManager>();
}

void BuildToolbar(engine::RectTransform& parent) {
    Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load("UI/Layouts/Merge/Toolbar");
    if (layout == nullptr) return;
    Ref<engine::RectTransform> root = Nimbo::UI::LayoutBuilder::Build(*layout, parent);
    SceneObject& o = root->Owner();
    // The tabs are toolbar tabs: they take the place of the layout's panel-kit buttons.
    auto tab = [&o](const char* path) {
        SceneObject& node = o.GetTransform().Find(path)->Owner();
        if (ButtonBase* plain = node.GetComponent<ButtonBase>()) engine::DestroyImmediate(plain);
        Ref<TabToolbar> t = node.AddComponent<TabToolbar>();
        t->buttonType = ButtonType::Tab;
        if (engine::Transform* icon = node.GetTransform().Find("Icon")) {
            t->mainIcon = icon->Owner().GetComponent<engine::RectTransform>();
            t->graphic.emplace_back(icon->Owner().GetComponent<engine::Image>());
        }
        t->onSelectColor = kTabSelected;
        t->onUnselectColor = kTabUnselected;
        return t;
    };
    Ref<TabToolbar> home = tab("TabHome");
    Ref<TabToolbar> store = tab("TabStore");
    Ref<TabToolbar> mode = tab("TabMode");
    Ref<ToolbarManager> toolbar = o.AddComponent<ToolbarManager>();
    toolbar->tabHome = home;
    toolbar->tabStore = store;
    toolbar->tabMode = mode;
    home->SetColor(true);
    store->SetColor(false);
    mode->SetColor(false);
}

// The merge game cannot be played without its board's table: the game ends with exit status 1 and says
// why (the table's loader has logged its first failure).
void EndForBrokenBoardTable() {
    engine::Log::Error(engine::Concat({"MergeScenes: the merge board's table \"", MergeBoardData::kResourcePath,
                                       "\" cannot be read; the game cannot start"}));
    engine::App::Quit(1);
}

void BuildGame(engine::Scene) {
    const Ref<MergeBoardData> loaded = MergeBoardData::Load();
    const MergeBoardData* board = loaded.Get();
    if (board == nullptr) {
        EndForBrokenBoardTable();
        return;
    }
    if (engine::EventSystem::Current() == nullptr) (void)engine::EventSystem::Create();

    Ref<SceneObject> cameraObject = SceneObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0.0f, board->cameraY, -kCameraDistance});
    Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(board->cameraOrthographicSize);
    camera->SetMainTag(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(board->look.background);

    // The box: two walls standing on the floor; the floor's box is a unit wide, BackgroundManager fits its
    // width and height to the screen.
    const MergeBoardData::Box& b = board->box;
    Ref<SceneObject> background = SceneObject::Create("BackgroundManager");
    Ref<BackgroundManager> box = background->AddComponent<BackgroundManager>();
    const float wallY = b.floorY + b.wallHeight * 0.5f;
    const MergeBoardData::Look& look = board->look;
    box->left = StaticBox("Left", background.Get(), {b.leftWallX, wallY}, {b.wallWidth, b.wallHeight}, look.wall);
    box->right = StaticBox("Right", background.Get(), {b.rightWallX, wallY}, {b.wallWidth, b.wallHeight}, look.wall);
    box->bottom = StaticBox("Bottom", background.Get(), {0.0f, b.floorY}, {1.0f, b.floorHeight}, look.floor);
    box->bottom->GetTransform().SetLocalScale({b.floorWidth, 1.0f, 1.0f});
    (void)box->bottom->AddComponent<BottomLine>();
    // The drop height (a unit above the line) and the held ball above it stay in view.
    box->viewTop = board->dangerLineY + kViewAboveLine;
    BuildBackdrop(*box, look);

    Ref<SceneObject> managerObject = SceneObject::Create("GameManager");
    Ref<GameManager> manager = managerObject->AddComponent<GameManager>();

    Ref<SceneObject> lineObject = SceneObject::Create("HintLine", managerObject.Get());
    lineObject->GetTransform().SetPosition({0.0f, board->dangerLineY, 0.0f});
    Ref<engine::SpriteView> lineRenderer = lineObject->AddComponent<engine::SpriteView>(PlainSprite(
        "danger_line", engine::Vector2{kLineWidthPixels, kLineHeightPixels} * (1.0f / kPixelsPerUnit), look.dangerLine));
    lineRenderer->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    Ref<HintLine> line = lineObject->AddComponent<HintLine>();
    line->icon = lineRenderer;

    Ref<SceneObject> spawnerObject = SceneObject::Create("GameSpawner", managerObject.Get());
    Ref<GameSpawner> spawner = spawnerObject->AddComponent<GameSpawner>();
    // The balls' parent is a root (world positions cost one step), made after the board's root: roots go
    // in sibling order when the scene unloads, so the spawner's disable still finds every ball to save.
    Ref<SceneObject> container = SceneObject::Create("Container");
    container->AddComponent<engine::DrawOrderGroup>()->SetSortingOrder(GameSpawner::kHiddenSortingOrder);
    spawner->container = container;
    spawner->spawnPos = SceneObject::Create("SpawnPos", spawnerObject.Get());
    spawner->spawnPos->GetTransform().SetPosition({0.0f, board->dangerLineY + 1.0f, 0.0f});
    spawner->hintLine = line;
    spawner->spawnPercent.percents = board->spawnPercent;
    for (int level = 0; level < GameSpawner::kLevelCount; ++level)
        spawner->balls[static_cast<size_t>(level)] = BallTemplate(level);
    if (const MergeData* data = MergeData::TryInstance()) spawner->levelDataSave = data->LevelDataSave;

    Ref<SceneObject> inputObject = SceneObject::Create("GameInput", managerObject.Get());
    Ref<GameInput> input = inputObject->AddComponent<GameInput>();
    input->interacable = board->inputInteractableAtStart;
    input->cloud = SceneObject::Create("Cloud", inputObject.Get());
    input->cloud->GetTransform().SetPosition(spawner->spawnPos->GetTransform().Position());

    Ref<SceneObject> effectObject = SceneObject::Create("GameEffect", managerObject.Get());
    manager->input = input;
    manager->spawner = spawner;
    manager->effect = effectObject->AddComponent<GameEffect>();

    GameEffect& effects = *manager->effect;
    effects.hitEffect = GameEffect::HitTemplate();
    effects.tapEffect = GameEffect::TapTemplate();
    effects.coinEffect = GameEffect::CoinTemplate();
    effects.newBallEffect = NewBallBurst(*effectObject, board->dangerLineY);

    BuildHud(*box);

    (void)InternetConnectionUI::Create(kNoInternetSortingOrder);
}

// The boot part: the mode's data holder, kept across loads, and its part of the shell's data hub.
void PlaceMergeData() {
    Ref<MergeData> data = SceneObject::Create("MergeData")->AddComponent<MergeData>();
    const Ref<MergeBoardData> board = MergeBoardData::Load();
    if (board == nullptr) {
        EndForBrokenBoardTable();
        return;
    }
    data->Configure(*board, BallConfigData::Load());
    if (DataManager* hub = DataManager::TryInstance()) {
        hub->AddModeData({.load = [data] { if (MergeData* d = data.Get()) d->LoadData(); },
                          .save = [data] { if (MergeData* d = data.Get()) d->SaveData(); }});
    }
}

}  // namespace

Ref<BallItem> BallTemplate(int level) {
    if (level < 0 || level >= GameSpawner::kLevelCount) return {};
    const std::string path = TemplatePath(level);
    Ref<SceneObject> root = engine::Resources::LoadTemplate(path);
    if (root == nullptr) {
        const Ref<MergeBoardData> board = MergeBoardData::Load();
        if (board == nullptr) return {};
        const float radius = board->ballRadius[static_cast<size_t>(level)];
        const float density = board->ballDensity;
        engine::Resources::RegisterTemplate(
            path, [level, radius, density](SceneObject& ball) { BuildBall(ball, level, radius, density); });
        root = engine::Resources::LoadTemplate(path);
    }
    return root != nullptr ? Ref<BallItem>(root->GetComponent<BallItem>()) : Ref<BallItem>();
}

void Register() {
    GameScenes::Register({.scene = std::string(kGameScene),
                          .buildIndex = kGameBuildIndex,
                          .build = &BuildGame,
                          .boot = &PlaceMergeData});
}

}  // namespace MergeScenes
