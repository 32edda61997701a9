/*
 * Builds the purchase window from its layout and runs its three choices: coins, ad and close.
 * StaticOpen stores the booster type and opens the window; Window_OnOpen then starts a new opening
 * by clearing decided_ and raising opening_. Coins and ads finish later than the click, so both
 * remember the opening number they began in and close the window only if it is still that opening
 * and still undecided. The booster is added to PrefData before decided_ turns true, because the
 * waiting booster button reads the count as soon as it sees the decision.
 */
#include "modes/pegfall/boosters/PopupBuyBoosterWhilePlayingManager.h"

#include <string>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/rx/NimboRx.h"
#include "meta/common/RewardedAdButton.h"
#include "meta/money/MoneyDisplayer.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "shell/flows/BoosterFlow.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"
#include "ui/window/WindowTemplates.h"

namespace Pegfall {
namespace {

using Nimbo::UI::LayoutBuilder;
using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowTemplates;

constexpr std::string_view kHammerIcon = "Pegfall/Database/Piece/Icon/booster_hammer";
constexpr std::string_view kUpgradeIcon = "Pegfall/Database/Piece/Icon/booster_upgrade";
constexpr std::string_view kBiggestIcon = "Pegfall/Database/Piece/Icon/booster_biggest";
constexpr std::string_view kReRollIcon = "Pegfall/Database/Piece/Icon/booster_reroll";

// Logs a path the layout does not have and returns an empty Ref, so the window still opens and the
// code that uses the part skips it.
template <class T>
engine::Ref<T> Node(engine::SceneObject& root, std::string_view path) {
    T* found = LayoutBuilder::Find<T>(root, path);
    if (found == nullptr)
        engine::Log::Error(std::string("Popup Buy Booster While Playing: the layout has no ") + std::string(path));
    return engine::Ref<T>(found);
}

// Prepares the template: finds the parts by their layout paths and loads the icons. The paths must
// match the layout's object names exactly.
void Configure(engine::SceneObject& root) {
    const engine::Ref<PopupBuyBoosterWhilePlayingManager> popup = root.AddComponent<PopupBuyBoosterWhilePlayingManager>();
    popup->textBoosterName = Node<engine::Text>(root, "Content/Name");
    popup->textBoosterDescription = Node<engine::Text>(root, "Content/Description");
    popup->imageBoosterIcon = Node<engine::Image>(root, "Content/Icon");
    popup->buttonBuyWithCoin = Node<ButtonBase>(root, "Content/BtnBuyWithCoin");
    popup->textPriceCoin = Node<engine::Text>(root, "Content/BtnBuyWithCoin/Price");
    popup->buttonBuyWithAds = Node<ButtonBase>(root, "Content/BtnBuyWithAds");
    popup->buttonClose = Node<ButtonBase>(root, "Content/BtnClose");
    popup->hammerIcon = engine::Sprites::Load(kHammerIcon);
    popup->levelUpIcon = engine::Sprites::Load(kUpgradeIcon);
    popup->biggestIcon = engine::Sprites::Load(kBiggestIcon);
    popup->reRollIcon = engine::Sprites::Load(kReRollIcon);
    // The coin counter and the "more" button are optional: they are looked up without Node, so a
    // layout that lacks them logs nothing.
    if (engine::Text* amount = LayoutBuilder::Find<engine::Text>(root, "Content/Coins/Amount")) {
        const engine::Ref<MoneyDisplayerSystem::MoneyDisplayer> counter =
            amount->Owner().AddComponent<MoneyDisplayerSystem::MoneyDisplayer>();
        counter->textAmount = engine::Ref<engine::Text>(amount);
        counter->moneyType = DataSystem::Money::MoneyType::Coin;
    }
    if (ButtonBase* more = LayoutBuilder::Find<ButtonBase>(root, "Content/Coins/BtnMore"))
        (void)more->Owner().AddComponent<ButtonOpenPopupMoreCoinEmbed>();
}

// Initialising this constant is what registers the layout and Configure with WindowTemplates; its
// value is not otherwise used.
const bool kTemplate = WindowTemplates::AddLayout(PopupBuyBoosterWhilePlayingManager::kWindowPath,
                                                  std::string(PopupBuyBoosterWhilePlayingManager::kLayoutPath), &Configure);

}  // namespace

PopupBuyBoosterWhilePlayingManager* PopupBuyBoosterWhilePlayingManager::StaticOpen(BoosterType type) {
    (void)kTemplate;
    PopupBuyBoosterWhilePlayingManager* popup = GetWindow();
    if (popup != nullptr) popup->Open(type);
    return popup;
}

void PopupBuyBoosterWhilePlayingManager::Open(BoosterType type) {
    // Set before opening, because opening leads to Window_OnOpen, where UpdateUI chooses the texts
    // by this type.
    boosterType = type;
    if (Window* w = window.Get()) w->Open();
}

void PopupBuyBoosterWhilePlayingManager::OnAwake() {
    // The listeners hold a Ref to the window's controller, so a click delivered after it is gone
    // does nothing.
    const engine::Ref<PopupBuyBoosterWhilePlayingManager> self(this);
    const auto bind = [&self](const engine::Ref<ButtonBase>& button, void (PopupBuyBoosterWhilePlayingManager::*handler)()) {
        if (ButtonBase* b = button.Get())
            b->AddListener(ButtonBase::Action([self, handler] {
                if (PopupBuyBoosterWhilePlayingManager* popup = self.Get()) (popup->*handler)();
            }));
    };
    bind(buttonBuyWithCoin, &PopupBuyBoosterWhilePlayingManager::ButtonBuyWithCoin_OnClick);
    bind(buttonBuyWithAds, &PopupBuyBoosterWhilePlayingManager::ButtonBuyWithAds_OnClick);
    bind(buttonClose, &PopupBuyBoosterWhilePlayingManager::ButtonClose_OnClick);
}

// References into the template's objects are pointed at the clone's own parts; otherwise the clone
// would write its texts to the template. The icons are loaded sprites, not parts of the layout, so
// they need no mapping.
void PopupBuyBoosterWhilePlayingManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    textBoosterName = map.Map(textBoosterName);
    textBoosterDescription = map.Map(textBoosterDescription);
    imageBoosterIcon = map.Map(imageBoosterIcon);
    buttonBuyWithCoin = map.Map(buttonBuyWithCoin);
    textPriceCoin = map.Map(textPriceCoin);
    buttonBuyWithAds = map.Map(buttonBuyWithAds);
    buttonClose = map.Map(buttonClose);
}

void PopupBuyBoosterWhilePlayingManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    decided_ = false;
    // Gives each opening its own number, so late answers can tell theirs from a newer one. The
    // silent reopening in BuyWithCoin belongs to the same opening and must keep the number, or its
    // purchase would be dropped.
    ++opening_;
    UpdateUI();
}

void PopupBuyBoosterWhilePlayingManager::UpdateUI() {
    const char* name = nullptr;
    const char* description = nullptr;
    engine::SpriteRef icon;
    switch (boosterType) {
        case BoosterType::Hammer:
            name = "Hammer";
            description = "Destroy any object";
            icon = hammerIcon;
            break;
        case BoosterType::LevelUp:
            name = "UPGRADE";
            description = "Increase ball level";
            icon = levelUpIcon;
            break;
        case BoosterType::BiggestPop:
            name = "BIGGEST BALL";
            description = "Pop the biggest ball";
            icon = biggestIcon;
            break;
        case BoosterType::Reroll:
            name = "RE-ROLL";
            description = "New numbers for every ball";
            icon = reRollIcon;
            break;
        default:
            engine::Log::Error("Not code for booster type: " + BoosterTypeName(boosterType), this);
            break;
    }
    // A null name marks a type with no texts here; the price below is written in either case.
    if (name != nullptr) {
        if (engine::Text* text = textBoosterName.Get()) text->SetText(name);
        if (engine::Text* text = textBoosterDescription.Get()) text->SetText(description);
        if (engine::Image* image = imageBoosterIcon.Get()) image->SetSprite(icon);
    }
    if (engine::Text* price = textPriceCoin.Get()) price->SetText(std::to_string(PRICE_COIN));
}

void PopupBuyBoosterWhilePlayingManager::PlusBoosterAmount() {
    (void)PrefData::SetBoosterAmount(boosterType, PrefData::GetBoosterAmount(boosterType) + 1);
}

// Call it only after the count has been raised: it just records the decision and closes, and the
// waiting button then looks for the booster in PrefData.
void PopupBuyBoosterWhilePlayingManager::Buy() {
    decided_ = true;
    SimpleClose();
}

void PopupBuyBoosterWhilePlayingManager::ButtonBuyWithCoin_OnClick() {
    // The second flag stays set while the coins window is up, so a second press cannot start
    // another routine and pay twice.
    if (decided_ || coinRoutineRunning_) return;
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(BuyWithCoin(engine::Ref<PopupBuyBoosterWhilePlayingManager>(this), opening_));
}

// Static, with a Ref instead of `this`, because the routine may wait long enough for the window to
// be destroyed; the pointer has to be fetched again after the wait.
engine::Routine PopupBuyBoosterWhilePlayingManager::BuyWithCoin(engine::Ref<PopupBuyBoosterWhilePlayingManager> self,
                                                                int opening) {
    PopupBuyBoosterWhilePlayingManager* popup = self.Get();
    if (popup == nullptr) co_return;
    popup->coinRoutineRunning_ = true;
    if (CoinBalance::Balance() < PRICE_COIN) {
        // Closed without deciding: decided_ stays false, so the booster button keeps waiting
        // through the detour.
        if (Window* w = popup->window.Get()) w->CloseSilent();
        Shared::PopupMoreCoinEmbedManager* coins = Shared::PopupMoreCoinEmbedManager::SimpleStaticOpen();
        // If the coins window could not be opened this Ref is empty, the wait below ends at its
        // first check and the purchase window comes back.
        const engine::Ref<Window> coinWindow = coins != nullptr ? coins->window : engine::Ref<Window>();
        // Until the player is done there (the window closes itself once its panel has closed).
        engine::WaitUntil closed([coinWindow] {
            const Window* w = coinWindow.Get();
            return w == nullptr || w->IsClosingOrClosed();
        });
        co_await closed;
        popup = self.Get();
        if (popup == nullptr) co_return;
        if (Window* w = popup->window.Get()) w->OpenSilent();
    }
    popup->coinRoutineRunning_ = false;
    // The state may have changed during the wait: an ad that paid out meanwhile has already
    // decided this opening, and no coins may be taken then.
    if (popup->decided_ || popup->opening_ != opening) co_return;
    // The flow gets the price and adds the booster through the callback. With 300 coins at the
    // click and 800 after the detour, 500 are paid and 300 remain; a result other than Used leaves
    // the window open.
    const BoosterFlow::Result paid = BoosterFlow::Use(popup->boosterType, BoosterFlow::Way::Coins, PRICE_COIN,
                                                      [popup] { popup->PlusBoosterAmount(); });
    if (paid == BoosterFlow::Result::Used) popup->Buy();
}

void PopupBuyBoosterWhilePlayingManager::ButtonBuyWithAds_OnClick() {
    if (decided_ || adOnItsWay_) return;
    // Set before the request, so an answer that arrives during the call can still clear it.
    adOnItsWay_ = true;
    const engine::Ref<PopupBuyBoosterWhilePlayingManager> self(this);
    // Copied now, because a later Open may change boosterType before the ad ends, and the reward
    // belongs to the type it was shown for.
    const BoosterType type = boosterType;
    const int opening = opening_;
    BoosterFlow::WatchAdAndUse(
        type, AdTag{std::string(kAdWhere), std::string(kAdReason)},
        // Watched to its end: the booster it was shown for, whatever became of the window.
        [type] { (void)PrefData::SetBoosterAmount(type, PrefData::GetBoosterAmount(type) + 1); },
        [self, opening](BoosterFlow::Result result) {
            PopupBuyBoosterWhilePlayingManager* popup = self.Get();
            if (popup == nullptr) return;
            // Cleared for whatever result and whatever opening, since the flag belongs to the
            // window and would otherwise block later ads.
            popup->adOnItsWay_ = false;
            // An ad asked for in opening 3 that answers in opening 4 has added its booster, but 3
            // does not match 4, so the newer opening stays undecided and open.
            if (result == BoosterFlow::Result::Used && !popup->decided_ && popup->opening_ == opening) popup->Buy();
        });
}

void PopupBuyBoosterWhilePlayingManager::ButtonClose_OnClick() {
    if (decided_) return;
    // Ends the button's wait with the count untouched, so its second count check stops the press.
    decided_ = true;
    SimpleClose();
}

void ButtonOpenPopupMoreCoinEmbed::OnCreate() {
    // Configure adds this component without setting the button, so it falls back to the one on its
    // own object.
    if (button == nullptr) button = GetComponent<ButtonBase>();
    const engine::Ref<ButtonOpenPopupMoreCoinEmbed> self(this);
    if (ButtonBase* b = button.Get()) b->AddListener(ButtonBase::Action([self] {
        if (ButtonOpenPopupMoreCoinEmbed* opener = self.Get()) opener->Button_OnClick();
    }));
}

// Opens the coins window on top of whatever is shown; the purchase window's decision and opening
// number are not touched.
void ButtonOpenPopupMoreCoinEmbed::Button_OnClick() {
    (void)Shared::PopupMoreCoinEmbedManager::SimpleStaticOpen();
}

}  // namespace Pegfall
