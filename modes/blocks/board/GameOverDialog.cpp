/*
 * Runs the closing screen of a game as one coroutine, started in OnStart: it hides the groups,
 * asks for an interstitial, waits for its answer or a deadline, then reveals the score and the
 * buttons step by step. Both buttons end in OnBtnClk, which removes the dialog and either restarts
 * the board or leaves for the merge scene. The board and the scene references are tested before
 * use, so a missing one skips its part.
 */
#include "modes/blocks/board/GameOverDialog.h"

#include <memory>

#include "data/prefs/PrefData.h"
#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/Tools.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "shell/SceneLoader.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

using Manager::ManagerAudio;
using Models::BreakModeConstant;
using Models::Player;

namespace {

engine::CanvasGroup* GroupOf(const engine::Ref<ButtonBase>& button) {
    ButtonBase* b = button.Get();
    return b != nullptr ? b->Owner().GetComponent<engine::CanvasGroup>() : nullptr;
}

void Hide(engine::CanvasGroup* group) {
    if (group == nullptr) return;
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
}

// Touches are enabled when the fade completes, not when it starts, so a half-visible button cannot
// be pressed. The callback holds a reference, since the group may be destroyed with the dialog
// before the fade ends.
void FadeIn(engine::CanvasGroup* group, float seconds) {
    if (group == nullptr) return;
    engine::Tweens::To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f, seconds)
        .SetIgnoreTimeScale()
        .OnComplete([ref = engine::Ref<engine::CanvasGroup>(group)] {
            if (engine::CanvasGroup* g = ref.Get()) g->SetBlocksRaycasts(true);
        });
}

}  // namespace

// The copied fields still refer to the template's objects; mapping points them at the clone's own.
// A new reference field needs a line here, or the dialog would change the template instead.
void GameOverDialog::OnCloned(const engine::CloneMap& map) {
    curScore = map.Map(curScore);
    newBestText = map.Map(newBestText);
    newBestTag = map.Map(newBestTag);
    btnAgain = map.Map(btnAgain);
    btnHome = map.Map(btnHome);
    headerGroup = map.Map(headerGroup);
    mainGroup = map.Map(mainGroup);
}

void GameOverDialog::OnStart() {
    if (ButtonBase* b = btnAgain.Get()) b->AddListener(ButtonBase::Action(this, &GameOverDialog::Again));
    if (ButtonBase* b = btnHome.Get()) b->AddListener(ButtonBase::Action(this, &GameOverDialog::Home));
    (void)StartRoutine(TimeLine(), "TimeLine");
    AnalyticsLogEventLibrary::BreakModeCompleteGame(Player::Get().CurrentLevel);
}

void GameOverDialog::ShowInterAds(std::function<void()> answered) {
    Nimbo::Seam<GameAds>::Get().ShowInterstitial(0.0f, [answered = std::move(answered)](GameAds::Result result) {
        // Other results are not counted, but the waiting caller is still told. Nothing here uses
        // the dialog, so the answer may come after it is gone.
        if (result == GameAds::Result::Finished || result == GameAds::Result::Skipped) {
            PrefData::SetCurrentInter(PrefData::CurrentInter() + 1);
            AnalyticsLogEventLibrary::AppsFlyer_Inter_LogicGame();
            AnalyticsLogEventLibrary::Firebase_Inter_LogicGame();
        }
        if (answered) answered();
    });
}

engine::Routine GameOverDialog::TimeLine() {
    Hide(GroupOf(btnAgain));
    Hide(GroupOf(btnHome));
    Hide(headerGroup.Get());
    Hide(mainGroup.Get());
    if (engine::Text* title = newBestText.Get()) title->SetText(Player::IsNewBestStatus() ? "NEW BEST" : "YOUR SCORE");
    // Removes the saved board but leaves the current score, which the count-up below still reads;
    // StartNewGame is what zeroes it.
    if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->ClearBlocksData();
    ManagerAudio::PlaySound("newRecord");
    GameAds& ads = Nimbo::Seam<GameAds>::Get();
    ads.HideAllMRec();
    ads.ShowCollapsibleBanner();
    // The answer may come in the call, frames later, after the bound or never; it is only awaited here.
    const auto answered = std::make_shared<bool>(false);
    // The flag is shared, because an answer may arrive after this routine has ended, when a plain
    // local variable would no longer exist.
    ShowInterAds([answered] { *answered = true; });
    const double deadline = engine::Time::UnscaledNowAsDouble() + kInterstitialWaitSeconds;
    // A named wait: the routine keeps it in its frame for as long as it waits.
    engine::WaitUntil interstitial([answered, deadline] {
        return *answered || engine::Time::UnscaledNowAsDouble() >= deadline;
    });
    co_await interstitial;
    if (!*answered)
        engine::Log::Warning("GameOverDialog: the interstitial did not answer within 10 s; the dialog goes on");
    pastInterstitial_ = true;
    // Counted from the end of the wait: header at 0.3 s, body at 0.6 s, count-up at 0.7 s, "again"
    // at 1.7 s and "home" at 2.2 s. Each button takes touches 0.2 s later, at the end of its fade.
    co_await engine::WaitRealSeconds{0.3f};
    FadeIn(headerGroup.Get(), kFadeSeconds);
    co_await engine::WaitRealSeconds{0.3f};
    FadeIn(mainGroup.Get(), kFadeSeconds);
    co_await engine::WaitRealSeconds{0.1f};
    if (engine::Text* label = curScore.Get())
        Other::Tools::NumChange(*label, Player::GetCurScore(), kCountSeconds, [] { ManagerAudio::PlaySound("numChange"); },
                                false, {});
    (void)Manager::ManagerLocalData::SaveData();
    // Equals kCountSeconds, so "again" starts to fade in as the count-up ends; change the two
    // together.
    co_await engine::WaitRealSeconds{1.0f};
    FadeIn(GroupOf(btnAgain), kFadeSeconds);
    co_await engine::WaitRealSeconds{0.5f};
    FadeIn(GroupOf(btnHome), kFadeSeconds);
}

void GameOverDialog::OnBtnClk(std::string_view btnType) {
    ManagerAudio::PlaySound("sound_ButtonDown");
    // The type is tested before acted_ is set, so an unknown type does not use up the one press.
    if (acted_ || (btnType != "again" && btnType != "home")) return;
    acted_ = true;
    GameAds& ads = Nimbo::Seam<GameAds>::Get();
    if (btnType == "again") {
        // Nothing after this reads the dialog's own fields: ads was fetched before, and the board
        // comes from BreakModeConstant. Keep it so, since the dialog may be gone once
        // DestroyDialog returns.
        Manager::ManagerDialog::DestroyDialog(kName);
        if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->RestartGame(false);
        ads.ShowCollapsibleBanner();
        return;
    }
    ads.HideAllCollapsibleBanner();
    ads.HideAllMRec();
    Manager::ManagerDialog::DestroyDialog(kName);
    if (SceneLoader* loader = SceneLoader::TryInstance()) {
        loader->LoadEndless(BackHomeType::Puzzle);
    } else {
        engine::Log::Warning("GameOverDialog: no scene switcher; a new game starts instead");
        if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->RestartGame(false);
    }
}

}  // namespace BreakMode::UI
