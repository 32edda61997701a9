/*
 * Drives the MRec from one of two sources: the open and close events of a Window on the same
 * object or, without one, the component's own enable and disable. Both paths meet in ShowMRec and
 * HideMRec, which share the handle of the pending routine and an end time held once per run, so
 * the gap also applies between different instances.
 */
#include "ads/autoshow/AutoShowMRecAds.h"

#include "ads/AdsManager.h"
#include "ads/core/AdsUtility.h"
#include "engine/Waits.h"
#include "framework/common/RunScope.h"
#include "ui/window/Window.h"

namespace Nimbo::AdsSystem {

namespace {

struct LastEnd {
    float value = 0.0f;
};

PerRun<LastEnd>& LastEndThisRun() {
    static PerRun<LastEnd> last;
    return last;
}

}  // namespace

float AutoShowMRecAds::LastTimeEndShowMRec() {
    return LastEndThisRun().Get().value;
}

void AutoShowMRecAds::OnCreate() {
    window = GetComponent<WindowSystem::Window>();
    if (WindowSystem::Window* found = window.Get()) {
        onOpen_ = [this](const WindowSystem::WindowEventData&) { ShowMRec(); };
        onClose_ = [this](const WindowSystem::WindowEventData&) { HideMRec(); };
        found->OnOpen().AddListener(onOpen_);
        found->OnClose().AddListener(onClose_);
    }
}

void AutoShowMRecAds::OnEnable() {
    if (window.IsNull()) ShowMRec();
}

void AutoShowMRecAds::OnDisable() {
    if (window.IsNull()) HideMRec();
}

void AutoShowMRecAds::OnDestroy() {
    if (WindowSystem::Window* found = window.Get()) {
        // Removal passes the same callback objects that were added, which is why they are members;
        // they capture this.
        found->OnOpen().RemoveListener(onOpen_);
        found->OnClose().RemoveListener(onClose_);
    }
    HideMRec();
}

void AutoShowMRecAds::ShowMRec() {
    StopRoutine(crShow_);
    crShow_ = StartRoutine(ShowRoutine(), "AutoShowMRecAds.Show");
}

engine::Routine AutoShowMRecAds::ShowRoutine() {
    // With a last end at 20.0 the show is due at 21.5: a call at 20.4 waits, a call at 22.0 goes
    // straight on.
    const float due = LastTimeEndShowMRec() + gapSeconds;
    if (AdsManager::CurrentRealTime() < due) {
        engine::WaitUntil gap([due] { return AdsManager::CurrentRealTime() >= due; });
        co_await gap;
    }
    if (CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner()) banner->TempHideAll();
    if (MRecAdsManager* mRec = AdsManager::MRec())
        (void)mRec->Show(position, AdsSystemUtility::CurrentSceneNameToWhereParameter(), reason);
    crShow_ = {};
}

void AutoShowMRecAds::HideMRec() {
    // Stopping comes before the early return because a show still waiting out its gap has nothing
    // on screen yet and must be cancelled too.
    StopRoutine(crShow_);
    crShow_ = {};
    MRecAdsManager* mRec = AdsManager::MRec();
    if (mRec == nullptr || !mRec->IsAnyShowing()) return;
    LastEndThisRun().Get().value = AdsManager::CurrentRealTime();
    mRec->HideAll();
    if (CollapsibleBannerAdsManager* banner = AdsManager::CollapsibleBanner())
        banner->ResumeFromTempHideAll();
}

}  // namespace Nimbo::AdsSystem
