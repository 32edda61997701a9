/*
 * Builds the probe scene in code and connects its buttons to the shell's booster and revive flows.
 * Registering hands the shell two callbacks: one builds the HUD, its router and three popups when
 * the scene loads, the other adds the saved data to the hub at boot. A button method asks a flow
 * to pay and passes the effect along as a callback; when coins run short, it stacks the more-coins
 * popup instead. Counters on the HUD and a shared journal record what happened.
 */
#include "tests/shell/ProbeMode.h"

#include "data/prefs/BoosterType.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "meta/common/RewardedAdButton.h"
#include "shell/DataManager.h"
#include "shell/flows/BoosterFlow.h"
#include "shell/flows/ReviveFlow.h"
#include "shell/scenes/GameScenes.h"
#include "ui/layout/LayoutBuilder.h"

namespace probe {
namespace {

constexpr BoosterType kBooster = BoosterType::Hammer;

// Makes a popup of 600 by 600 units under the parent. It starts with alpha 0, so it is not seen
// before it is opened.
engine::Ref<ProbePopup> Popup(const char* name, engine::RectTransform& parent) {
    engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create(name, &parent.Owner());
    rect->SetSizeDelta({600, 600});
    (void)rect->Owner().AddComponent<engine::Image>();
    engine::Ref<ProbePopup> popup = rect->Owner().AddComponent<ProbePopup>();
    popup->Group = rect->Owner().AddComponent<engine::CanvasGroup>();
    popup->Group->SetAlpha(0.0f);
    return popup;
}

// The router sits on the same object as the HUD and the popups are its children, so all of them go
// together with the scene.
void Build(engine::Scene) {
    engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Probe HUD", 0);
    engine::Ref<ProbeHud> hud = canvas->Owner().AddComponent<ProbeHud>();
    hud->router = canvas->Owner().AddComponent<PopupRouter>();
    hud->settings = Popup("Settings", canvas->GetRectTransform());
    hud->booster = Popup("Booster", canvas->GetRectTransform());
    hud->moreCoins = Popup("More Coins", canvas->GetRectTransform());
}

// Without a hub nothing is added and no error is raised, so a caller has to create the hub first.
void PlaceData() {
    if (DataManager* hub = DataManager::TryInstance())
        hub->AddModeData({.load = [] { DataJournal().push_back("load"); },
                          .save = [] { DataJournal().push_back("save"); }});
}

}  // namespace

// One journal for the whole process: entries pile up across scenes and runs until a caller clears
// them.
std::vector<std::string>& DataJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void Register() {
    GameScenes::Register({.scene = kScene,
                          .buildIndex = GameScenes::kDropBallBuildIndex,
                          .build = &Build,
                          .boot = &PlaceData});
}

void ProbeHud::OpenSettings() {
    (void)router->Stack(*settings);
}

// The price is 0 because an owned booster costs nothing. The callback counts the effect directly
// and skips UseBooster, as there is no popup to close on this path.
void ProbeHud::PressBooster() {
    // An owned booster is used at once; without one the game offers the popup.
    if (BoosterFlow::Use(kBooster, BoosterFlow::Way::Owned, 0, [this] { ++boosterEffects; }) ==
        BoosterFlow::Result::NoneOwned)
        router->Queue(*booster);
}

// The shared end of both paid ways: counts the effect, then closes the popup that offered the
// booster.
void ProbeHud::UseBooster() {
    ++boosterEffects;
    booster->OnClose();
}

// With 499 coins against a price of 500 the callback does not run, the booster popup stays queued
// and the more-coins popup opens over it.
void ProbeHud::PayBoosterWithCoins() {
    if (BoosterFlow::Use(kBooster, BoosterFlow::Way::Coins, kBoosterPrice, [this] { UseBooster(); }) ==
        BoosterFlow::Result::NotEnoughCoins)
        (void)router->Stack(*moreCoins);
}

// The ad may answer long after this call, when the HUD may be gone with its scene. The callback
// therefore holds a Ref and looks the HUD up again instead of keeping a bare pointer.
void ProbeHud::WatchAdForBooster() {
    const engine::Ref<ProbeHud> self(this);
    BoosterFlow::WatchAdAndUse(kBooster, AdTag{"probe_booster", "use"}, [self] {
        if (ProbeHud* hud = self.Get()) hud->UseBooster();
    });
}

// Works like the coin path of the booster, but has no popup of its own to close, so the callback
// only counts.
void ProbeHud::ReviveWithCoins() {
    if (ReviveFlow::Revive(ReviveFlow::Way::Coins, kRevivePrice, [this] { ++revives; }) ==
        ReviveFlow::Result::NotEnoughCoins)
        (void)router->Stack(*moreCoins);
}

// Holds the HUD through a Ref for the same reason as the booster's ad: a late answer finds none
// and counts nothing.
void ProbeHud::WatchAdForRevive() {
    const engine::Ref<ProbeHud> self(this);
    ReviveFlow::WatchAdAndRevive(AdTag{"probe_result", "revive"}, [self] {
        if (ProbeHud* hud = self.Get()) ++hud->revives;
    });
}

}  // namespace probe
