#pragma once
// What a boot does, in one journal with the frame of each entry: the calls to the boot's seam (the two
// ad networks; scriptable: whether AdMob starts, whether MAX reports at once), the
// engine log's lines, and what an observer sees change each frame (the loading window's state, the ads
// manager, the fake app-open screen, the scene load, the loading bar).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "shell/boot/AppAds.h"
#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/common/Seam.h"
#include "sdk/core/Calls.h"
#include "ui/progress/Progressor.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/window/Window.h"

namespace merge::test {

// "<frame> <what>" per entry; log lines as "log: <text>", calls to the stand-in SDKs as
// "<vendor>: <call>" ("cloud.analytics: LogEvent(name: \"open_app\")").
class BootJournal final : public sdk::CallObserver {
public:
    struct Entry {
        int frame = 0;
        std::string what;
    };

    // Log lines of other threads (the save writers) are left out.
    BootJournal()
        : sink_(engine::Log::Subscribe([this](const engine::LogEntry& entry) {
              if (std::this_thread::get_id() == main_) Add("log: " + entry.text);
          })) {
        sdk::Calls::Attach(*this);
    }
    ~BootJournal() override {
        sdk::Calls::Detach(*this);
        engine::Log::Unsubscribe(sink_);
    }
    void OnCall(const sdk::Call& call) override {
        if (std::this_thread::get_id() == main_) Add(call.vendor + ": " + call.Text());
    }
    BootJournal(const BootJournal&) = delete;
    BootJournal& operator=(const BootJournal&) = delete;

    void Add(std::string what) { entries.push_back({engine::Time::FrameCount(), std::move(what)}); }

    // The first entry whose text starts with `prefix`, or none.
    const Entry* Find(std::string_view prefix) const {
        for (const Entry& entry : entries)
            if (entry.what.rfind(prefix, 0) == 0) return &entry;
        return nullptr;
    }
    int FrameOf(std::string_view prefix) const {
        const Entry* entry = Find(prefix);
        return entry != nullptr ? entry->frame : -1;
    }
    size_t Count(std::string_view prefix) const {
        size_t n = 0;
        for (const Entry& entry : entries)
            if (entry.what.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // The position of the first entry from `from` on starting with `prefix` (entries.size() when none).
    size_t IndexOf(std::string_view prefix, size_t from = 0) const {
        for (size_t i = from; i < entries.size(); ++i)
            if (entries[i].what.rfind(prefix, 0) == 0) return i;
        return entries.size();
    }

    std::vector<Entry> entries;

private:
    std::thread::id main_ = std::this_thread::get_id();
    engine::LogSubscription sink_;
};

struct RecordingAppAds : AppAds {
    explicit RecordingAppAds(std::shared_ptr<BootJournal> j) : journal(std::move(j)) {}

    std::shared_ptr<WaitToken<bool>> InitializeAdmob() override {
        journal->Add("admob.Initialize");
        return WaitToken<bool>::CreateHasResulted(admobReady);
    }
    void LoadAdmobAppOpenNotReady() override { journal->Add("admob.LoadAppOpen"); }
    std::shared_ptr<WaitToken<>> InitializeAppLovinFromExternal() override {
        journal->Add("applovin.Initialize");
        appLovin = maxReportsAtOnce ? WaitToken<>::CreateHasResulted() : std::make_shared<WaitToken<>>();
        return appLovin;
    }
    void HideAllCollapsibleBanners() override { journal->Add("ads.HideAllCollapsibleBanners"); }

    std::shared_ptr<BootJournal> journal;
    bool admobReady = false;
    bool maxReportsAtOnce = true;
    std::shared_ptr<WaitToken<>> appLovin;
};

// Journals, at the end of each frame, what changed since the last: "window.<state>" of the boot's
// loading window, "ads.instance", "ads.initializing", "ads.initialized", "appOpen.open"/"appOpen.closed"
// (the fake network's screen), "load <scene>" (the transitioner's load). The bar's values are kept apart.
// Kept across scene loads.
class BootObserver final : public engine::Component {
public:
    BootObserver(std::shared_ptr<BootJournal> journal,
                 engine::Ref<Nimbo::SceneTransitionerSystem::SceneTransitioner> transitioner)
        : journal_(std::move(journal)), transitioner_(std::move(transitioner)) {}

    struct Bar {
        int frame = 0;
        float progress = 0.0f;
    };
    std::vector<Bar> bar;

protected:
    void OnCreate() override { Owner().KeepAcrossLoads(); }
    void OnLateUpdate() override {
        using Nimbo::AdsSystem::AdsManager;
        using Nimbo::WindowSystem::WindowState;
        Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = transitioner_.Get();
        if (const Nimbo::WindowSystem::Window* window = transitioner != nullptr ? transitioner->Window() : nullptr)
            Note(windowState_, static_cast<int>(window->GetWindowState()), "window." + StateName(window->GetWindowState()));
        const AdsManager* ads = AdsManager::Instance();
        Note(adsInstance_, ads != nullptr ? 1 : 0, "ads.instance");
        Note(adsInitializing_, ads != nullptr && ads->IsInitializing ? 1 : 0, "ads.initializing");
        Note(adsInitialized_, AdsManager::IsInitialized() ? 1 : 0, "ads.initialized");
        const auto* screen = engine::Scenes::FindComponent<Nimbo::AdsSystem::AdsServices::Fake::FakeAdsAppOpenUI>(true);
        const int open = screen != nullptr && screen->IsOpen() ? 1 : 0;
        if (open != appOpen_) journal_->Add(open ? "appOpen.open" : "appOpen.closed");
        appOpen_ = open;
        if (transitioner != nullptr) {
            if (transitioner->IsLoading() && !loading_) journal_->Add("load " + transitioner->SceneToLoad());
            loading_ = transitioner->IsLoading();
            if (const Nimbo::UI::ProgressSystem::Progressor* progressor = transitioner->Progressor()) {
                const float progress = progressor->Progress();
                if (bar.empty() || bar.back().progress != progress) bar.push_back({engine::Time::FrameCount(), progress});
            }
        }
    }

private:
    static std::string StateName(Nimbo::WindowSystem::WindowState state) {
        switch (state) {
            case Nimbo::WindowSystem::WindowState::Null: return "Null";
            case Nimbo::WindowSystem::WindowState::Opening: return "Opening";
            case Nimbo::WindowSystem::WindowState::Opened: return "Opened";
            case Nimbo::WindowSystem::WindowState::Closing: return "Closing";
            case Nimbo::WindowSystem::WindowState::Closed: return "Closed";
        }
        return "?";
    }
    // Journals `what` when the value turns true (ads) or changes (window).
    void Note(int& last, int now, const std::string& what) {
        if (now != last && (now != 0 || what.rfind("window.", 0) == 0)) journal_->Add(what);
        last = now;
    }

    std::shared_ptr<BootJournal> journal_;
    engine::Ref<Nimbo::SceneTransitionerSystem::SceneTransitioner> transitioner_;
    int windowState_ = -2;
    int adsInstance_ = 0;
    int adsInitializing_ = 0;
    int adsInitialized_ = 0;
    int appOpen_ = 0;
    bool loading_ = false;
};

// The seams' doubles over one journal, installed for the current run.
struct BootRecorders {
    std::shared_ptr<BootJournal> journal = std::make_shared<BootJournal>();
    std::shared_ptr<RecordingAppAds> ads = std::make_shared<RecordingAppAds>(journal);

    void Install() const {
        Nimbo::Seam<AppAds>::Install(ads);
    }
};

}  // namespace merge::test
