/*
 * Keeps the player's scores, rate prompt, login day, tutorial, tip and prop state in one per-run
 * set of values and writes changes through to the preference store. InitData comes first, since
 * the plain getters return only what is in memory. The rate, login and tutorial records are loaded
 * on first use, changed in place and then stored again as whole tables. Setters leave the flush to
 * others, except the prop update, which flushes itself.
 */
#include "modes/blocks/model/Player.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <sstream>

#include "framework/common/RunScope.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/scene/Tools.h"
#include "runtime/Json.h"

namespace BreakMode::Models {

namespace {

using Manager::ManagerLocalData;

constexpr std::int64_t kDayMilliseconds = 86'400'000;
constexpr std::string_view kYes = "yes";
constexpr std::string_view kNo = "no";

// Adds in 64 bits and clamps, because signed int overflow is undefined: the largest int plus 1
// stays the largest int instead of turning a running total negative.
int SaturatingAdd(int a, int b) {
    const std::int64_t sum = static_cast<std::int64_t>(a) + static_cast<std::int64_t>(b);
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

// All or nothing: a single count that is not a whole 32-bit number discards the entire map, so a
// half-read set of props is never stored back by the next update.
std::map<std::string, int> ReadProps() {
    std::map<std::string, int> props;
    const std::optional<std::string> text = ManagerLocalData::TableText(ManagerLocalData::PROP_DATA);
    if (!text) return props;
    const std::optional<runtime::Json> document = runtime::Json::Parse(*text);
    if (!document || !document->IsObject()) {
        ManagerLocalData::LogDamagedTable(ManagerLocalData::PROP_DATA, "expected an object of counts");
        return props;
    }
    // Keys and items are parallel lists, so the same index gives a name and its count.
    for (size_t i = 0; i < document->Keys().size(); ++i) {
        const runtime::Json& count = document->Items()[i];
        const std::optional<std::int32_t> value = count.IsInteger() ? count.TryInt32() : std::nullopt;
        if (!value) {
            ManagerLocalData::LogDamagedTable(ManagerLocalData::PROP_DATA, "expected an object of counts");
            return {};
        }
        props[document->Keys()[i]] = *value;
    }
    return props;
}

// The number of entries is also the length of the tutorial: GuideEnd compares the step index with
// it. An unknown version gives an empty list, which means no scripted steps.
std::vector<GuideStep> BuildGuideSteps(const std::string& version) {
    if (version.empty()) return {{11, 5}, {8, 2}, {36, 27}, {12, 5}};
    if (version == "new") return {{11, 5}, {0, 2}, {27, 30}};
    return {};
}

}  // namespace

PlayerValues& Player::Get() {
    static Nimbo::PerRun<PlayerValues> values;
    return values.Get();
}

namespace {

// The record in `slot`, read from `key` (a fresh one when absent or damaged) the first time it is asked.
template <class T>
T& Loaded(std::optional<T>& slot, std::string_view key) {
    // A fresh record exists only in memory until some setter stores it. The returned reference
    // points into the slot, so it must not be kept across InitData, which resets the slots.
    if (!slot) slot = ManagerLocalData::GetTableData<T>(key).value_or(T{});
    return *slot;
}

}  // namespace

Manager::RateData& Player::Rate() {
    return Loaded(Get()._rateData, ManagerLocalData::RATE);
}

Manager::LoginData& Player::Login() {
    return Loaded(Get()._loginData, ManagerLocalData::LOGIN);
}

Manager::GuideData& Player::Guide() {
    return Loaded(Get()._guideData, ManagerLocalData::GUIDE);
}

void Player::InitData() {
    PlayerValues& v = Get();
    // The current score's key stands for the whole group: without it, these eight values keep what
    // they held before, even if some of the other keys exist.
    if (ManagerLocalData::HaveData(ManagerLocalData::SCORE_CUR)) {
        v._curScore = ManagerLocalData::GetIntData(ManagerLocalData::SCORE_CUR);
        v._bestScore = ManagerLocalData::GetIntData(ManagerLocalData::SCORE_BEST);
        v._newBestStatus = ManagerLocalData::GetStringData(ManagerLocalData::NEW_BEST_STATUS);
        v._totalRound = ManagerLocalData::GetIntData(ManagerLocalData::TOTAL_ROUND);
        v._totalScore = ManagerLocalData::GetIntData(ManagerLocalData::TOTAL_SCORE);
        v._secondChanceUsed = ManagerLocalData::GetStringData(ManagerLocalData::SECONDCHANCE_USED);
        v._iceTipData = ManagerLocalData::GetIntData(ManagerLocalData::ICE_TIP_GUIDE);
        v._stoneTipData = ManagerLocalData::GetIntData(ManagerLocalData::STONE_TIP_GUIDE);
    }
    v._afAdRevenue = ManagerLocalData::GetFloatData(ManagerLocalData::ADREVENUE);
    // Emptying the slots forces the next access to read the store again; otherwise a second
    // InitData would go on using the old records.
    v._rateData.reset();
    v._loginData.reset();
    v._guideData.reset();
    Rate();
    Login();
    // The row index is not stored, so it is derived again from the saved step; saved step 2
    // resumes at index 3.
    v._guideDataNextHangIndex = GetGuideStepHangStartIndex(Guide().step);
    if (BreakModeConstant::Get().PropSwitch) {
        v._gold = ManagerLocalData::GetIntData(ManagerLocalData::GOLD);
        v._propsData = ReadProps();
    }
}

// ---- scores ----

void Player::SetCurScore(int score) {
    Get()._curScore = score;
    ManagerLocalData::SetIntData(ManagerLocalData::SCORE_CUR, score);
}

int Player::GetCurScore() {
    return Get()._curScore;
}

void Player::SetBestScore(int score) {
    // An equal or lower score is ignored, so the stored best can only rise through this setter.
    if (score <= Get()._bestScore) return;
    Get()._bestScore = score;
    ManagerLocalData::SetIntData(ManagerLocalData::SCORE_BEST, score);
}

int Player::GetBestScore() {
    return Get()._bestScore;
}

bool Player::IsNewBestStatus() {
    // Any text other than "yes" counts as no, including the empty text an absent key reads as.
    return Get()._newBestStatus == kYes;
}

void Player::NewBestStatus() {
    Get()._newBestStatus = kYes;
    ManagerLocalData::SetStringData(ManagerLocalData::NEW_BEST_STATUS, kYes);
}

void Player::ResetNewBestStatus() {
    Get()._newBestStatus = kNo;
    ManagerLocalData::SetStringData(ManagerLocalData::NEW_BEST_STATUS, kNo);
}

bool Player::IsSecondChanceUsed() {
    return Get()._secondChanceUsed == kYes;
}

void Player::UseSecondChance() {
    Get()._secondChanceUsed = kYes;
    ManagerLocalData::SetStringData(ManagerLocalData::SECONDCHANCE_USED, kYes);
}

void Player::ResetSecondChanceUsed() {}

// Adds the current score as it stands now, so it must be called once per game and before the
// current score is reset.
void Player::AddTotalScore() {
    PlayerValues& v = Get();
    v._totalScore = SaturatingAdd(v._totalScore, v._curScore);
    ManagerLocalData::SetIntData(ManagerLocalData::TOTAL_SCORE, v._totalScore);
}

void Player::AddTotalRound() {
    PlayerValues& v = Get();
    v._totalRound = SaturatingAdd(v._totalRound, 1);
    ManagerLocalData::SetIntData(ManagerLocalData::TOTAL_ROUND, v._totalRound);
}

void Player::UpNewBsetRound() {
    if (!IsNewBestStatus()) return;
    // This counter has no copy in memory; it is read from the store, raised and written back on
    // each call.
    ManagerLocalData::SetIntData(
        ManagerLocalData::NEW_BEST_ROUND,
        SaturatingAdd(ManagerLocalData::GetIntData(ManagerLocalData::NEW_BEST_ROUND), 1));
}

void Player::UpdateLeftInningTime(float time) {
    ManagerLocalData::SetFloatData(ManagerLocalData::LEFT_INNING_TIME,
                                   ManagerLocalData::GetFloatData(ManagerLocalData::LEFT_INNING_TIME) + time);
}

// ---- rate prompt ----

bool Player::ShouldShowRate() {
    // With the default RateRound 5 and RateDeltaRound 10, the prompt is due at total rounds 5, 15
    // and 25, until it was shown RateMaxCount times or the player has rated.
    const Manager::RateData& rate = Rate();
    const BreakModeValues& k = BreakModeConstant::Get();
    const int totalRound = Get()._totalRound;
    if (rate.rate || rate.count >= k.RateMaxCount) return false;
    // The total stays the same until the next round is counted, so this stops a second prompt in
    // the same round.
    if (rate.count > 0 && !rate.showRound.empty() && rate.showRound.back() == totalRound) return false;
    const int d = totalRound - k.RateRound;
    if (totalRound <= 0 || d < 0) return false;
    // The zero test must come first, as a remainder by zero is undefined; a delta of 0 therefore
    // means no prompt at all.
    return k.RateDeltaRound != 0 && d % k.RateDeltaRound == 0;
}

void Player::AddShowRateCount() {
    Manager::RateData& rate = Rate();
    if (rate.count >= BreakModeConstant::Get().RateMaxCount) return;
    // The round is recorded together with the count, because ShouldShowRate compares the last
    // entry with the current total.
    rate.showRound.push_back(Get()._totalRound);
    rate.count += 1;
    ManagerLocalData::SetTableData(ManagerLocalData::RATE, rate);
}

void Player::SetAlreadyRate() {
    Rate().rate = true;
    ManagerLocalData::SetTableData(ManagerLocalData::RATE, Rate());
}

int Player::GetShowRateCount() {
    return Rate().count;
}

// ---- login days ----

void Player::AddLoginDay() {
    Manager::LoginData& login = Login();
    const std::int64_t now = Other::Tools::GetCurrentTimeMillis();
    // A dayNum of -1 marks a record that has never seen a start. Its day stamp is still 0, so the
    // check below does not take it for today and the new record gets stored.
    if (login.dayNum == -1) {
        login._firstDateTime = now;
        login.dayNum = 0;
    }
    // Later starts on the same day leave the day's counters alone and write nothing.
    if (Other::Tools::IsToday(login.dayTimeStamp)) return;
    login.dayTimeStamp = now;
    // Counts full 24-hour periods since the first start, not calendar dates: a day change 30 hours
    // after it gives 108,000,000 / 86,400,000 = 1.
    const std::int64_t periods = (login.dayTimeStamp - login._firstDateTime) / kDayMilliseconds;
    login.dayNum = static_cast<int>(
        std::clamp<std::int64_t>(periods, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    // These three belong to a single day and restart together with the new stamp.
    login.dayRound = 0;
    login.dayStepArr.clear();
    login.dayBestScore = 0;
    ManagerLocalData::SetTableData(ManagerLocalData::LOGIN, login);
}

int Player::GetLoginDay() {
    return Login().dayNum;
}

std::int64_t Player::GetFirstOpenAppTime() {
    return Login()._firstDateTime;
}

void Player::AddDayRound() {
    Login().dayRound = SaturatingAdd(Login().dayRound, 1);
    ManagerLocalData::SetTableData(ManagerLocalData::LOGIN, Login());
}

int Player::GetDayRound() {
    return Login().dayRound;
}

void Player::AddDayStep(int step) {
    Login().dayStepArr.push_back(step);
    ManagerLocalData::SetTableData(ManagerLocalData::LOGIN, Login());
}

int Player::GetStepAverage() {
    const std::vector<int>& steps = Login().dayStepArr;
    if (steps.empty()) return 0;
    // The 0.0 start value makes the sum a double, so many large step counts cannot overflow an
    // int. The empty list has already returned, which keeps the divisor above zero.
    const double sum = std::accumulate(steps.begin(), steps.end(), 0.0);
    return Other::Tools::ChinaRound(static_cast<float>(sum / static_cast<double>(steps.size())));
}

void Player::UpdateDayBestScore(int score) {
    if (score <= Login().dayBestScore) return;
    Login().dayBestScore = score;
    ManagerLocalData::SetTableData(ManagerLocalData::LOGIN, Login());
}

int Player::GetDayBestScore() {
    return Login().dayBestScore;
}

// ---- tutorial ----

bool Player::IsInGuide() {
    return !Guide().end;
}

int Player::GetGuideStep() {
    return Guide().step;
}

// Builds the list from GuideVersion at the first request and keeps it, so a later change of the
// version does not alter a list already built. An empty list is not kept, so the version is looked
// at again next time.
std::optional<GuideStep> Player::GetGuideStepData(int step) {
    PlayerValues& v = Get();
    if (!v._guideStepData) {
        std::vector<GuideStep> steps = BuildGuideSteps(BreakModeConstant::Get().GuideVersion);
        if (steps.empty()) return std::nullopt;
        v._guideStepData = std::move(steps);
    }
    if (step < 0 || step >= static_cast<int>(v._guideStepData->size())) return std::nullopt;
    return (*v._guideStepData)[static_cast<size_t>(step)];
}

void Player::CompleteGuide() {
    // Only moves the index on; the tutorial counts as running until GuideEnd or ForceGuideEnd sets
    // the mark.
    Guide().step += 1;
    ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Guide());
}

void Player::GuideEnd() {
    const PlayerValues& v = Get();
    // Does nothing until GetGuideStepData has built the list, and then only once each step is
    // complete: with four steps, the index must have reached 4.
    if (!v._guideStepData || Guide().step < static_cast<int>(v._guideStepData->size())) return;
    Guide().end = true;
    ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Guide());
}

void Player::ForceGuideEnd() {
    const PlayerValues& v = Get();
    if (!v._guideStepData) return;
    // Sets the index past the last step as well, so the record looks the same as after a tutorial
    // played to its end.
    Guide().step = static_cast<int>(v._guideStepData->size());
    Guide().end = true;
    ManagerLocalData::SetTableData(ManagerLocalData::GUIDE, Guide());
}

void Player::AddGuideStepNextHangIndex() {
    Get()._guideDataNextHangIndex += 1;
}

int Player::GetGuideNextHangIndex() {
    return Get()._guideDataNextHangIndex;
}

int Player::GetGuideStepHangStartIndex(int step) {
    // The starts grow by 1, 2 and 4 as the steps advance; a step outside the table, such as 4
    // after the last one, gives 100.
    static constexpr std::array<int, 4> kStarts = {0, 1, 3, 7};
    return step >= 0 && step < static_cast<int>(kStarts.size()) ? kStarts[static_cast<size_t>(step)] : 100;
}

// ---- tips ----

bool Player::ShouldShowIceTip() {
    // Only the value 1 marks the tip as shown, so the 0 read for an absent key still lets it
    // appear.
    return Get()._iceTipData != 1;
}

void Player::SetAlreadyShowIceTip() {
    Get()._iceTipData = 1;
    ManagerLocalData::SetIntData(ManagerLocalData::ICE_TIP_GUIDE, 1);
}

bool Player::ShouldShowStoneTip() {
    return Get()._stoneTipData != 1;
}

void Player::SetAlreadyStoneTip() {
    Get()._stoneTipData = 1;
    ManagerLocalData::SetIntData(ManagerLocalData::STONE_TIP_GUIDE, 1);
}

// ---- game record, stars, coins, props ----

void Player::SaveGameStatusData() {
    // The record lives in BreakModeConstant and is changed there in place; such changes reach the
    // store only through a call like this one.
    ManagerLocalData::SetTableData(ManagerLocalData::GAME_STATUS, BreakModeConstant::Get().GameStatusData);
}

// The star count is the position of the last threshold reached: with "0,4000,12000", a score of
// 5000 passes index 1 and gives 2 stars, and a negative score gives 0.
int Player::ScoreToStar(int score) {
    std::vector<int> thresholds;
    std::stringstream text(BreakModeConstant::Get().ScoreToStar);
    for (std::string part; std::getline(text, part, ',');) {
        try {
            thresholds.push_back(std::stoi(part));
        } catch (const std::exception&) {
            // The entry still takes its place in the list, so the thresholds after it keep their
            // star numbers.
            thresholds.push_back(
                std::numeric_limits<int>::max());  // an unreadable threshold is never reached
        }
    }
    // Walks from the last threshold down, so the highest star wins; the test before the decrement
    // keeps the unsigned index from wrapping.
    for (size_t i = thresholds.size(); i-- > 0;) {
        if (thresholds[i] <= score) return static_cast<int>(i) + 1;
    }
    return 0;
}

void Player::SetGold(int gold) {
    Get()._gold = gold;
    ManagerLocalData::SetIntData(ManagerLocalData::GOLD, gold);
}

int Player::GetGold() {
    return Get()._gold;
}

void Player::UpdateADRevenue(float /*revenue*/) {}

// `num` replaces the count and is not added to it. The stored object is rebuilt from the whole map
// in memory, so the other props are written again with their present counts.
void Player::UpdatePropNumById(std::string_view id, int num) {
    PlayerValues& v = Get();
    v._propsData[std::string(id)] = num;
    runtime::Json object = runtime::Json::Object();
    for (const auto& [prop, count] : v._propsData) object.Set(prop, runtime::Json(count));
    ManagerLocalData::SetStringData(ManagerLocalData::PROP_DATA, object.Print());
    ManagerLocalData::SaveData();
}

int Player::GetPropNumById(std::string_view id) {
    const auto& props = Get()._propsData;
    // A lookup with find adds no entry, so asking for an unknown prop does not put a zero into the
    // stored object.
    const auto found = props.find(std::string(id));
    return found != props.end() ? found->second : 0;
}

}  // namespace BreakMode::Models
