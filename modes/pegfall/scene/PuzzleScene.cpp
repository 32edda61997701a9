#include "modes/pegfall/scene/PuzzleScene.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/EventSystem.h"
#include "framework/common/RunScope.h"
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

constexpr float kCameraDistance = 10.0f;
// Above the following ball's centre: room for the largest ball the shooter shows there.
constexpr float kNextBallRoom = 0.6f;
const engine::Color kSkyColor{0.11f, 0.13f, 0.2f, 1.0f};

struct RunState {
    std::shared_ptr<const LevelData> levelToPlay;
};

RunState& Run() {
    static Nimbo::PerRun<RunState> state;
    return state.Get();
}

// An orthographic camera that shows the whole board with a margin, on the screen's shape, and the
// shooter's following ball above it.
void BuildCamera(const Board& board) {
    const Ref<SceneObject> object = SceneObject::Create("Main Camera");
    const engine::Vector3 center = board.Center();
    const engine::Vector3 size = board.Size();
    const ShooterLook& shooter = PegfallLook::Current().shooter;
    const float top = std::max(center.y + size.y * 0.5f, board.ShooterPos().y + shooter.nextBall.y + kNextBallRoom);
    const float bottom = center.y - size.y * 0.5f;
    object->GetTransform().SetPosition({center.x, (top + bottom) * 0.5f, -kCameraDistance});
    const Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetMainTag(true);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    camera->SetBackgroundColor(kSkyColor);
    const float aspect = static_cast<float>(std::max(1, engine::Screen::Width())) /
                         static_cast<float>(std::max(1, engine::Screen::Height()));
    const float halfHeight = (top - bottom) * 0.5f + PuzzleScene::kViewMargin;
    const float halfWidth = size.x * 0.5f + PuzzleScene::kViewMargin;
    camera->SetOrthographicSize(std::max(halfHeight, halfWidth / aspect));
}

Ref<Board> BoardFor(const LevelData& level) {
    Ref<Board> board = BoardTable::GetTemplate(level.BoardId);
    if (board != nullptr) return board;
    engine::Log::Error(engine::Concat({"PuzzleScene: the level's board \"", level.BoardId, "\" is missing; ",
                                       BoardTable::kFallbackBoardId, " stands in"}));
    return BoardTable::GetTemplate(std::string(BoardTable::kFallbackBoardId));
}

Ref<PieceShooter> BuildShooter(const Board& board, const LevelData& level) {
    const ShooterLook& look = PegfallLook::Current().shooter;
    const Ref<SceneObject> object = SceneObject::Create("Piece Shooter");
    object->GetTransform().SetPosition(board.ShooterPos());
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
    shooter->Data = level.ShooterData;
    shooter->MinPosX = board.MinPosX();
    shooter->MaxPosX = board.MaxPosX();
    shooter->ResetShooter();
    shooter->PrepareBall();
    return shooter;
}

}  // namespace

void PuzzleScene::InstallLevelReader() {
    CampaignModeSystem::CampaignLevelTable::SetLevelDataReader(
        [](std::string_view text) -> std::shared_ptr<const LevelData> { return LevelDataParser::Parse(text); });
}

std::shared_ptr<const LevelData> PuzzleScene::ReadLevelFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::Log::Error(engine::Concat({"PuzzleScene: cannot read the level file ", file.string()}));
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    return LevelDataParser::Parse(text.str());
}

void PuzzleScene::SetLevelToPlay(std::shared_ptr<const LevelData> level) {
    Run().levelToPlay = std::move(level);
}

std::shared_ptr<const LevelData> PuzzleScene::LevelToPlay() {
    if (Run().levelToPlay != nullptr) return Run().levelToPlay;
    if (!CampaignModeSystem::CampaignLevelTable::GetLevelDataReader()) InstallLevelReader();
    return CampaignModeSystem::CampaignLevelTable::GetLevelData(CampaignModeSystem::CampaignModeDI::LevelSelectedToLoad());
}

Ref<PegfallGamePlay> PuzzleScene::Build(std::shared_ptr<const LevelData> level) {
    if (level == nullptr) return {};
    const Ref<Board> model = BoardFor(*level);
    if (model == nullptr) {
        engine::Log::Error("PuzzleScene: no board to play the level on");
        return {};
    }
    if (engine::EventSystem::Current() == nullptr) (void)engine::EventSystem::Create();

    const Ref<SceneObject> owner = SceneObject::Create("PegfallGamePlay");
    const Ref<PegfallGamePlay> gamePlay = owner->AddComponent<PegfallGamePlay>();
    PegfallGamePlay::SetBuilding(*gamePlay.Get());
    gamePlay->pieceManager = owner->AddComponent<PieceManager>();
    gamePlay->levelData = level;
    const Ref<SceneObject> boardObject = SceneObject::Clone(model->Owner());
    gamePlay->board = Ref<Board>(boardObject->GetComponent<Board>());
    BuildCamera(*gamePlay->board.Get());
    gamePlay->shooter = BuildShooter(*gamePlay->board.Get(), *level);
    (void)LevelLoader::LoadLevel(*level);
    return gamePlay;
}

}  // namespace Pegfall
