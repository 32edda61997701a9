/*
 * Keeps one bottom banner view, made at most once, and shows it from two independent paths: the
 * timed routine and the SDK's loaded event. Both end in HandleAdLoaded, so one load may show the
 * view more than once.
 */
#include "ads/networks/admob/AdmobCollapsibleBanner.h"

#include "ads/core/AdsText.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem::AdsServices::Admob {

void AdmobCollapsibleBanner::OnCreate() {
    EnsureView();
}

void AdmobCollapsibleBanner::EnsureView() {
    if (view || IsBlank(adUnitId)) return;
    view = sdk::adnet_a::Network::Get().CreateBannerView(adUnitId, sdk::adnet_a::AdSize::Fixed(320, 50),
                                                         sdk::adnet_a::Anchor::Bottom);
    // The handler captures a Ref and looks it up on the main thread, so a late load report does
    // nothing once the component is gone.
    const engine::Ref<AdmobCollapsibleBanner> self = this;
    (void)view->loaded.Add([self] {
        RxSystem::NimboRx::RunAction([self] {
            if (AdmobCollapsibleBanner* banner = self.Get()) banner->HandleAdLoaded();
        });
    });
}

void AdmobCollapsibleBanner::OnDestroy() {
    if (view) view->Destroy();
}

void AdmobCollapsibleBanner::Show() {
    EnsureView();
    if (!view) {
        engine::Log::Error("AdmobCollapsibleBanner has no ad unit id", this);
        return;
    }
    (void)StartRoutine(ShowBanner(), "AdmobCollapsibleBanner.Show");
}

engine::Routine AdmobCollapsibleBanner::ShowBanner() {
    // The wait comes after Show has checked the view, so the load below never starts without one.
    co_await engine::WaitRealSeconds{2.0f};
    view->Load({{{"collapsible", "bottom"}}});
    co_await engine::WaitRealSeconds{2.0f};
    HandleAdLoaded();
}

void AdmobCollapsibleBanner::HandleAdLoaded() {
    if (view) view->Show();
}

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
