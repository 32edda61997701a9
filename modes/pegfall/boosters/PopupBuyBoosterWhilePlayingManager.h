#pragma once
// PopupBuyBoosterWhilePlayingManager: the window "Popup Buy Booster While Playing", opened by a booster
// button when the player owns none of its booster. It sells exactly one booster of the asked type and
// tells the waiting button, through Decided, that the player has chosen; the window never uses the
// booster, touches time or sends analytics.
//
//   coins   500 coins (PRICE_COIN): with at least 500 the booster is bought at once (exactly 500 leaves
//           0) through the shell's BoosterFlow; with fewer this window closes silently, the coins window
//           ("Popup More Coin Embed") opens in its place, and once that one closes this window comes back
//           silently and buys when the balance now reaches 500 (else nothing: it waits for another choice)
//   ad      one rewarded ad (where "peg_mode", reason "buy_booster"); watched to its end it buys the
//           booster; any other answer leaves the window open
//   close   Decided, nothing bought
// A purchase adds one to the type's count (PrefData) and closes the window with its events; Decided is
// false at every opening with events and true after a purchase or the close button. Once decided, further
// presses of the opening are ignored, and one ad at a time is asked for. An ad that answers after its
// opening was decided still gives the booster it was watched for, to the count of the type it was shown
// for, and leaves later openings alone.
//
// The coin routine runs on the dispatcher (NimboRx::RunRoutine), so it outlives this window closing
// itself. Texts: the hammer "Hammer" / "Destroy any object", the upgrade "UPGRADE" / "Increase ball
// level", the biggest ball and the re-roll their own; any other type logs "Not code for booster type: "
// with its name and keeps the texts shown. The price label shows "500". Designer values:
// resources/UI/Layouts/Pegfall/Popup Buy Booster While Playing.json. Main thread only.
#include <string_view>

#include "data/prefs/BoosterType.h"
#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class ButtonBase;

namespace Pegfall {

class PopupBuyBoosterWhilePlayingManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupBuyBoosterWhilePlayingManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Buy Booster While Playing";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Pegfall/Popup Buy Booster While Playing";
    static constexpr int PRICE_COIN = 500;
    static constexpr std::string_view kAdWhere = "peg_mode";
    static constexpr std::string_view kAdReason = "buy_booster";

    engine::Ref<engine::Text> textBoosterName;
    engine::Ref<engine::Text> textBoosterDescription;
    engine::Ref<engine::Image> imageBoosterIcon;
    engine::Ref<ButtonBase> buttonBuyWithCoin;
    engine::Ref<engine::Text> textPriceCoin;
    engine::Ref<ButtonBase> buttonBuyWithAds;
    engine::Ref<ButtonBase> buttonClose;
    engine::SpriteRef levelUpIcon;
    engine::SpriteRef hammerIcon;
    engine::SpriteRef biggestIcon;
    engine::SpriteRef reRollIcon;
    BoosterType boosterType = BoosterType::Hammer;

    std::string_view WindowPath() const override { return kWindowPath; }

    // The window's controller (made from its template on first use), opened for `type`; null when the
    // window cannot be made (logged by the window manager).
    static PopupBuyBoosterWhilePlayingManager* StaticOpen(BoosterType type);
    // Stores the type and opens the window with its events (so Decided and the texts are fresh before it
    // returns); on a window already opening or open only the type changes.
    void Open(BoosterType type);
    bool Decided() const { return decided_; }
    // The type's count + 1.
    void PlusBoosterAmount();
    bool IsAdOnItsWay() const { return adOnItsWay_; }

    void ButtonBuyWithCoin_OnClick();
    void ButtonBuyWithAds_OnClick();
    void ButtonClose_OnClick();

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;

private:
    static engine::Routine BuyWithCoin(engine::Ref<PopupBuyBoosterWhilePlayingManager> self, int opening);
    void UpdateUI();
    void Buy();

    bool decided_ = false;
    bool adOnItsWay_ = false;
    bool coinRoutineRunning_ = false;
    int opening_ = 0;
};

// A button of the mode's screens that opens the coins window "Popup More Coin Embed".
class ButtonOpenPopupMoreCoinEmbed final : public engine::Component {
public:
    engine::Ref<ButtonBase> button;
    void Button_OnClick();

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override { button = map.Map(button); }
};

}  // namespace Pegfall
