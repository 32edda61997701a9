#pragma once
// LeaderboardData: the merge game's weekly leaderboard against generated players (designer data, resource
// "Database/Leaderboard", held by DataManager as Leaderboard). There is no server: the rows around the
// player are generated from score bands every time the board is loaded (boot and every game over), and
// the player's row carries the player's leaderboard score, which the end of each game raises to the
// best score.
//
// Bands. `miles` (ascending) are the score thresholds between the twelve bands of GenInfo: entry 0 is the
// top-100 band, entry 1 the 900 places below it, entries 2 to 11 a thousand places each from the best
// down. A score below every threshold is shown among ranks 10000..10999; each threshold passed moves it a
// band (a thousand ranks) up, the last two into the 900-place and the top-100 bands. Each generation draws
// the band's points anew (LeaderboardGenUserInfo::Gen).
//
// Week. A launch at least 7 days (in calendar-day keys, local clock) after the last reset resets the
// board: rank 10000, score 0, three new podium names ("ltop1".."ltop3", positions in defaultTopName).
// The first launch of all resets too (the saved year defaults to 2023). Only the score, the rank shown
// last, the reset date and the podium positions persist (PrefData and those three preferences).
//
// Checked at load: at least 3 rows, 12 bands with EndDistance >= StartDistance, 11 ascending thresholds,
// both name lists not empty. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"

struct LeaderboardItemData {
    std::string Name;
    int Rank = 0;
    int Point = 0;
};
NIMBO_RECORD(LeaderboardItemData, Name, Rank, Point);

// One score band: the points of its places, index 0 the best place.
struct LeaderboardGenUserInfo {
    int StartDistance = 0;
    int EndDistance = 0;
    int StartValue = 0;
    int EndValue = 0;
    std::vector<int> points;

    const std::vector<int>& Points() const { return points; }
    // `length` places: all StartValue when StartValue = EndValue; otherwise, from the last place up, the
    // last gets StartValue + a draw and each other the place below it + a draw, EndValue - 1 where that
    // passes EndValue. A draw is uniform over StartDistance..EndDistance - 1 (StartDistance when equal).
    void Gen(int length);
};
NIMBO_RECORD(LeaderboardGenUserInfo, StartDistance, EndDistance, StartValue, EndValue);

struct LeaderboardContent {
    LeaderboardItemData MyRank;
    std::vector<LeaderboardItemData> Items;
    std::vector<LeaderboardGenUserInfo> GenInfo;
    std::vector<std::string> defaultName;
    std::vector<std::string> defaultTopName;
    std::vector<int> miles;
};
NIMBO_RECORD(LeaderboardContent, MyRank, Items, GenInfo, defaultName, defaultTopName, miles);

class LeaderboardData final : public engine::DataAsset, public LeaderboardContent {
public:
    using Content = LeaderboardContent;
    static constexpr std::string_view kTypeName = "LeaderboardData";
    static constexpr std::string_view kResourcePath = "Database/Leaderboard";
    static constexpr int kWeekDays = 7;
    static constexpr int kResetRank = 10000;
    // The saved rank and the saved reset year a fresh install reads outside these are refused (logged, the
    // fresh value used).
    static constexpr int kMaxRank = 100000;
    static constexpr int kFreshYear = 2023;
    static constexpr int kBandCount = 12;
    static constexpr const char* kTopKeys[3] = {"ltop1", "ltop2", "ltop3"};

    explicit LeaderboardData(Content content = {}) : LeaderboardContent(std::move(content)) {}

    static engine::Ref<LeaderboardData> Load();
    static bool Check(const Content& content, std::string& error);

    // The thousands of the current band's ranks (computed by GenData).
    int thousound = 0;

    // Once at boot: a due reset (IsResetLeaderboard) gives rank 10000, score 0, new podium names, the rows
    // and the player's rank; otherwise the rows only. MyRank.Point = the saved score last.
    void LoadData();
    void SaveData() const {}
    // Days since the last reset below 7: false. Otherwise today becomes the reset date: true.
    bool IsResetLeaderboard();
    // Days left of the week (at most 7; 0 or less once it is over).
    int GetRemainDay() const;
    // The three podium positions, each a uniform draw among the names the places before it left, so the
    // podium never shows one player twice (while the list has three names).
    void ChooseTopName();
    // The rows around the saved score. A failure logs "Gen fail with <message>" and keeps the rows
    // written so far (a score past more thresholds than there are bands).
    void GenData();
    // The Rank of the first row whose Point the score reaches, else the last row's.
    int GetReachRank(int score) const;
    // MyRank from the saved score: the rank it reaches, one below the first row unless the player is first.
    void LoadMyRank();
    // Ranks 1..3: the podium names; any other: a random ordinary name.
    std::string GetRandomName(int rank) const;
    // The number of thresholds the saved score reaches.
    int GetRankMiles() const;
    // From the band's last place up, the first place with more points than the saved score; 0 when none.
    int GetRankMilesIn1xxx(const LeaderboardGenUserInfo& info) const;
    // The podium texts, with the player's "YOU" in their place and the named players moved down.
    std::string GetTop1Name() const;
    std::string GetTop2Name() const;
    std::string GetTop3Name() const;

private:
    // The podium name of place 1..3 ("ltop" + place); a stored position outside the list logs and
    // gives the first name.
    std::string TopName(int place) const;
    void GenBand(int band, int length, int offset);
};
