#pragma once
// ViewAdsCell<F>: one loaded view ad (banner, collapsible banner, MRec) at a fixed position and size,
// shown and hidden any number of times until its service destroys it. Named classes: BannerAdsCell,
// CollapsibleBannerAdsCell, MRecAdsCell.
//
//   trigger                        from             to         effects, in order
//   Load()                         WaitToLoad       Loading    HideOnLoaded set; ExecuteLoad()
//   SetAdsLoaded(), banner, MRec   Loading          Hiding     HideOnLoaded cleared; ExecuteHide(); OnLoaded
//   SetAdsLoaded(), collapsible    Loading          Showing    HideOnLoaded cleared; ExecuteShow(); OnLoaded
//   SetAdsLoadFailed(c, m)         any but Showing  Failed     "... load failed ..." logged; OnLoadFailed
//   SetAdsLoadFailed(c, m)         Showing          unchanged  FailedWhileShowing set; nothing else
//   Show()                         Hiding           Showing    IsTempHide cleared; ExecuteShow()
//   Hide()                         Showing          Hiding     IsTempHide cleared; ExecuteHide()
//   TempHide()                     Showing          Hiding     as Hide(), then IsTempHide set
//   ResumeFromTempHide()           Hiding, marked   Showing    IsTempHide cleared; Show()
//   ClearTempHide()                any              unchanged  IsTempHide cleared
//   exception in an Execute...     Loading/Showing/Hiding  Failed  exception logged
//   NotifyAdsDisplayed/Closed()    any              unchanged  OnDisplayed / OnClosed
//   Destroy()                      any              unchanged  IsTempHide cleared; ExecuteDestroy()
// Show() outside Hiding clears IsTempHide and logs "<Word> cannot be show because the current state is not
// hiding"; Hide() outside Showing only clears IsTempHide; TempHide() outside Showing and
// ResumeFromTempHide() without the mark do nothing; a second load report only logs. A failed cell, or one
// that failed while showing, is never repaired in place: its service replaces it.
//
// A collapsible banner goes on screen the moment it loads, except when a hide reached it while it was
// still loading: it then ends Hiding, so a banner whose show was cancelled never appears by itself over
// the screen that cancelled it.
//
// Network work and threads as in AdsCell.h: a network may instead end a load by setting Hiding itself
// inside ExecuteLoad() (then no OnLoaded is emitted).
#include <atomic>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "ads/cells/AdsCell.h"
#include "ads/cells/AdsCellStatus.h"
#include "ads/cells/FullScreenAdsCell.h"
#include "ads/core/AdsFormats.h"
#include "ads/events/BannerEvents.h"
#include "ads/events/CollapsibleBannerEvents.h"
#include "ads/events/MRecEvents.h"
#include "engine/Concat.h"

namespace Nimbo::AdsSystem {

template <class F>
class ViewAdsCell : public AdsCell {
public:
    using Status = typename F::CellStatus;
    using Position = typename F::Position;
    using Size = typename F::Size;

    ~ViewAdsCell() override {
        if (status_ == Status::Showing) showing_.fetch_sub(1, std::memory_order_relaxed);
    }

    Status AdsStatus() const { return status_; }
    // Some live cell of the format is Showing: while none is, no service of the format has a cell on
    // screen, which a per-frame "anything showing?" reads without walking the networks.
    static bool AnyShowing() { return showing_.load(std::memory_order_relaxed) != 0; }
    Position ViewPosition() const { return position_; }
    const Size& ViewSize() const { return size_; }

    void Load();
    void Show();
    void Hide();
    void TempHide();
    void ResumeFromTempHide();
    void ClearTempHide() { IsTempHide = false; }
    void Destroy();

    // Network reports (any thread).
    void SetAdsLoaded();
    void SetAdsLoadFailed(std::optional<int32_t> errorCode, std::string errorMessage);
    void NotifyAdsDisplayed();
    void NotifyAdsClosed();

    // A load is under way whose view must go off screen when it arrives.
    bool HideOnLoaded = false;
    // Taken off screen by TempHide(); ResumeFromTempHide() may put it back.
    bool IsTempHide = false;
    // The network reported a load failure while the view was on screen.
    bool FailedWhileShowing = false;

protected:
    ViewAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service, Nimbo::AdsSystem::AdsPlacement placement,
                Position position, Size size)
        : AdsCell(service, std::move(placement)), position_(position), size_(size) {}

    virtual void ExecuteLoad() = 0;
    virtual void ExecuteShow() = 0;
    virtual void ExecuteHide() = 0;
    virtual void ExecuteDestroy() = 0;

    void SetAdsStatus(Status status) { SetStatus(status); }

private:
    // Every status change goes through here, so that the count of showing cells stays exact.
    void SetStatus(Status status) {
        if ((status_ == Status::Showing) != (status == Status::Showing))
            showing_.fetch_add(status == Status::Showing ? 1 : -1, std::memory_order_relaxed);
        status_ = status;
    }

    template <class Member>
    void EmitEvent(Member member);
    // Runs an Execute operation; an exception fails the cell.
    template <class Op>
    void Execute(Op op);

    inline static std::atomic<int> showing_{0};
    Status status_ = Status::WaitToLoad;
    Position position_;
    Size size_;
    bool hiddenWhileLoading_ = false;  // collapsible banner: a hide came during the load
};

using BannerAdsCell = ViewAdsCell<BannerFormat>;
using CollapsibleBannerAdsCell = ViewAdsCell<CollapsibleBannerFormat>;
using MRecAdsCell = ViewAdsCell<MRecFormat>;

// ---- templates ----

template <class F>
template <class Member>
void ViewAdsCell<F>::EmitEvent(Member member) {
    auto* events = F::LiveEvents();
    if (events == nullptr) return;
    auto& subject = events->*member;
    using Data = typename detail::SubjectPayload<std::remove_cvref_t<decltype(subject)>>::Type;
    subject->Emit(Data(AdsService(), AdsPlacement(), Parameters));
}

template <class F>
template <class Op>
void ViewAdsCell<F>::Execute(Op op) {
    try {
        op();
    } catch (...) {
        SetStatus(Status::Failed);
        LogException(std::current_exception());
    }
}

template <class F>
void ViewAdsCell<F>::Load() {
    if (status_ != Status::WaitToLoad) return;
    SetStatus(Status::Loading);
    HideOnLoaded = true;
    Execute([this] { ExecuteLoad(); });
}

template <class F>
void ViewAdsCell<F>::Show() {
    IsTempHide = false;
    if (status_ != Status::Hiding) {
        LogError(
            engine::Concat({F::showErrorWord, " cannot be show because the current state is not hiding"}));
        return;
    }
    SetStatus(Status::Showing);
    Execute([this] { ExecuteShow(); });
}

template <class F>
void ViewAdsCell<F>::Hide() {
    IsTempHide = false;
    if constexpr (F::showOnLoaded) {
        if (status_ == Status::Loading) hiddenWhileLoading_ = true;
    }
    if (status_ != Status::Showing) return;
    SetStatus(Status::Hiding);
    Execute([this] { ExecuteHide(); });
}

template <class F>
void ViewAdsCell<F>::TempHide() {
    if (status_ != Status::Showing) return;
    Hide();
    IsTempHide = true;
}

template <class F>
void ViewAdsCell<F>::ResumeFromTempHide() {
    if (status_ != Status::Hiding || !IsTempHide) return;
    IsTempHide = false;
    Show();
}

template <class F>
void ViewAdsCell<F>::Destroy() {
    IsTempHide = false;
    try {
        ExecuteDestroy();
    } catch (...) {
        LogException(std::current_exception());
    }
}

template <class F>
void ViewAdsCell<F>::SetAdsLoaded() {
    if (IsOffMainThread()) {
        PostReport<ViewAdsCell>([](ViewAdsCell& cell) { cell.SetAdsLoaded(); });
        return;
    }
    if (status_ != Status::Loading) {
        LogError(engine::Concat({detail::ServiceIdOf(AdsService()), " ", F::word,
                                 " ads cannot SetAdsLoaded because AdsStatus is not Loading. Ads Placement: ",
                                 AdsPlacement().name}));
        return;
    }
    HideOnLoaded = false;
    if constexpr (F::showOnLoaded) {
        SetStatus(Status::Hiding);
        if (!hiddenWhileLoading_) Show();
        hiddenWhileLoading_ = false;
    } else {
        SetStatus(Status::Showing);
        Hide();
    }
    EmitEvent(&F::Events::OnLoaded);
}

template <class F>
void ViewAdsCell<F>::SetAdsLoadFailed(std::optional<int32_t> errorCode, std::string errorMessage) {
    if (IsOffMainThread()) {
        PostReport<ViewAdsCell>([errorCode, errorMessage = std::move(errorMessage)](ViewAdsCell& cell) {
            cell.SetAdsLoadFailed(errorCode, errorMessage);
        });
        return;
    }
    if (status_ == Status::Showing) {
        FailedWhileShowing = true;
        return;
    }
    SetStatus(Status::Failed);
    LogError(engine::Concat({detail::ServiceIdOf(AdsService()), " ", F::word,
                             " ads load failed: ", errorMessage, ". Ads Placement: ", AdsPlacement().name}));
    auto* events = F::LiveEvents();
    if (events == nullptr) return;
    using Data = typename detail::SubjectPayload<std::remove_cvref_t<decltype(events->OnLoadFailed)>>::Type;
    events->OnLoadFailed->Emit(Data(AdsService(), AdsPlacement(), errorCode, errorMessage, Parameters));
}

template <class F>
void ViewAdsCell<F>::NotifyAdsDisplayed() {
    if (IsOffMainThread()) {
        PostReport<ViewAdsCell>([](ViewAdsCell& cell) { cell.NotifyAdsDisplayed(); });
        return;
    }
    EmitEvent(&F::Events::OnDisplayed);
}

template <class F>
void ViewAdsCell<F>::NotifyAdsClosed() {
    if (IsOffMainThread()) {
        PostReport<ViewAdsCell>([](ViewAdsCell& cell) { cell.NotifyAdsClosed(); });
        return;
    }
    EmitEvent(&F::Events::OnClosed);
}

extern template class ViewAdsCell<BannerFormat>;
extern template class ViewAdsCell<CollapsibleBannerFormat>;
extern template class ViewAdsCell<MRecFormat>;

}  // namespace Nimbo::AdsSystem
