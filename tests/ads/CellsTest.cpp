// The ad cells: every transition of the full-screen and view tables, the refusal texts, the rewarded close
// rule on the real-time and unscaled clocks, exceptions from the network work, and reports from a worker
// thread.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using engine::LogKind;

// Builds ad cells by hand around one scripted network and drives them through load, show, hide and
// close. A test sets the network's answers in network->script, calls the cell or reports to it as
// the network would, then checks the cell's status, the names collected in events and the captured
// log. The events are read from the manager's formats, not from the cell, so a recorded name also
// shows that the report travelled up to the manager. Script, events and log are shared by the
// cells of a test, so they are cleared before a new step is measured.
class CellsTest : public AdsTest {
protected:
    // Names are recorded without their format: interstitial and rewarded both give "closed", while
    // interstitial, banner and collapsible banner all give "loaded". A test that mixes formats
    // cannot tell these apart. Rewarded loads and MRec events are not recorded at all.
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
        manager = &MakeManager({network});
        Record(*manager->interstitial.Events.OnLoaded, "loaded");
        Record(*manager->interstitial.Events.OnLoadFailed, "loadFailed");
        Record(*manager->interstitial.Events.OnDisplayed, "displayed");
        Record(*manager->interstitial.Events.OnDisplayFailed, "displayFailed");
        Record(*manager->interstitial.Events.OnClosed, "closed");
        Record(*manager->rewarded.Events.OnEarnedReward, "earned");
        Record(*manager->rewarded.Events.OnClosed, "closed");
        Record(*manager->banner.Events.OnLoaded, "loaded");
        Record(*manager->banner.Events.OnLoadFailed, "loadFailed");
        Record(*manager->collapsibleBanner.Events.OnLoaded, "loaded");
    }

    // Appends the name on each event, so the order in events is the order of arrival. The generic
    // lambda lets one helper serve every event data type that has a parameters member. It captures
    // the fixture's this, so it must not be called once the fixture is gone.
    template <class Subject>
    void Record(Subject& subject, std::string name) {
        handles.push_back(
            Nimbo::RxSystem::SubscribeExtension::Subscribe(subject, [this, name](const auto& e) {
                events.push_back(name);
                lastParameters = e.parameters;
            }));
    }

    // The cell follows the network's script as it changes, not a copy taken here: tests replace or
    // edit network->script after the cell exists and expect the new answers. Resetting the script
    // therefore also affects the cells made before.
    template <class Cell>
    std::shared_ptr<Cell> NewCell() {
        return std::make_shared<Cell>(network, AdsPlacement("default", "key"), network->script);
    }
    // As NewCell, with the position and size that view cells need. Cell has to be named by the
    // caller, while Position and Size are deduced from the arguments.
    template <class Cell, class Position, class Size>
    std::shared_ptr<Cell> NewView(Position position, Size size) {
        return std::make_shared<Cell>(network, AdsPlacement("default", "key"), position, size,
                                      network->script);
    }

    ScriptedNetwork* network = nullptr;
    AdsManager* manager = nullptr;
    std::vector<std::string> events;
    // Overwritten by each recorded event, whatever its name, so it holds the parameters of the
    // latest one only. Null when that event carried none.
    AdsParametersPtr lastParameters;
    // Declared last and so destroyed first, before events and lastParameters, which the subscribed
    // callbacks write to.
    std::vector<Nimbo::RxSystem::DisposablePtr> handles;
};

using Status = InterstitialAdsCellStatus;

// Brings a fresh interstitial cell to `status` with the scripted network.
void Reach(ScriptedInterstitialCell& cell, CellScript& script, Status status) {
    switch (status) {
        case Status::WaitToLoad:
            return;
        case Status::Loading:
            // With no answer from the network the cell stays in Loading until a test reports by
            // hand.
            script.load = LoadAnswer::None;
            cell.Load();
            return;
        case Status::WaitToShow:
            script.load = LoadAnswer::Loaded;
            cell.Load();
            return;
        case Status::Showing:
            script.load = LoadAnswer::Loaded;
            cell.Load();
            cell.Show();
            return;
        case Status::ShowSuccess:
            // Loads and shows first, because a close is accepted only from Showing.
            Reach(cell, script, Status::Showing);
            cell.SetAdsClosed();
            return;
        case Status::Failed:
            script.load = LoadAnswer::Failed;
            cell.Load();
            return;
    }
}

// Each row takes a fresh cell to its start state, fires one trigger and checks the end state, the
// events and the error. Rows where the state does not change matter as much as the others: they
// pin that a call out of turn is refused with an error, or ignored in silence as a repeated Load
// is.
TEST_F(CellsTest, FullScreenTransitionsFollowTheTable) {
    struct Case {
        const char* name;
        Status from;
        std::function<void(ScriptedInterstitialCell&)> trigger;
        Status to;
        // The exact list expected from the trigger alone; empty means that no recorded event may
        // fire.
        std::vector<std::string> events;
        const char* error;  // exact error text, or null for none
    };
    const std::string prefix = "net interstitial ads ";
    const std::string suffix = ". Ads Placement: default";
    // Completes a short refusal text from the table: "cannot show because not wait to show"
    // becomes "net interstitial ads cannot show because not wait to show. Ads Placement: default".
    const auto refusal = [&](const char* what) { return prefix + what + suffix; };
    // Two forms of error text are mixed here. Failure reports are written out in full and start
    // with "net ", while refusals hold only the middle part and are completed by refusal() in the
    // loop below.
    const std::vector<Case> cases = {
        {"load", Status::WaitToLoad, [](auto& c) { c.Load(); }, Status::WaitToShow, {"loaded"}, nullptr},
        {"load again", Status::WaitToShow, [](auto& c) { c.Load(); }, Status::WaitToShow, {}, nullptr},
        {"loaded",
         Status::Loading,
         [](auto& c) { c.SetAdsLoaded(); },
         Status::WaitToShow,
         {"loaded"},
         nullptr},
        {"load failed",
         Status::Loading,
         [](auto& c) { c.SetAdsLoadFailed(5, "no fill"); },
         Status::Failed,
         {"loadFailed"},
         "net interstitial ads load failed: no fill. Ads Placement: default"},
        {"show", Status::WaitToShow, [](auto& c) { c.Show(); }, Status::Showing, {}, nullptr},
        {"displayed while showing",
         Status::Showing,
         [](auto& c) { c.NotifyAdsDisplayed(); },
         Status::Showing,
         {"displayed"},
         nullptr},
        {"displayed in any state",
         Status::WaitToLoad,
         [](auto& c) { c.NotifyAdsDisplayed(); },
         Status::WaitToLoad,
         {"displayed"},
         nullptr},
        {"display failed",
         Status::Showing,
         [](auto& c) { c.SetAdsDisplayFailed(std::nullopt, "gone"); },
         Status::Failed,
         {"displayFailed"},
         "net interstitial ads show failed: gone. Ads Placement: default"},
        {"closed",
         Status::Showing,
         [](auto& c) { c.SetAdsClosed(); },
         Status::ShowSuccess,
         {"closed"},
         nullptr},
        {"second load report",
         Status::WaitToShow,
         [](auto& c) { c.SetAdsLoaded(); },
         Status::WaitToShow,
         {},
         "cannot SetAdsLoaded because AdsStatus is not Loading"},
        {"failure after load",
         Status::WaitToShow,
         [](auto& c) { c.SetAdsLoadFailed(1, "x"); },
         Status::WaitToShow,
         {},
         "cannot SetAdsLoadFailed because AdsStatus is not Loading"},
        {"show while loading",
         Status::Loading,
         [](auto& c) { c.Show(); },
         Status::Loading,
         {},
         "cannot show because not wait to show"},
        {"show twice",
         Status::Showing,
         [](auto& c) { c.Show(); },
         Status::Showing,
         {},
         "cannot show because not wait to show"},
        {"display failed before show",
         Status::WaitToShow,
         [](auto& c) { c.SetAdsDisplayFailed(1, "x"); },
         Status::WaitToShow,
         {},
         "cannot SetAdsShowFailed because AdsStatus is not Showing"},
        {"closed before show",
         Status::WaitToShow,
         [](auto& c) { c.SetAdsClosed(); },
         Status::WaitToShow,
         {},
         "cannot SetAdsClosed because AdsStatus is not Showing"},
        {"closed twice",
         Status::ShowSuccess,
         [](auto& c) { c.SetAdsClosed(); },
         Status::ShowSuccess,
         {},
         "cannot SetAdsClosed because AdsStatus is not Showing"},
        {"no second load after failure",
         Status::Failed,
         [](auto& c) { c.Load(); },
         Status::Failed,
         {},
         nullptr},
        {"no load after a show",
         Status::ShowSuccess,
         [](auto& c) { c.Load(); },
         Status::ShowSuccess,
         {},
         nullptr},
        {"destroy keeps the state",
         Status::WaitToShow,
         [](auto& c) { c.Destroy(); },
         Status::WaitToShow,
         {},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = NewCell<ScriptedInterstitialCell>();
        // Drops the load answer that the previous row left behind, so rows do not depend on their
        // order.
        network->script = CellScript{};
        Reach(*cell, network->script, c.from);
        // Reach may have left the answer at None or Failed. With Loaded, a cell that wrongly
        // accepted a second Load would move to WaitToShow and fire "loaded"; with Failed still
        // set, the row "no second load after failure" would end in Failed either way and prove
        // nothing.
        network->script.load = LoadAnswer::Loaded;
        // Reaching the start state fires events and may log an error of its own, for example
        // "loadFailed" on the way to Failed. Both records are emptied so that only the trigger is
        // measured.
        events.clear();
        log.Clear();
        c.trigger(*cell);
        EXPECT_EQ(cell->AdsStatus(), c.to);
        EXPECT_EQ(events, c.events);
        // A null error demands that nothing at all was logged as an error. Otherwise rfind with
        // position 0 works as a "starts with" test and picks the full texts from the ones that
        // still need their prefix and suffix.
        if (c.error == nullptr) {
            EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
        } else if (std::string(c.error).rfind("net ", 0) == 0) {
            EXPECT_TRUE(log.Contains(LogKind::Error, c.error)) << log.Dump();
        } else {
            EXPECT_TRUE(log.Contains(LogKind::Error, refusal(c.error))) << log.Dump();
        }
    }
}

// Covers a throw from each of the three calls into the network. A throw in load or show ends the
// cell in Failed, while one in destroy leaves the status alone. An exception that got out of the
// cell would end the test here, as nothing in it catches.
TEST_F(CellsTest, ExceptionsFromTheNetworkFailTheCellAndNeverEscape) {
    auto loading = NewCell<ScriptedInterstitialCell>();
    network->script.throwOnLoad = true;
    loading->Load();
    EXPECT_EQ(loading->AdsStatus(), Status::Failed);

    // Clears throwOnLoad; otherwise the next cell would already fail in Load and never get to the
    // throw in Show.
    network->script = CellScript{};
    network->script.throwOnShow = true;
    auto showing = NewCell<ScriptedInterstitialCell>();
    showing->Load();
    showing->Show();
    EXPECT_EQ(showing->AdsStatus(), Status::Failed);

    network->script = CellScript{};
    network->script.throwOnDestroy = true;
    auto destroyed = NewCell<ScriptedInterstitialCell>();
    destroyed->Load();
    destroyed->Destroy();
    // Destroy does not change the status even when it succeeds, so a throw inside it must not turn
    // the cell to Failed either.
    EXPECT_EQ(destroyed->AdsStatus(), Status::WaitToShow);
    // One logged exception for each of the three cells. The log is not cleared in between, so a
    // throw that was swallowed in silence or logged twice changes the count.
    EXPECT_EQ(log.CountKind(LogKind::Exception), 3u) << log.Dump();
}

// The parameters are given to the cell after the load and before the show, so the "loaded" event
// goes out with null and the "closed" event with the new ones. The event reads what the cell holds
// when it fires, not what it held when it was made.
TEST_F(CellsTest, EventsCarryTheCellsNetworkPlacementAndLatestParameters) {
    engine::Ref<AdsService> seen;
    std::string placement;
    auto handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(*manager->interstitial.Events.OnClosed,
                                                                 [&](const OnInterstitialClosedData& e) {
                                                                     seen = e.adsService;
                                                                     placement = e.adsPlacement.name;
                                                                 });
    auto cell = NewCell<ScriptedInterstitialCell>();
    cell->Load();
    EXPECT_EQ(lastParameters, nullptr);
    cell->Parameters = Core::ParametersWhereReason::Create("home", "revive");
    cell->Show();
    cell->SetAdsClosed();
    EXPECT_EQ(seen, engine::Ref<AdsService>(network));
    EXPECT_EQ(placement, "default");
    EXPECT_EQ(lastParameters, cell->Parameters);
}

// ---- rewarded close rule ----

class RewardedCellTest : public CellsTest {
protected:
    // Returns a cell in Showing with an empty event list. The time the ad has been watched counts
    // from here, so a test that needs a certain watch time advances the clock after this call.
    std::shared_ptr<ScriptedRewardedCell> ShowRewarded() {
        auto cell = NewCell<ScriptedRewardedCell>();
        cell->Load();
        cell->Show();
        events.clear();
        return cell;
    }
};

// No time passes between SetAdsClosed and the checks: with the reward already in, the close is
// settled at once and skips the wait that the next test covers.
TEST_F(RewardedCellTest, RewardBeforeTheCloseFinishesAtTheClose) {
    auto cell = ShowRewarded();
    Seconds(5);
    cell->SetEarnedReward();
    cell->SetAdsClosed();
    EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Finished);
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
}

// A close without a reward leaves the cell in Showing for 0.75 s and is decided then. A reward
// after 0.5 s is inside that window and gives Finished; one after 1.0 s finds the cell already
// Skipped and is refused. The last row needs no reward: after 31 s of watching the close counts as
// earned, which 10 s does not achieve.
TEST_F(RewardedCellTest, TheCloseWaitsThreeQuartersOfASecondForALateReward) {
    struct Case {
        const char* name;
        double closeAfter;        // real seconds after the show began
        double rewardAfterClose;  // < 0: never
        RewardedAdsCellStatus end;
        std::vector<std::string> events;
        bool rewardRefused;
    };
    const Case cases[] = {
        {"closed early, no reward", 10, -1, RewardedAdsCellStatus::Skipped, {"closed"}, false},
        {"reward 0.5 s after the close",
         10,
         0.5,
         RewardedAdsCellStatus::Finished,
         {"earned", "closed"},
         false},
        {"reward 1 s after the close", 10, 1.0, RewardedAdsCellStatus::Skipped, {"closed"}, true},
        {"long watch, never rewarded", 31, -1, RewardedAdsCellStatus::Finished, {"earned", "closed"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = ShowRewarded();
        // Only the third row logs the refusal, so without this the fourth row would still find it.
        log.Clear();
        Seconds(c.closeAfter, 0.05);
        cell->SetAdsClosed();
        // Holds for all four rows, the long watch included: nothing is decided or announced at the
        // moment of the close.
        EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Showing);
        EXPECT_TRUE(events.empty());
        // Any negative value means that the reward never comes; zero would mean right after the
        // close.
        if (c.rewardAfterClose >= 0) {
            Seconds(c.rewardAfterClose, 0.05);
            cell->SetEarnedReward();
        }
        // Longer than the 0.75 s window by itself, so the result is final whether or not a reward
        // was reported before.
        Seconds(1.5, 0.05);
        EXPECT_EQ(cell->AdsStatus(), c.end);
        EXPECT_EQ(events, c.events);
        // Compares with a bool instead of only expecting the text, so the other rows also check
        // that the refusal is absent.
        EXPECT_EQ(
            log.Contains(LogKind::Error,
                         "net rewarded ads cannot SetEarnedReward because AdsStatus is not Showing. Ads "
                         "Placement: default"),
            c.rewardRefused);
    }
}

// At scale 0 the game time stands still, as in a paused game. One second of unscaled time is more
// than the 0.75 s wait, so the cell must still reach Skipped; a check on scaled time would leave
// it in Showing.
TEST_F(RewardedCellTest, TheCloseCheckRunsOnUnscaledTime) {
    auto cell = ShowRewarded();
    engine::Time::SetScale(0.0f);
    cell->SetAdsClosed();
    Seconds(1.0);
    EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Skipped);
    // The scale is a static setting and not part of the cell. The check above is an EXPECT, which
    // does not stop the test, so this line is reached even when it fails.
    engine::Time::SetScale(1.0f);
}

// ---- view cells ----

TEST_F(CellsTest, AFreshBannerWaitsHiddenAndACollapsibleBannerGoesOnScreen) {
    auto banner = NewView<ScriptedViewCell<BannerAdsCell>>(BannerPosition::BottomCenter, BannerSize());
    std::vector<std::string> order;
    auto handle = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager->banner.Events.OnLoaded,
        [&](const auto&) { order.push_back("loaded, hides " + std::to_string(network->script.hides)); });
    banner->Load();
    EXPECT_EQ(banner->AdsStatus(), BannerAdsCellStatus::Hiding);
    EXPECT_FALSE(banner->HideOnLoaded);
    EXPECT_EQ(network->script.hides, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"loaded, hides 1"}));

    // The hide and show counters live in the script, so a new one makes the count below belong to
    // the collapsible banner alone.
    network->script = CellScript{};
    auto collapsible = NewView<ScriptedViewCell<CollapsibleBannerAdsCell>>(
        CollapsibleBannerPosition::BottomCenter, CollapsibleBannerSize());
    collapsible->Load();
    EXPECT_EQ(collapsible->AdsStatus(), CollapsibleBannerAdsCellStatus::Showing);
    EXPECT_EQ(network->script.shows, 1);
}

// Unlike a full-screen cell, a view cell accepts a load failure after it has loaded. While hidden
// it fails with an event and an error. While on screen it stays Showing, raises FailedWhileShowing
// and keeps quiet.
TEST_F(CellsTest, ViewLoadFailuresDependOnWhetherTheViewIsOnScreen) {
    auto hidden = NewView<ScriptedViewCell<BannerAdsCell>>(BannerPosition::TopCenter, BannerSize());
    hidden->Load();
    events.clear();
    hidden->SetAdsLoadFailed(2, "expired");
    EXPECT_EQ(hidden->AdsStatus(), BannerAdsCellStatus::Failed);
    EXPECT_EQ(events, (std::vector<std::string>{"loadFailed"}));
    EXPECT_TRUE(log.Contains(LogKind::Error, "net banner ads load failed: expired. Ads Placement: default"));

    auto shown = NewView<ScriptedViewCell<BannerAdsCell>>(BannerPosition::TopCenter, BannerSize());
    shown->Load();
    shown->Show();
    events.clear();
    log.Clear();
    shown->SetAdsLoadFailed(2, "expired");
    EXPECT_EQ(shown->AdsStatus(), BannerAdsCellStatus::Showing);
    EXPECT_TRUE(shown->FailedWhileShowing);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u);

    log.Clear();
    // The quiet path is for failures only: a load report for a view on screen is still refused
    // with an error.
    shown->SetAdsLoaded();
    EXPECT_TRUE(log.Contains(
        LogKind::Error,
        "net banner ads cannot SetAdsLoaded because AdsStatus is not Loading. Ads Placement: default"));
}

// TempHide takes a showing view off and marks it, and ResumeFromTempHide brings back only a marked
// view. Hide, ClearTempHide and Destroy each remove the mark. A view that was already hidden gets
// no mark, so resuming cannot put on screen something the game had not shown.
TEST_F(CellsTest, TemporaryHideOnlyComesBackForAViewItTookOff) {
    using S = BannerAdsCellStatus;
    struct Case {
        const char* name;
        bool startShowing;
        std::function<void(BannerAdsCell&)> steps;
        S end;
    };
    const Case cases[] = {
        {"temp hide then resume", true,
         [](BannerAdsCell& c) {
             c.TempHide();
             c.ResumeFromTempHide();
         },
         S::Showing},
        {"a plain hide drops the mark", true,
         [](BannerAdsCell& c) {
             c.TempHide();
             c.Hide();
             c.ResumeFromTempHide();
         },
         S::Hiding},
        {"temp hide of a hidden view", false,
         [](BannerAdsCell& c) {
             c.TempHide();
             c.ResumeFromTempHide();
         },
         S::Hiding},
        {"clear the mark", true,
         [](BannerAdsCell& c) {
             c.TempHide();
             c.ClearTempHide();
             c.ResumeFromTempHide();
         },
         S::Hiding},
        {"destroy clears the mark", true,
         [](BannerAdsCell& c) {
             c.TempHide();
             c.Destroy();
             c.ResumeFromTempHide();
         },
         S::Hiding},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cell = NewView<ScriptedViewCell<BannerAdsCell>>(BannerPosition::TopCenter, BannerSize());
        cell->Load();
        // Without this the cell stays in Hiding, where the load has left it.
        if (c.startShowing) cell->Show();
        c.steps(*cell);
        EXPECT_EQ(cell->AdsStatus(), c.end);
    }
}

// Show and Hide during Loading change nothing and are not remembered. Show logs an error that,
// unlike the other refusals, names neither network nor placement.
TEST_F(CellsTest, AViewShownBeforeItLoadedKeepsLoading) {
    network->script.load = LoadAnswer::None;
    auto cell = NewView<ScriptedViewCell<MRecAdsCell>>(MRecPosition::BottomCenter, MRecSize::Default);
    cell->Load();
    cell->Show();
    EXPECT_EQ(cell->AdsStatus(), MRecAdsCellStatus::Loading);
    EXPECT_TRUE(log.Contains(LogKind::Error, "MRec cannot be show because the current state is not hiding"));
    cell->Hide();
    EXPECT_EQ(cell->AdsStatus(), MRecAdsCellStatus::Loading);
    // Set only now, so that the earlier Hide is not affected. The load report itself hides the
    // view, and a throw from that hide turns the cell to Failed.
    network->script.throwOnHide = true;
    cell->SetAdsLoaded();
    EXPECT_EQ(cell->AdsStatus(), MRecAdsCellStatus::Failed);
}

// Hide during Loading cancels the automatic show of this format: the load then ends in Hiding with
// no call to show. The cancel holds for that load only, and a later Show works as usual.
TEST_F(CellsTest, ACollapsibleBannerHiddenWhileLoadingStaysOffScreen) {
    network->script.load = LoadAnswer::None;
    auto cancelled = NewView<ScriptedViewCell<CollapsibleBannerAdsCell>>(
        CollapsibleBannerPosition::BottomCenter, CollapsibleBannerSize());
    cancelled->Load();
    cancelled->Hide();
    cancelled->SetAdsLoaded();
    EXPECT_EQ(cancelled->AdsStatus(), CollapsibleBannerAdsCellStatus::Hiding);
    EXPECT_EQ(network->script.shows, 0);
    cancelled->Show();
    EXPECT_EQ(cancelled->AdsStatus(), CollapsibleBannerAdsCellStatus::Showing);
}

// ---- threads ----

TEST_F(CellsTest, ReportsFromAWorkerThreadApplyOnTheMainThreadInTheNextFrame) {
    network->script.load = LoadAnswer::None;
    auto cell = NewCell<ScriptedRewardedCell>();
    cell->Load();
    // The join makes sure that the report has been made before the next check, so a status of
    // Loading means "not applied yet" and not "not sent yet". The lambda holds its own shared
    // pointer to the cell.
    std::thread([cell] { cell->SetAdsLoaded(); }).join();
    EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Loading);
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::WaitToShow);

    cell->Show();
    events.clear();
    // All three are applied in one frame. The reward comes first, so the first close finishes the
    // cell without the 0.75 s wait, and the second close then finds it Finished and is refused.
    std::thread([cell] {
        cell->SetEarnedReward();
        cell->SetAdsClosed();
        cell->SetAdsClosed();
    }).join();
    Frame();
    EXPECT_EQ(cell->AdsStatus(), RewardedAdsCellStatus::Finished);
    EXPECT_EQ(events, (std::vector<std::string>{"earned", "closed"}));
    EXPECT_TRUE(
        log.Contains(LogKind::Error,
                     "net rewarded ads cannot SetAdsClosed because AdsStatus is not Showing. Ads Placement: "
                     "default"));
}

}  // namespace
}  // namespace ads::test
