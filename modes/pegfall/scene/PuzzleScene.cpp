/*
 * Chooses the level a puzzle scene plays and builds the objects it is played with. A level set for
 * the run, such as one read from a file, goes before the campaign's selected level. Build creates
 * the gameplay, camera and shooter, links them with the screen parts it is given, and then loads
 * the level in the same call. It returns the gameplay only if a board came out of that; otherwise
 * it removes what it created for the level and returns an empty reference.
 */
#include "modes/pegfall/scene/PuzzleScene.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/RunScope.h"
#include "modes/pegfall/camera/CameraController.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "modes/pegfall/catalog/Templates.h"
#include "modes/pegfall/level/LevelDataParser.h"
#include "modes/pegfall/pieces/LevelLoader.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "meta/campaign/CampaignLevelTable.h"
#include "meta/campaign/CampaignModeDI.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/shooter/PieceShooter.h"

namespace Pegfall {
namespace {

using engine::Ref;
using engine::SceneObject;

// The camera stands this far in front of the board's plane: it is at z = -10, the board at 0 and
// the background tiles at 1.
constexpr float kCameraDistance = 10.0f;
// Holds only until the controller fits the camera to the board at the end of the level's build.
constexpr float kStartSize = 8.0f;
const engine::Color kSkyColor{0.11f, 0.13f, 0.2f, 1.0f};

// A null level means the campaign's selected level is played.
struct RunState {
    std::shared_ptr<const LevelData> levelToPlay;
};

RunState& Run() {
    static Nimbo::PerRun<RunState> state;
    return state.Get();
}

// An orthographic camera, fitted to the board once the level is built.
Ref<CameraController> BuildCamera(const Ref<engine::RectTransform>& boardArea) {
    const Ref<SceneObject> object = SceneObject::Create("Main Camera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -kCameraDistance});
    const Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetMainTag(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kSkyColor);
    camera->SetOrthographicSize(kStartSize);
    const Ref<CameraController> controller = object->AddComponent<CameraController>();
    controller->camera = camera;
    controller->boardArea = boardArea;
    return controller;
}

// Sets up only the look: containers, picture and sizes. The shooter's data, position and side
// limits depend on the level and its board, so PegfallGamePlay::BuildLevel sets them later.
Ref<PieceShooter> BuildShooter() {
    const ShooterLook& look = PegfallLook::Current().shooter;
    const Ref<SceneObject> object = SceneObject::Create("Piece Shooter");
    const Ref<PieceShooter> shooter = object->AddComponent<PieceShooter>();
    shooter->ShootBallContainer = SceneObject::Create("Shoot Ball", object.Get());
    shooter->NextBallContainer = SceneObject::Create("Next Ball", object.Get());
    shooter->NextBallContainer->GetTransform().SetLocalPosition({look.nextBall.x, look.nextBall.y, 0.0f});
    shooter->Visual = SceneObject::Create("Visual", object.Get());
    shooter->Visual->GetTransform().SetLocalPosition({0.0f, look.visualY, 0.0f});
    (void)shooter->Visual->AddComponent<engine::SpriteView>(PegfallLook::Current().Sprite(look.sprite))
        ->SetSortingOrder(PegfallTemplates::kShooterOrder);
    shooter->VisualSizeX = look.visualSizeX;
    shooter->Padding = look.padding;
    return shooter;
}

}  // namespace

void PuzzleScene::InstallLevelReader() {
    CampaignModeSystem::CampaignLevelTable::SetLevelDataReader(
        [](std::string_view text) -> std::shared_ptr<const LevelData> { return LevelDataParser::Parse(text); });
}

std::shared_ptr<const LevelData> PuzzleScene::ReadLevelFile(const std::filesystem::path& file) {
    // Binary mode hands the parser the file's bytes as they are, without line-end conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(engine::Concat({"PuzzleScene: cannot read the level file ", file.string()}));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LevelDataParser::Parse(text.str());
}

// Passing null drops the level and returns the choice to the campaign.
void PuzzleScene::SetLevelToPlay(std::shared_ptr<const LevelData> level) {
    Run().levelToPlay = std::move(level);
}

std::shared_ptr<const LevelData> PuzzleScene::LevelToPlay() {
    // The level is not used up by being read, so reopening the scene plays it again until
    // SetLevelToPlay changes it.
    if (Run().levelToPlay != nullptr) return Run().levelToPlay;
    // Registration installs the reader as a boot step; this covers a scene opened without it, and
    // it leaves a reader already set in place.
    if (!CampaignModeSystem::CampaignLevelTable::GetLevelDataReader()) InstallLevelReader();
    // A selected level the campaign lacks gives way to the highest playable one (logged), which then is
    // the selected level: its number is shown, counted and completed.
    const int32_t level = CampaignModeSystem::CampaignModeDI::LevelSelectedToLoad();
    if (level != CampaignModeSystem::CampaignModeDI::LevelSelected()) CampaignModeSystem::CampaignModeDI::SetLevelSelected(level);
    return CampaignModeSystem::CampaignLevelTable::GetLevelData(level);
}

bool PuzzleScene::IsPlayingFileLevel() {
    return Run().levelToPlay != nullptr;
}

// The order matters: references are filled first and the level is loaded last, because loading
// builds everything at once from those references.
Ref<PegfallGamePlay> PuzzleScene::Build(std::shared_ptr<const LevelData> level, const Screen& screen) {
    if (level == nullptr) return {};
    if (engine::EventSystem::Current() == nullptr) (void)engine::EventSystem::Create();

    const Ref<SceneObject> owner = SceneObject::Create("PegfallGamePlay");
    const Ref<PegfallGamePlay> gamePlay = owner->AddComponent<PegfallGamePlay>();
    // The pieces created during the load below may ask for the current gameplay before the
    // singleton has stored itself.
    PegfallGamePlay::SetBuilding(*gamePlay.Get());
    gamePlay->pieceManager = owner->AddComponent<PieceManager>();
    gamePlay->cameraController = BuildCamera(screen.boardArea);
    gamePlay->shooter = BuildShooter();
    // Needs the shooter assigned on the line above; with none it would return without listening,
    // and shots would cost no moves.
    gamePlay->ListenToShooter();
    gamePlay->goalManager = screen.goals;
    gamePlay->goalCollectEffect = screen.collectEffect;
    gamePlay->movesDisplayer = screen.moves;
    gamePlay->LoadLevel(std::move(level));
    // The board can be tested right here because LoadLevel runs the building state before it
    // returns.
    if (gamePlay->board == nullptr) {
        // No board to play on (logged): nothing of the level stays.
        engine::Destroy(gamePlay->shooter.Get() != nullptr ? &gamePlay->shooter->Owner() : nullptr);
        // The camera and the shooter stand on objects of their own, so destroying the owner alone
        // would leave them in the scene. The owner goes last because both are reached through its
        // gameplay component.
        engine::Destroy(gamePlay->cameraController.Get() != nullptr ? &gamePlay->cameraController->Owner() : nullptr);
        engine::Destroy(owner.Get());
        return {};
    }
    return gamePlay;
}

}  // namespace Pegfall
