// The frame of a game on GamePlayDialog: its start, the choice between resuming the saved board and a new
// game, restart, the pause handler, the per-frame clocks, the way home and the hand-off of a full board.
#include <memory>

#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "framework/common/Seam.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/board/ReadyGroup.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/model/QueuedRows.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/InputModel.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/MaterPool.h"
#include "modes/blocks/scene/ScoreGroup.h"
#include "shell/SceneLoader.h"

namespace BreakMode::UI {

using Manager::ManagerAudio;
using Manager::ManagerDialog;
using Manager::ManagerLocalData;
using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

namespace {

constexpr float kSpecialProtectCheckDelay = 2.0f;
constexpr float kRiseGap = 0.01f;
constexpr float kGreyRowInterval = 0.15f;
// Counted from the start of ShowGameOverEff, like the row delays. With ten rows the last one greys
// at 10 x 0.15 = 1.5 s, so the dialog follows 0.3 s later; a longer row interval needs a longer
// delay here.
constexpr float kGameOverDialogDelay = 1.8f;
constexpr int kIceTipScore = 4000;
constexpr const char* kSecondChanceDialog = "SecondChanceDialog";
constexpr const char* kGameOverDialog = "GameOverDialog";
constexpr const char* kSettingsDialog = "SettingsDialog";

// The queued rows the generator asks about, answered by the board while it lives.
class BoardQueue final : public Models::QueuedRows {
public:
    explicit BoardQueue(engine::Ref<GamePlayDialog> board) : board_(std::move(board)) {}
    bool ReadyGroupHaveBlockSpecialType(int specialType, int count) const override {
        const GamePlayDialog* board = board_.Get();
        return board != nullptr && board->ReadyGroupHaveBlockSpecialType(specialType, count);
    }

private:
    engine::Ref<GamePlayDialog> board_;
};

MaterPool::Template TemplateOf(MaterPool::Template MaterPool::*field) {
    const MaterPool* pool = MaterPool::Instace();
    return pool != nullptr ? pool->*field : MaterPool::Template{};
}

// Registers the pool's template under `name` when none is, then creates the dialog.
engine::Ref<engine::SceneObject> OpenDialog(const char* name, MaterPool::Template MaterPool::*field) {
    // A name that is already registered keeps its template. The result can be null, and the
    // second-chance and game-over callers test it to choose their fallback.
    if (!ManagerDialog::IsExistDialogRes(name)) ManagerDialog::AddDialog(name, TemplateOf(field));
    return ManagerDialog::CreateDialog(name);
}

}  // namespace

engine::SceneObject* GamePlayDialog::ReadyGroupObject() const {
    ReadyGroup* preview = readyGroup.Get();
    return preview != nullptr ? &preview->Owner() : nullptr;
}

void GamePlayDialog::OnCreate() {
    auto queue = std::make_shared<BoardQueue>(engine::Ref<GamePlayDialog>(this));
    queuedRows_ = queue;
    Nimbo::Seam<Models::QueuedRows>::Install(queue);
}

void GamePlayDialog::OnDestroy() {
    // Withdraws the queue only if it is this board's. If another board has installed its own in
    // the meantime, clearing the seam would leave the generator without that board's answers.
    if (Nimbo::Seam<Models::QueuedRows>::Installed() == queuedRows_) Nimbo::Seam<Models::QueuedRows>::Install(nullptr);
    BlockItem::RestoreMultiTouch();
}

void GamePlayDialog::OnStart() {
    RunStart();
}

void GamePlayDialog::RunStart() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    if (PrefData::Sound()) {
        ManagerAudio::SetSoundOn(false);
    } else {
        ManagerAudio::SetSoundOff();
    }
    ManagerAudio::SetMusicOn(false);
    CreateBlockBgLightEff();
    EffectController* effects = Effects();
    if (k.SceneVersion == "3" && !ManagerLocalData::HaveData(ManagerLocalData::BLOCKS_DATA) && effects != nullptr) {
        if (engine::SceneObject* bg = effects->blockGroupBg.Get()) bg->SetActive(false);
        if (engine::SceneObject* ready = effects->readyGroup.Get()) ready->SetActive(false);
    }
    if (Owner().GetComponent<Models::InputModel>() == nullptr) (void)Owner().AddComponent<Models::InputModel>();
    (void)Blocks::InitData();
    UpdateScoreUi(false);
    (void)LoadRes();
    Manager::GameStatus& status = k.GameStatusData;
    Blocks::UpdateLengthRate(status.SlideNumber);
    // A count of 3 goes into ResetData as 4; if that starts a new game, StartNewGame sets it to 0.
    // The ice test below therefore has to come after ResetData.
    if (status.DWAD_REMAINING_STEP > 0) ++status.DWAD_REMAINING_STEP;
    ResetData();
    if (k.GameStatusData.DWAD_REMAINING_STEP > 0 && effects != nullptr) effects->AddReadyBgIceEff(ReadyGroupObject(), false);
    After(kSpecialProtectCheckDelay, [] { (void)Blocks::CheckSpecialProtect(); });
    if (!ManagerLocalData::HaveData(ManagerLocalData::AF_PLAY_DAY) && Player::GetLoginDay() >= k.AF_PLAY_DAY)
        ManagerLocalData::SetStringData(ManagerLocalData::AF_PLAY_DAY, "true");
    if (Player::ShouldShowIceTip() && (Player::GetBestScore() >= kIceTipScore || Player::GetCurScore() >= kIceTipScore))
        Player::SetAlreadyShowIceTip();
    ManagerAudio::SetSoundVolume(PrefData::Sound() ? 1.0f : 0.0f);
    if (engine::Ref<engine::SceneObject> splash = engine::SceneObject::Find("SplashImg")) engine::Destroy(splash);
    if (effects != nullptr) effects->LoadResAsync_AfterLoadScene();
}

bool GamePlayDialog::LoadRes() {
    (void)LoadResAsync_BlockItem();
    if (ReadyGroup* preview = readyGroup.Get()) preview->InitRes();
    return true;
}

bool GamePlayDialog::LoadResAsync_BlockItem() {
    if (_blockItemsPool) return true;
    _blockItemsPool = std::make_unique<Other::ObjectPool>();
    _blockItemsPool->CreateObject(TemplateOf(&MaterPool::BlockItem), kPoolMadeAhead, false);
    return true;
}

void GamePlayDialog::ResetData() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    k.GameStatusData.IsFirstGetBestScorePreGame = true;
    Player::AddLoginDay();
    // Locks input before any path below touches the board. The lock lasts through the rises and
    // the settle, until the turn-end step releases it.
    Player::Get().UserCanMove = false;
    _clearComboSound = -1;
    _unitBlockScore = 1;
    _clearCombo = -1;
    // A stored board that does not read (logged by the model) plays as none: a new game.
    const bool stored = ManagerLocalData::HaveData(ManagerLocalData::BLOCKS_DATA);
    // Tested first, so a stored board is not read back during the guide: the model is reset and
    // the rows come from GetNextBlocksData.
    if (stored && Player::IsInGuide()) {
        Blocks::ResetData();
        ResumeGame();
    } else if (stored && Blocks::ResumeBlocksData()) {
        CreateBlocks(Blocks::GetBlocksData(), false);
        ResumeGame();
    } else {
        StartNewGame();
    }
    UpdateScoreUi(false);
}

void GamePlayDialog::ResumeGame() {
    Models::BlockRow first = Blocks::GetNextBlocksData();
    // At guide step 1 the second block of the first row is dropped: a row of three keeps its first
    // and third. The size test keeps erase off the end of a row with fewer than two blocks.
    if (Player::IsInGuide() && Player::GetGuideStep() == 1 && first.size() > 1) first.erase(first.begin() + 1);
    // Appends without clearing, so the queue must be empty on entry, as it is when the scene
    // starts. The order of the two pushes is the order in which the rows rise.
    _readyBlocksData.push_back(std::move(first));
    _readyBlocksData.push_back(Blocks::GetNextBlocksData());
    AddReadyBlockItems();
    Settle();
}

void GamePlayDialog::StartNewGame() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    _stepScore = 0;
    Player::SetCurScore(0);
    Player::ResetNewBestStatus();
    Player::ResetSecondChanceUsed();
    k.GameStatusData = Manager::GameStatus{};
    // Follows the replacement of the status above, so the length rates match the fresh SlideNumber
    // and not the finished game's.
    Blocks::UpdateLengthRate(k.GameStatusData.SlideNumber);
    Blocks::ResetData();
    (void)Blocks::UpdateLevelByScore(Player::GetCurScore());
    if (ScoreGroup* score = scoreGroup.Get()) score->ResetScoreUi();
    ResetClearTipTime();
    EffectController* effects = Effects();
    if (effects != nullptr) {
        effects->RemoveDeadWarning();
        effects->RemoveB421Eff();
        effects->RemoveReadyBgIceEff(ReadyGroupObject(), false);
    }
    k.GameStatusData.DWAD_REMAINING_STEP = 0;
    RemoveAllBlockItems();
    _readyBlocksData.clear();
    _readyBlocksData.push_back(Blocks::GetNextBlocksData());
    _readyBlocksData.push_back(Blocks::GetNextBlocksData());
    if (ReadyGroup* preview = readyGroup.Get()) preview->UpdateReadyGroup(_readyBlocksData.front());
    // Raises the two queued rows one after the other, then settles. With a rise of 0.2 s and the
    // 0.01 s gap, the second starts at 0.21 s and the settle at 0.42 s; starting earlier would
    // move views that are still gliding.
    const auto risen = [this] {
        Models::BreakModeValues& values = BreakModeConstant::Get();
        AddBlockItems();
        // Set back here because OnUpdate has kept adding to the clock during the start animation.
        values.GameStatusData.InningTime = 0.0f;
        // Carries the RestartGame argument over the reset: the status was replaced after the
        // argument was stored, so the mark is written now, and once.
        if (_isRestart) {
            _isRestart = false;
            values.GameStatusData.IsRestart = true;
        }
        After(values.UpAnimTime + kRiseGap, [this] {
            AddBlockItems();
            After(BreakModeConstant::Get().UpAnimTime + kRiseGap, [this] { Settle(); });
        });
    };
    if (effects != nullptr) {
        // The start animation runs its action on the effect controller: the rises stay this board's steps.
        effects->ShowStartAnim([self = engine::Ref<GamePlayDialog>(this), risen] {
            // risen holds a bare pointer to the board, and the animation belongs to another
            // component. The reference test stops it from running on a board that has gone.
            if (self != nullptr) risen();
        });
    } else {
        risen();
    }
}

void GamePlayDialog::RestartGame(bool isRestart) {
    _isRestart = isRestart;
    // Has to come first. It hands the finished score to SetBestScore before StartNewGame zeroes
    // it, and deletes the saved board so that ResetData finds nothing to resume.
    ClearBlocksData();
    ResetData();
    if (BreakModeHUD* hud = BreakModeHUD::TryInstance()) hud->RestartGame();
}

void GamePlayDialog::ClearBlocksData() {
    Player::SetBestScore(Player::GetCurScore());
    ManagerLocalData::ClearData(ManagerLocalData::BLOCKS_DATA);
}

void GamePlayDialog::OnAppPause(bool paused) {
    if (!paused) Player::AddLoginDay();
}

void GamePlayDialog::OnUpdate() {
    // Both clocks grow by FrameTime per update, not by a time measured here, so they count frames:
    // a slow frame adds no more than a fast one.
    BreakModeConstant::Get().GameStatusData.InningTime += BreakModeConstant::FrameTime;
    _clearTipTime += BreakModeConstant::FrameTime;
    CheckClearTip();
}

void GamePlayDialog::ShowSettingsDialog() {
    (void)OpenDialog(kSettingsDialog, &MaterPool::SettingsDialog);
}

bool GamePlayDialog::GoHome() {
    // Covers the start rises too, since ResetData takes the flag away and the settle after them
    // has to finish before it returns.
    if (!Player::Get().UserCanMove) {
        engine::Log::Info("GamePlayDialog: home waits for the turn to end");
        return false;
    }
    SceneLoader* loader = SceneLoader::TryInstance();
    if (loader == nullptr) {
        engine::Log::Warning("GamePlayDialog: no scene switcher; the game stays");
        return false;
    }
    loader->LoadEndless(BackHomeType::Puzzle);
    return true;
}

void GamePlayDialog::ShowSecondChanceDialog() {
    ManagerAudio::PlaySound("game_over");
    if (OpenDialog(kSecondChanceDialog, &MaterPool::SecondChanceDialog) != nullptr) return;
    // No revive offer in this scene: the full board ends the game.
    ShowGameOverEff();
}

// Works from the highest row index down: with ten rows, k = 1 greys row 9 at 0.15 s and k = 10
// greys row 0 at 1.5 s. The loop only schedules these steps, so the music pauses and the sound
// plays before the first row greys.
void GamePlayDialog::ShowGameOverEff() {
    for (int k = 1; k <= Models::kHang; ++k) {
        const int row = Models::kHang - k;
        After(static_cast<float>(k) * kGreyRowInterval, [this, row] {
            EffectController* effects = Effects();
            if (effects == nullptr) return;
            // Views are kept by head cell, so a block several cells long is met once and its other
            // cells give null.
            for (int column = 0; column < Models::kLie; ++column)
                if (BlockItem* view = GetBlockItemByPosIndex(row * Models::kLie + column))
                    effects->ShowBlockItemGrayEff(view);
        });
    }
    ManagerAudio::PauseBgm();
    ManagerAudio::PlaySound("gameOver");
    MascotController::Request(MascotAnimState::Cry);
    After(kGameOverDialogDelay, [this] { ShowGameOverDialog(false); });
}

void GamePlayDialog::ShowGameOverDialog(bool /*showAd*/) {
    ReallyShowGameOverDialog();
    // Without a game-over dialog the call above has already restarted the game, so this save then
    // runs on the state of the new game.
    Player::SaveGameStatusData();
}

void GamePlayDialog::ReallyShowGameOverDialog() {
    if (OpenDialog(kGameOverDialog, &MaterPool::GameOverDialog) != nullptr) return;
    // No game-over dialog in this scene: the game ends as its "again" would, with the best score kept.
    engine::Log::Info("GamePlayDialog: the game is over; a new game starts");
    // False leaves _isRestart clear, so the new game is not marked as a restart.
    RestartGame(false);
}

}  // namespace BreakMode::UI
