/*
 * Implements the fake network's interstitial, rewarded, app-open and native shows and the
 * placement list they share. A full-screen Show creates a token, answers it on the spot when the
 * network is silent or unattended, and otherwise starts a routine on the network's component. That
 * routine waits, opens the screen, assigns the button actions and then sleeps until one of them
 * sets the token's result. The token is shared by the caller, the routine and the actions, and a
 * guard in the routine gives it a result if the routine ends early.
 */
#include "ads/networks/fake/FakeFullScreenAdsServices.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/managers/AppOpenAdsManager.h"
#include "ads/managers/InterstitialAdsManager.h"
#include "ads/managers/RewardedAdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "ads/placements/ShowTokenGuard.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Waits.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

namespace {

// Starts `routine` on the fake network's component; a refused start (its object inactive) ends the
// token Failed at once.
template <class Result>
void RunOnNetwork(FakeAdsService* fake, engine::Routine routine,
                  const std::shared_ptr<WaitToken<Result>>& token, Result failed) {
    // Without a network component there is nothing to run the routine on, so the token is answered
    // here and the caller does not wait for ever.
    if (fake == nullptr) {
        token->SetResult(failed);
        return;
    }
    const engine::RoutineHandle handle = fake->StartRoutine(std::move(routine), "Fake ads show");
    // A token that already has its result is left alone. One without a result whose routine is not
    // running would never be answered, so it is failed here.
    if (!token->IsFinished() && !handle.IsRunning()) token->SetResult(failed);
}

// A full-screen show on the full-screen screen: after the delay, open it titled `title`; its three
// buttons answer; the routine waits for the answer so that its teardown can end the show.
// The placeholder is on screen with the player: the format manager waits for the answer however long it
// takes.
// `manager` looks the format's manager up when the placeholder opens (the facade may be gone by then).
using ManagerOf = SubFullScreenAdsManager* (*)();

// The manager is fetched at this moment instead of being kept across the delay; a null one means
// there is nobody to notify.
void ReportOnScreen(ManagerOf manager) {
    if (SubFullScreenAdsManager* live = manager()) live->NotifyShowOnScreen();
}

// Interstitial and rewarded shows share this routine and differ in the manager they notify. Result
// must have a Failed value, which the fail button and the guard use.
template <class Result>
engine::Routine FullScreenShow(FakeAdsService* fake, std::string title, std::shared_ptr<WaitToken<Result>> token,
                               Result onSkip, Result onFinish, ManagerOf manager) {
    // Declared before the guard on purpose. Locals are destroyed in reverse order, so `shown`
    // still exists when the guard's callback reads it through its reference.
    engine::Ref<FakeAdsFullScreenUI> shown;
    // Ends the token Failed if the routine is torn down while waiting. The callback empties the
    // screen's actions, so a later press only closes the window. During the delay `shown` is still
    // empty and no screen is touched.
    detail::ShowTokenGuard<Result> guard(token, Result::Failed, [&shown] {
        if (FakeAdsFullScreenUI* screen = shown.Get()) {
            screen->skip = nullptr;
            screen->finish = nullptr;
            screen->fail = nullptr;
        }
    });
    co_await engine::WaitRealSeconds{fake->delayShowAds};
    FakeAdsFullScreenUI* screen = fake->FakeAdsFullScreenUI();
    if (screen == nullptr) {
        guard.Finish(Result::Failed);
        co_return;
    }
    shown = screen;
    screen->Open(title);
    ReportOnScreen(manager);
    // The actions hold the token by value, because the ones not pressed stay on the screen after
    // this routine has ended. They are assigned with no co_await since Open, so the routine does
    // not give up control before they are in place.
    screen->fail = [token] { token->SetResult(Result::Failed); };
    screen->skip = [token, onSkip] { token->SetResult(onSkip); };
    screen->finish = [token, onFinish] { token->SetResult(onFinish); };
    // Capturing the token by reference is fine here: the wait object and the token both live in
    // this routine's frame.
    engine::WaitUntil answered([&token] { return token->IsFinished(); });
    co_await answered;
}

// Same steps as FullScreenShow, in the same order, but with the app-open screen and two actions.
// `shown` again has to be declared before the guard that refers to it.
engine::Routine AppOpenShow(FakeAdsService* fake, std::shared_ptr<WaitToken<ShowAppOpenResult>> token) {
    engine::Ref<FakeAdsAppOpenUI> shown;
    detail::ShowTokenGuard<ShowAppOpenResult> guard(token, ShowAppOpenResult::Failed, [&shown] {
        if (FakeAdsAppOpenUI* screen = shown.Get()) {
            screen->success = nullptr;
            screen->failed = nullptr;
        }
    });
    co_await engine::WaitRealSeconds{fake->delayShowAds};
    FakeAdsAppOpenUI* screen = fake->FakeAdsAppOpenUI();
    if (screen == nullptr) {
        guard.Finish(ShowAppOpenResult::Failed);
        co_return;
    }
    shown = screen;
    screen->Open();
    ReportOnScreen([]() -> SubFullScreenAdsManager* { return AdsManager::AppOpen(); });
    screen->success = [token] { token->SetResult(ShowAppOpenResult::Success); };
    screen->failed = [token] { token->SetResult(ShowAppOpenResult::Failed); };
    engine::WaitUntil answered([&token] { return token->IsFinished(); });
    co_await answered;
}

// Needs no screen and no press: after the delay it fills the layout and reports Success. Tearing
// the routine down during the delay ends the token Failed through the guard.
engine::Routine NativeShow(FakeAdsService* fake, std::shared_ptr<NativeLayout> layout,
                           std::shared_ptr<WaitToken<ShowNativeResult>> token) {
    detail::ShowTokenGuard<ShowNativeResult> guard(token, ShowNativeResult::Failed);
    co_await engine::WaitRealSeconds{fake->delayShowNative};
    // The native textures are registered by this call. No screen may have been asked for yet in
    // this run, so the loads below cannot rely on an earlier registration.
    RegisterFakeAdsTemplates();
    if (layout) {
        layout->mainIcon.SetContent(
            engine::Resources::Load<engine::Texture>(FakeAdsService::nativeMainIconPath));
        layout->choicesIcon.SetContent(
            engine::Resources::Load<engine::Texture>(FakeAdsService::nativeChoicesIconPath));
        layout->starRating.SetContent(FakeNativeAdsService::RandomStarRating());
        layout->textHeadline.SetContent(std::string(FakeNativeAdsService::headline));
        layout->textBody.SetContent(std::string(FakeNativeAdsService::body));
        layout->textCallToAction.SetContent(std::string(FakeNativeAdsService::callToAction));
        layout->textAdvertiser.SetContent(std::string(FakeNativeAdsService::advertiser));
        layout->textStore.SetContent(std::string(FakeNativeAdsService::store));
        layout->textPrice.SetContent(std::string(FakeNativeAdsService::price));
        // Only the first image slot is filled; further slots keep what they had, and an empty list
        // is skipped because front() needs an element.
        if (!layout->listImage.empty())
            layout->listImage.front().SetContent(
                engine::Resources::Load<engine::Texture>(FakeAdsService::nativeImagePath));
    }
    guard.Finish(ShowNativeResult::Success);
}

}  // namespace

// ---- placement list ----

template <class Base>
bool FakePlacementList<Base>::AddPlacement(std::string_view placementName, std::string_view placementKey) {
    // Names are compared exactly, and the first entry wins: adding "default" again with another
    // key returns false and keeps the old key.
    const bool taken =
        std::any_of(listPlacement.begin(), listPlacement.end(),
                    [&](const AdsPlacement& placement) { return placement.name == placementName; });
    if (taken) {
        engine::Log::Error(engine::Concat({"Đã tồn tại placement với name: ", placementName}));
        return false;
    }
    listPlacement.emplace_back(std::string(placementName), std::string(placementKey));
    return true;
}

template <class Base>
bool FakePlacementList<Base>::RemovePlacement(std::string_view placementName) {
    // The result tells whether anything was removed, so an unknown name gives false.
    return std::erase_if(listPlacement,
                         [&](const AdsPlacement& placement) { return placement.name == placementName; }) > 0;
}

// The placement name is ignored: readiness depends on the network alone, even for a name that was
// never added.
template <class Base>
bool FakePlacementList<Base>::IsReady(std::string_view) {
    const FakeAdsService* fake = Fake();
    return fake != nullptr && fake->IsReady();
}

template <class Base>
FakeAdsService* FakePlacementList<Base>::Fake() const {
    // Gives null when no service is linked or when the linked one is another network, so callers
    // have to test the result.
    return dynamic_cast<FakeAdsService*>(this->AdsService);
}

template class FakePlacementList<InterstitialAdsService>;
template class FakePlacementList<RewardedAdsService>;
template class FakePlacementList<AppOpenAdsService>;
template class FakePlacementList<NativeAdsService>;

// ---- shows ----

auto FakeInterstitialAdsService::Show(std::string_view, AdsParametersPtr) -> ShowToken {
    auto token = std::make_shared<WaitToken<ShowResult>>();
    FakeAdsService* fake = Fake();
    // Answered before any routine starts, so the caller receives a token that is already finished
    // and no screen is made.
    if (fake != nullptr && fake->AnswersAtOnce()) {
        token->SetResult(ShowResult::Skipped);
        return token;
    }
    if (fake == nullptr) {
        token->SetResult(ShowResult::Failed);
        return token;
    }
    RunOnNetwork(fake,
                 FullScreenShow(fake, std::string(title), token, ShowResult::Skipped, ShowResult::Finished,
                                []() -> SubFullScreenAdsManager* { return AdsManager::Interstitial(); }),
                 token, ShowResult::Failed);
    return token;
}

auto FakeRewardedAdsService::Show(std::string_view, AdsParametersPtr) -> ShowToken {
    auto token = std::make_shared<WaitToken<ShowResult>>();
    FakeAdsService* fake = Fake();
    if (fake != nullptr && fake->AnswersAtOnce()) {
        // The instant answer is Finished, the same as pressing Finish, whereas an interstitial
        // answers Skipped here.
        token->SetResult(ShowResult::Finished);
        return token;
    }
    if (fake == nullptr) {
        token->SetResult(ShowResult::Failed);
        return token;
    }
    RunOnNetwork(fake,
                 FullScreenShow(fake, std::string(title), token, ShowResult::Skipped, ShowResult::Finished,
                                []() -> SubFullScreenAdsManager* { return AdsManager::Rewarded(); }),
                 token, ShowResult::Failed);
    return token;
}

auto FakeAppOpenAdsService::Show(std::string_view, AdsParametersPtr) -> ShowToken {
    auto token = std::make_shared<WaitToken<ShowResult>>();
    FakeAdsService* fake = Fake();
    if (fake != nullptr && fake->AnswersAtOnce()) {
        token->SetResult(ShowResult::Success);
        return token;
    }
    if (fake == nullptr) {
        token->SetResult(ShowResult::Failed);
        return token;
    }
    // `token` is passed twice: the routine answers it in the normal course, and RunOnNetwork
    // answers it when the routine could not start.
    RunOnNetwork(fake, AppOpenShow(fake, token), token, ShowResult::Failed);
    return token;
}

auto FakeNativeAdsService::Show(std::string_view, std::shared_ptr<NativeLayout> layout, AdsParametersPtr)
    -> ShowToken {
    auto token = std::make_shared<WaitToken<ShowNativeResult>>();
    // AnswersAtOnce is not asked here, since no button has to be pressed. A native show waits
    // delayShowNative in Silent mode and in unattended runs as well.
    RunOnNetwork(Fake(), NativeShow(Fake(), std::move(layout), token), token, ShowNativeResult::Failed);
    return token;
}

float FakeNativeAdsService::RandomStarRating() {
    const float value = engine::Random::Range(4.0f, 5.0f);
    // Rounds to one decimal by scaling: 4.37 becomes 43.7, then 44, then 4.4. In the default
    // rounding mode an exact half goes to the even neighbour, so 4.25 becomes 42.5, then 42, then
    // 4.2.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
