#pragma once
// Recording doubles of the boot's seams (the ads, the analytics start-up, the loading window), writing
// into one journal with the frame of each call, and scriptable: whether AdMob starts, when MAX and the
// analytics manager report, when an app-open ad is ready, when the window has opened and the show ends.
// The engine log's lines are journaled too, so one list shows the order of calls and log lines.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/boot/AnalyticsStart.h"
#include "app/boot/AppAds.h"
#include "app/boot/LoadingTransition.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/common/Seam.h"

namespace app::test {

// "<frame> <what>" per entry; log lines as "<frame> log: <text>".
class BootJournal {
public:
    // Log lines of other threads (the save writers) are left out.
    BootJournal()
        : sink_(engine::Log::Subscribe([this, main = std::this_thread::get_id()](const engine::LogEntry& entry) {
              if (std::this_thread::get_id() == main) Add("log: " + entry.text);
          })) {}
    ~BootJournal() { engine::Log::Unsubscribe(sink_); }
    BootJournal(const BootJournal&) = delete;
    BootJournal& operator=(const BootJournal&) = delete;

    void Add(std::string what) { entries.push_back({engine::Time::FrameCount(), std::move(what)}); }

    struct Entry {
        int frame = 0;
        std::string what;
    };
    // The first entry whose text starts with `prefix`, or none.
    const Entry* Find(std::string_view prefix) const {
        for (const Entry& entry : entries)
            if (entry.what.rfind(prefix, 0) == 0) return &entry;
        return nullptr;
    }
    size_t Count(std::string_view prefix) const {
        size_t n = 0;
        for (const Entry& entry : entries)
            if (entry.what.rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // The position of the first entry starting with `prefix` (entries.size() when none).
    size_t IndexOf(std::string_view prefix) const {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].what.rfind(prefix, 0) == 0) return i;
        return entries.size();
    }

    std::vector<Entry> entries;

private:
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
    void InitializeAdsManager() override {
        journal->Add("ads.Initialize");
        ++managerInitializeCalls;
        if (onManagerInitialize) onManagerInitialize();
    }
    bool IsAdsManagerInitialized() override { return managerInitializeCalls > 0 && managerReports; }
    bool IsAnyAppOpenReady() override {
        journal->Add("ads.IsAnyAppOpenReady");
        return appOpenReadyAtRealSeconds && engine::Time::RealSinceStartAsDouble() >= *appOpenReadyAtRealSeconds;
    }
    std::shared_ptr<WaitToken<>> ShowAppOpen() override {
        journal->Add("ads.ShowAppOpen");
        show = std::make_shared<WaitToken<>>();
        return show;
    }
    void HideAllCollapsibleBanners() override { journal->Add("ads.HideAllCollapsibleBanners"); }

    std::shared_ptr<BootJournal> journal;
    bool admobReady = false;
    bool maxReportsAtOnce = true;
    bool managerReports = true;
    std::optional<double> appOpenReadyAtRealSeconds;
    std::function<void()> onManagerInitialize;
    int managerInitializeCalls = 0;
    std::shared_ptr<WaitToken<>> appLovin;
    std::shared_ptr<WaitToken<>> show;
};

struct RecordingAnalyticsStart : AnalyticsStart {
    explicit RecordingAnalyticsStart(std::shared_ptr<BootJournal> j) : journal(std::move(j)) {}

    std::shared_ptr<WaitTokenBase<void>> WaitInit() override {
        journal->Add("analytics.WaitInit");
        return reportsAtOnce ? WaitToken<>::CreateHasResulted() : std::make_shared<WaitToken<>>();
    }
    void SetAllUserProperties() override { journal->Add("analytics.SetAllUserProperties"); }

    std::shared_ptr<BootJournal> journal;
    bool reportsAtOnce = true;
};

struct RecordingTransition : LoadingTransition {
    explicit RecordingTransition(std::shared_ptr<BootJournal> j) : journal(std::move(j)) {}

    std::shared_ptr<WaitToken<>> OpenWindow() override {
        journal->Add("window.Open");
        opened = opensAtOnce ? WaitToken<>::CreateHasResulted() : std::make_shared<WaitToken<>>();
        return opened;
    }
    void SetProgress(float progress) override {
        progress_.push_back({engine::Time::FrameCount(), progress});
    }
    void LoadSceneAsync(std::string_view sceneName) override {
        journal->Add("window.LoadScene " + std::string(sceneName));
        if (onLoad) onLoad();
        (void)engine::Scenes::Load(sceneName);
    }

    struct Progress {
        int frame = 0;
        float value = 0.0f;
    };
    const std::vector<Progress>& Progresses() const { return progress_; }

    std::shared_ptr<BootJournal> journal;
    bool opensAtOnce = true;
    std::shared_ptr<WaitToken<>> opened;
    std::function<void()> onLoad;

private:
    std::vector<Progress> progress_;
};

// The three doubles over one journal, installed for the current run.
struct BootRecorders {
    std::shared_ptr<BootJournal> journal = std::make_shared<BootJournal>();
    std::shared_ptr<RecordingAppAds> ads = std::make_shared<RecordingAppAds>(journal);
    std::shared_ptr<RecordingAnalyticsStart> analytics = std::make_shared<RecordingAnalyticsStart>(journal);
    std::shared_ptr<RecordingTransition> transition = std::make_shared<RecordingTransition>(journal);

    void Install() const {
        Nimbo::Seam<AppAds>::Install(ads);
        Nimbo::Seam<AnalyticsStart>::Install(analytics);
        Nimbo::Seam<LoadingTransition>::Install(transition);
    }
};

}  // namespace app::test
