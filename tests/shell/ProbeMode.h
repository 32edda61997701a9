#pragma once
// The probe mode: a game mode as small as one can be, standing only on the shell and the layers below it
// (nothing of modes/merge/), as a new mode would. It registers its scene in the drop-ball slot with a boot
// part (its saved data joins the data hub), builds a HUD with the shell's popup router and three popups,
// and pays for its booster and its revive through the shell's flows:
//   - the booster button uses an owned booster at once, without a popup; with none owned it queues the
//     booster popup, whose coin button pays 500 (fewer open the more-coins popup on top) and whose ad button
//     watches a rewarded ad;
//   - the revive pays 900 coins or a rewarded ad.
// Main thread only.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "framework/qv/SingletonBind.h"
#include "shell/popups/PopupRouter.h"
#include "ui/panel/UIBase.h"

namespace probe {

inline constexpr const char* kScene = "Probe";
inline constexpr int kBoosterPrice = 500;
inline constexpr int kRevivePrice = 900;

// A popup that counts its opens and closes.
class ProbePopup final : public UIBase {
public:
    int opens = 0;
    int closes = 0;
    void UpdateUI() override { ++opens; }
    void Close() override {
        ++closes;
        UIBase::Close();
    }
};

class ProbeHud final : public Qv::SingletonBind<ProbeHud> {
public:
    engine::Ref<PopupRouter> router;
    engine::Ref<ProbePopup> settings;   // stacked: the player opens it
    engine::Ref<ProbePopup> booster;    // queued: the game offers it
    engine::Ref<ProbePopup> moreCoins;  // stacked over the booster popup when coins run short
    int boosterEffects = 0;
    int revives = 0;

    void OpenSettings();
    // The booster bar's button.
    void PressBooster();
    // The booster popup's buttons.
    void PayBoosterWithCoins();
    void WatchAdForBooster();
    // The result's buttons.
    void ReviveWithCoins();
    void WatchAdForRevive();

private:
    void UseBooster();
};

// What the mode's boot part and saved data did, in order ("load", "save").
std::vector<std::string>& DataJournal();

// Registers the scene (build index 2) and the boot part with the shell.
void Register();

}  // namespace probe
