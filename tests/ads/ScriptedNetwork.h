/*
 * Replaces the network side of the ads services so that a test decides how each request turns out.
 * The network owns one CellScript and hands it by reference to its services, which pass it on to
 * the cells they create. A changed flag therefore applies from the next request, even on existing
 * cells, and the counters add up across formats. Control runs from a service's CreateAdsCell to
 * the cell's Execute methods, which count the call, then throw or report back through the base
 * class. Set the script before the call it should affect, because scripted answers arrive inside
 * that call.
 */
#pragma once
// ScriptedNetwork: a network for the ads tests. Its cells record the network work asked of them and report
// as scripted (a load answers at once with loaded or failed, or not at all; any Execute may throw); the
// test drives the rest through the cells it finds in the services' tables (Close, Reward, Fail). Its
// start-up token ends as scripted (true, false, never, or a throw).
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "ads/AdsService.h"
#include "ads/cells/FullScreenAdsCell.h"
#include "ads/cells/RewardedAdsCell.h"
#include "ads/cells/ViewAdsCell.h"
#include "ads/placements/FullScreenAdsService.h"
#include "ads/placements/ViewAdsService.h"
#include "engine/Time.h"

namespace ads::test {

using namespace Nimbo::AdsSystem;

// With None the cell stays in loading until the test calls SetAdsLoaded or SetAdsLoadFailed on it.
enum class LoadAnswer { Loaded, Failed, None };
// Ready and Fails give a token that has already ended, with true or false. Never gives an open
// token, and Throws leaves ExecuteInitialize without returning one.
enum class InitAnswer { Ready, Fails, Never, Throws };

// What every cell of one network does, and what it was asked.
struct CellScript {
    // A throw flag takes precedence over the scripted answer: with throwOnLoad set, this field is
    // not consulted.
    LoadAnswer load = LoadAnswer::Loaded;
    bool throwOnLoad = false;
    bool throwOnShow = false;
    bool throwOnHide = false;
    bool throwOnDestroy = false;
    // A full-screen show fails at once inside ExecuteShow.
    bool failOnShow = false;
    // Calls are counted before any throw, so a request that threw is included. Nothing here resets
    // the counters, so a test either compares against an earlier reading or expects the running
    // total.
    int loads = 0, shows = 0, hides = 0, destroys = 0;
};

// Base has to offer a constructor taking service and placement, along with the SetAds reporting
// methods. Those are called through this-> because they come from a base that depends on the
// template parameter.
template <class Base>
class ScriptedFullScreenCell : public Base {
public:
    ScriptedFullScreenCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                           Nimbo::AdsSystem::AdsPlacement placement, CellScript& script)
        : Base(service, std::move(placement)), script_(script) {}

protected:
    void ExecuteLoad() override {
        ++script_.loads;
        if (script_.throwOnLoad) throw std::runtime_error("load threw");
        // Reports from inside ExecuteLoad, so the cell has its outcome before the service's Load
        // returns.
        if (script_.load == LoadAnswer::Loaded) this->SetAdsLoaded();
        if (script_.load == LoadAnswer::Failed) this->SetAdsLoadFailed(3, "no fill");
    }
    // Unless told to throw or fail, a show does nothing further and stays open until the test
    // calls SetAdsClosed on the cell.
    void ExecuteShow() override {
        ++script_.shows;
        if (script_.throwOnShow) throw std::runtime_error("show threw");
        if (script_.failOnShow) this->SetAdsDisplayFailed(7, "show failed");
    }
    void ExecuteDestroy() override {
        ++script_.destroys;
        if (script_.throwOnDestroy) throw std::runtime_error("destroy threw");
    }

private:
    // A reference and not a copy, so the script has to outlive every cell, including one that a
    // test still holds.
    CellScript& script_;
};

// Differs from the full-screen cell in taking a position and size and in having a hide step. It
// does not look at failOnShow, so a view show can only be made to go wrong by throwing.
template <class Base>
class ScriptedViewCell : public Base {
public:
    ScriptedViewCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                     Nimbo::AdsSystem::AdsPlacement placement, typename Base::Position position,
                     typename Base::Size size, CellScript& script)
        : Base(service, std::move(placement), position, size), script_(script) {}

protected:
    void ExecuteLoad() override {
        ++script_.loads;
        if (script_.throwOnLoad) throw std::runtime_error("load threw");
        if (script_.load == LoadAnswer::Loaded) this->SetAdsLoaded();
        if (script_.load == LoadAnswer::Failed) this->SetAdsLoadFailed(3, "no fill");
    }
    void ExecuteShow() override {
        ++script_.shows;
        if (script_.throwOnShow) throw std::runtime_error("show threw");
    }
    void ExecuteHide() override {
        ++script_.hides;
        if (script_.throwOnHide) throw std::runtime_error("hide threw");
    }
    void ExecuteDestroy() override {
        ++script_.destroys;
        if (script_.throwOnDestroy) throw std::runtime_error("destroy threw");
    }

private:
    CellScript& script_;
};

using ScriptedInterstitialCell = ScriptedFullScreenCell<InterstitialAdsCell>;
using ScriptedAppOpenCell = ScriptedFullScreenCell<AppOpenAdsCell>;
using ScriptedRewardedCell = ScriptedFullScreenCell<RewardedAdsCell>;

template <class F>
class ScriptedFullScreenService final : public FullScreenAdsServiceQuickStart<F> {
public:
    explicit ScriptedFullScreenService(CellScript& script) : script_(script) {}
    // The live cell of a placement, or null.
    std::shared_ptr<typename F::Cell> CellOf(const std::string& name) {
        // Find gives a pointer to the table's entry. Returning a copy of the shared pointer lets a
        // test go on using the cell after the service has removed or replaced it.
        auto* cell = this->dictAdsCell.Find(name);
        return cell != nullptr ? *cell : nullptr;
    }

protected:
    // The owning network is read when the cell is created, so AdsService has to be set before the
    // first load.
    std::shared_ptr<typename F::Cell> CreateAdsCell(const AdsPlacement& placement) override {
        return std::make_shared<ScriptedFullScreenCell<typename F::Cell>>(this->AdsService, placement,
                                                                          script_);
    }

private:
    CellScript& script_;
};

template <class F>
class ScriptedViewService final : public ViewAdsServiceQuickStart<F> {
public:
    explicit ScriptedViewService(CellScript& script) : script_(script) {}
    // Returns the cell in the table now. After a move to another place this is a different object
    // from the one returned earlier.
    std::shared_ptr<typename F::Cell> CellOf(const std::string& name) {
        auto* cell = this->dictAdsCell.Find(name);
        return cell != nullptr ? *cell : nullptr;
    }

protected:
    std::shared_ptr<typename F::Cell> CreateAdsCell(const AdsPlacement& placement,
                                                    typename F::Position position,
                                                    const typename F::Size& size) override {
        return std::make_shared<ScriptedViewCell<typename F::Cell>>(this->AdsService, placement, position,
                                                                    size, script_);
    }

private:
    CellScript& script_;
};

// Serves every format but native. Each placement service starts with the placements "default" and "p2"
// (keys "<id>_default", "<id>_p2").
class ScriptedNetwork final : public Nimbo::AdsSystem::AdsService {
public:
    // The services are members with initialisers and so already exist here. The keys use the id of
    // this moment, for example "scripted_default"; changing id later does not rewrite them until
    // SetPlacements runs again.
    ScriptedNetwork() { SetPlacements({"default", "p2"}); }

    std::string ServiceId() const override { return id; }

    // Replaces every format's placements with `names` (key "<id>_<name>").
    void SetPlacements(std::initializer_list<std::string> names) {
        // A generic lambda, because the services are unrelated template instances. The list is
        // cleared first, since a name that is still listed would be refused as a duplicate.
        const auto fill = [&](auto& service) {
            service.ClearListPlacement();
            for (const std::string& name : names) service.AddPlacement(name, id + "_" + name);
        };
        fill(interstitial);
        fill(rewarded);
        fill(appOpen);
        fill(banner);
        fill(collapsibleBanner);
        fill(mRec);
    }

    InterstitialAdsService& Interstitial() override { return interstitial; }
    RewardedAdsService& Rewarded() override { return rewarded; }
    AppOpenAdsService& AppOpen() override { return appOpen; }
    BannerAdsService& Banner() override { return banner; }
    CollapsibleBannerAdsService& CollapsibleBanner() override { return collapsibleBanner; }
    MRecAdsService& MRec() override { return mRec; }

    std::string id = "scripted";
    InitAnswer initAnswer = InitAnswer::Ready;
    int initializeCalls = 0;
    // Stays at -1 until the first start, so a start in frame 0 can be told from no start at all.
    int initializeFrame = -1;
    int terminateCalls = 0;
    // Kept so that a test can end an open start-up token later. It is null before the first start,
    // and a start that throws leaves it unchanged.
    std::shared_ptr<WaitToken<bool>> initToken;
    // Has to stay declared before the services: members are destroyed in reverse order, so the
    // script is still there when the services and their cells go.
    CellScript script;

    ScriptedFullScreenService<InterstitialFormat> interstitial{script};
    ScriptedFullScreenService<RewardedFormat> rewarded{script};
    ScriptedFullScreenService<AppOpenFormat> appOpen{script};
    ScriptedViewService<BannerFormat> banner{script};
    ScriptedViewService<CollapsibleBannerFormat> collapsibleBanner{script};
    ScriptedViewService<MRecFormat> mRec{script};

protected:
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override {
        // Count and frame are recorded before the answer is chosen, so a start that throws is
        // recorded too.
        ++initializeCalls;
        initializeFrame = engine::Time::FrameCount();
        switch (initAnswer) {
            case InitAnswer::Ready:
                initToken = WaitToken<bool>::CreateHasResulted(true);
                break;
            case InitAnswer::Fails:
                initToken = WaitToken<bool>::CreateHasResulted(false);
                break;
            case InitAnswer::Never:
                initToken = std::make_shared<WaitToken<bool>>();
                break;
            case InitAnswer::Throws:
                throw std::runtime_error("network start threw");
        }
        return initToken;
    }
    void ExecuteTerminate() override { ++terminateCalls; }
};

}  // namespace ads::test
