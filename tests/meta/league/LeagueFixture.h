#pragma once
// Fixture of the trophy-league tests: the meta fixture (fresh engine on a manual clock, shipped resources,
// fresh save database) with the wall clock under the test's hand (UTC now and a fixed local offset), a
// phone screen with an event system, and helpers for the campaign level, small tables and time.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/DataAsset.h"
#include "engine/camera/Screen.h"
#include "engine/ui/EventSystem.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/BotNameTable.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueTables.h"
#include "meta/campaign/CampaignModeDI.h"
#include "runtime/Clock.h"
#include "runtime/DateTime.h"
#include "runtime/TimeSpan.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {

using runtime::DateTime;
using runtime::DateTimeKind;
using runtime::TimeSpan;
using TrophyLeagueSystem::RankGroup;
using TrophyLeagueSystem::TrophyLeagueDI;

inline DateTime Utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
    return DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc);
}

class LeagueTest : public MetaTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        MetaTest::SetUp();
        SetUtcNow(Utc(2026, 12, 16, 12));  // a Wednesday
        runtime::Clock::SetSource([this] { return utcNow_; });
        runtime::Clock::SetLocalOffset(TimeSpan::FromHours(7));
        engine::Screen::SetSize(1080, 1920);
        (void)engine::EventSystem::Create();
    }
    void TearDown() override {
        runtime::Clock::ResetSource();
        runtime::Clock::ResetLocalOffset();
        MetaTest::TearDown();
    }

    void SetUtcNow(const DateTime& utc) { utcNow_ = utc.WithKind(DateTimeKind::Utc); }
    const DateTime& UtcNow() const { return utcNow_; }
    // Frames of `seconds` of engine time, the wall clock moving with them.
    void Advance(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            utcNow_ = utcNow_.AddTicks(static_cast<int64_t>(kFrame * TimeSpan::kTicksPerSecond));
            E().Step(kFrame);
        }
    }
    void Frames(int frames) { E().StepFrames(frames, kFrame); }
    // Whether a log line of any kind reads exactly `text`.
    bool Logged(std::string_view text) const {
        for (const std::string& line : log.Texts())
            if (line == text) return true;
        return false;
    }

    // The drop-ball campaign's highest completed level.
    static void SetMaxLevelCompleted(int level) { CampaignModeSystem::CampaignModeDI::SetMaxLevelCompleted(level); }
    static int64_t Trophies() { return GameItemSystem::InventoryDI::GetAmount("trophy"); }
    static void SetTrophies(int64_t amount) { GameItemSystem::InventoryDI::SetAmount("trophy", amount); }

    // Bot rows of one group (ids 1, 2, …), installed as the bot table.
    static std::shared_ptr<TrophyLeagueSystem::TrophyLeagueBotRow> Bot(RankGroup group, int id, int maxLevel,
                                                                     int stepMinutes, int trophiesPerStep,
                                                                     std::string activity) {
        auto row = std::make_shared<TrophyLeagueSystem::TrophyLeagueBotRow>();
        row->rankGroup = group;
        row->botId = id;
        row->competitiveProgressMaxLevel = maxLevel;
        row->constantProgressMinute = stepMinutes;
        row->competitiveProgressRequiredLevelComplete = 1;
        row->constantProgressTrophy = trophiesPerStep;
        row->dailyActivity = std::move(activity);
        return row;
    }
    static void InstallBots(TrophyLeagueSystem::TrophyLeagueBotTable::RowList rows) {
        const engine::Ref<TrophyLeagueSystem::TrophyLeagueBotTable> table =
            engine::DataAsset::Create<TrophyLeagueSystem::TrophyLeagueBotTable>();
        table->SetListRowI(std::move(rows));
        table->UpdateAfterListRowChangeI();
        TrophyLeagueSystem::TrophyLeagueBotTable::SetMain(table);
    }
    static std::shared_ptr<TrophyLeagueSystem::TrophyLeagueRewardRow> Reward(RankGroup group, int rank, int rankUp,
                                                                           int coins = 0, int boosters = 0) {
        auto row = std::make_shared<TrophyLeagueSystem::TrophyLeagueRewardRow>();
        row->rankGroup = group;
        row->rank = rank;
        row->rankUp = rankUp;
        row->coinRewardAmount = coins;
        row->boosterRewardAmount = boosters;
        return row;
    }
    static void InstallRewards(TrophyLeagueSystem::TrophyLeagueRewardTable::RowList rows) {
        const engine::Ref<TrophyLeagueSystem::TrophyLeagueRewardTable> table =
            engine::DataAsset::Create<TrophyLeagueSystem::TrophyLeagueRewardTable>();
        table->SetListRowI(std::move(rows));
        table->UpdateAfterListRowChangeI();
        TrophyLeagueSystem::TrophyLeagueRewardTable::SetMain(table);
    }
    // Names "Bot 1" … for the listed bot ids of the running league.
    static void NameBots(std::initializer_list<int> ids) {
        for (int id : ids) (*TrophyLeagueDI::ListBotName())[std::to_string(id)]->SetString("Bot " + std::to_string(id));
    }
    // A league that began on `monday` (UTC), its bots named as above.
    static void SetLeague(const DateTime& monday) {
        TrophyLeagueDI::SetLeagueStartTime(monday);
        TrophyLeagueDI::SetLeagueEndTime(monday.AddDays(7));
        TrophyLeagueDI::SetNeedSeeResult(true);
    }

private:
    DateTime utcNow_;
};

}  // namespace meta::test
