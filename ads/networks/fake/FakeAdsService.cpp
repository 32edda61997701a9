/*
 * Holds the fake network's state and hands out its screens. The constructor links the format
 * services to this object, which is how they reach its modes, delays and screens;
 * ExecuteInitialize then fills their placement lists. Screens are made lazily: each accessor goes
 * through ScreenOf, which registers the templates, clones one under this object and remembers the
 * result.
 */
#include "ads/networks/fake/FakeAdsService.h"

#include "ads/networks/fake/FakeAdsScreens.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

std::string ToString(FakeAdsActiveMode mode) {
    switch (mode) {
        case FakeAdsActiveMode::Off:
            return "Off";
        case FakeAdsActiveMode::On:
            return "On";
        case FakeAdsActiveMode::OnlyOnEditor:
            return "OnlyOnEditor";
    }
    // A value outside the enum, such as 7, becomes "7", so the error line in IsReady still shows
    // which mode was set.
    return std::to_string(static_cast<int32_t>(mode));
}

namespace {

// A function-local static shared by all instances, which is why the flag outlives any single
// service.
bool& UnattendedSlot() {
    static bool unattended = false;
    return unattended;
}

}  // namespace

void FakeAdsService::SetUnattended(bool unattended) {
    UnattendedSlot() = unattended;
}

bool FakeAdsService::Unattended() {
    return UnattendedSlot();
}

FakeAdsService::FakeAdsService() {
    // The network owns these services: they know it from the start, not only after Initialize.
    for (SubAdsService* service :
         std::initializer_list<SubAdsService*>{&banner, &interstitial, &rewarded, &appOpen, &native, &mRec})
        service->AdsService = this;
}

FakeAdsService::~FakeAdsService() = default;

bool FakeAdsService::IsReady() const {
    switch (activeMode) {
        case FakeAdsActiveMode::On:
            return true;
        case FakeAdsActiveMode::Off:
            return false;
        case FakeAdsActiveMode::OnlyOnEditor:
            return engine::App::IsEditor();
    }
    engine::Log::Error(engine::Concat({"Chưa code ActiveMode này: ", ToString(activeMode)}));
    return false;
}

std::shared_ptr<WaitToken<bool>> FakeAdsService::ExecuteInitialize() {
    // The list is cleared first so that initializing again starts afresh; otherwise the names
    // would already be taken and AddPlacement would refuse them with an error.
    const auto fill = [](auto& service) {
        service.ClearListPlacement();
        service.AddPlacement("default", "default_key");
        service.AddPlacement("fake_2", "fake_2_key");
        service.AddPlacement("fake_3", "fake_3_key");
    };
    fill(banner);
    fill(interstitial);
    fill(rewarded);
    fill(appOpen);
    fill(mRec);
    fill(native);
    return WaitToken<bool>::CreateHasResulted(true);
}

template <class Screen>
Screen* FakeAdsService::ScreenOf(engine::Ref<Screen>& kept, std::string_view path,
                                 std::string_view missingText) {
    // The reference is empty before the first use and after the screen was destroyed; both cases
    // fall through to making a new one.
    if (Screen* screen = kept.Get()) return screen;
    // Must come before LoadTemplate, since this call is what registers a template under `path`.
    RegisterFakeAdsTemplates();
    const engine::Ref<engine::SceneObject> model = engine::Resources::LoadTemplate(path);
    engine::Ref<engine::SceneObject> copy;
    // The template is checked before cloning: one whose layout failed has no Screen component, and
    // copying it would only leave a useless object.
    if (model != nullptr && model->GetComponent<Screen>() != nullptr)
        copy = engine::SceneObject::Clone(*model, engine::CloneOptions::Under(&Owner()));
    Screen* screen = copy != nullptr ? copy->GetComponent<Screen>() : nullptr;
    if (screen == nullptr) {
        // A copy without the component is removed at once, so a failed call leaves nothing behind
        // under this object.
        if (copy != nullptr) engine::DestroyImmediate(copy);
        engine::Log::Error(missingText, this);
        return nullptr;
    }
    // Only a success is remembered, so after a failure the next call tries again.
    kept = screen;
    return screen;
}

Fake::FakeAdsFullScreenUI* FakeAdsService::FakeAdsFullScreenUI() {
    return ScreenOf(fakeAdsFullScreenUI_, fullScreenUiPath,
                    "Cannot found AdsFullScreenFakeUI at path: Resources/Nimbo/AdsSystem/FakeAds/Fake Full "
                    "Screen Ads UI");
}

Fake::FakeAdsAppOpenUI* FakeAdsService::FakeAdsAppOpenUI() {
    return ScreenOf(
        fakeAdsAppOpenUI_, appOpenUiPath,
        "Cannot found FakeAdsAppOpenUI at path: Resources/Nimbo/AdsSystem/FakeAds/Fake App Open Ads UI");
}

Fake::FakeBannerAdsUI* FakeAdsService::FakeAdsBannerUI() {
    return ScreenOf(
        fakeAdsBannerUI_, bannerUiPath,
        "Cannot found AdsBannerFakeUI at path: Resources/Nimbo/AdsSystem/FakeAds/Fake Banner Ads UI");
}

Fake::FakeMRecAdsUI* FakeAdsService::FakeAdsMRecUI() {
    return ScreenOf(fakeAdsMRecUI_, mRecUiPath,
                    "Cannot found FakeMRecAdsUI at path: Resources/Nimbo/AdsSystem/FakeAds/Fake MRec Ads UI");
}

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
