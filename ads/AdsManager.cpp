/*
 * Routes static ad calls to one live component and starts, reloads, updates and ends its networks
 * and format managers. OnCreate claims the single instance, OnStart leads to Initialize, and the
 * routine behind it starts the networks, drops those that fail, sets the initialised flag and
 * hands over to an endless reload routine. Accessors to the component's parts look the instance up
 * at each call. The flag, the two wait tokens and the events sit in per-run statics outside the
 * component, so callers can wait or subscribe before an instance exists.
 */
#include "ads/AdsManager.h"

#include <exception>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/common/FirstInstance.h"
#include "framework/common/RunScope.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem {

namespace {

struct AdsManagerStatics {
    bool isInitialized = false;
    std::shared_ptr<WaitToken<>> wtWaitHasInstance;
    std::shared_ptr<WaitToken<>> wtWaitInitialized;
    AdsManagerEvents events;
    // Gives ListAdsService something to refer to without an instance; a local empty vector would
    // dangle.
    const std::vector<engine::Ref<AdsService>> noServices{};
};

PerRun<AdsManagerStatics>& Statics() {
    static PerRun<AdsManagerStatics> statics;
    return statics;
}

}  // namespace

// ---- statics ----

AdsManager* AdsManager::Instance() {
    return FirstInstance<AdsManager>::Get();
}

bool AdsManager::IsInitialized() {
    return Statics().Get().isInitialized;
}

// Refers to the live vector, not a copy: InitializeRoutine erases failed networks from it, so hold
// no iterator across initialisation.
const std::vector<engine::Ref<AdsService>>& AdsManager::ListAdsService() {
    AdsManager* instance = Instance();
    return instance != nullptr ? instance->listAdsService : Statics().Get().noServices;
}

// Points into the component itself, so this pointer, like those of the six getters below, is valid
// only while the instance lives.
BannerAdsManager* AdsManager::Banner() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->banner : nullptr;
}
InterstitialAdsManager* AdsManager::Interstitial() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->interstitial : nullptr;
}
RewardedAdsManager* AdsManager::Rewarded() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->rewarded : nullptr;
}
AppOpenAdsManager* AdsManager::AppOpen() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->appOpen : nullptr;
}
NativeAdsManager* AdsManager::Native() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->native : nullptr;
}
MRecAdsManager* AdsManager::MRec() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->mRec : nullptr;
}
CollapsibleBannerAdsManager* AdsManager::CollapsibleBanner() {
    AdsManager* instance = Instance();
    return instance != nullptr ? &instance->collapsibleBanner : nullptr;
}

float AdsManager::CurrentRealTime() {
    return engine::Time::RealSinceStart();
}
float AdsManager::CurrentUnscaledAppTime() {
    return RxSystem::NimboRx::UnscaledAppTime();
}
int AdsManager::CurrentFrame() {
    return engine::Time::FrameCount();
}
AdsManagerEvents& AdsManager::Events() {
    return Statics().Get().events;
}

std::shared_ptr<WaitToken<>> AdsManager::WaitHasInstance() {
    // Bound by reference so that a new token lands in the statics, where OnCreate looks for it. A
    // token first made after OnCreate ran is finished below, on this call.
    auto& token = Statics().Get().wtWaitHasInstance;
    if (!token) token = std::make_shared<WaitToken<>>();
    if (Instance() == nullptr) {
        if (token->IsFinished()) token = std::make_shared<WaitToken<>>();
    } else if (!token->IsFinished()) {
        token->SetResult();
    }
    return token;
}

void AdsManager::OnHasInstance(std::function<void()> callBack) {
    if (!callBack) return;
    WaitHasInstance()->OnFinish([callBack = std::move(callBack)](const auto&) { callBack(); });
}

std::shared_ptr<WaitToken<>> AdsManager::WaitInitialized() {
    auto& token = Statics().Get().wtWaitInitialized;
    if (!token) token = std::make_shared<WaitToken<>>();
    if (!IsInitialized()) {
        if (token->IsFinished()) token = std::make_shared<WaitToken<>>();
    } else if (!token->IsFinished()) {
        token->SetResult();
    }
    return token;
}

std::function<void()> AdsManager::OnInitialized(std::function<void()> callBack) {
    // Copied into the lambda, not moved, because the caller gets callBack back.
    if (callBack) WaitInitialized()->OnFinish([callBack](const auto&) { callBack(); });
    return callBack;
}

AdsService* AdsManager::GetAdsService(std::string_view serviceId) {
    for (const engine::Ref<AdsService>& entry : ListAdsService()) {
        AdsService* service = entry.Get();
        // Initialisation skips null entries but leaves them in the list, hence the check. With
        // duplicate ids the first entry wins.
        if (service != nullptr && service->ServiceId() == serviceId) return service;
    }
    return nullptr;
}

void AdsManager::LoadAllAdsNotReady() {
    AdsManager* instance = Instance();
    if (instance == nullptr) return;
    for (SubAdsManager* manager : instance->GetAllSubAdsManager()) manager->LoadAllPlacementNotReady();
}

bool AdsManager::IsShowingAnyFullScreenAds() {
    // Asked every frame: the three full-screen formats by name, not by a cast of every manager.
    AdsManager* instance = Instance();
    return instance != nullptr &&
           (instance->interstitial.IsShowing || instance->rewarded.IsShowing || instance->appOpen.IsShowing);
}

bool AdsManager::IsApplicationResumeFromFullScreenAds() {
    if (IsShowingAnyFullScreenAds()) return true;
    AdsManager* instance = Instance();
    if (instance == nullptr) return false;
    const float frame = static_cast<float>(CurrentFrame());
    // For an ad that ended at frame 1000, frame 1029 gives 29 and still counts, while frame 1030
    // gives 30 and does not. The starting value of -999 gives at least 999, so a manager that has
    // displayed nothing never matches. The cast passes over managers that are not full-screen.
    for (SubAdsManager* manager : instance->GetAllSubAdsManager()) {
        if (auto* fullScreen = dynamic_cast<SubFullScreenAdsManager*>(manager);
            fullScreen && frame - fullScreen->LastFrameEndShowSuccess < 30.0f)
            return true;
    }
    return false;
}

// ---- instance ----

const std::vector<SubAdsManager*>& AdsManager::GetAllSubAdsManager() {
    // Filled once with the addresses of member objects, which stay put as long as this component
    // does.
    if (internal_ListSubAdsManager.empty())
        ForEachSubAdsManager([this](SubAdsManager& manager) { internal_ListSubAdsManager.push_back(&manager); });
    return internal_ListSubAdsManager;
}

void AdsManager::SetBackReferences() {
    for (SubAdsManager* manager : GetAllSubAdsManager()) manager->AdsManager = this;
}

void AdsManager::OnCreate() {
    // A later copy leaves here with isInstance_ false, which turns its OnStart, OnUpdate and
    // OnDestroy into no-ops.
    if (!FirstInstance<AdsManager>::Claim(*this, {.keepAcrossLoads = true})) return;
    isInstance_ = true;
    SetBackReferences();
    // Comes after the claim and the back-references, so a waiter released here finds a linked
    // instance. If nobody has waited yet there is no token to finish.
    if (auto& token = Statics().Get().wtWaitHasInstance; token && !token->IsFinished()) token->SetResult();
}

void AdsManager::OnStart() {
    if (isInstance_ && autoInitializeOnStart) Initialize();
}

void AdsManager::Initialize() {
    if (IsInitialized()) {
        engine::Log::Error("AdsManager đã được init rồi, không cần init lại", this);
        return;
    }
    if (IsInitializing) {
        engine::Log::Error("AdsManager đang init, đừng init nữa", this);
        return;
    }
    (void)StartRoutine(InitializeRoutine(), "AdsManager.Initialize");
}

engine::Routine AdsManager::InitializeRoutine() {
    IsInitializing = true;
    SetBackReferences();
    for (int i = 0; i < 5; ++i) co_await engine::WaitEndOfFrame{};

    struct Started {
        engine::Ref<AdsService> service;
        std::shared_ptr<WaitToken<bool>> token;
    };
    std::vector<Started> started;
    // Walks a copy, so a network that changes listAdsService while starting cannot invalidate the
    // loop.
    for (const engine::Ref<AdsService>& entry : std::vector<engine::Ref<AdsService>>(listAdsService)) {
        AdsService* service = entry.Get();
        if (service == nullptr) {
            engine::Log::Error("There is null ads service in the list", this);
            continue;
        }
        std::shared_ptr<WaitToken<bool>> token;
        try {
            token = service->Initialize();
        } catch (...) {
            engine::Log::Exception(std::current_exception(), service);
        }
        // A network that threw is recorded with a null token, which the next loop treats as a
        // failure.
        started.push_back({entry, std::move(token)});
    }
    // All networks are already starting, so the waits overlap: two that need 2 s and 3 s take
    // about 3 s together, not 5. Erasing from listAdsService is fine here because the loop walks
    // started.
    for (const Started& entry : started) {
        if (entry.token && !entry.token->IsFinished()) co_await entry.token;
        // HasResulted is tested first, so Result is read only from a token that ended with a
        // value.
        const bool ready = entry.token && entry.token->HasResulted() && entry.token->Result();
        if (ready) continue;
        std::erase(listAdsService, entry.service);
        const AdsService* service = entry.service.Get();
        engine::Log::Error(engine::Concat({"AdsService ", service != nullptr ? service->ServiceId() : "",
                                           " init failed -> remove"}),
                           this);
    }

    Statics().Get().isInitialized = true;
    IsInitializing = false;
    // The flag is set first: a callback that calls WaitInitialized while it is still false would
    // get a fresh, unfinished token in place of this one.
    if (auto& token = Statics().Get().wtWaitInitialized; token && !token->IsFinished()) token->SetResult();

    co_await engine::WaitRealSeconds{1.0f};
    LoadAllAdsNotReady();
    (void)StartRoutine(ReloadRoutine(), "AdsManager.Reload");
}

engine::Routine AdsManager::ReloadRoutine() {
    const engine::WaitRealSeconds oneSecond{1.0f};
    const engine::WaitRealSeconds interval{adsCheckingInterval};
    for (;;) {
        co_await (adsCheckingInterval < 1.0f ? oneSecond : interval);
        LoadAllAdsNotReady();
    }
}

void AdsManager::OnUpdate() {
    if (!isInstance_ || !IsInitialized()) return;
    ForEachSubAdsManager([](auto& manager) { manager.OnUpdate(); });
}

void AdsManager::OnDestroy() {
    if (!isInstance_) return;
    if (IsInitialized()) {
        // Runs before the claim is released, so Instance() still answers while the networks shut
        // down.
        for (const engine::Ref<AdsService>& entry : std::vector<engine::Ref<AdsService>>(listAdsService))
            if (AdsService* service = entry.Get()) service->Terminate();
    }
    FirstInstance<AdsManager>::Release(*this);
    // Holders of an old token keep it; the next call to WaitHasInstance or WaitInitialized makes a
    // new one.
    Statics().Get().wtWaitHasInstance.reset();
    Statics().Get().wtWaitInitialized.reset();
}

}  // namespace Nimbo::AdsSystem
