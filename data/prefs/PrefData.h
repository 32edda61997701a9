#pragma once
// PrefData: the flat store of the game's older features (coins of all modes, boosters, sound settings, shop,
// weekly leaderboard, daily reward, lucky wheel, missions, skins, the block-puzzle mode's booster unlocks),
// used only through static members.
//
// Storage. Almost every value is an entry of engine::Preferences under the key constant of the same name
// below; three values of the merge game ("currentPoint", "bestScore", "levelData") are top-level nodes of the
// default save database (SaveGame::Default). Nothing is cached: every getter reads the store and every
// setter writes at once, so two readers always agree. Rules:
// - A bool is stored as the integer 1 or 0 and reads true only for exactly 1.
// - Indexed keys are the prefix directly followed by the index in decimal ("ubs_3").
// - A key never written reads as its default. A preference stored as another kind (float, text) reads as
//   the default too (the store's rule).
// - Sums (AddPoint, AddCashDelay, PlusBoosterAmount, MinusBoosterAmount) saturate at the int range instead
//   of wrapping.
// PrefData never flushes the preference store: the merge game's data holder flushes it on pause, and the
// engine flushes on pause and quit.
//
// Events: the Cash setter dispatches Qv::EventCodes::OnCashChanged (101, no payload) after every write, also
// of an unchanged value; the CurrentLevel setter dispatches OnLevelUp (102); the RemoveAds setter dispatches
// OnRemoveAds (107) only when the new value is true. Dispatch is synchronous: listeners run before the
// setter returns and see the new value. A save-node value holding another type raises the save tree's
// SaveGameException (nothing is caught here).
//
// Hooks: parts of AddPoint, AddCashDelay and the BallStyle setter belong to layers above this one, which
// install a callback at run time (see "Hooks" below). A hook is called synchronously, after the data part is
// written; one installed hook per kind; an exception it throws is logged and the caller goes on. Hooks
// belong to the engine run they were installed in: a later run starts with none.
//
// Threads: main thread only, no lock (the save-node values take the save database's own lock).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/prefs/BallStyle.h"
#include "data/prefs/BoosterType.h"
#include "data/prefs/RewardType.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "runtime/Callback.h"

class PrefData final {
public:
    PrefData() = default;

    // --- Key constants, in declared order ---
    static constexpr std::string_view cash = "cash";
    static constexpr std::string_view boosterDestruct = "booster1";
    static constexpr std::string_view boosterPromotion = "booster2";
    static constexpr std::string_view boosterReroll = "booster3";
    static constexpr std::string_view boosterBiggest = "booster4";
    static constexpr std::string_view boosterChange = "booster5";
    static constexpr std::string_view boosterHammer = "booster6";
    static constexpr std::string_view boosterSplit = "booster7";
    static constexpr std::string_view doubleCoin = "doubleCoin";
    static constexpr std::string_view removeAds = "removeAds";
    static constexpr std::string_view currentCoinFree = "currentCoinFree";
    static constexpr std::string_view revived = "revived";
    static constexpr std::string_view bestScore = "bestScore";  // save node
    static constexpr std::string_view currentLevel = "currentLevel";
    static constexpr std::string_view currentExp = "currentExp";
    static constexpr std::string_view currentPoint = "currentPoint";  // save node
    static constexpr std::string_view levelData = "levelData";        // save node
    static constexpr std::string_view vibration = "vibration";
    static constexpr std::string_view music = "music";
    static constexpr std::string_view sound = "sound";
    static constexpr std::string_view interCount = "interCount";
    static constexpr std::string_view leaderboardScore = "leaderboardScore1";
    static constexpr std::string_view leaderboardCurrentRank = "leaderboardCurrentRank1";
    static constexpr std::string_view leaderboardDaySave = "leaderboardDaySave1";
    static constexpr std::string_view leaderboardYearSave = "leaderboardYearSave1";
    static constexpr std::string_view rewardIngameKey = "rewardIngameKey";
    static constexpr std::string_view firstOpenGame = "firstOpenGame";
    static constexpr std::string_view dailyRewardI = "dailyRewardI";  // + slot
    static constexpr std::string_view dailyDayKey = "daily_day";
    static constexpr std::string_view dailyYearKey = "daily_year";
    static constexpr std::string_view dailyCurrentDayKey = "daily_currentDay";
    static constexpr std::string_view wheelSpinCount = "wheelSpinCount";
    static constexpr std::string_view wheelCacheTime = "wheelCacheTime";
    static constexpr std::string_view missionballid = "missionballid";
    static constexpr std::string_view missioncheckinday = "missioncheckinday";
    static constexpr std::string_view missioncheckinyear = "missioncheckinyear";
    static constexpr std::string_view missionreward = "missionreward";  // + slot
    static constexpr std::string_view missionClaimed = "missionClaimed";
    static constexpr std::string_view missionProgress = "missionProgress";
    static constexpr std::string_view missionTarget = "missionTarget";
    static constexpr std::string_view missionUnlockat = "missionUnlockat";
    static constexpr std::string_view missiontutorial = "missiontutorial";
    static constexpr std::string_view currentBackground = "currentBackground";
    static constexpr std::string_view unlockBackground = "ubg_";  // + id
    static constexpr std::string_view ballStyle = "gameStyle";
    static constexpr std::string_view unlockBallStyle = "ubs_";  // + id
    static constexpr std::string_view breakUnlockBoosterClear = "breakUnlockBoosterClear";
    static constexpr std::string_view breakUnlockBoosterSplit = "breakUnlockBoosterSplit";

    // The lucky wheel's cool-down, and the cached times below which it counts as never started.
    static constexpr int kWheelCoolDownSeconds = 28800;
    static constexpr std::int64_t kWheelCacheTimeUnset = 100;
    // The shop's free coin packs per day: CurrentCoinFree reads within 0..kMaxCoinFree.
    static constexpr int kMaxCoinFree = 5;

    // --- Coins, boosters, settings (default in brackets) ---
    static int Cash();  // [0]
    // Writes through the coin door (CoinBalance), then dispatches 101 (also when the value is unchanged).
    // Game code changes coins with CoinBalance::Add and TrySpend instead.
    static void SetCash(int value);
    static int BoosterDestruct();  // [1] BoosterType::DestroyBall; the block mode's clear booster
    static void SetBoosterDestruct(int value);
    static int BoosterLevelup();  // [1] LevelUp
    static void SetBoosterLevelup(int value);
    static int BoosterReroll();  // [1] Reroll
    static void SetBoosterReroll(int value);
    static int BoosterBiggest();  // [1] BiggestPop
    static void SetBoosterBiggest(int value);
    static int BoosterChange();  // [1] Change
    static void SetBoosterChange(int value);
    static int BoosterHammer();  // [1] Hammer
    static void SetBoosterHammer(int value);
    static int BoosterSplit();  // [1] Split; reached through this property only (not GetBoosterAmount)
    static void SetBoosterSplit(int value);
    static bool DoubleCoin();  // [false] while on, AddPoint doubles every positive gain
    static void SetDoubleCoin(bool value);
    static bool RemoveAds();  // [false]
    // In order: the installed RemoveAdsStore (the ads subsystem's AdsDI), the key, then 107 when value is
    // true. With no store installed the error "PrefData: no remove-ads store installed" is logged and the
    // key and event still follow.
    static void SetRemoveAds(bool value);
    // [5] The stored number clamped to 0..kMaxCoinFree; the setter stores the value unclamped.
    static int CurrentCoinFree();
    static void SetCurrentCoinFree(int value);
    static bool Revived();  // [false]
    static void SetRevived(bool value);
    static int CurrentLevel();  // [0]
    // Writes, then dispatches 102.
    static void SetCurrentLevel(int value);
    static int CurrentExp();  // [0]
    static void SetCurrentExp(int value);
    static bool Vibration();  // [true]
    static void SetVibration(bool value);
    static bool Music();  // [true]
    static void SetMusic(bool value);
    static bool Sound();  // [true]
    static void SetSound(bool value);
    static int CurrentInter();  // [0] interstitials counted by the merge HUD and the block mode
    static void SetCurrentInter(int value);
    static bool FirstOpenGame();  // [true]
    static void SetFirstOpenGame(bool value);

    // --- Merge game score and board: top-level nodes of the default save database ---
    static int BestScore();  // [0]
    static void SetBestScore(int value);
    static int CurrentPoint();  // [0]
    // Writes the node, then raises BestScore to the new value when it is strictly higher (never lowers it).
    static void SetCurrentPoint(int value);
    // SetCurrentPoint(0).
    static void ResetPoint();
    static std::string LevelData();  // [""] the board snapshot JSON
    static void SetLevelData(std::string_view value);

    // --- Weekly leaderboard ---
    static int LeaderboardScore();  // [0]
    static void SetLeaderboardScore(int value);
    static int LeaderboardCurrentRank();  // [0]
    static void SetLeaderboardCurrentRank(int value);
    static int LeaderboardDaySave();  // [0] day of the year of the last weekly reset
    static void SetLeaderboardDaySave(int value);
    static int LeaderboardYearSave();  // [2023]
    static void SetLeaderboardYearSave(int value);
    static int RewardIngameShowed();  // [0] last thousand of the current game offered a reward
    static void SetRewardIngameShowed(int value);

    // --- Daily reward ---
    static RewardType DailyGetRewardI(int i);  // [Coin] "dailyRewardI" + i
    static void DailySetRewardI(int i, RewardType type);
    static int DailyDay();  // [0]
    static void SetDailyDay(int value);
    static int DailyYear();  // [0]
    static void SetDailyYear(int value);
    static int DailyCurrentDay();  // [0]
    static void SetDailyCurrentDay(int value);

    // --- Lucky wheel ---
    static int WheelSpinCount();  // [1]
    static void SetWheelSpinCount(int value);
    static std::string WheelCacheTime();  // ["0"] start of the cool-down, Unix seconds in decimal digits
    static void SetWheelCacheTime(std::string_view value);
    // Seconds left of the cool-down: kWheelCoolDownSeconds while the cached start is below
    // kWheelCacheTimeUnset, else start + kWheelCoolDownSeconds - now (UTC Unix seconds from runtime::Clock),
    // within 0..INT32_MAX. A cached text that is not a whole number (Int64 form: optional white space and
    // sign, decimal digits) is logged as an error and counts as unset; the log repeats only when the text
    // changes.
    static int WheelResetTime();

    // --- Missions ---
    static int MissionBall();  // [0]
    static void SetMissionBall(int value);
    static int MissionCheckinDay();  // [0]
    static void SetMissionCheckinDay(int value);
    static int MissionCheckinYear();  // [0]
    static void SetMissionCheckinYear(int value);
    static RewardType MissionGetReward(int i);  // [Coin] "missionreward" + i
    static void MissionSetReward(int i, RewardType type);
    static int MissionClaimed();  // [0]
    static void SetMissionClaimed(int value);
    static int MissionProgress();  // [0]
    static void SetMissionProgress(int value);
    static int MissionTarget();  // [0]
    static void SetMissionTarget(int value);
    static bool MissionUnlocked();  // [false]
    static void SetMissionUnlocked(bool value);
    static bool MissionTutorial();  // [false]
    static void SetMissionTutorial(bool value);

    // --- Skins ---
    static int CurrentBackground();  // [0]
    static void SetCurrentBackground(int value);
    // Writes "ubg_" + id = 1. HasUnlockBackground: true for id 0 without reading, else stored value == 1.
    static void UnlockBackground(int id);
    static bool HasUnlockBackground(int id);
    // [Fruit] "gameStyle" as the enumeration (a stored number outside it is kept as it is).
    static ::BallStyle BallStyle();
    // Writes "gameStyle", then passes the value read back to the installed BallStyleHolder, if any.
    static void SetBallStyle(::BallStyle value);
    // [0] "gameStyle" as a plain number; the setter does not touch the holder.
    static int BallStyleIndex();
    static void SetBallStyleIndex(int value);
    // As for backgrounds: style 0 is always unlocked.
    static void UnlockBallStyle(int id);
    static bool HasUnlockBallStyle(int id);

    // --- Block-puzzle mode ---
    static bool IsUnlockBoosterClear();  // [false]
    static void SetIsUnlockBoosterClear(bool value);
    static bool IsUnlockBoosterSplit();  // [false]
    static void SetIsUnlockBoosterSplit(bool value);

    // --- Boosters by kind: the six merge boosters (DestroyBall .. Hammer) ---
    // Another kind (in practice Split) logs "Not code for booster type: <name>" and gives 0.
    static int GetBoosterAmount(BoosterType boosterType);
    // Writes the same property and returns value; another kind logs the same error, writes nothing, gives 0.
    static int SetBoosterAmount(BoosterType boosterType, int value);
    // Count + value through SetBoosterAmount; a negative value subtracts without a check.
    static void PlusBoosterAmount(BoosterType boosterType, int value);
    // False and the error "Not enough amount" (nothing written) when the count is below value.
    static bool MinusBoosterAmount(BoosterType boosterType, int value);

    // --- Operations shared with the layers above ---
    // The merge game's scoring: a positive point is doubled while DoubleCoin is on, CurrentPoint += point
    // (through its setter, so BestScore follows), then the installed ScoreView shows it on the board.
    static void AddPoint(int point, engine::Vector2 pos);
    // A coin gain shown as a coin flight: "cash" += value through the coin door, without event 101, then the
    // installed CoinFlight flies coins from `froms` to `target` and sends 101 when they land. With no
    // CoinFlight installed nothing more happens (the coins are stored; counters update at the next 101).
    static void AddCashDelay(int value, engine::Vector3 froms, engine::Ref<engine::SceneObject> target);

    // --- Hooks ---
    // Install replaces the hook of that kind; Uninstall removes it only when `hook` is the installed one
    // (equal identity, see runtime::Callback), so an owner never removes another owner's hook. Install
    // from a method callback, Callback(this, &Owner::Method), and uninstall before the owner is destroyed.
    //
    // ScoreView(point, pos): the on-board part of AddPoint, after CurrentPoint holds the new score; `point`
    // is the amount added (after doubling). Installed by the merge board's game manager while it lives: it
    // updates the score label, shows the floating text for a positive point and offers the in-game reward
    // per thousand (reading CurrentPoint).
    using ScoreView = runtime::Callback<void(int point, engine::Vector2 pos)>;
    // CoinFlight(value, froms, target): the coin flight of AddCashDelay, after "cash" holds the new balance.
    // Installed by the meta layer's coin notice overlay while it lives; it sends event 101 when the coins
    // arrive.
    using CoinFlight =
        runtime::Callback<void(int value, engine::Vector3 froms, engine::Ref<engine::SceneObject> target)>;
    // BallStyleHolder(style): the merge game's ball-style holder (GameMode) installs it once initialised and
    // uninstalls it when destroyed; SetBallStyle passes it the style just written.
    using BallStyleHolder = runtime::Callback<void(::BallStyle style)>;
    // RemoveAdsStore(removed): the ads subsystem's remove-ads store (save node "ads"/"removeAdsForever"),
    // written first by SetRemoveAds. Installed by AdsDI::InstallRemoveAdsStore at the game's start-up,
    // before anything may set RemoveAds.
    using RemoveAdsStore = runtime::Callback<void(bool removed)>;

    static void InstallScoreView(ScoreView hook);
    static bool UninstallScoreView(const ScoreView& hook);
    static void InstallCoinFlight(CoinFlight hook);
    static bool UninstallCoinFlight(const CoinFlight& hook);
    static void InstallBallStyleHolder(BallStyleHolder hook);
    static bool UninstallBallStyleHolder(const BallStyleHolder& hook);
    static void InstallRemoveAdsStore(RemoveAdsStore hook);
    static bool UninstallRemoveAdsStore(const RemoveAdsStore& hook);
};
