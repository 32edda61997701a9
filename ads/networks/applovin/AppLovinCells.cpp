/*
 * Connects cells to an SDK that reports by event list and unit id, not by ad object. Subscribe
 * builds one filter that holds the cell weakly and shares it among the handlers, while
 * unsubscribe_ collects a removal function for each; ExecuteDestroy runs them. Load and show only
 * send the unit id, and their results come back later through those handlers, so Subscribe must
 * run before the first load. The Base type picks the SDK lists and calls.
 */
#include "ads/networks/applovin/AppLovinCells.h"

#include <type_traits>
#include <utility>

#include "ads/networks/applovin/AppLovinAdsService.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem::AdsServices::AppLovin {

namespace {

using sdk::adnet_b::AdInfo;
using sdk::adnet_b::ErrorInfo;
using sdk::adnet_b::Sdk;

void OnMain(std::function<void()> action) {
    RxSystem::NimboRx::RunAction(std::move(action));
}

// Adds `handler` to `list` and remembers how to take exactly it away again.
template <class List, class Handler>
void Listen(List& list, Handler handler, std::vector<std::function<void()>>& unsubscribe) {
    // The id makes the removal exact, as one list holds the handlers of many cells.
    const sdk::adnet::HandlerId id = list.Add(std::move(handler));
    // The list is captured by reference, so it must outlive the cell; the lists passed here belong
    // to the SDK object.
    unsubscribe.push_back([&list, id] { list.Remove(id); });
}

// Takes away every handler a cell added.
void StopListening(std::vector<std::function<void()>>& unsubscribe) {
    for (const auto& remove : unsubscribe) remove();
    // Emptying the vector also resets the test at the top of Subscribe.
    unsubscribe.clear();
}

// A handler's filter: acts only on events of `unit`, and runs `operation` on the cell on the main thread
// while the cell still lives.
template <class Cell>
auto ForUnit(const std::shared_ptr<Cell>& self, const std::string& unit) {
    // A strong pointer here would keep the cell alive through the SDK's list until the handler is
    // removed. The unit is copied, so the filter does not depend on the cell's field.
    return [weak = std::weak_ptr<Cell>(self), unit](const std::string& eventUnit, auto operation) {
        // Compared before the hop to the main thread, so events of other units post nothing. With
        // unit "home", an event for "home2" stops here.
        if (eventUnit != unit) return;
        OnMain([weak, operation] {
            // The lock is taken when the action runs, not when it is posted, because the cell may
            // die in between. It also keeps the cell alive until the operation returns.
            if (const auto cell = weak.lock()) operation(*cell);
        });
    };
}

// Loaded and load failed read the same for every format's event lists.
template <class Cell, class Events, class Filter>
void ListenLoad(Events& events, const Filter& forUnit, std::vector<std::function<void()>>& unsubscribe) {
    Listen(
        events.loaded,
        [forUnit](const std::string& id, const AdInfo&) {
            forUnit(id, [](Cell& cell) { cell.SetAdsLoaded(); });
        },
        unsubscribe);
    Listen(
        events.loadFailed,
        [forUnit](const std::string& id, const ErrorInfo& error) {
            // The error is copied into the inner lambda, as the SDK's reference may be gone by the
            // time the action runs.
            forUnit(id, [error](Cell& cell) { cell.SetAdsLoadFailed(error.code, error.message); });
        },
        unsubscribe);
}

// Gives the part of the event lists that the full-screen formats share. A Base that is neither
// interstitial nor app-open falls to the rewarded lists, so a new format needs its own branch.
template <class Base>
sdk::adnet_b::FullScreenEvents& EventsOf(Sdk& sdk) {
    if constexpr (std::is_same_v<Base, InterstitialAdsCell>) {
        return sdk.interstitial;
    } else if constexpr (std::is_same_v<Base, AppOpenAdsCell>) {
        return sdk.appOpen;
    } else {
        return sdk.rewarded;
    }
}

}  // namespace

// ---- full screen ----

template <class Base>
AppLovinAdsService* AppLovinFullScreenAdsCell<Base>::CastedAdsService() const {
    // Gives null when the cell's service is of another type.
    return dynamic_cast<AppLovinAdsService*>(this->AdsService().Get());
}

// Cannot be called from the constructor: shared_from_this needs a shared_ptr that already owns the
// cell. The service therefore calls it right after make_shared.
template <class Base>
void AppLovinFullScreenAdsCell<Base>::Subscribe() {
    // Subscribing twice would make the cell act twice on each event.
    if (!unsubscribe_.empty()) return;
    Sdk& sdk = Sdk::Get();
    sdk::adnet_b::FullScreenEvents& events = EventsOf<Base>(sdk);
    const auto forUnit =
        ForUnit(std::static_pointer_cast<AppLovinFullScreenAdsCell>(this->shared_from_this()), adUnitId);
    ListenLoad<AppLovinFullScreenAdsCell>(events, forUnit, unsubscribe_);
    Listen(
        events.displayed,
        [forUnit](const std::string& id, const AdInfo&) {
            forUnit(id, [](AppLovinFullScreenAdsCell& cell) { cell.NotifyAdsDisplayed(); });
        },
        unsubscribe_);
    Listen(
        events.displayFailed,
        [forUnit](const std::string& id, const ErrorInfo& error, const AdInfo&) {
            forUnit(id, [error](AppLovinFullScreenAdsCell& cell) {
                cell.SetAdsDisplayFailed(error.code, error.message);
            });
        },
        unsubscribe_);
    // The branch is compiled for rewarded cells only, so the other bases need no SetEarnedReward.
    // The reward list is reached through sdk.rewarded because the shared events type covers just
    // the common lists.
    if constexpr (std::is_same_v<Base, RewardedAdsCell>) {
        Listen(
            sdk.rewarded.receivedReward,
            [forUnit](const std::string& id, const sdk::adnet_b::Reward&, const AdInfo&) {
                forUnit(id, [](AppLovinFullScreenAdsCell& cell) { cell.SetEarnedReward(); });
            },
            unsubscribe_);
    }
    Listen(
        events.hidden,
        [forUnit](const std::string& id, const AdInfo&) {
            forUnit(id, [](AppLovinFullScreenAdsCell& cell) { cell.SetAdsClosed(); });
        },
        unsubscribe_);
}

// Returns without a result; the loaded or load failed handler reports it to the cell later. The
// branches here and in ExecuteShow must match those of EventsOf, or a cell would listen to one
// format's lists while loading another.
template <class Base>
void AppLovinFullScreenAdsCell<Base>::ExecuteLoad() {
    Sdk& sdk = Sdk::Get();
    if constexpr (std::is_same_v<Base, InterstitialAdsCell>) {
        sdk.LoadInterstitial(adUnitId);
    } else if constexpr (std::is_same_v<Base, AppOpenAdsCell>) {
        sdk.LoadAppOpen(adUnitId);
    } else {
        sdk.LoadRewarded(adUnitId);
    }
}

template <class Base>
void AppLovinFullScreenAdsCell<Base>::ExecuteShow() {
    Sdk& sdk = Sdk::Get();
    if constexpr (std::is_same_v<Base, InterstitialAdsCell>) {
        sdk.ShowInterstitial(adUnitId);
    } else if constexpr (std::is_same_v<Base, AppOpenAdsCell>) {
        sdk.ShowAppOpen(adUnitId);
    } else {
        sdk.ShowRewarded(adUnitId);
    }
}

template <class Base>
void AppLovinFullScreenAdsCell<Base>::ExecuteDestroy() {
    // The cell holds no SDK ad object, only a unit id, so its handlers are all it has to give
    // back.
    StopListening(unsubscribe_);
}

// The bodies live in this source while the header declares these instances extern. A new format
// needs a line in both places, or its users fail to link.
template class AppLovinFullScreenAdsCell<InterstitialAdsCell>;
template class AppLovinFullScreenAdsCell<AppOpenAdsCell>;
template class AppLovinFullScreenAdsCell<RewardedAdsCell>;

// ---- views ----

template <class Base>
AppLovinAdsService* AppLovinViewAdsCell<Base>::CastedAdsService() const {
    return dynamic_cast<AppLovinAdsService*>(this->AdsService().Get());
}

// The two position enums are different types, so each gets its own switch, and only the one for
// the current Base is compiled. Only the MRec switch has a middle row.
template <class Base>
sdk::adnet_b::Anchor AppLovinViewAdsCell<Base>::ConvertPosition(Position at) {
    using A = sdk::adnet_b::Anchor;
    if constexpr (std::is_same_v<Base, MRecAdsCell>) {
        // There is no default case: an unlisted value leaves the switch, is logged and reaches the
        // shared return at the end. It also lets a compiler that checks enum switches point out a
        // forgotten position.
        switch (at) {
            case MRecPosition::TopLeft:
                return A::TopLeft;
            case MRecPosition::TopCenter:
                return A::TopCenter;
            case MRecPosition::TopRight:
                return A::TopRight;
            case MRecPosition::CenterLeft:
                return A::CenterLeft;
            case MRecPosition::Centered:
                return A::Centered;
            case MRecPosition::CenterRight:
                return A::CenterRight;
            case MRecPosition::BottomLeft:
                return A::BottomLeft;
            case MRecPosition::BottomCenter:
                return A::BottomCenter;
            case MRecPosition::BottomRight:
                return A::BottomRight;
        }
        engine::Log::Error(engine::Concat({"Not code for mRec position: ", ToString(at)}));
    } else {
        switch (at) {
            case BannerPosition::TopCenter:
                return A::TopCenter;
            case BannerPosition::BottomCenter:
                return A::BottomCenter;
            case BannerPosition::TopLeft:
                return A::TopLeft;
            case BannerPosition::TopRight:
                return A::TopRight;
            case BannerPosition::BottomLeft:
                return A::BottomLeft;
            case BannerPosition::BottomRight:
                return A::BottomRight;
        }
        engine::Log::Error(engine::Concat({"Not code for banner position: ", ToString(at)}));
    }
    return A::BottomCenter;
}

template <class Base>
void AppLovinViewAdsCell<Base>::Subscribe() {
    if (!unsubscribe_.empty()) return;
    Sdk& sdk = Sdk::Get();
    // Both lists can be named whatever Base is, so a plain conditional is enough here.
    sdk::adnet_b::ViewEvents& events = std::is_same_v<Base, MRecAdsCell> ? sdk.mRec : sdk.banner;
    // The filter must use the same key that the SDK calls below pass, or the view's own events
    // would be ignored. Two live cells with the same key would both act on one event.
    const auto forUnit =
        ForUnit(std::static_pointer_cast<AppLovinViewAdsCell>(this->shared_from_this()), adsPlacementKey);
    ListenLoad<AppLovinViewAdsCell>(events, forUnit, unsubscribe_);
    // For views, displayed and closed follow expanding and collapsing. ExecuteShow and ExecuteHide
    // do not report them themselves.
    Listen(
        events.expanded,
        [forUnit](const std::string& id, const AdInfo&) {
            forUnit(id, [](AppLovinViewAdsCell& cell) { cell.NotifyAdsDisplayed(); });
        },
        unsubscribe_);
    Listen(
        events.collapsed,
        [forUnit](const std::string& id, const AdInfo&) {
            forUnit(id, [](AppLovinViewAdsCell& cell) { cell.NotifyAdsClosed(); });
        },
        unsubscribe_);
}

// Creating the SDK view is the load here; there is no separate load call, and the outcome arrives
// through the ListenLoad handlers.
template <class Base>
void AppLovinViewAdsCell<Base>::ExecuteLoad() {
    if constexpr (std::is_same_v<Base, MRecAdsCell>) {
        Sdk::Get().CreateMRec(adsPlacementKey, ConvertPosition(position));
    } else {
        // The banner asks its base for the position at load time, while MRec uses the copy taken
        // at construction.
        Sdk::Get().CreateBanner(adsPlacementKey, ConvertPosition(this->ViewPosition()));
    }
}

template <class Base>
void AppLovinViewAdsCell<Base>::ExecuteShow() {
    if constexpr (std::is_same_v<Base, MRecAdsCell>) {
        Sdk::Get().ShowMRec(adsPlacementKey);
    } else {
        Sdk::Get().ShowBanner(adsPlacementKey);
    }
}

template <class Base>
void AppLovinViewAdsCell<Base>::ExecuteHide() {
    if constexpr (std::is_same_v<Base, MRecAdsCell>) {
        Sdk::Get().HideMRec(adsPlacementKey);
    } else {
        Sdk::Get().HideBanner(adsPlacementKey);
    }
}

template <class Base>
void AppLovinViewAdsCell<Base>::ExecuteDestroy() {
    // Goes first, so an event the SDK raises while hiding or destroying the view starts no new
    // action on this cell.
    StopListening(unsubscribe_);
    if constexpr (std::is_same_v<Base, MRecAdsCell>) {
        Sdk::Get().HideMRec(adsPlacementKey);
        Sdk::Get().DestroyMRec(adsPlacementKey);
    } else {
        Sdk::Get().HideBanner(adsPlacementKey);
        Sdk::Get().DestroyBanner(adsPlacementKey);
    }
}

// The branches above treat any Base other than MRec as a banner, so a further view format needs
// its own branches as well as a line here and an extern one in the header.
template class AppLovinViewAdsCell<BannerAdsCell>;
template class AppLovinViewAdsCell<MRecAdsCell>;

}  // namespace Nimbo::AdsSystem::AdsServices::AppLovin
