#pragma once
// SecondChanceDialog: the revive offer of a full board, on the template the board opens as
// "SecondChanceDialog" (ManagerDialog) over a dimmed screen: revive for `revivePrice` coins, for a
// rewarded ad watched to its end, or decline ("No thanks", shown 2 s of real time after the dialog opens).
// A revive clears rows 3 to 6 (GamePlayDialog::SecondChanceResult); the decline runs the game-over
// sequence.
//
// One answer per offer: once a revive or the decline is accepted every later press, and the answer of an
// ad still on its way, is ignored; while an ad is on its way the coin and ad buttons are ignored too, so
// one offer never revives twice. Too few coins open the more-coins window and the offer stays; an ad that
// does not finish leaves the offer as it was. Answers that arrive after the dialog is gone do nothing.
// Main thread only.
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class Text;
}

class ButtonBase;

namespace BreakMode::UI {

class SecondChanceDialog final : public engine::Component {
public:
    static constexpr const char* kName = "SecondChanceDialog";
    static constexpr float kNoThanksDelay = 2.0f;  // real time
    static constexpr int kDefaultRevivePrice = 2000;

    engine::Ref<engine::SceneObject> coins;  // the coin counter's node (a CurrencyInfo is attached at start)
    engine::Ref<ButtonBase> btnReviveByCoin;
    engine::Ref<ButtonBase> btnReviveByAds;
    engine::Ref<ButtonBase> btnNoThanks;
    engine::Ref<engine::Text> txtPrice;
    int revivePrice = kDefaultRevivePrice;

    void UpdateUI();
    void ReviveByCoin();
    void ReviveByAds();
    void NoThanks();
    void CompleteMethod(bool completed, std::string_view advertiser);
    void ClosePopup();

    // A revive or the decline was accepted: the offer takes nothing more.
    bool IsDecided() const { return decided_; }
    bool IsAdPending() const { return adPending_; }

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnStart() override;

private:
    engine::Routine TimeLine();
    // The revive's steps once it is paid; `byAd` picks the analytics event.
    void Revived(bool byAd);

    bool decided_ = false;
    bool adPending_ = false;
};

}  // namespace BreakMode::UI
