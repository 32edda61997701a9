/*
 * Builds the rows of generated rivals around the player's saved score and works out the player's
 * rank among them. The saved score drives it: GetRankMiles turns it into a band, GenBand draws
 * that band's points, finds the score's place and copies the neighbouring places into Items.
 * LoadMyRank reads Items, so it belongs after a GenData run for the same score, and the podium
 * texts in turn depend on MyRank.Rank. GenData takes no score, so a new one must be in PrefData
 * before the call.
 */
#include "meta/leaderboard/LeaderboardData.h"

#include <algorithm>
#include <climits>
#include <stdexcept>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "meta/common/CalendarDay.h"
#include "meta/common/MetaAsset.h"
#include "meta/common/SavedState.h"

namespace {

constexpr int kThresholdCount = LeaderboardData::kBandCount - 1;
constexpr int kTopBandPlaces = 100;
constexpr int kSecondBandPlaces = 900;
constexpr int kBandPlaces = 1000;

}  // namespace

void LeaderboardGenUserInfo::Gen(int length) {
    points.assign(static_cast<size_t>(std::max(length, 0)), 0);
    if (points.empty()) return;
    if (StartValue == EndValue) {
        std::fill(points.begin(), points.end(), StartValue);
        return;
    }
    // Runs from the last index down because each place builds on the one below it; testing before
    // the decrement lets the unsigned index reach 0 without wrapping.
    for (size_t i = points.size(); i-- > 0;) {
        const int draw = engine::Random::Range(StartDistance, EndDistance);
        if (i + 1 == points.size()) {
            points[i] = StartValue + draw;
            continue;
        }
        points[i] = points[i + 1] + draw;
        // With EndValue 500, a place below at 495 and a draw of 10, the sum 505 becomes 499.
        if (points[i] > EndValue) points[i] = EndValue - 1;
    }
}

engine::Ref<LeaderboardData> LeaderboardData::Load() {
    return Meta::LoadMetaAsset<LeaderboardData>(kResourcePath);
}

bool LeaderboardData::Check(const Content& content, std::string& error) {
    if (content.Items.size() < 3) {
        error = "Items: at least 3 rows are shown";
        return false;
    }
    if (content.GenInfo.size() != static_cast<size_t>(kBandCount)) {
        error = engine::Concat({"GenInfo: ", std::to_string(kBandCount), " bands expected, ",
                                std::to_string(content.GenInfo.size()), " given"});
        return false;
    }
    for (size_t i = 0; i < content.GenInfo.size(); ++i) {
        if (content.GenInfo[i].EndDistance < content.GenInfo[i].StartDistance) {
            error = engine::Concat({"GenInfo[", std::to_string(i), "]: EndDistance is below StartDistance"});
            return false;
        }
    }
    // With exactly this many thresholds GetRankMiles stays within 0..11, which keeps the band
    // index GenData derives from it inside GenInfo.
    if (content.miles.size() != static_cast<size_t>(kThresholdCount)) {
        error = engine::Concat({"miles: ", std::to_string(kThresholdCount), " thresholds expected, ",
                                std::to_string(content.miles.size()), " given"});
        return false;
    }
    // GetRankMiles stops at the first threshold above the score, so it counts correctly only in
    // ascending order. Equal neighbours pass, and the band between them is then never chosen.
    if (!std::is_sorted(content.miles.begin(), content.miles.end())) {
        error = "miles: the thresholds must ascend";
        return false;
    }
    if (content.defaultName.empty() || content.defaultTopName.empty()) {
        error = "defaultName, defaultTopName: both name lists need a name";
        return false;
    }
    return true;
}

void LeaderboardData::LoadData() {
    using Meta::SavedState::Int;
    (void)Int(PrefData::leaderboardScore, 0, INT_MAX, 0);
    (void)Int(PrefData::leaderboardCurrentRank, 0, kMaxRank, 0);
    // The inner max keeps the upper limit at 0 when the name list is empty.
    for (const char* key : kTopKeys) (void)Int(key, 0, std::max(0, static_cast<int>(defaultTopName.size()) - 1), 0);
    // This call also stores today as the reset date, so asking again on the same day gives false.
    // In the branch the order matters: the score is zeroed before GenData picks a band from it,
    // the podium names are stored before GenBand may read them, and LoadMyRank needs the finished
    // rows.
    if (IsResetLeaderboard()) {
        PrefData::SetLeaderboardCurrentRank(kResetRank);
        PrefData::SetLeaderboardScore(0);
        ChooseTopName();
        GenData();
        LoadMyRank();
    } else {
        GenData();
    }
    MyRank.Point = PrefData::LeaderboardScore();
}

bool LeaderboardData::IsResetLeaderboard() {
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    // A fresh install reads 2023 and day 0: a reset at the first launch.
    const Meta::CalendarDay saved = Meta::SavedState::Day(PrefData::leaderboardYearSave, PrefData::leaderboardDaySave,
                                                          kWeekDays, {kFreshYear, 0});
    // Each year counts as 366 days: from day 363 to day 3 of the next year gives 366 + 3 - 363 =
    // 6, so no reset yet.
    const int days = (today.year - saved.year) * 366 + today.dayOfYear - saved.dayOfYear;
    if (days < kWeekDays) return false;
    PrefData::SetLeaderboardDaySave(today.dayOfYear);
    PrefData::SetLeaderboardYearSave(today.year);
    return true;
}

int LeaderboardData::GetRemainDay() const {
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    // Uses the same 366-day year as the reset test. Reset on day 100 and read on day 103, it gives
    // 100 - 103 + 7 = 4; the min holds it at 7 if the clock stands before the reset date.
    return std::min(kWeekDays, (PrefData::LeaderboardYearSave() - today.year) * 366 +
                                   PrefData::LeaderboardDaySave() - today.dayOfYear + kWeekDays);
}

void LeaderboardData::ChooseTopName() {
    const int count = static_cast<int>(defaultTopName.size());
    std::vector<int> taken;
    for (const char* key : kTopKeys) {
        const int left = count - static_cast<int>(taken.size());
        if (left <= 0) {  // fewer names than places: the podium repeats some
            engine::Preferences::SetInt(key, engine::Random::Range(0, std::max(count, 1)));
            continue;
        }
        // The draw-th name not taken yet.
        int position = engine::Random::Range(0, left);
        // Ascending order is required, since each taken position at or below the running one
        // pushes it up by one. With 1 and 3 taken of five names, a draw of 2 becomes 3, then 4.
        std::sort(taken.begin(), taken.end());
        for (const int t : taken) position += t <= position ? 1 : 0;
        taken.push_back(position);
        engine::Preferences::SetInt(key, position);
    }
}

void LeaderboardData::GenBand(int band, int length, int offset) {
    if (band < 0 || band >= static_cast<int>(GenInfo.size()))
        throw std::out_of_range(engine::Concat({"band ", std::to_string(band), " is not one of the ",
                                                std::to_string(GenInfo.size()), " bands"}));
    LeaderboardGenUserInfo& info = GenInfo[static_cast<size_t>(band)];
    info.Gen(length);
    const int base = GetRankMilesIn1xxx(info);
    for (size_t i = 0; i < Items.size(); ++i) {
        // Rows running past the band's end repeat its last place: with 1000 places and base 998,
        // three rows show 998, 999 and 999. The length must be at least 1 for the clamp limits to
        // be valid.
        const int r = std::clamp(base + static_cast<int>(i) + offset, 0, length - 1);
        LeaderboardItemData& row = Items[i];
        row.Point = info.points[static_cast<size_t>(r)];
        row.Rank = r + thousound * 1000;
        row.Name = GetRandomName(r);
    }
}

void LeaderboardData::GenData() {
    try {
        const int a = GetRankMiles();
        // Set before GenBand, which adds it to the ranks. With 3 thresholds reached it is 7 and
        // band 11 - 3 = 8 is drawn, giving ranks 7000 to 7999; with 10 or 11 reached it is 0.
        thousound = std::max(0, 10 - a);
        if (a == kThresholdCount)
            GenBand(0, kTopBandPlaces, 1);
        else if (a == kThresholdCount - 1)
            GenBand(1, kSecondBandPlaces, 0);
        else
            GenBand(kThresholdCount - a, kBandPlaces, 0);
    } catch (const std::exception& e) {
        engine::Log::Error(engine::Concat({"Gen fail with ", e.what()}));
    }
}

int LeaderboardData::GetReachRank(int score) const {
    // Equal points count as reached. The first match is the best rank only because the rows run
    // from better places to worse.
    for (const LeaderboardItemData& row : Items)
        if (score >= row.Point) return row.Rank;
    return Items.empty() ? kResetRank : Items.back().Rank;
}

void LeaderboardData::LoadMyRank() {
    const int score = PrefData::LeaderboardScore();
    MyRank.Point = score;
    MyRank.Rank = GetReachRank(score);
    // Keeps the first row ahead of the player: if the score reaches a first row ranked 5, the
    // player becomes 6.
    if (MyRank.Rank != 1 && !Items.empty() && MyRank.Rank == Items.front().Rank) MyRank.Rank += 1;
}

std::string LeaderboardData::TopName(int place) const {
    // The place must be 1 to 3; it indexes kTopKeys unchecked.
    const int stored = engine::Preferences::GetInt(kTopKeys[place - 1], 0);
    if (stored >= 0 && stored < static_cast<int>(defaultTopName.size()))
        return defaultTopName[static_cast<size_t>(stored)];
    engine::Log::Error(engine::Concat({"LeaderboardData: ", kTopKeys[place - 1], " = ", std::to_string(stored),
                                       " names no podium name; the first one is shown"}));
    return defaultTopName.empty() ? std::string() : defaultTopName.front();
}

std::string LeaderboardData::GetRandomName(int rank) const {
    if (rank >= 1 && rank <= 3) return TopName(rank);
    if (defaultName.empty()) return {};
    return defaultName[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(defaultName.size())))];
}

int LeaderboardData::GetRankMiles() const {
    const int score = PrefData::LeaderboardScore();
    // The index of the first threshold above the score equals the number reached: with 100 and
    // 200, a score of 100 gives 1.
    for (size_t i = 0; i < miles.size(); ++i)
        if (miles[i] > score) return static_cast<int>(i);
    return static_cast<int>(miles.size());
}

int LeaderboardData::GetRankMilesIn1xxx(const LeaderboardGenUserInfo& info) const {
    const int score = PrefData::LeaderboardScore();
    // With points 90, 70, 50, 30 and a score of 60 this gives index 1, the nearest place ahead. A
    // result of 0 can mean either that the best place is ahead or that none is.
    for (size_t i = info.points.size(); i-- > 0;)
        if (info.points[i] > score) return static_cast<int>(i);
    return 0;
}

std::string LeaderboardData::GetTop1Name() const {
    if (MyRank.Rank == 1) return "<color=yellow>YOU</color>";
    return engine::Concat({"<color=yellow>", TopName(1), "</color>"});
}

std::string LeaderboardData::GetTop2Name() const {
    if (MyRank.Rank == 2) return "<color=yellow>YOU</color>";
    // A player in first place pushes the stored first name down to second, and the stored second
    // name to third.
    return MyRank.Rank <= 1 ? TopName(1) : TopName(2);
}

std::string LeaderboardData::GetTop3Name() const {
    if (MyRank.Rank == 3) return "<color=#C78571>YOU</color>";
    return engine::Concat({"<color=#C78571>", MyRank.Rank <= 2 ? TopName(2) : TopName(3), "</color>"});
}
