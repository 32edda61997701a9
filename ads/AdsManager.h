#pragma once
// AdsManager: the one facade through which the game shows ads, a component of a boot-scene object that
// lives for the whole run (the first copy wins and is kept across scene loads; a later copy destroys
// itself). It holds the networks in priority order and the seven format managers.
//
// Initialize() (also called when the object starts, with autoInitializeOnStart): refused with an error
// when initialised ("AdsManager đã được init rồi, không cần init lại") or initialising ("AdsManager đang
// init, đừng init nữa"). Otherwise a routine on this object: IsInitializing; the ends of this frame and the
// four following ones; every listed network's Initialize() at once, in list order (a null entry logs
// "There is null ads service in the list"); then each token in turn, and a network whose token ends false
// (or that throws, or whose token is not a result) is removed for the run ("AdsService <id> init failed ->
// remove"); then IsInitialized, which releases WaitInitialized() and OnInitialized; 1 s of real time
// later LoadAllAdsNotReady(), and from then on every adsCheckingInterval s of real time (every 1 s when the
// interval is below 1), until the object goes. A network whose token never ends keeps the manager
// initialising.
//
// Each frame once initialised, the format managers' OnUpdate in list order. When the instance goes
// (initialised), every remaining network is terminated; the static tokens are cleared, IsInitialized
// stays. The static state belongs to the engine run (a fresh engine instance starts from nothing).
// Main thread.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "ads/AdsManagerEvents.h"
#include "ads/AdsService.h"
#include "ads/managers/AppOpenAdsManager.h"
#include "ads/managers/InterstitialAdsManager.h"
#include "ads/managers/NativeAdsManager.h"
#include "ads/managers/RewardedAdsManager.h"
#include "ads/managers/ViewAdsManager.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

class AdsManager final : public engine::Component {
public:
    // ---- the facade (acts on the live instance) ----
    static AdsManager* Instance();
    static bool IsInitialized();
    // The live instance's networks (failed ones removed); empty without an instance.
    static const std::vector<engine::Ref<AdsService>>& ListAdsService();
    // The live instance's format managers, or null without an instance.
    static BannerAdsManager* Banner();
    static InterstitialAdsManager* Interstitial();
    static RewardedAdsManager* Rewarded();
    static AppOpenAdsManager* AppOpen();
    static NativeAdsManager* Native();
    static MRecAdsManager* MRec();
    static CollapsibleBannerAdsManager* CollapsibleBanner();
    // Real seconds since start-up, NimboRx::UnscaledAppTime, the engine's frame number.
    static float CurrentRealTime();
    static float CurrentUnscaledAppTime();
    static int CurrentFrame();
    static AdsManagerEvents& Events();

    // A shared token that finishes once an instance exists (a finished token is replaced by a new one
    // while there is none).
    static std::shared_ptr<WaitToken<>> WaitHasInstance();
    // Runs `callBack` once WaitHasInstance() finishes (at once when it has).
    static void OnHasInstance(std::function<void()> callBack);
    // The same for the initialisation.
    static std::shared_ptr<WaitToken<>> WaitInitialized();
    static std::function<void()> OnInitialized(std::function<void()> callBack);

    // The first listed network whose ServiceId is `serviceId`, or null.
    static AdsService* GetAdsService(std::string_view serviceId);
    // The same network as a T; null when none matches; std::bad_cast when the match is not a T.
    template <class T>
    static T* GetAdsService(std::string_view serviceId);
    // The first listed network that is a T, or null.
    template <class T>
    static T* GetAdsService();

    // LoadAllPlacementNotReady of the seven format managers, in list order.
    static void LoadAllAdsNotReady();
    static bool IsShowingAnyFullScreenAds();
    // A full-screen ad shows, or one ended with an ad displayed less than 30 frames ago: the platform's
    // resume then comes from that ad.
    static bool IsApplicationResumeFromFullScreenAds();

    // ---- the instance ----
    void Initialize();
    // banner, interstitial, rewarded, app-open, native, MRec, collapsible banner.
    const std::vector<SubAdsManager*>& GetAllSubAdsManager();

    // Scene data.
    std::vector<engine::Ref<AdsService>> listAdsService;
    float adsCheckingInterval = 10.0f;
    bool autoInitializeOnStart = true;

    BannerAdsManager banner;
    InterstitialAdsManager interstitial;
    RewardedAdsManager rewarded;
    AppOpenAdsManager appOpen;
    NativeAdsManager native;
    MRecAdsManager mRec;
    CollapsibleBannerAdsManager collapsibleBanner;

    bool IsInitializing = false;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine InitializeRoutine();
    engine::Routine ReloadRoutine();
    void SetBackReferences();
    // Calls `f` on the seven format managers in list order, each as its own type, so that a call on it
    // binds without a virtual look-up (and costs nothing where a format leaves the hook empty).
    template <class F>
    void ForEachSubAdsManager(F&& f) {
        f(banner);
        f(interstitial);
        f(rewarded);
        f(appOpen);
        f(native);
        f(mRec);
        f(collapsibleBanner);
    }

    std::vector<SubAdsManager*> internal_ListSubAdsManager;
    bool isInstance_ = false;
};

template <class T>
T* AdsManager::GetAdsService(std::string_view serviceId) {
    AdsService* service = GetAdsService(serviceId);
    if (service == nullptr) return nullptr;
    T* typed = dynamic_cast<T*>(service);
    if (typed == nullptr) throw std::bad_cast();
    return typed;
}

template <class T>
T* AdsManager::GetAdsService() {
    for (const engine::Ref<AdsService>& entry : ListAdsService())
        if (T* typed = dynamic_cast<T*>(entry.Get())) return typed;
    return nullptr;
}

}  // namespace Nimbo::AdsSystem
