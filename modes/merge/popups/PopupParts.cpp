/*
 * Gives the merge popups one place to reach the HUD, the board, the sound and the ball data
 * without keeping references of their own. Hud, Manager and Spawner look their object up on each
 * call, and the other helpers turn a missing link in the chain into a null, an empty value or no
 * action. GiveBall is the one with a delayed path, which looks the held ball up again when it
 * fires.
 */
#include "modes/merge/popups/PopupParts.h"

#include "modes/merge/data/MergeData.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "meta/claims/NotificationUI.h"
#include "services/audio/SoundManager.h"
#include "engine/tween/Tweens.h"
#include "ui/panel/UIBase.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace PopupParts {

engine::SceneObject* Build(std::string_view path, engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(path);
    if (layout == nullptr) return nullptr;
    engine::Ref<engine::RectTransform> root = Nimbo::UI::LayoutBuilder::Build(*layout, parent);
    // Null stands for both failures, a layout that did not load and a root that was not built, so
    // callers need one check.
    return root != nullptr ? &root->Owner() : nullptr;
}

engine::SpriteRef BallIcon(int level) {
    const MergeData* data = MergeData::TryInstance();
    const BallConfigData* config = data != nullptr ? data->BallConfig.Get() : nullptr;
    return config != nullptr ? config->GetBallIcon(level) : engine::SpriteRef();
}

void PlayBigBallSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayOpenBigBallPopupSound();
}

void FlyCoinsToGamePanel() {
    NotificationUI* overlay = NotificationUI::TryInstance();
    const HUD* hud = Hud();
    const GameUI* game = hud != nullptr ? hud->Game.Get() : nullptr;
    engine::RectTransform* icon = game != nullptr ? game->coinIcon.Get() : nullptr;
    if (overlay == nullptr || icon == nullptr) return;
    overlay->MoveCash(engine::Ref<engine::SceneObject>(&icon->Owner()));
}

std::string BallName(int level) {
    const MergeData* data = MergeData::TryInstance();
    const BallConfigData* config = data != nullptr ? data->BallConfig.Get() : nullptr;
    return config != nullptr ? config->GetBallName(level) : std::string();
}

namespace {

// Runs in real time because both popups that use it hold the time scale at 0; a scaled delay would
// wait for them to close.
constexpr float kGiveBallDelaySeconds = 0.5f;

// Null means no manager, no live input or no ball in hand; GiveBall treats the three alike and
// takes its delayed path.
BallItem* HeldBall() {
    GameManager* manager = Manager();
    return manager != nullptr && manager->input.IsAlive() ? manager->input->CurrentBall() : nullptr;
}

}  // namespace

void GiveBall(UIBase& popup, int level) {
    GameSpawner* spawner = Spawner();
    if (spawner == nullptr) return;
    if (BallItem* held = HeldBall()) {
        // The old ball goes first, so the board does not have two held balls at once.
        spawner->DespawnBall(*held);
        spawner->SpawnBall(level);
        // Only a routed popup asks to close: a request for one that is no longer stacked or queued would
        // arm the double-close quit instead.
        const HUD* hud = Hud();
        // Both lists are asked because the new-ball popup is queued and the recommended-ball popup
        // is stacked. Without a HUD the popup is closed directly.
        if (hud == nullptr || hud->IsQueued(&popup) || hud->IsStacked(&popup)) popup.OnClose();
        return;
    }
    // Held as a Ref so that the callback can tell whether the spawner was destroyed during the
    // delay.
    const engine::Ref<GameSpawner> board(spawner);
    (void)engine::Tweens::DelayedCall(
        kGiveBallDelaySeconds,
        [board, level] {
            GameSpawner* later = board.Get();
            if (later == nullptr) return;
            // Asked again here because the next ball may have arrived in the meantime; either way
            // one ball of the level is spawned.
            if (BallItem* held = HeldBall()) later->DespawnBall(*held);
            later->SpawnBall(level);
        },
        true);
}

HUD* Hud() {
    return HUD::TryInstance();
}

GameManager* Manager() {
    return GameManager::TryInstance();
}

GameSpawner* Spawner() {
    GameManager* manager = Manager();
    return manager != nullptr ? manager->spawner.Get() : nullptr;
}

}  // namespace PopupParts
