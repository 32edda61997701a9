#pragma once
// FakeAdsService: the built-in test network ("fake"). It serves interstitial, rewarded, app-open, banner,
// MRec and native ads without any SDK, as placeholder screens whose buttons choose the outcome; it is the
// only network with native ads and has no collapsible banners.
//
// activeMode decides whether it serves at all (every fake format asks IsReady()): On, Off, or
// OnlyOnEditor (only inside the development editor, engine::App::IsEditor()). showMode decides whether a
// full-screen show opens its screen after delayShowAds s of real time (Normal) or answers at once
// (Silent: interstitial Skipped, rewarded Finished, app-open Success). Both take effect at the next call
// that reads them and are not saved. A run with nobody to press a button (no window: headless, a script,
// a fixed number of frames) says so once with SetUnattended(true): its full-screen shows then answer as
// in Silent mode whatever showMode says, so no such run waits on a placeholder.
//
// The screens are made on first use (and again after they were destroyed) from their templates under
// this object. A full-screen show whose screen cannot be made, or whose routine is torn down before a
// button is pressed (this object deactivated or destroyed), ends Failed, so no show waits for ever.
// Main thread; the waits are routines on this component.
#include <memory>
#include <string>
#include <string_view>

#include "ads/AdsService.h"
#include "ads/networks/fake/FakeFullScreenAdsServices.h"
#include "ads/networks/fake/FakeViewAdsServices.h"
#include "engine/Ref.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

enum class FakeAdsActiveMode : int32_t { Off = 0, On = 1, OnlyOnEditor = 2 };
enum class FakeAdsShowMode : int32_t { Normal = 0, Silent = 1 };

class FakeAdsFullScreenUI;
class FakeAdsAppOpenUI;
class FakeBannerAdsUI;
class FakeMRecAdsUI;

class FakeAdsService final : public Nimbo::AdsSystem::AdsService {
public:
    static constexpr std::string_view serviceId = "fake";
    static constexpr std::string_view fullScreenUiPath = "Nimbo/AdsSystem/FakeAds/Fake Full Screen Ads UI";
    static constexpr std::string_view appOpenUiPath = "Nimbo/AdsSystem/FakeAds/Fake App Open Ads UI";
    static constexpr std::string_view bannerUiPath = "Nimbo/AdsSystem/FakeAds/Fake Banner Ads UI";
    static constexpr std::string_view mRecUiPath = "Nimbo/AdsSystem/FakeAds/Fake MRec Ads UI";
    static constexpr std::string_view nativeMainIconPath =
        "Nimbo/AdsSystem/FakeAds/fake ads native main icon";
    static constexpr std::string_view nativeChoicesIconPath =
        "Nimbo/AdsSystem/FakeAds/fake ads native choices icon";
    static constexpr std::string_view nativeImagePath = "Nimbo/AdsSystem/FakeAds/fake ads native image 1";

    FakeAdsService();
    ~FakeAdsService() override;

    std::string ServiceId() const override { return std::string(serviceId); }

    FakeAdsActiveMode ActiveMode() const { return activeMode; }
    void SetActiveMode(FakeAdsActiveMode mode) { activeMode = mode; }
    FakeAdsShowMode ShowMode() const { return showMode; }
    void SetShowMode(FakeAdsShowMode mode) { showMode = mode; }
    // Process-wide, kept across engine instances: whether a player can answer the placeholders.
    static void SetUnattended(bool unattended);
    static bool Unattended();
    // Full-screen shows answer at once: Silent mode, or an unattended run.
    bool AnswersAtOnce() const { return showMode == FakeAdsShowMode::Silent || Unattended(); }
    // Whether the network serves (On; OnlyOnEditor inside the editor). An unknown mode logs "Chưa code
    // ActiveMode này: <mode>" and serves nothing.
    bool IsReady() const;

    // The screens, made on first use under this object; null (with an error line) when a template is
    // missing.
    Fake::FakeAdsFullScreenUI* FakeAdsFullScreenUI();
    Fake::FakeAdsAppOpenUI* FakeAdsAppOpenUI();
    Fake::FakeBannerAdsUI* FakeAdsBannerUI();
    Fake::FakeMRecAdsUI* FakeAdsMRecUI();

    InterstitialAdsService& Interstitial() override { return interstitial; }
    RewardedAdsService& Rewarded() override { return rewarded; }
    BannerAdsService& Banner() override { return banner; }
    AppOpenAdsService& AppOpen() override { return appOpen; }
    NativeAdsService& Native() override { return native; }
    MRecAdsService& MRec() override { return mRec; }

    // Settings.
    FakeAdsActiveMode activeMode = FakeAdsActiveMode::OnlyOnEditor;
    FakeAdsShowMode showMode = FakeAdsShowMode::Normal;
    float delayShowAds = 0.5f;     // s of real time before a full-screen screen opens
    float delayShowNative = 1.0f;  // s of real time before a native layout is filled

    FakeBannerAdsService banner;
    FakeInterstitialAdsService interstitial;
    FakeRewardedAdsService rewarded;
    FakeAppOpenAdsService appOpen;
    FakeNativeAdsService native;
    FakeMRecAdsService mRec;

protected:
    // Every served format gets the placements "default", "fake_2" and "fake_3"; a token already true.
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override;
    void ExecuteTerminate() override {}

private:
    template <class Screen>
    Screen* ScreenOf(engine::Ref<Screen>& kept, std::string_view path, std::string_view missingText);

    engine::Ref<Fake::FakeAdsFullScreenUI> fakeAdsFullScreenUI_;
    engine::Ref<Fake::FakeBannerAdsUI> fakeAdsBannerUI_;
    engine::Ref<Fake::FakeAdsAppOpenUI> fakeAdsAppOpenUI_;
    engine::Ref<Fake::FakeMRecAdsUI> fakeAdsMRecUI_;
};

std::string ToString(FakeAdsActiveMode mode);

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
