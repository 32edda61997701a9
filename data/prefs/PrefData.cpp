/*
 * Turns typed getters and setters into reads and writes of two stores: the preference store for
 * most values, and the save-game tree for the merge score, the best score and the board text.
 * Flags are kept as the integers 1 and 0, and values that exist once per item get a key built from
 * a prefix and a number. Coin changes are handed to CoinBalance, which does the write. Some
 * setters also send an event or call a hook installed by a higher layer; the hooks sit in per-run
 * state and may be empty. Getters go to the store at each call, so no cached copy has to be kept
 * in step.
 */
#include "data/prefs/PrefData.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/SaveGame/SaveGameException.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "framework/common/RunScope.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "data/prefs/CoinBalance.h"
#include "runtime/Clock.h"
#include "runtime/NumberFormat.h"

namespace {

using engine::Preferences;
using Nimbo::SaveGameSystem::SaveGame;

// What the class keeps for one engine run: the hooks of the layers above, and the last malformed wheel
// text reported (so that a countdown reading WheelResetTime every second logs it once).
struct RunState {
    // Called by AddPoint once the score is stored, with the points after any doubling.
    PrefData::ScoreView scoreView;
    // Called by AddCashDelay with coins that are already in the balance; sending the cash event is
    // left to it.
    PrefData::CoinFlight coinFlight;
    PrefData::BallStyleHolder ballStyleHolder;
    PrefData::RemoveAdsStore removeAdsStore;
    // Unset until the first malformed text, so even an empty text differs from it and gets
    // reported.
    std::optional<std::string> reportedWheelText;
};

Nimbo::PerRun<RunState> gRun;

int ReadInt(std::string_view key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}
void WriteInt(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}
// Only a stored 1 is true; a stored 2 reads as false even where the default is true. The default
// is passed on as 1 or 0, so one comparison serves both cases.
bool ReadBool(std::string_view key, bool defaultValue) {
    return Preferences::GetInt(key, defaultValue ? 1 : 0) == 1;
}
void WriteBool(std::string_view key, bool value) {
    Preferences::SetInt(key, value ? 1 : 0);
}
// No separator is put between the parts: prefix "x" and index 12 give "x12". Two prefixes that
// differ only in trailing digits could therefore produce the same key.
std::string IndexedKey(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

std::shared_ptr<Nimbo::SaveGameSystem::SGNode> SaveNode(std::string_view key) {
    return (*SaveGame::Default())[key];
}

// A save node holding another type (a damaged or foreign save) reads as the default instead of raising
// the tree's type error at every read (every frame, for the score); logged once per key and run. The
// next write of the value replaces it with the right type.
using SaveNodePtr = std::shared_ptr<Nimbo::SaveGameSystem::SGNode>;

// The conversion is passed in as a callable so that the node lookup and the typed read both run
// inside the try block. Only SaveGameException is turned into the default; other exceptions pass
// through to the caller.
template <class T, class Read>
T ReadSaveValue(std::string_view key, T defaultValue, Read read) {
    try {
        return read(SaveNode(key));
    } catch (const Nimbo::SaveGameSystem::SaveGameException& error) {
        // A static in a template belongs to one instantiation, and each lambda has its own type,
        // so each getter that passes one keeps its own set.
        static std::set<std::string, std::less<>> logged;
        // The second part of the result is true only when the key was not in the set yet, which
        // limits the log to the first failure.
        if (logged.emplace(key).second) {
            engine::Log::Error(engine::Concat({"PrefData: saved \"", key, "\" is not of its type (", error.what(),
                                               "); it reads as its default"}));
        }
        return defaultValue;
    }
}

int Saturated(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// Widening one operand makes the whole addition 64-bit: 2000000000 + 2000000000 gives 4000000000,
// which is then held at 2147483647.
int SaturatingAdd(int a, int b) {
    return Saturated(std::int64_t{a} + b);
}

void Dispatch(int code) {
    Qv::EventDispatcher::Instance().Dispatch(code);
}

// Calls a copy of the hook, so that the hook may uninstall or replace itself.
template <class Hook, class... Args>
void CallHook(const Hook& installed, Args&&... args) {
    if (!installed) return;
    const Hook hook = installed;
    // An exception from a hook is logged and ends here, so the caller's remaining steps still run:
    // SetRemoveAds writes its flag even when the store hook throws.
    try {
        hook(std::forward<Args>(args)...);
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

// Clears the slot only while it still holds the given hook. A layer that shuts down late therefore
// cannot remove the hook that replaced its own; it gets false, as it does for an empty slot.
template <class Hook>
bool Uninstall(Hook& installed, const Hook& hook) {
    if (!installed || !(installed == hook)) return false;
    installed = Hook();
    return true;
}

}  // namespace

// --- Coins, boosters, settings ---

int PrefData::Cash() {
    return ReadInt(cash, 0);
}
// The new balance is expressed as a change: from 30 to 100 adds 70. The subtraction is done in 64
// bits because the distance between the two ends of the int range, 4294967295, does not fit an
// int.
void PrefData::SetCash(int value) {
    (void)CoinBalance::Add(std::int64_t{value} - Cash());
}
int PrefData::BoosterDestruct() {
    // A count that was never stored reads as 1, as for the other boosters below. GetBoosterAmount
    // reads the same keys and has to use the same default, or the two ways of asking would
    // disagree.
    return ReadInt(boosterDestruct, 1);
}
void PrefData::SetBoosterDestruct(int value) {
    WriteInt(boosterDestruct, value);
}
int PrefData::BoosterLevelup() {
    return ReadInt(boosterPromotion, 1);
}
void PrefData::SetBoosterLevelup(int value) {
    WriteInt(boosterPromotion, value);
}
int PrefData::BoosterReroll() {
    return ReadInt(boosterReroll, 1);
}
void PrefData::SetBoosterReroll(int value) {
    WriteInt(boosterReroll, value);
}
int PrefData::BoosterBiggest() {
    return ReadInt(boosterBiggest, 1);
}
void PrefData::SetBoosterBiggest(int value) {
    WriteInt(boosterBiggest, value);
}
int PrefData::BoosterChange() {
    return ReadInt(boosterChange, 1);
}
void PrefData::SetBoosterChange(int value) {
    WriteInt(boosterChange, value);
}
int PrefData::BoosterHammer() {
    return ReadInt(boosterHammer, 1);
}
void PrefData::SetBoosterHammer(int value) {
    WriteInt(boosterHammer, value);
}
int PrefData::BoosterSplit() {
    return ReadInt(boosterSplit, 1);
}
void PrefData::SetBoosterSplit(int value) {
    WriteInt(boosterSplit, value);
}
bool PrefData::DoubleCoin() {
    return ReadBool(doubleCoin, false);
}
void PrefData::SetDoubleCoin(bool value) {
    WriteBool(doubleCoin, value);
}
bool PrefData::RemoveAds() {
    return ReadBool(removeAds, false);
}
// A missing store hook is logged but does not stop the change: the flag is still written.
void PrefData::SetRemoveAds(bool value) {
    const PrefData::RemoveAdsStore store = gRun.Get().removeAdsStore;
    if (store)
        CallHook(store, value);
    else
        engine::Log::Error("PrefData: no remove-ads store installed");
    // The flag is written before the event goes out, so a listener that calls RemoveAds() sees the
    // new value. Switching the flag off sends no event.
    WriteBool(removeAds, value);
    if (value) Dispatch(Qv::EventCodes::OnRemoveAds);
}
int PrefData::CurrentCoinFree() {
    // The limits are applied on reading, not in the setter: a stored -3 reads as 0, and a number
    // above the maximum reads as the maximum. A key never stored reads as the full amount.
    return std::clamp(ReadInt(currentCoinFree, kMaxCoinFree), 0, kMaxCoinFree);
}
void PrefData::SetCurrentCoinFree(int value) {
    WriteInt(currentCoinFree, value);
}
bool PrefData::Revived() {
    return ReadBool(revived, false);
}
void PrefData::SetRevived(bool value) {
    WriteBool(revived, value);
}
int PrefData::CurrentLevel() {
    return ReadInt(currentLevel, 0);
}
// The event follows each call, even when the level is unchanged or lower, and comes after the
// write so that listeners read the new level.
void PrefData::SetCurrentLevel(int value) {
    WriteInt(currentLevel, value);
    Dispatch(Qv::EventCodes::OnLevelUp);
}
int PrefData::CurrentExp() {
    return ReadInt(currentExp, 0);
}
void PrefData::SetCurrentExp(int value) {
    WriteInt(currentExp, value);
}
bool PrefData::Vibration() {
    return ReadBool(vibration, true);
}
void PrefData::SetVibration(bool value) {
    WriteBool(vibration, value);
}
bool PrefData::Music() {
    return ReadBool(music, true);
}
void PrefData::SetMusic(bool value) {
    WriteBool(music, value);
}
bool PrefData::Sound() {
    return ReadBool(sound, true);
}
void PrefData::SetSound(bool value) {
    WriteBool(sound, value);
}
int PrefData::CurrentInter() {
    return ReadInt(interCount, 0);
}
void PrefData::SetCurrentInter(int value) {
    WriteInt(interCount, value);
}
bool PrefData::FirstOpenGame() {
    return ReadBool(firstOpenGame, true);
}
void PrefData::SetFirstOpenGame(bool value) {
    WriteBool(firstOpenGame, value);
}

// --- Merge game score and board ---

int PrefData::BestScore() {
    // A missing node and a node of the wrong type both end up as 0, the first through the null
    // check and the second through ReadSaveValue.
    return ReadSaveValue(bestScore, 0, [](const SaveNodePtr& node) { return node ? node->GetInt(0) : 0; });
}
void PrefData::SetBestScore(int value) {
    SaveNode(bestScore)->SetInt(value);
}
int PrefData::CurrentPoint() {
    return ReadSaveValue(currentPoint, 0, [](const SaveNodePtr& node) { return node ? node->GetInt(0) : 0; });
}
void PrefData::SetCurrentPoint(int value) {
    SaveNode(currentPoint)->SetInt(value);
    // The best score is raised here, so each route that changes the score through this setter
    // keeps it up to date. It is not lowered: with a best of 500, a score of 620 raises it to 620,
    // and a later ResetPoint leaves it there.
    if (BestScore() < value) SetBestScore(value);
}
void PrefData::ResetPoint() {
    SetCurrentPoint(0);
}
std::string PrefData::LevelData() {
    return ReadSaveValue(levelData, std::string(),
                         [](const SaveNodePtr& node) { return node ? node->GetString("") : std::string(); });
}
void PrefData::SetLevelData(std::string_view value) {
    SaveNode(levelData)->SetString(value);
}

// --- Weekly leaderboard ---

int PrefData::LeaderboardScore() {
    return ReadInt(leaderboardScore, 0);
}
void PrefData::SetLeaderboardScore(int value) {
    WriteInt(leaderboardScore, value);
}
int PrefData::LeaderboardCurrentRank() {
    return ReadInt(leaderboardCurrentRank, 0);
}
void PrefData::SetLeaderboardCurrentRank(int value) {
    WriteInt(leaderboardCurrentRank, value);
}
int PrefData::LeaderboardDaySave() {
    return ReadInt(leaderboardDaySave, 0);
}
void PrefData::SetLeaderboardDaySave(int value) {
    WriteInt(leaderboardDaySave, value);
}
int PrefData::LeaderboardYearSave() {
    return ReadInt(leaderboardYearSave, 2023);
}
void PrefData::SetLeaderboardYearSave(int value) {
    WriteInt(leaderboardYearSave, value);
}
int PrefData::RewardIngameShowed() {
    return ReadInt(rewardIngameKey, 0);
}
void PrefData::SetRewardIngameShowed(int value) {
    WriteInt(rewardIngameKey, value);
}

// --- Daily reward ---

RewardType PrefData::DailyGetRewardI(int i) {
    // The stored number is cast without a range check, so callers can receive a value outside
    // RewardType's list. The enumerators' numbers are what is saved; renumbering them would change
    // the meaning of existing saves.
    return static_cast<RewardType>(ReadInt(IndexedKey(dailyRewardI, i), 0));
}
void PrefData::DailySetRewardI(int i, RewardType type) {
    WriteInt(IndexedKey(dailyRewardI, i), static_cast<int>(type));
}
int PrefData::DailyDay() {
    return ReadInt(dailyDayKey, 0);
}
void PrefData::SetDailyDay(int value) {
    WriteInt(dailyDayKey, value);
}
int PrefData::DailyYear() {
    return ReadInt(dailyYearKey, 0);
}
void PrefData::SetDailyYear(int value) {
    WriteInt(dailyYearKey, value);
}
int PrefData::DailyCurrentDay() {
    return ReadInt(dailyCurrentDayKey, 0);
}
void PrefData::SetDailyCurrentDay(int value) {
    WriteInt(dailyCurrentDayKey, value);
}

// --- Lucky wheel ---

int PrefData::WheelSpinCount() {
    return ReadInt(wheelSpinCount, 1);
}
void PrefData::SetWheelSpinCount(int value) {
    WriteInt(wheelSpinCount, value);
}
std::string PrefData::WheelCacheTime() {
    // The time is kept as decimal text because Unix seconds are handled as 64-bit numbers, while
    // the integer preferences hold an int. The default "0" parses as a number, so a key never
    // stored is not reported as malformed.
    return Preferences::GetString(wheelCacheTime, "0");
}
void PrefData::SetWheelCacheTime(std::string_view value) {
    Preferences::SetString(wheelCacheTime, value);
}
// The seconds left are the cached start plus the cool-down minus the current time, never below 0.
// If the cool-down were 3600, a start of 1000 read at 1600 would leave 3000, and from 4600 on
// nothing.
int PrefData::WheelResetTime() {
    const std::string text = WheelCacheTime();
    const std::optional<std::int64_t> cached = runtime::TryParseInteger<std::int64_t>(text);
    if (!cached) {
        RunState& run = gRun.Get();
        if (run.reportedWheelText != text) {
            run.reportedWheelText = text;
            engine::Log::Error("PrefData: \"" + std::string(wheelCacheTime) + "\" holds \"" + text +
                               "\", not a whole number of Unix seconds; the wheel's cool-down starts over");
        }
        // Nothing is written here, so the answer stays the full cool-down until a valid time is
        // stored.
        return kWheelCoolDownSeconds;
    }
    if (*cached < kWheelCacheTimeUnset) return kWheelCoolDownSeconds;
    const std::int64_t now = runtime::Clock::UtcNow().ToUnixSeconds();
    // A damaged cached value near the 64-bit limit must not overflow: such a start lies so far ahead
    // that the whole range is left.
    std::int64_t left = 0;
    // Each builtin returns true on overflow, and the || runs the subtraction only on a sum that
    // fitted.
    if (__builtin_add_overflow(*cached, std::int64_t{kWheelCoolDownSeconds}, &left) ||
        __builtin_sub_overflow(left, now, &left))
        return std::numeric_limits<int>::max();
    // A cool-down that ended earlier makes the difference negative, which the clamp turns into 0;
    // the upper limit keeps the narrowing to int exact.
    return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

// --- Missions ---

int PrefData::MissionBall() {
    return ReadInt(missionballid, 0);
}
void PrefData::SetMissionBall(int value) {
    WriteInt(missionballid, value);
}
int PrefData::MissionCheckinDay() {
    return ReadInt(missioncheckinday, 0);
}
void PrefData::SetMissionCheckinDay(int value) {
    WriteInt(missioncheckinday, value);
}
int PrefData::MissionCheckinYear() {
    return ReadInt(missioncheckinyear, 0);
}
void PrefData::SetMissionCheckinYear(int value) {
    WriteInt(missioncheckinyear, value);
}
RewardType PrefData::MissionGetReward(int i) {
    // Cast unchecked like the daily rewards; an index without a stored entry gives the enumerator
    // numbered 0.
    return static_cast<RewardType>(ReadInt(IndexedKey(missionreward, i), 0));
}
void PrefData::MissionSetReward(int i, RewardType type) {
    WriteInt(IndexedKey(missionreward, i), static_cast<int>(type));
}
int PrefData::MissionClaimed() {
    return ReadInt(missionClaimed, 0);
}
void PrefData::SetMissionClaimed(int value) {
    WriteInt(missionClaimed, value);
}
int PrefData::MissionProgress() {
    return ReadInt(missionProgress, 0);
}
void PrefData::SetMissionProgress(int value) {
    WriteInt(missionProgress, value);
}
int PrefData::MissionTarget() {
    return ReadInt(missionTarget, 0);
}
void PrefData::SetMissionTarget(int value) {
    WriteInt(missionTarget, value);
}
bool PrefData::MissionUnlocked() {
    return ReadBool(missionUnlockat, false);
}
void PrefData::SetMissionUnlocked(bool value) {
    WriteBool(missionUnlockat, value);
}
bool PrefData::MissionTutorial() {
    return ReadBool(missiontutorial, false);
}
void PrefData::SetMissionTutorial(bool value) {
    WriteBool(missiontutorial, value);
}

// --- Skins ---

int PrefData::CurrentBackground() {
    return ReadInt(currentBackground, 0);
}
void PrefData::SetCurrentBackground(int value) {
    WriteInt(currentBackground, value);
}
void PrefData::UnlockBackground(int id) {
    // Each id has its own key, so unlocking one leaves the others untouched, and unlocking it
    // twice changes nothing.
    WriteInt(IndexedKey(unlockBackground, id), 1);
}
bool PrefData::HasUnlockBackground(int id) {
    // Background 0 counts as unlocked without a stored key. It is also what CurrentBackground
    // returns by default, so the starting selection is always an owned one.
    return id == 0 || ReadInt(IndexedKey(unlockBackground, id), 0) == 1;
}
::BallStyle PrefData::BallStyle() {
    // BallStyle has a fixed underlying type, so a stored number outside its list, such as 9, is
    // carried through unchanged. Code that switches on the result has to allow for that.
    return static_cast<::BallStyle>(ReadInt(ballStyle, 0));
}
void PrefData::SetBallStyle(::BallStyle value) {
    WriteInt(ballStyle, static_cast<int>(value));
    // The hook is called after the write and receives the style read back from the store, so it
    // and later readers of the preference agree.
    CallHook(gRun.Get().ballStyleHolder, BallStyle());
}
int PrefData::BallStyleIndex() {
    return ReadInt(ballStyle, 0);
}
// Writes the same key as SetBallStyle but does not call the ball style hook, so a holder with its
// own copy is not told of the change.
void PrefData::SetBallStyleIndex(int value) {
    WriteInt(ballStyle, value);
}
void PrefData::UnlockBallStyle(int id) {
    WriteInt(IndexedKey(unlockBallStyle, id), 1);
}
bool PrefData::HasUnlockBallStyle(int id) {
    // Style 0 needs no stored key, matching the default of BallStyle().
    return id == 0 || ReadInt(IndexedKey(unlockBallStyle, id), 0) == 1;
}

// --- Block-puzzle mode ---

bool PrefData::IsUnlockBoosterClear() {
    return ReadBool(breakUnlockBoosterClear, false);
}
// The unlock flag and the booster's count are separate keys: setting the flag adds no booster.
void PrefData::SetIsUnlockBoosterClear(bool value) {
    WriteBool(breakUnlockBoosterClear, value);
}
bool PrefData::IsUnlockBoosterSplit() {
    return ReadBool(breakUnlockBoosterSplit, false);
}
void PrefData::SetIsUnlockBoosterSplit(bool value) {
    WriteBool(breakUnlockBoosterSplit, value);
}

// --- Boosters by kind ---

namespace {

// The key of one of the six merge boosters; empty for another kind (after the error log).
std::string_view BoosterKey(BoosterType boosterType) {
    // Split leaves the switch and reaches the log, as does a number that matches no enumerator.
    // Its count is available only through BoosterSplit and SetBoosterSplit.
    switch (boosterType) {
        case BoosterType::DestroyBall:
            return PrefData::boosterDestruct;
        case BoosterType::LevelUp:
            return PrefData::boosterPromotion;
        case BoosterType::Reroll:
            return PrefData::boosterReroll;
        case BoosterType::BiggestPop:
            return PrefData::boosterBiggest;
        case BoosterType::Change:
            return PrefData::boosterChange;
        case BoosterType::Hammer:
            return PrefData::boosterHammer;
        case BoosterType::Split:
            break;
    }
    engine::Log::Error("Not code for booster type: " + BoosterTypeName(boosterType));
    return {};
}

}  // namespace

// A kind without a key reads as 0, while a kind whose key was never stored reads as 1.
int PrefData::GetBoosterAmount(BoosterType boosterType) {
    const std::string_view key = BoosterKey(boosterType);
    return key.empty() ? 0 : ReadInt(key, 1);
}
// Returns the value written, or 0 with nothing written for a kind without a key. A result of 0
// alone does not tell a refusal from a stored 0.
int PrefData::SetBoosterAmount(BoosterType boosterType, int value) {
    const std::string_view key = BoosterKey(boosterType);
    if (key.empty()) return 0;
    WriteInt(key, value);
    return value;
}
void PrefData::PlusBoosterAmount(BoosterType boosterType, int value) {
    // For a kind without a key both the read and the write log an error, and nothing changes.
    SetBoosterAmount(boosterType, SaturatingAdd(GetBoosterAmount(boosterType), value));
}
bool PrefData::MinusBoosterAmount(BoosterType boosterType, int value) {
    const int count = GetBoosterAmount(boosterType);
    // The count is checked before anything is written: with 2 in stock, a request for 3 leaves the
    // 2 in place.
    if (count < value) {
        engine::Log::Error("Not enough amount");
        return false;
    }
    // A negative value passes the check above and raises the count, so the difference can exceed
    // the int range; it is taken in 64 bits and saturated.
    SetBoosterAmount(boosterType, Saturated(std::int64_t{count} - value));
    return true;
}

// --- Operations shared with the layers above ---

void PrefData::AddPoint(int point, engine::Vector2 pos) {
    // Only gains are doubled; a deduction keeps its size. With DoubleCoin on, 40 becomes 80, and
    // the view below is given 80 too.
    if (point > 0 && DoubleCoin()) point = SaturatingAdd(point, point);
    // The score is stored before the view is called, so a hook that reads CurrentPoint or
    // BestScore sees the new totals.
    SetCurrentPoint(SaturatingAdd(CurrentPoint(), point));
    CallHook(gRun.Get().scoreView, point, pos);
}

// The balance rises at once and only the notice waits, so the coins are not lost if the flight is
// cut short or no hook is installed.
void PrefData::AddCashDelay(int value, engine::Vector3 froms, engine::Ref<engine::SceneObject> target) {
    (void)CoinBalance::Add(value, CoinBalance::Notice::Later);
    CallHook(gRun.Get().coinFlight, value, froms, target);
}

// --- Hooks ---

void PrefData::InstallScoreView(ScoreView hook) {
    // There is one slot per hook: installing replaces the previous one without telling its owner,
    // who learns of it when uninstalling returns false.
    gRun.Get().scoreView = std::move(hook);
}
bool PrefData::UninstallScoreView(const ScoreView& hook) {
    return Uninstall(gRun.Get().scoreView, hook);
}
void PrefData::InstallCoinFlight(CoinFlight hook) {
    gRun.Get().coinFlight = std::move(hook);
}
bool PrefData::UninstallCoinFlight(const CoinFlight& hook) {
    return Uninstall(gRun.Get().coinFlight, hook);
}
void PrefData::InstallBallStyleHolder(BallStyleHolder hook) {
    gRun.Get().ballStyleHolder = std::move(hook);
}
bool PrefData::UninstallBallStyleHolder(const BallStyleHolder& hook) {
    return Uninstall(gRun.Get().ballStyleHolder, hook);
}
// Should be installed before the first SetRemoveAds, which otherwise logs an error and changes
// only the preference.
void PrefData::InstallRemoveAdsStore(RemoveAdsStore hook) {
    gRun.Get().removeAdsStore = std::move(hook);
}
bool PrefData::UninstallRemoveAdsStore(const RemoveAdsStore& hook) {
    return Uninstall(gRun.Get().removeAdsStore, hook);
}
