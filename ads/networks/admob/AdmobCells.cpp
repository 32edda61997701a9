/*
 * Adapts the SDK's ads to the cells of the placement system, translating load, show and close
 * events into cell state changes. A full-screen cell gets a new SDK ad from a load and wires its
 * events before reporting it loaded; a view cell owns one banner view from construction and wires
 * it at its first load. State callbacks go through OnMain and hold the cell weakly, so a late SDK
 * event neither keeps a cell alive nor touches a destroyed one. Paid events bypass the cell and go
 * straight to the manager's event.
 */
#include "ads/networks/admob/AdmobCells.h"

#include <stdexcept>
#include <type_traits>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/core/AdsUtility.h"
#include "ads/networks/admob/AdmobAdsService.h"
#include "ads/networks/admob/Admob_OnAdsPaidData_Generator.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/camera/Screen.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

namespace {

using sdk::adnet_a::AdError;
using sdk::adnet_a::AdValue;

// SDK callbacks run on the main thread: at once there, posted from another thread.
void OnMain(std::function<void()> action) {
    RxSystem::NimboRx::RunAction(std::move(action));
}

sdk::adnet_a::Orientation CurrentOrientation() {
    // Only a strictly wider screen is landscape, so a square one counts as portrait.
    return engine::Screen::Width() > engine::Screen::Height() ? sdk::adnet_a::Orientation::Landscape
                                                              : sdk::adnet_a::Orientation::Portrait;
}

template <class Cell>
std::weak_ptr<Cell> WeakOf(Cell& cell) {
    // Needs a cell already owned by a shared pointer: shared_from_this throws std::bad_weak_ptr
    // inside a constructor. The cast brings the base pointer back to the concrete cell type.
    return std::static_pointer_cast<Cell>(cell.shared_from_this());
}

void EmitPaid(AdsFormat format, const std::string& adUnit, const AdValue& value,
              const sdk::adnet_a::ResponseInfo& info) {
    AdsManager::Events().OnAdsPaid->Emit(
        Admob_OnAdsPaidData_Generator::Generate(format, adUnit, value, info));
}

}  // namespace

// ---- full screen ----

template <class Base, class SdkAd>
AdmobAdsService* AdmobFullScreenAdsCell<Base, SdkAd>::CastedAdsService() const {
    return dynamic_cast<AdmobAdsService*>(this->AdsService().Get());
}

template <class Base, class SdkAd>
void AdmobFullScreenAdsCell<Base, SdkAd>::ExecuteLoad() {
    std::weak_ptr<AdmobFullScreenAdsCell> weak = WeakOf(*this);
    auto callback = [weak](std::shared_ptr<SdkAd> loaded, std::optional<AdError> error) {
        OnMain([weak, loaded, error] {
            const auto cell = weak.lock();
            if (!cell) return;
            // Success takes both an ad and no error. An answer with neither still goes to the
            // failure path, so the load does not stay pending.
            if (loaded && !error) {
                cell->OnAdLoaded(loaded);
            } else {
                cell->OnAdFailedToLoad(error);
            }
        });
    };
    sdk::adnet_a::Network& network = sdk::adnet_a::Network::Get();
    const std::string& key = this->AdsPlacement().key;
    // The ad type picks the SDK call at compile time. App-open is the remaining case and also
    // takes the screen orientation, read anew at each load.
    if constexpr (std::is_same_v<SdkAd, sdk::adnet_a::InterstitialAd>) {
        network.LoadInterstitial(key, {}, std::move(callback));
    } else if constexpr (std::is_same_v<SdkAd, sdk::adnet_a::RewardedAd>) {
        network.LoadRewarded(key, {}, std::move(callback));
    } else {
        network.LoadAppOpen(key, CurrentOrientation(), {}, std::move(callback));
    }
}

template <class Base, class SdkAd>
void AdmobFullScreenAdsCell<Base, SdkAd>::OnAdLoaded(std::shared_ptr<SdkAd> loaded) {
    // The ad is stored and its events are wired before SetAdsLoaded, so a show started in response
    // to that call finds both ready.
    ad = std::move(loaded);
    RegisterEventHandlers_AfterLoaded();
    this->SetAdsLoaded();
}

template <class Base, class SdkAd>
void AdmobFullScreenAdsCell<Base, SdkAd>::OnAdFailedToLoad(const std::optional<AdError>& error) {
    if (error) {
        this->SetAdsLoadFailed(error->code, error->message);
    } else {
        // Without an SDK error the failure carries no code and an empty message.
        this->SetAdsLoadFailed(std::nullopt, "");
    }
}

template <class Base, class SdkAd>
void AdmobFullScreenAdsCell<Base, SdkAd>::RegisterEventHandlers_AfterLoaded() {
    if (!ad) return;
    std::weak_ptr<AdmobFullScreenAdsCell> weak = WeakOf(*this);
    (void)ad->opened.Add([weak] {
        OnMain([weak] {
            if (const auto cell = weak.lock()) cell->NotifyAdsDisplayed();
        });
    });
    (void)ad->failedToShow.Add([weak](AdError error) {
        OnMain([weak, error] {
            if (const auto cell = weak.lock()) cell->SetAdsDisplayFailed(error.code, error.message);
        });
    });
    (void)ad->closed.Add([weak] {
        OnMain([weak] {
            if (const auto cell = weak.lock()) cell->SetAdsClosed();
        });
    });
    // Key and response info are copied here, so the paid handler does not depend on the cell and
    // can still report revenue after the cell is gone.
    const std::string key = this->AdsPlacement().key;
    const sdk::adnet_a::ResponseInfo info = ad->GetResponseInfo();
    constexpr AdsFormat format = std::is_same_v<SdkAd, sdk::adnet_a::InterstitialAd> ? AdsFormat::Interstitial
                                 : std::is_same_v<SdkAd, sdk::adnet_a::RewardedAd>   ? AdsFormat::Rewarded
                                                                                     : AdsFormat::AppOpen;
    (void)ad->paid.Add([key, info](AdValue value) { EmitPaid(format, key, value, info); });
}

template <class Base, class SdkAd>
void AdmobFullScreenAdsCell<Base, SdkAd>::ExecuteShow() {
    // A show without a loaded ad throws here instead of dereferencing a null pointer.
    if (!ad) throw std::logic_error("no loaded ad to show");
    // Only a rewarded ad takes a reward callback. The reward reaches the cell separately from the
    // closed event, so closing the ad does not by itself count as earning it.
    if constexpr (std::is_same_v<SdkAd, sdk::adnet_a::RewardedAd>) {
        std::weak_ptr<AdmobFullScreenAdsCell> weak = WeakOf(*this);
        ad->Show([weak] {
            OnMain([weak] {
                if (const auto cell = weak.lock()) cell->SetEarnedReward();
            });
        });
    } else {
        ad->Show();
    }
}

template <class Base, class SdkAd>
void AdmobFullScreenAdsCell<Base, SdkAd>::ExecuteDestroy() {
    // The lambda holds its own shared pointer, so the SDK ad lives through the delay even if the
    // cell is released first. It is null when no load has succeeded.
    AdsUtility::CallDelay_DestroyAdsCell(AdsConst::delayTimeDestroyAdsCell, [kept = ad] {
        if (kept) kept->Destroy();
    });
}

// ---- views ----

template <class Base>
AdmobViewAdsCell<Base>::AdmobViewAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                                         Nimbo::AdsSystem::AdsPlacement placement, Position position,
                                         Size size)
    : Base(service, std::move(placement), position, size) {
    // The unit, size and anchor are fixed when the cell is built, and a smart size uses the
    // orientation of that moment. Nothing is requested until ExecuteLoad.
    view = sdk::adnet_a::Network::Get().CreateBannerView(this->AdsPlacement().key, ConvertSize(size),
                                                         ConvertPosition(position));
}

template <class Base>
AdmobAdsService* AdmobViewAdsCell<Base>::CastedAdsService() const {
    return dynamic_cast<AdmobAdsService*>(this->AdsService().Get());
}

template <class Base>
sdk::adnet_a::AdSize AdmobViewAdsCell<Base>::ConvertSize(const Size& size) {
    // A smart size ignores width and height; otherwise they pass through unchanged, so 320 by 50
    // becomes Fixed(320, 50).
    if (size.isSmart) return sdk::adnet_a::AdSize::AnchoredAdaptive(CurrentOrientation());
    return sdk::adnet_a::AdSize::Fixed(size.width, size.height);
}

template <class Base>
sdk::adnet_a::Anchor AdmobViewAdsCell<Base>::ConvertPosition(Position position) {
    using A = sdk::adnet_a::Anchor;
    switch (position) {
        case Position::TopCenter:
            return A::Top;
        case Position::BottomCenter:
            return A::Bottom;
        case Position::TopLeft:
            return A::TopLeft;
        case Position::TopRight:
            return A::TopRight;
        case Position::BottomLeft:
            return A::BottomLeft;
        case Position::BottomRight:
            return A::BottomRight;
    }
    // Reached only by a value outside the cases above, which is anchored at the bottom.
    return A::Bottom;
}

template <class Base>
std::string AdmobViewAdsCell<Base>::ConvertPositionToExtraParameter(Position position) {
    // The extra names only the edge, so left, center and right merge: BottomRight gives "bottom",
    // just as BottomCenter does.
    switch (position) {
        case Position::TopCenter:
        case Position::TopLeft:
        case Position::TopRight:
            return "top";
        case Position::BottomCenter:
        case Position::BottomLeft:
        case Position::BottomRight:
            return "bottom";
    }
    engine::Log::Error(engine::Concat({"Not code for position: ", ToString(position)}));
    return "bottom";
}

template <class Base>
void AdmobViewAdsCell<Base>::Subscribe() {
    // The cell's own shared pointer exists only once the constructor has returned: the view's events are
    // wired at the first load, before any of them can come.
    if (subscribed_ || !view) return;
    // ExecuteLoad calls this every time; without the flag a second load would add the handlers
    // again and each event would be handled twice.
    subscribed_ = true;
    constexpr bool collapsible = std::is_same_v<Base, CollapsibleBannerAdsCell>;
    std::weak_ptr<AdmobViewAdsCell> weak = WeakOf(*this);
    (void)view->loaded.Add([weak] {
        OnMain([weak] {
            if (const auto cell = weak.lock()) cell->SetAdsLoaded();
        });
    });
    (void)view->loadFailed.Add([weak](AdError error) {
        OnMain([weak, error] {
            if (const auto cell = weak.lock()) cell->SetAdsLoadFailed(error.code, error.message);
        });
    });
    (void)view->opened.Add([weak] {
        OnMain([weak] {
            if constexpr (!collapsible) engine::Log::Info("1234 Admob Banner Opened");
            if (const auto cell = weak.lock()) cell->NotifyAdsDisplayed();
        });
    });
    (void)view->closed.Add([weak] {
        OnMain([weak] {
            if constexpr (!collapsible) engine::Log::Info("1234 Admob Banner Closed");
            if (const auto cell = weak.lock()) cell->NotifyAdsClosed();
        });
    });
    const std::string key = this->AdsPlacement().key;
    // The view stores this handler, so a shared pointer to the view would form a cycle and keep it
    // alive.
    const std::weak_ptr<sdk::adnet_a::BannerView> weakView = view;
    (void)view->paid.Add([key, weakView](AdValue value) {
        const auto shown = weakView.lock();
        // Response info is read at payment time, since the same view can be loaded again. If the
        // view is already gone, the payment is still reported with empty info.
        EmitPaid(collapsible ? AdsFormat::CollapsibleBanner : AdsFormat::Banner, key, value,
                 shown ? shown->GetResponseInfo() : sdk::adnet_a::ResponseInfo{});
    });
}

template <class Base>
void AdmobViewAdsCell<Base>::ExecuteLoad() {
    // Comes before the load so that no event is missed. It returns quietly when there is no view,
    // and the next check then throws.
    Subscribe();
    if (!view) throw std::logic_error("no banner view to load");
    sdk::adnet_a::AdRequest request;
    // Only the collapsible format sends this extra; a TopLeft cell, for example, asks for "top".
    if constexpr (std::is_same_v<Base, CollapsibleBannerAdsCell>)
        request.extras["collapsible"] = ConvertPositionToExtraParameter(this->ViewPosition());
    view->Load(request);
}

template <class Base>
void AdmobViewAdsCell<Base>::ExecuteShow() {
    if (view) view->Show();
}

template <class Base>
void AdmobViewAdsCell<Base>::ExecuteHide() {
    if (view) view->Hide();
}

template <class Base>
void AdmobViewAdsCell<Base>::ExecuteDestroy() {
    // Destroys the view at once, without the delay that full-screen cells use. The pointer itself
    // is kept until the cell goes.
    if (view) view->Destroy();
}

// The template bodies are in this source file, so each combination used elsewhere has to be
// instantiated here; a new format without its line would fail to link.
template class AdmobFullScreenAdsCell<InterstitialAdsCell, sdk::adnet_a::InterstitialAd>;
template class AdmobFullScreenAdsCell<AppOpenAdsCell, sdk::adnet_a::AppOpenAd>;
template class AdmobFullScreenAdsCell<RewardedAdsCell, sdk::adnet_a::RewardedAd>;
template class AdmobViewAdsCell<BannerAdsCell>;
template class AdmobViewAdsCell<CollapsibleBannerAdsCell>;

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
