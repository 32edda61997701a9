/*
 * Runs the tutorial steps as coroutines over the scene. OnStartValid compares the selected
 * campaign level with the step's and starts the motor, whose Timeline waits in Opening for play to
 * begin and shows the popup. A popup step ends when its window closes; a booster step goes on to
 * highlight the button, wait for its click and run Guided, which the hammer and the upgrade
 * override to steer the player to one piece. Each path ends in Complete or GiveUp, and both return
 * what the motor took from the shared highlighter.
 */
#include "modes/pegfall/tutorials/TutorialMotors.h"

#include "data/prefs/PrefData.h"
#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "framework/rx/EngineButton.h"
#include "framework/rx/WaitForButtonClick.h"
#include "meta/campaign/CampaignModeDI.h"
#include "modes/pegfall/boosters/BoosterManager.h"
#include "modes/pegfall/boosters/ButtonUseBooster.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/tutorials/PopupNewElementManager.h"
#include "ui/tutorial/TutorialHighlighter.h"
#include "ui/tutorial/TutorialMotorManager.h"
#include "ui/tutorial/TutorialPointer.h"
#include "ui/tutorial/TutorialPointerObject.h"
#include "ui/window/Window.h"

namespace TutorialSystem {
namespace {

using CampaignModeSystem::CampaignModeDI;
using Nimbo::TutorialSystem::TutorialHighlighter;
using Nimbo::TutorialSystem::TutorialPointer;
using Pegfall::PegfallGamePlay;

// The pointing hand's offsets: beside a button, above a piece.
constexpr float kButtonHandOffset = 50.0f;
constexpr float kPieceHandOffsetY = 100.0f;

// No gameplay counts as not playing, so the wait in Opening can start before the gameplay exists.
bool IsPlaying() {
    const PegfallGamePlay* gamePlay = PegfallGamePlay::Current();
    return gamePlay != nullptr && gamePlay->IsInPlayingState();
}

Pegfall::PieceManager* Pieces() {
    return Pegfall::PieceManager::Current();
}

// The guide's canvas: the one set, else the booster's guide window's (made once the scene has loaded).
engine::Canvas* GuideCanvas(const engine::Ref<engine::Canvas>& set, const engine::Ref<Nimbo::WindowSystem::Window>& guide) {
    if (engine::Canvas* canvas = set.Get()) return canvas;
    const Nimbo::WindowSystem::Window* window = guide.Get();
    return window != nullptr ? window->Owner().GetComponent<engine::Canvas>() : nullptr;
}

}  // namespace

// ---- shared ----

PegfallTutorialMotor::PegfallTutorialMotor(const PegfallTutorialMotor& other)
    : Nimbo::TutorialSystem::TutorialMotor(other),
      elementName(other.elementName),
      description(other.description),
      iconTemplate(other.iconTemplate) {}

// The texts need no mapping; the icon is a reference into the scene and does.
void PegfallTutorialMotor::OnCloned(const engine::CloneMap& map) {
    TutorialMotor::OnCloned(map);
    iconTemplate = map.Map(iconTemplate);
}

// The highlighter outlives the scene, so a motor destroyed in the middle of its step must hand
// back its block and highlights, or the next scene would start with them. After completion there
// is nothing left to return.
void PegfallTutorialMotor::OnDestroy() {
    if (IsStarted() && !IsNotifiedCompleted()) ReleaseHighlighter();
    TutorialMotor::OnDestroy();
}

void PegfallTutorialMotor::Block() {
    if (TutorialHighlighter* highlighter = TutorialHighlighter::Instance()) {
        highlighter->BlockOtherUserAction();
        // Set only when a highlighter took the block, so UnBlock undoes exactly what this motor
        // did.
        blocking_ = true;
    }
}

// May be called repeatedly: Opening and ReleaseHighlighter both call it, and the flag lets only
// the first call through to the shared highlighter.
void PegfallTutorialMotor::UnBlock() {
    if (!blocking_) return;
    blocking_ = false;
    if (TutorialHighlighter* highlighter = TutorialHighlighter::Instance()) highlighter->UnBlockOtherUserAction();
}

// A routine gives no value back, so the result goes through `opened`. The shared pointer keeps the
// flag alive for both coroutines; it stays false when play does not begin in time.
engine::Routine PegfallTutorialMotor::Opening(std::shared_ptr<bool> opened) {
    Block();
    // Measured in real time, so a changed game time scale does not stretch the limit.
    const float until = engine::Time::RealSinceStart() + kPlayLimitSeconds;
    engine::WaitUntil playing([until] { return IsPlaying() || engine::Time::RealSinceStart() >= until; });
    co_await playing;
    // The wait ends on either condition, so the state is asked again: a level that begins just at
    // the limit still gets its tutorial.
    if (!IsPlaying()) {
        engine::Log::Warning(engine::Concat({"Tutorial ", category, " - ", tutorialId,
                                             ": the level was not played within 30 s; the step waits for another visit"}),
                             this);
        UnBlock();
        co_return;
    }
    co_await engine::WaitRealSeconds{kPopupDelaySeconds};
    // The block covers the wait and the short delay, and must end before the popup opens, since
    // its close button has to take clicks.
    UnBlock();
    popup_ = engine::Ref<Shared::PopupNewElementManager>(
        Shared::PopupNewElementManager::StaticOpen(elementName, description, iconTemplate));
    *opened = true;
}

void PegfallTutorialMotor::ClosePopup() {
    if (Shared::PopupNewElementManager* popup = popup_.Get()) popup->SimpleClose();
    popup_ = nullptr;
}

void PegfallTutorialMotor::RemoveHand() {
    if (Nimbo::TutorialSystem::TutorialPointerObject* hand = hand_.Get()) hand->DestroySelf();
    hand_ = nullptr;
}

// Returns only what this motor's own flags and references say it holds, so it can be called at any
// stage of a step and more than once.
void PegfallTutorialMotor::ReleaseHighlighter() {
    UnBlock();
    RemoveHand();
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance();
    if (highlightingButton_) {
        highlightingButton_ = false;
        // The highlight may have ended by itself, so the highlighter is asked before it is told to
        // end one.
        if (highlighter != nullptr && highlighter->IsBusy()) highlighter->EndHighlight();
    }
    // The object may be destroyed or no longer highlighted by now; in both cases only the
    // reference is dropped.
    if (engine::SceneObject* object = highlightedWorldObject_.Get(); object != nullptr && highlighter != nullptr &&
                                                                      highlighter->IsHighlighted(*object))
        highlighter->UnHighlightWorldObject(*object);
    highlightedWorldObject_ = nullptr;
}

// The highlighter is free and the step is marked completed before the notification goes out, so
// whatever answers it finds both settled.
void PegfallTutorialMotor::Complete() {
    ReleaseHighlighter();
    SetCompleted();
    NotifyCompleted();
}

// Ends the run without marking the step completed, which leaves it for another visit. The running
// place is freed only when this motor holds it, so another motor's turn is not ended.
void PegfallTutorialMotor::GiveUp() {
    ReleaseHighlighter();
    ClosePopup();
    if (Nimbo::TutorialSystem::TutorialMotorManager::RunningMotor() == this)
        Nimbo::TutorialSystem::TutorialMotorManager::RemoveRunningMotor(this);
}

// ---- the new-element popup ----

void TutorialMotor_NewElementSimple::OnStartValid() {
    // The level must match exactly: a step for level 4 starts on 4 and not on 5.
    if (CampaignModeDI::LevelSelected() == level) StartMotor();
}

void TutorialMotor_NewElementSimple::ExecuteStartMotor() {
    (void)StartRoutine(Timeline(), "Tutorial");
}

engine::Routine TutorialMotor_NewElementSimple::Timeline() {
    const auto opened = std::make_shared<bool>(false);
    co_await Opening(opened);
    if (!*opened) {
        GiveUp();
        co_return;
    }
    const engine::Ref<Shared::PopupNewElementManager> popup = popup_;
    // A popup that is gone, or was never made, counts as closed, so the step cannot wait forever
    // on a missing window. The lambda holds its own reference and does not use the motor.
    engine::WaitUntil closed([popup] {
        const Shared::PopupNewElementManager* shown = popup.Get();
        const Nimbo::WindowSystem::Window* window = shown != nullptr ? shown->window.Get() : nullptr;
        return window == nullptr || window->IsClosingOrClosed();
    });
    co_await closed;
    popup_ = nullptr;
    Complete();
}

// ---- the booster steps ----

BoosterTutorialMotor::BoosterTutorialMotor(const BoosterTutorialMotor& other)
    : PegfallTutorialMotor(other), buttonUseBooster(other.buttonUseBooster) {}

void BoosterTutorialMotor::OnCloned(const engine::CloneMap& map) {
    PegfallTutorialMotor::OnCloned(map);
    buttonUseBooster = map.Map(buttonUseBooster);
}

// Takes its level from the button, so the tutorial follows the booster's unlock level without a
// number of its own. Without a button the step does not start.
void BoosterTutorialMotor::OnStartValid() {
    const Pegfall::ButtonUseBooster* button = buttonUseBooster.Get();
    if (button != nullptr && CampaignModeDI::LevelSelected() == button->unlockAtCampaignLevel) StartMotor();
}

void BoosterTutorialMotor::ExecuteStartMotor() {
    (void)StartRoutine(Timeline(), "Tutorial");
}

// Fills up to kTopUpAmount and does not add that much each time: an owner of one gets kTopUpAmount
// - 1, and a player who already has enough gets nothing. A step that gave up and runs again
// therefore adds only what was used since.
void BoosterTutorialMotor::TopUp() {
    Pegfall::ButtonUseBooster* button = buttonUseBooster.Get();
    if (button == nullptr) return;
    const int owned = PrefData::GetBoosterAmount(button->boosterType);
    if (owned < kTopUpAmount) PrefData::PlusBoosterAmount(button->boosterType, kTopUpAmount - owned);
    button->UpdateAmountUI();
}

engine::Routine BoosterTutorialMotor::Timeline() {
    TopUp();
    const auto opened = std::make_shared<bool>(false);
    co_await Opening(opened);
    if (!*opened) {
        GiveUp();
        co_return;
    }
    // Looked up after the wait, not before it, because the button and the highlighter can change
    // while the coroutine is suspended.
    Pegfall::ButtonUseBooster* booster = buttonUseBooster.Get();
    engine::Button* button = booster != nullptr ? booster->Button() : nullptr;
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance();
    const engine::Ref<engine::Button> copy =
        button != nullptr && highlighter != nullptr ? highlighter->HighlightButton(*button, true) : engine::Ref<engine::Button>();
    // An empty copy also covers a missing button or highlighter, so past this check both pointers
    // can be used. Completing here keeps the step from coming back on each visit.
    if (copy == nullptr) {
        engine::Log::Error(engine::Concat({"Tutorial ", category, " - ", tutorialId,
                                           ": the booster button cannot be highlighted; the step completes without it"}),
                           this);
        ClosePopup();
        Complete();
        co_return;
    }
    // From here until the click, destroying the motor must also end the button's highlight; this
    // flag tells ReleaseHighlighter so.
    highlightingButton_ = true;
    // Alpha 0 makes the overlay invisible.
    highlighter->SetOverlayColor(engine::Color{1.0f, 1.0f, 1.0f, 0.0f});
    // At the button's slot, where the button sits centred: the slot's place on the bar picks the hand's side
    // (the button's own local x is 0 in every slot).
    if (TutorialPointer* pointer = TutorialPointer::Instance())
        hand_ = pointer->Point_AutoOffsetX(booster->Owner(), kButtonHandOffset, kButtonHandOffset);
    // The wait is on the real button, not on the highlighted copy.
    const engine::Ref<engine::Button> real(button);
    Nimbo::RxSystem::WaitForButtonClick clicked(Nimbo::RxSystem::AsButton(real));
    co_await clicked;
    // The copy's click ended its highlight.
    highlightingButton_ = false;
    // The hand and the popup go before the guided part, which places its own hand and needs the
    // board in view.
    RemoveHand();
    ClosePopup();
    co_await Guided();
    // Skipped when the step was marked completed during the guided part, so it is not completed
    // twice.
    if (!IsSettedCompleted()) Complete();
}

// The plain booster step has nothing to guide: its Timeline completes right after the click.
engine::Routine BoosterTutorialMotor::Guided() {
    co_return;
}

// ---- the guided hit ----

void TutorialMotor_Booster_Hammer::OnCloned(const engine::CloneMap& map) {
    BoosterTutorialMotor::OnCloned(map);
    boosterHammerManager = map.Map(boosterHammerManager);
    popupGuide = map.Map(popupGuide);
}

engine::Routine TutorialMotor_Booster_Hammer::Guided() {
    Pegfall::BoosterHammerManager* hammer = boosterHammerManager.Get();
    // The click on the button should have put the hammer into its aiming state. In any other state
    // no target would be taken, and the wait below would end at once.
    if (hammer == nullptr || hammer->StateName() != Pegfall::BoosterManagerUseFsmGraph::kPrepare) {
        engine::Log::Error(engine::Concat({"Tutorial ", category, " - ", tutorialId,
                                           ": the hammer is not aiming; the step completes without the guided hit"}),
                           this);
        co_return;
    }
    Pegfall::PieceManager* pieces = Pieces();
    Pegfall::Piece* found = pieces != nullptr ? pieces->FindPieceByNftId(kTargetNftId) : nullptr;
    if (found == nullptr || !found->IsPieceAlive()) {
        engine::Log::Error(engine::Concat({"Tutorial ", category, " - ", tutorialId, ": the level has no piece ",
                                           std::to_string(kTargetNftId), " on the board; the step completes without the guided hit"}),
                           this);
        // An empty check places no limit on the target, so the player can still use the hammer
        // freely.
        hammer->CheckTargetPiece = {};
        co_return;
    }
    const engine::Ref<Pegfall::Piece> target(found);
    // A piece object can be spawned again for another piece, so the reference alone does not prove
    // it is the same one. The generation noted here is compared along with the address.
    const uint64_t generation = found->SpawnGeneration();
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance();
    if (highlighter != nullptr) {
        highlighter->HighlightWorldObject(found->Owner());
        // Remembered so that ReleaseHighlighter, called from Complete or on destruction, can take
        // the highlight off again.
        highlightedWorldObject_ = engine::Ref<engine::SceneObject>(&found->Owner());
        // Brought forward so the guide's text is not left behind the highlighter's layer.
        if (engine::Canvas* guide = GuideCanvas(popupGuide, hammer->windowGuide)) highlighter->BringOtherCanvasToFront(*guide);
    }
    if (TutorialPointer* pointer = TutorialPointer::Instance()) hand_ = pointer->Point(found->Owner(), 0.0f, kPieceHandOffsetY);
    hammer->SetActiveButtonCancelUse(false);
    // While this check is set the hammer accepts the highlighted piece alone. The lambda owns its
    // reference and number, so it stays valid without the motor.
    hammer->CheckTargetPiece = [target, generation](Pegfall::Piece& piece) {
        return &piece == target.Get() && piece.SpawnGeneration() == generation;
    };
    const engine::Ref<Pegfall::BoosterHammerManager> aiming(hammer);
    // Until the hammer takes the piece (or its aim ends another way: nothing left on the board).
    engine::WaitUntil taken([aiming] {
        const Pegfall::BoosterHammerManager* h = aiming.Get();
        return h == nullptr || h->TargetPiece() != nullptr || h->StateName() != Pegfall::BoosterManagerUseFsmGraph::kPrepare;
    });
    co_await taken;
    // Lifted as soon as the aim ends, or later hammers would still be bound to this one piece. The
    // hammer may have been destroyed during the wait, so it is reached through the reference.
    if (Pegfall::BoosterHammerManager* h = aiming.Get()) h->CheckTargetPiece = {};
}

// ---- the guided upgrade ----

void TutorialMotor_Booster_LevelUp::OnCloned(const engine::CloneMap& map) {
    BoosterTutorialMotor::OnCloned(map);
    boosterLevelUpManager = map.Map(boosterLevelUpManager);
    popupGuide = map.Map(popupGuide);
}

// Works as the hammer's guided hit does, but picks its target by ball level instead of by id and
// limits the upgrade through CheckTargetBallPiece.
engine::Routine TutorialMotor_Booster_LevelUp::Guided() {
    Pegfall::BoosterLevelUpManager* upgrade = boosterLevelUpManager.Get();
    if (upgrade == nullptr || upgrade->StateName() != Pegfall::BoosterManagerUseFsmGraph::kPrepare) {
        engine::Log::Error(engine::Concat({"Tutorial ", category, " - ", tutorialId,
                                           ": the upgrade is not aiming; the step completes without the guided upgrade"}),
                           this);
        co_return;
    }
    // The first alive ball of level 6 the upgrade can take (one under an overlay it never takes).
    Pegfall::BallPiece* found = nullptr;
    if (Pegfall::PieceManager* pieces = Pieces()) {
        for (const engine::Ref<Pegfall::BallPiece>& ball : pieces->GetAllBallPieceAlive()) {
            // Level and overlay are tested together: a ball of the right level under an overlay is
            // passed over and the search goes on to the next.
            if (ball != nullptr && ball->Level == kTargetBallLevel && ball->Overlay == nullptr) {
                found = ball.Get();
                break;
            }
        }
    }
    if (found == nullptr) {
        engine::Log::Error(engine::Concat({"Tutorial ", category, " - ", tutorialId, ": the board has no ball of level ",
                                           std::to_string(kTargetBallLevel), "; the step completes without the guided upgrade"}),
                           this);
        // No ball to point at, so the limit is cleared and the player picks freely while the step
        // completes.
        upgrade->CheckTargetBallPiece = {};
        co_return;
    }
    const engine::Ref<Pegfall::BallPiece> target(found);
    const uint64_t generation = found->SpawnGeneration();
    TutorialHighlighter* highlighter = TutorialHighlighter::Instance();
    if (highlighter != nullptr) {
        highlighter->HighlightWorldObject(found->Owner());
        highlightedWorldObject_ = engine::Ref<engine::SceneObject>(&found->Owner());
        if (engine::Canvas* guide = GuideCanvas(popupGuide, upgrade->windowGuide)) highlighter->BringOtherCanvasToFront(*guide);
    }
    if (TutorialPointer* pointer = TutorialPointer::Instance()) hand_ = pointer->Point(found->Owner(), 0.0f, kPieceHandOffsetY);
    upgrade->SetActiveButtonCancelUse(false);
    // Address and spawn generation must both match, so a ball object reused after a merge or a
    // removal is not mistaken for the target.
    upgrade->CheckTargetBallPiece = [target, generation](Pegfall::BallPiece& ball) {
        return &ball == target.Get() && ball.SpawnGeneration() == generation;
    };
    const engine::Ref<Pegfall::BoosterLevelUpManager> aiming(upgrade);
    // Ends when a ball is taken, when the upgrade leaves its aiming state or when it is destroyed,
    // so the step goes on to complete in each case.
    engine::WaitUntil taken([aiming] {
        const Pegfall::BoosterLevelUpManager* u = aiming.Get();
        return u == nullptr || u->TargetBallPiece() != nullptr || u->StateName() != Pegfall::BoosterManagerUseFsmGraph::kPrepare;
    });
    co_await taken;
    // Cleared on every way out of the wait, so the next upgrade can take other balls again.
    if (Pegfall::BoosterLevelUpManager* u = aiming.Get()) u->CheckTargetBallPiece = {};
}

}  // namespace TutorialSystem
