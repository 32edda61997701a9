/*
 * Assembles the puzzle scene: background, play screen, gameplay and popups, all joined in one mode
 * manager. Build first asks PuzzleScene for the level, then turns the layout's nodes into the
 * Screen parts that PuzzleScene::Build needs, and only afterwards creates the manager that refers
 * to the finished gameplay. If there is no level or no gameplay comes back, control goes to
 * GoHome. PlayLevelFile prepares the same scene for a level read from disk by waiting for the
 * merge scene to load.
 */
#include "modes/pegfall/scene/PegfallScene.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/SceneObject.h"
#include "engine/render/SpriteView.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "modes/pegfall/boosters/BoosterBar.h"
#include "modes/pegfall/camera/CameraController.h"
#include "modes/pegfall/catalog/Templates.h"
#include "modes/pegfall/flow/MovesDisplayer.h"
#include "modes/pegfall/flow/PegfallModeManager.h"
#include "modes/pegfall/goals/ComboManager.h"
#include "modes/pegfall/goals/GoalManager.h"
#include "modes/pegfall/popups/ResultPopups.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PlayScreenFit.h"
#include "modes/pegfall/scene/PuzzleScene.h"
#include "modes/pegfall/tutorials/PegfallTutorials.h"
#include "shell/SceneLoader.h"
#include "shell/popups/PopupRouter.h"
#include "shell/scenes/GameScenes.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

namespace Pegfall::PegfallScene {
namespace {

using engine::Ref;
using engine::SceneObject;
using Nimbo::UI::LayoutBuilder;

constexpr int kCanvasOrder = 1;
constexpr float kGoalSpacing = 24.0f;
// Tiles on either side of the middle one: 5 gives rows and columns from -5 to 5, which is 11 by 11
// or 121 tiles.
constexpr int kBackgroundTiles = 5;
constexpr int kBackgroundOrder = -40;

// Keeps the pending scene subscription of PlayLevelFile, so that a later call or the callback
// itself can end it.
struct FileLevel {
    engine::SubscriptionId handover{};
};

FileLevel& Run() {
    static Nimbo::PerRun<FileLevel> state;
    return state.Get();
}

// Clears the file level before leaving. Otherwise LevelToPlay would hand out the same level again
// when the puzzle scene next opens, instead of the campaign's.
void GoHome() {
    PuzzleScene::SetLevelToPlay(nullptr);
    if (SceneLoader* loader = SceneLoader::TryInstance()) {
        loader->LoadEndless(BackHomeType::Puzzle);
    } else {
        engine::Log::Error("PegfallScene: no scene switcher to go home with");
    }
}

// Tiles of the background picture behind the board, scrolling.
void BuildBackground() {
    const engine::SpriteRef sprite = engine::Sprites::Load(kBackgroundSprite);
    // A missing picture costs only the background; the scene is still built.
    if (sprite == nullptr) return;
    const Ref<SceneObject> root = SceneObject::Create("Scroll Background");
    const engine::Vector2 tile = sprite->SizeUnits();
    const Ref<ScrollBackground> scroll = root->AddComponent<ScrollBackground>();
    scroll->tileSize = tile;
    for (int row = -kBackgroundTiles; row <= kBackgroundTiles; ++row) {
        for (int column = -kBackgroundTiles; column <= kBackgroundTiles; ++column) {
            const Ref<SceneObject> piece = SceneObject::Create("Tile", root.Get());
            // Positions are multiples of the tile's size around the root: with tiles 4 units wide,
            // column -2 stands at x = -8. The depth of 1 puts them behind the board, which is
            // placed at 0.
            piece->GetTransform().SetLocalPosition({static_cast<float>(column) * tile.x, static_cast<float>(row) * tile.y, 1.0f});
            (void)piece->AddComponent<engine::SpriteView>(sprite)->SetSortingOrder(kBackgroundOrder);
        }
    }
}

// Finds a part of the play screen by its path. A missing part is logged and comes back as an empty
// reference, so a caller that needs the node itself has to test it.
template <class T>
Ref<T> Node(SceneObject& root, std::string_view path) {
    T* found = LayoutBuilder::Find<T>(root, path);
    if (found == nullptr) engine::Log::Error("PegfallScene: the play screen has no " + std::string(path));
    return Ref<T>(found);
}

}  // namespace

void Register() {
    GameScenes::Register({.scene = std::string(PuzzleScene::kSceneName),
                          .buildIndex = GameScenes::kDropBallBuildIndex,
                          .build = &Build,
                          .boot = &PuzzleScene::InstallLevelReader});
}

void Build(engine::Scene) {
    std::shared_ptr<const LevelData> level = PuzzleScene::LevelToPlay();
    // Tested before anything is created, so a scene without a level builds no screen at all.
    if (level == nullptr) {
        engine::Log::Info("PegfallScene: no level to play; back to the merge scene");
        GoHome();
        return;
    }
    PegfallTemplates::EnsureRegistered();
    BuildBackground();
    const Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Pegfall HUD", kCanvasOrder);
    SceneObject& hud = canvas->Owner();
    const Ref<PopupRouter> router = hud.AddComponent<PopupRouter>();
    const Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kPlayScreenLayout);
    // Starts with empty references and is filled only with what the layout provides; whatever
    // stays empty reaches the gameplay as absent.
    PuzzleScene::Screen screen;
    Ref<SceneObject> playing;
    Ref<engine::Text> levelText;
    Ref<ButtonBase> pause;
    if (layout != nullptr) {
        SceneObject& play = LayoutBuilder::Build(*layout, canvas->GetRectTransform())->Owner();
        playing = Ref<SceneObject>(&play);
        levelText = Node<engine::Text>(play, "Top/Level");
        pause = Node<ButtonBase>(play, "Top/BtnPause");
        screen.boardArea = Node<engine::RectTransform>(play, "BoardArea");
        const Ref<PlayScreenFit> fit = play.AddComponent<PlayScreenFit>();
        fit->boosters = Node<engine::RectTransform>(play, "Boosters");
        // The fitter moves the same area that the camera controller receives through the screen,
        // so a lifted booster bar also changes the space the board is fitted into.
        fit->boardArea = screen.boardArea;
        // The counter exists only when its node does. Without it the gameplay still counts moves
        // but shows no number.
        if (const Ref<engine::RectTransform> moves = Node<engine::RectTransform>(play, "Top/Moves")) {
            const Ref<MovesDisplayer> display = hud.AddComponent<MovesDisplayer>();
            display->content = Ref<SceneObject>(&moves->Owner());
            display->textMoves = Node<engine::Text>(play, "Top/Moves/Count");
            // Looked up directly and not through Node, so a layout without this picture is
            // accepted without a log line.
            if (engine::Transform* infinity = play.GetTransform().Find("Top/Moves/Infinity"))
                display->imageInfinity = Ref<SceneObject>(&infinity->Owner());
            screen.moves = display;
        }
        if (const Ref<engine::RectTransform> goals = Node<engine::RectTransform>(play, "Top/Goals")) {
            // The container is made into a row before the manager receives it.
            GoalManager::MakeRow(*goals.Get(), kGoalSpacing);
            const Ref<GoalManager> manager = hud.AddComponent<GoalManager>();
            manager->GoalUiContainer = goals;
            screen.goals = manager;
        }
        if (const Ref<engine::RectTransform> effects = Node<engine::RectTransform>(play, "Effects")) {
            // The icons in flight and the combo cells share this node as their container. The
            // gameplay gets the collector too, because its out-of-moves test waits until no icon
            // is flying.
            const Ref<GoalCollectEffect> collect = effects->Owner().AddComponent<GoalCollectEffect>();
            collect->cellContainer = effects;
            screen.collectEffect = collect;
            const Ref<ComboManager> combo = effects->Owner().AddComponent<ComboManager>();
            combo->comboCellUiContainer = effects;
            combo->comboCellUiSpawnPoint = Node<engine::RectTransform>(play, "Effects/ComboSpawn");
        }
    }
    // Returns with the level already built, so the building state has been entered before the
    // manager connects itself.
    const Ref<PegfallGamePlay> gamePlay = PuzzleScene::Build(level, screen);
    if (gamePlay == nullptr) {
        engine::Log::Info("PegfallScene: the level cannot be played; back to the merge scene");
        GoHome();
        return;
    }
    engine::RectTransform& parent = canvas->GetRectTransform();
    const Ref<PegfallModeManager> manager = hud.AddComponent<PegfallModeManager>();
    manager->gameplay = gamePlay;
    manager->canvas = canvas;
    manager->router = router;
    manager->playingUI = playing;
    manager->textLevel = levelText;
    manager->buttonPause = pause;
    manager->popupIntroGoal = PopupIntroGoalManager::Build(parent);
    manager->popupWin = PopupWinCampaignModeManager::Build(parent);
    manager->popupWinWithTrophyLeague = PopupWinCampaignModeWithTrophyLeagueManager::Build(parent);
    manager->popupLoseByOutOfMoves = UI::PopupLoseByOutOfMoves::Build(parent);
    manager->popupPause = PopupPauseManager::Build(parent);
    // The popups have different types, so they are cast to their common base to share one list. A
    // popup that was not built is skipped.
    for (PegfallPopup* popup : {static_cast<PegfallPopup*>(manager->popupIntroGoal.Get()),
                                static_cast<PegfallPopup*>(manager->popupWin.Get()),
                                static_cast<PegfallPopup*>(manager->popupWinWithTrophyLeague.Get()),
                                static_cast<PegfallPopup*>(manager->popupLoseByOutOfMoves.Get()),
                                static_cast<PegfallPopup*>(manager->popupPause.Get())})
        if (popup != nullptr) popup->router = router;
    manager->winSfx = PegfallTemplates::Sound("Pegfall/Sound/Level Up");
    // Comes after the manager's gameplay, popup and sound fields are filled, so that the wiring
    // finds them in place.
    manager->Wire();
    // The booster bar is built into the play screen, and the tutorials are built from the bar, so
    // both are left out when there was no layout.
    if (SceneObject* play = playing.Get()) (void)PegfallTutorials::Build(BoosterBar::Build(*play, hud, manager));
}

bool PlayLevelFile(const std::filesystem::path& file) {
    // Read and parsed at once, so a refused file is reported to the caller and leaves any level
    // set earlier untouched.
    std::shared_ptr<const LevelData> level = PuzzleScene::ReadLevelFile(file);
    if (level == nullptr) return false;
    PuzzleScene::SetLevelToPlay(std::move(level));
    FileLevel& run = Run();
    // Ends the wait of an earlier call; with two subscriptions the merge scene's load would ask
    // for the puzzle scene twice.
    engine::Scenes::UnsubscribeLoaded(run.handover);
    run.handover = engine::Scenes::SubscribeLoaded([](engine::Scene scene) {
        // Other scenes may load first, and the subscription stays in place through them.
        if (scene.Name() != GameScenes::kMergeScene) return;
        // Works once: it is ended before the puzzle scene is requested, so coming back to the
        // merge scene later does not open the level again.
        engine::Scenes::UnsubscribeLoaded(Run().handover);
        Run().handover = {};
        // The level may have been cleared between the call and this load, and then the game stays
        // on the merge scene.
        if (!PuzzleScene::IsPlayingFileLevel()) return;
        if (SceneLoader* loader = SceneLoader::TryInstance()) loader->LoadPuzzle();
    });
    return true;
}

}  // namespace Pegfall::PegfallScene
