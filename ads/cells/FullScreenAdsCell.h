#pragma once
// FullScreenAdsCell<F>: the life cycle of one full-screen ad (interstitial, rewarded, app-open), used once:
// it loads, waits to be shown, shows one ad and ends. The named classes are InterstitialAdsCell,
// AppOpenAdsCell (aliases) and RewardedAdsCell (which adds the reward rule).
//
//   trigger                     from         to           effects, in order
//   Load()                      WaitToLoad   Loading      ExecuteLoad()
//   exception in ExecuteLoad    Loading      Failed       exception logged
//   SetAdsLoaded()              Loading      WaitToShow   OnLoaded
//   SetAdsLoadFailed(c, m)      Loading      Failed       "... load failed ..." logged; OnLoadFailed
//   Show()                      WaitToShow   Showing      (rewarded: timeStartShow); ExecuteShow()
//   exception in ExecuteShow    Showing      Failed       exception logged
//   NotifyAdsDisplayed()        any          unchanged    OnDisplayed
//   SetAdsDisplayFailed(c, m)   Showing      Failed       "... show failed ..." logged; OnDisplayFailed
//   SetAdsClosed()              Showing      ShowSuccess  OnClosed (rewarded: the close rule)
//   Destroy()                   any          unchanged    ExecuteDestroy(); an exception is logged
// Load() in any other state does nothing; every other call outside its row is refused with an error line
// and changes nothing. Failed, ShowSuccess, Skipped and Finished are final: a cell never loads twice.
// No exception leaves a cell operation.
//
// Events go to the cell subjects of the live facade's format manager (none without a facade), each with a
// new payload of the cell's network, placement and current Parameters. Threads: see AdsCell.h.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ads/cells/AdsCell.h"
#include "ads/cells/AdsCellStatus.h"
#include "ads/core/AdsFormats.h"
#include "ads/events/AppOpenEvents.h"
#include "ads/events/InterstitialEvents.h"
#include "ads/events/RewardedEvents.h"
#include "engine/Concat.h"

namespace Nimbo::AdsSystem {

namespace detail {

template <class SubjectPtr>
struct SubjectPayload;
template <class T>
struct SubjectPayload<std::shared_ptr<RxSystem::Subject<T>>> {
    using Type = T;
};

// The network's ServiceId, empty when the network is gone.
std::string ServiceIdOf(const engine::Ref<AdsService>& service);

}  // namespace detail

template <class F>
class FullScreenAdsCell : public AdsCell {
public:
    using Status = typename F::CellStatus;

    Status AdsStatus() const { return status_; }

    void Load();
    void Show();
    void Destroy();

    // Network reports (any thread).
    void SetAdsLoaded();
    void SetAdsLoadFailed(std::optional<int32_t> errorCode, std::string errorMessage);
    void NotifyAdsDisplayed();
    void SetAdsDisplayFailed(std::optional<int32_t> errorCode, std::string errorMessage);
    virtual void SetAdsClosed();

protected:
    FullScreenAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                      Nimbo::AdsSystem::AdsPlacement placement)
        : AdsCell(service, std::move(placement)) {}

    // The network work. Each may throw: the cell logs it and, for load and show, fails.
    virtual void ExecuteLoad() = 0;
    virtual void ExecuteShow() = 0;
    virtual void ExecuteDestroy() = 0;

    // Called by Show() after the cell became Showing, before ExecuteShow().
    virtual void OnShowStarting() {}

    void SetAdsStatus(Status status) { status_ = status; }
    bool IsStatus(Status status) const { return status_ == status; }
    // "{service} {word} ads {what}. Ads Placement: {placement}"
    std::string RefusalText(std::string_view what) const;

    // Emits a fresh payload on the cell subject `member` of the live format manager's events.
    template <class Member>
    void EmitEvent(Member member);
    template <class Member>
    void EmitErrorEvent(Member member, std::optional<int32_t> errorCode, const std::string& errorMessage);

private:
    Status status_ = Status::WaitToLoad;
};

using InterstitialAdsCell = FullScreenAdsCell<InterstitialFormat>;
using AppOpenAdsCell = FullScreenAdsCell<AppOpenFormat>;

// ---- templates ----

template <class F>
std::string FullScreenAdsCell<F>::RefusalText(std::string_view what) const {
    return engine::Concat({detail::ServiceIdOf(AdsService()), " ", F::word, " ads ", what,
                           ". Ads Placement: ", AdsPlacement().name});
}

template <class F>
template <class Member>
void FullScreenAdsCell<F>::EmitEvent(Member member) {
    auto* events = F::LiveEvents();
    if (events == nullptr) return;
    auto& subject = events->*member;
    using Data = typename detail::SubjectPayload<std::remove_cvref_t<decltype(subject)>>::Type;
    subject->Emit(Data(AdsService(), AdsPlacement(), Parameters));
}

template <class F>
template <class Member>
void FullScreenAdsCell<F>::EmitErrorEvent(Member member, std::optional<int32_t> errorCode,
                                          const std::string& errorMessage) {
    auto* events = F::LiveEvents();
    if (events == nullptr) return;
    auto& subject = events->*member;
    using Data = typename detail::SubjectPayload<std::remove_cvref_t<decltype(subject)>>::Type;
    subject->Emit(Data(AdsService(), AdsPlacement(), errorCode, errorMessage, Parameters));
}

template <class F>
void FullScreenAdsCell<F>::Load() {
    if (status_ != Status::WaitToLoad) return;
    status_ = Status::Loading;
    try {
        ExecuteLoad();
    } catch (...) {
        status_ = Status::Failed;
        LogException(std::current_exception());
    }
}

template <class F>
void FullScreenAdsCell<F>::Show() {
    if (status_ != Status::WaitToShow) {
        LogError(RefusalText("cannot show because not wait to show"));
        return;
    }
    status_ = Status::Showing;
    OnShowStarting();
    try {
        ExecuteShow();
    } catch (...) {
        status_ = Status::Failed;
        LogException(std::current_exception());
    }
}

template <class F>
void FullScreenAdsCell<F>::Destroy() {
    try {
        ExecuteDestroy();
    } catch (...) {
        LogException(std::current_exception());
    }
}

template <class F>
void FullScreenAdsCell<F>::SetAdsLoaded() {
    if (IsOffMainThread()) {
        PostReport<FullScreenAdsCell>([](FullScreenAdsCell& cell) { cell.SetAdsLoaded(); });
        return;
    }
    if (status_ != Status::Loading) {
        LogError(RefusalText("cannot SetAdsLoaded because AdsStatus is not Loading"));
        return;
    }
    status_ = Status::WaitToShow;
    EmitEvent(&F::Events::OnLoaded);
}

template <class F>
void FullScreenAdsCell<F>::SetAdsLoadFailed(std::optional<int32_t> errorCode, std::string errorMessage) {
    if (IsOffMainThread()) {
        PostReport<FullScreenAdsCell>(
            [errorCode, errorMessage = std::move(errorMessage)](FullScreenAdsCell& cell) {
                cell.SetAdsLoadFailed(errorCode, errorMessage);
            });
        return;
    }
    if (status_ != Status::Loading) {
        LogError(RefusalText("cannot SetAdsLoadFailed because AdsStatus is not Loading"));
        return;
    }
    status_ = Status::Failed;
    LogError(engine::Concat({detail::ServiceIdOf(AdsService()), " ", F::word,
                             " ads load failed: ", errorMessage, ". Ads Placement: ", AdsPlacement().name}));
    EmitErrorEvent(&F::Events::OnLoadFailed, errorCode, errorMessage);
}

template <class F>
void FullScreenAdsCell<F>::NotifyAdsDisplayed() {
    if (IsOffMainThread()) {
        PostReport<FullScreenAdsCell>([](FullScreenAdsCell& cell) { cell.NotifyAdsDisplayed(); });
        return;
    }
    EmitEvent(&F::Events::OnDisplayed);
}

template <class F>
void FullScreenAdsCell<F>::SetAdsDisplayFailed(std::optional<int32_t> errorCode, std::string errorMessage) {
    if (IsOffMainThread()) {
        PostReport<FullScreenAdsCell>(
            [errorCode, errorMessage = std::move(errorMessage)](FullScreenAdsCell& cell) {
                cell.SetAdsDisplayFailed(errorCode, errorMessage);
            });
        return;
    }
    if (status_ != Status::Showing) {
        LogError(RefusalText("cannot SetAdsShowFailed because AdsStatus is not Showing"));
        return;
    }
    status_ = Status::Failed;
    LogError(engine::Concat({detail::ServiceIdOf(AdsService()), " ", F::word,
                             " ads show failed: ", errorMessage, ". Ads Placement: ", AdsPlacement().name}));
    EmitErrorEvent(&F::Events::OnDisplayFailed, errorCode, errorMessage);
}

template <class F>
void FullScreenAdsCell<F>::SetAdsClosed() {
    if (IsOffMainThread()) {
        PostReport<FullScreenAdsCell>([](FullScreenAdsCell& cell) { cell.SetAdsClosed(); });
        return;
    }
    if (status_ != Status::Showing) {
        LogError(RefusalText("cannot SetAdsClosed because AdsStatus is not Showing"));
        return;
    }
    if constexpr (requires { Status::ShowSuccess; }) {
        status_ = Status::ShowSuccess;
        EmitEvent(&F::Events::OnClosed);
    }
}

extern template class FullScreenAdsCell<InterstitialFormat>;
extern template class FullScreenAdsCell<AppOpenFormat>;
extern template class FullScreenAdsCell<RewardedFormat>;

}  // namespace Nimbo::AdsSystem
