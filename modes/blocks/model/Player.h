#pragma once
// Player: the block-puzzle player's state that outlives one game — current and best score, the new-best
// and second-chance marks, tutorial progress, the one-time tips, the login-day and rate-prompt records —
// and the two flags that gate input during a turn. Loaded from the mode's keys at each scene start
// (InitData) and written back through ManagerLocalData as each value changes (without a flush). Other
// The mode's parts read the values directly: Player::Get()._curScore, Player::Get().UserCanMove.
//
// Times: the login-day rule reads runtime::Clock (UTC now and the local offset), so tests move the clock
// and the time zone by hand. Main thread only.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modes/blocks/model/GuideData.h"
#include "modes/blocks/model/LoginData.h"
#include "modes/blocks/model/RateData.h"

namespace BreakMode::Models {

// A scripted tutorial move: {cell of the block to drag, cell it must reach}.
using GuideStep = std::array<int, 2>;

struct PlayerValues {
    bool IsBlockMoving = false;  // a block is being dragged
    bool UserCanMove = false;    // the player may act (false while a turn resolves)
    int _curScore = 0;
    int _bestScore = 0;
    std::string _newBestStatus = "no";
    int _totalRound = 0;
    int _totalScore = 0;
    std::string _secondChanceUsed = "no";
    int _gold = 0;
    std::map<std::string, int> _propsData;
    std::optional<Manager::RateData> _rateData;
    std::optional<Manager::LoginData> _loginData;
    std::optional<Manager::GuideData> _guideData;
    int _guideDataNextHangIndex = 0;  // next scripted tutorial row the generator hands out
    std::optional<std::vector<GuideStep>> _guideStepData;
    int _iceTipData = 0;
    int _stoneTipData = 0;
    float _afAdRevenue = 0.0f;
    int CurrentLevel = 1;  // the level the score panel shows
};

class Player {
public:
    Player() = delete;

    // The run's values.
    static PlayerValues& Get();

    // Loads everything: the scores and marks when "SCORE_CUR" exists (else they keep their values),
    // "ADREVENUE", the rate, login and tutorial records (fresh when absent or damaged), the next
    // scripted row of the current tutorial step, and with PropSwitch the mode's coins and props.
    static void InitData();

    // ---- scores ----
    static void SetCurScore(int score);  // stores "SCORE_CUR"
    static int GetCurScore();
    // Raises the best score (stores "SCORE_BEST") only when `score` is higher.
    static void SetBestScore(int score);
    static int GetBestScore();
    static bool IsNewBestStatus();
    static void NewBestStatus();       // "yes", stored
    static void ResetNewBestStatus();  // "no", stored
    static bool IsSecondChanceUsed();
    static void UseSecondChance();  // "yes", stored
    // Does nothing: the mark, once set, stays set.
    static void ResetSecondChanceUsed();
    static void AddTotalScore();
    static void AddTotalRound();
    static void UpNewBsetRound();
    static void UpdateLeftInningTime(float time);

    // ---- rate prompt ----
    static bool ShouldShowRate();
    static void AddShowRateCount();
    static void SetAlreadyRate();
    static int GetShowRateCount();

    // ---- login days ----
    // On a new local calendar day: stamps now, counts the whole 24-hour periods since the first start,
    // empties the day's counters and stores "LOGIN"; the first call ever also stamps the first start.
    static void AddLoginDay();
    static int GetLoginDay();
    static std::int64_t GetFirstOpenAppTime();
    static void AddDayRound();
    static int GetDayRound();
    static void AddDayStep(int step);
    static int GetStepAverage();
    static void UpdateDayBestScore(int score);
    static int GetDayBestScore();

    // ---- tutorial ----
    static bool IsInGuide();
    static int GetGuideStep();
    // The scripted move of `step` by GuideVersion, or none (past the moves, or no script).
    static std::optional<GuideStep> GetGuideStepData(int step);
    static void CompleteGuide();  // step + 1, stored
    static void GuideEnd();       // ends the tutorial once every scripted move is made
    static void ForceGuideEnd();  // skips to the end
    static void AddGuideStepNextHangIndex();
    static int GetGuideNextHangIndex();
    // The first scripted row of a tutorial step: 0, 1, 3, 7 for steps 0 to 3, else 100.
    static int GetGuideStepHangStartIndex(int step);

    // ---- tips ----
    static bool ShouldShowIceTip();
    static void SetAlreadyShowIceTip();
    static bool ShouldShowStoneTip();
    static void SetAlreadyStoneTip();

    // ---- game record, stars, coins, props ----
    // Stores BreakModeConstant's GameStatusData as "GAME_STATUS".
    static void SaveGameStatusData();
    // Stars for a score by the thresholds of ScoreToStar ("0,4000,12000": 1, 2 or 3); 0 below them all.
    static int ScoreToStar(int score);
    static void SetGold(int gold);
    static int GetGold();
    static void UpdateADRevenue(float revenue);
    // Sets a prop's count, stores "PROP_DATA" and flushes.
    static void UpdatePropNumById(std::string_view id, int num);
    static int GetPropNumById(std::string_view id);

private:
    static Manager::RateData& Rate();
    static Manager::LoginData& Login();
    static Manager::GuideData& Guide();
};

}  // namespace BreakMode::Models
