// The event catalogue: every operation's names and parameters to the cloud analytics and the attribution
// SDK, and the user properties refreshed before each, sent only when they changed.
#include "services/analytics/AnalyticsLogEventLibrary.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/prefs/PrefData.h"
#include "data/stats/OpenGameDI.h"
#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "services/analytics/AnalyticsSetUserProperty.h"
#include "tests/services/analytics/AnalyticsFixture.h"

namespace services::test {
namespace {

using Texts = std::vector<std::string>;

TEST_F(AnalyticsTest, EveryCatalogueEventHasItsNamesAndParameters) {
    using L = AnalyticsLogEventLibrary;
    Start();
    // These two values supply the parameters expected below: the cash becomes current_gold 40 at
    // the level start and the points become score 1234 at the loss.
    PrefData::SetCash(40);
    PrefData::SetCurrentPoint(1234);
    // Each row lists the calls expected on both sides. An empty list is a check too: the event
    // must not reach that side. Numbers arrive in the cloud as integers but in attribution as
    // quoted text, as in 40 against "40".
    const struct {
        const char* operation;
        std::function<void()> send;
        Texts cloud;
        Texts attribution;
    } cases[] = {
        {"OpenApp", L::OpenApp, {"LogEvent(name: \"open_app\")"}, {}},
        {"PlayGame", L::PlayGame, {"LogEventInt(name: \"level_start\", current_gold: 40)"},
         {"SendEvent(name: \"level_start\", current_gold: \"40\")"}},
        {"LoseGame", L::LoseGame, {"LogEventInt(name: \"level_fail\", score: 1234)"},
         {"SendEvent(name: \"level_fail\", score: \"1234\")"}},
        {"Firebase_Inter_LogicGame", L::Firebase_Inter_LogicGame, {"LogEvent(name: \"af_inters_logicgame\")"}, {}},
        {"AppsFlyer_Inter_LogicGame", L::AppsFlyer_Inter_LogicGame, {}, {"SendEvent(name: \"af_inters_logicgame\")"}},
        {"Firebase_Rewarded_LogicGame", L::Firebase_Rewarded_LogicGame,
         {"LogEvent(name: \"af_rewarded_logicgame\")"}, {}},
        {"AppsFlyer_Reward_LogicGame", L::AppsFlyer_Reward_LogicGame, {},
         {"SendEvent(name: \"af_rewarded_logicgame\")"}},
        {"DropMode_StartGame(12)", [] { L::DropMode_StartGame(12); }, {"LogEvent(name: \"modedrop_level12_start\")"}, {}},
        {"DropMode_Win(7)", [] { L::DropMode_Win(7); }, {"LogEvent(name: \"modedrop_level7_complete\")"}, {}},
        {"DropMode_Lose(7)", [] { L::DropMode_Lose(7); }, {"LogEvent(name: \"modedrop_level7_complete\")"}, {}},
        {"DropMode_GiveUp(7)", [] { L::DropMode_GiveUp(7); }, {"LogEvent(name: \"modedrop_level7_complete\")"}, {}},
        {"DropModeUseBooster(hammer)", [] { L::DropModeUseBooster("hammer"); },
         {"LogEvent(name: \"af_modedrop_reward_hammer\")"}, {"SendEvent(name: \"af_modedrop_reward_hammer\")"}},
        {"DropModeUseBooster(upgrade)", [] { L::DropModeUseBooster("upgrade"); },
         {"LogEvent(name: \"af_modedrop_reward_upgrade\")"}, {"SendEvent(name: \"af_modedrop_reward_upgrade\")"}},
        {"DropModeAddMoves", L::DropModeAddMoves, {"LogEvent(name: \"af_modedrop_reward_addmoves\")"},
         {"SendEvent(name: \"af_modedrop_reward_addmoves\")"}},
        {"DropModeSkipLevel", L::DropModeSkipLevel, {"LogEvent(name: \"af_modedrop_reward_skip\")"},
         {"SendEvent(name: \"af_modedrop_reward_skip\")"}},
        {"BreakModeStartGame", L::BreakModeStartGame, {"LogEvent(name: \"modebreak_start\")"}, {}},
        {"BreakModeCompleteGame(3)", [] { L::BreakModeCompleteGame(3); },
         {"LogEvent(name: \"modebreak_complete_with_level3\")"}, {}},
        {"BreakModeUseBooster(split)", [] { L::BreakModeUseBooster("split"); },
         {"LogEvent(name: \"af_modebreak_reward_split\")"}, {"SendEvent(name: \"af_modebreak_reward_split\")"}},
        {"BreakModeUseBooster(destruction)", [] { L::BreakModeUseBooster("destruction"); },
         {"LogEvent(name: \"af_modebreak_reward_destruction\")"},
         {"SendEvent(name: \"af_modebreak_reward_destruction\")"}},
        {"BreakModeContinueWithAds", L::BreakModeContinueWithAds,
         {"LogEvent(name: \"af_modebreak_reward_continuewithads\")"},
         {"SendEvent(name: \"af_modebreak_reward_continuewithads\")"}},
        {"BreakModeContinueWithCoin", L::BreakModeContinueWithCoin,
         {"LogEvent(name: \"af_modebreak_reward_continuewithcoin\")"},
         {"SendEvent(name: \"af_modebreak_reward_continuewithcoin\")"}},
    };
    // Clearing first ties the calls to one operation. Events() leaves out user-property refreshes,
    // so it makes no difference that the first operation sends more of them than later ones; the
    // operation text names the failing row.
    for (const auto& c : cases) {
        calls.Clear();
        c.send();
        EXPECT_EQ(Events("cloud.analytics"), c.cloud) << c.operation;
        EXPECT_EQ(Events("attribution"), c.attribution) << c.operation;
    }
}

// A win, a loss and a give-up at level 7 all send "modedrop_level7_complete", so the analytics
// calls cannot tell them apart. The log line is where the outcome shows, and this test holds each
// one to its own text.
TEST_F(AnalyticsTest, TheDropBallOutcomesShareTheirEventAndDifferInTheLog) {
    Start();
    AnalyticsLogEventLibrary::DropMode_Win(7);
    AnalyticsLogEventLibrary::DropMode_Lose(7);
    AnalyticsLogEventLibrary::DropMode_GiveUp(7);
    for (const char* line : {"DropMode_Win: 7", "DropMode_Lose: 7", "DropMode_GiveUp: 7"})
        EXPECT_TRUE(log.Contains(engine::LogKind::Log, line)) << line;
}

TEST_F(AnalyticsTest, UserPropertiesAreSentBeforeTheFirstEventAndThenOnlyWhenTheyChange) {
    using Nimbo::UserEventHistorySystem::UEHistory;
    using Nimbo::UserEventHistorySystem::UEHLibrary;
    Start();
    // One opening gives both a times count of 1 and a days count of 1. With the 2.0 rewarded
    // watches added next, it makes three of the five properties differ from zero.
    DataSystem::OpenGame::OpenGameDI::IncreaseNumberOfTimeOpenGame();
    UEHistory::PlusAmountToday(UEHLibrary::watch_rewarded_ads, 2.0f);
    AnalyticsLogEventLibrary::OpenApp();
    // The order is part of the check. Properties with a value of zero are sent as well, as
    // inter_watched shows, because the first refresh has no earlier value to match.
    EXPECT_EQ(Properties(), (Texts{
                                "SetUserProperty(name: \"game_config_id\", value: \"local\")",
                                "SetUserProperty(name: \"number_time_open_game\", value: \"1\")",
                                "SetUserProperty(name: \"number_day_open_game\", value: \"1\")",
                                "SetUserProperty(name: \"rewarded_watched\", value: \"2\")",
                                "SetUserProperty(name: \"inter_watched\", value: \"0\")",
                            }));
    // The last recorded call must be the event itself, which puts all five properties ahead of it.
    EXPECT_EQ(calls.Texts("cloud.analytics").back(), "LogEvent(name: \"open_app\")") << "properties first";

    calls.Clear();
    AnalyticsLogEventLibrary::PlayGame();
    EXPECT_TRUE(Properties().empty()) << "nothing changed";

    calls.Clear();
    // A total of 1.75 is sent as "1": the fraction is cut off, where rounding would give "2". The
    // value last sent was "0", so this one property counts as changed and the other four stay
    // silent.
    UEHistory::PlusAmountToday(UEHLibrary::watch_inter_ads, 1.75f);
    // This operation sends its event to attribution only, yet the changed property still goes to
    // the cloud, so the refresh does not depend on where the event is headed.
    AnalyticsLogEventLibrary::AppsFlyer_Inter_LogicGame();
    EXPECT_EQ(Properties(), (Texts{"SetUserProperty(name: \"inter_watched\", value: \"1\")"}))
        << "an attribution event refreshes them too; totals are truncated";
}

TEST_F(AnalyticsTest, BeforeTheFacadeStartedCloudEventsAreDroppedAndAttributionStillGoes) {
    // The boot scene is built without Start(), so no AnalyticsManager exists. The cloud half of
    // the event is dropped with an error, while the attribution half does not pass through the
    // manager and still arrives.
    Boot();  // no analytics manager
    AnalyticsLogEventLibrary::DropModeSkipLevel();
    EXPECT_TRUE(Events("cloud.analytics").empty());
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "AnalyticsManager Instance not exist"));
    EXPECT_EQ(Events("attribution"), (Texts{"SendEvent(name: \"af_modedrop_reward_skip\")"}));
}

TEST_F(AnalyticsTest, ADamagedSaveValueSkipsTheRemainingPropertiesAndTheEventStillGoes) {
    // The text "many" is put where the open count expects a number. The game_config_id property
    // comes before that count in the refresh and is already sent when reading it fails.
    Start();
    (*(*SaveGame::Default())["openGame"])["numberOfTimeOpenGame"]->SetString("many");
    AnalyticsLogEventLibrary::OpenApp();
    // The failure ends the refresh, so the day count and both watch totals are missing too,
    // although their own values are not damaged.
    EXPECT_EQ(Properties(), (Texts{"SetUserProperty(name: \"game_config_id\", value: \"local\")"}));
    EXPECT_EQ(Events("cloud.analytics"), (Texts{"LogEvent(name: \"open_app\")"}));
    // Exactly one exception in the log shows that the failure is reported once and does not stop
    // the event, which the check above finds in the cloud calls.
    EXPECT_EQ(log.CountKind(engine::LogKind::Exception), 1u) << log.Dump();
}

}  // namespace
}  // namespace services::test
