#pragma once
// BreakModeConstant: the one holder of the block-puzzle mode's fixed numbers, tunables, feature switches,
// animation timings, scratch values passed between steps of a turn and the two records that live for a
// whole game. Every part of the mode reads and writes the values directly:
//     BreakModeConstant::Get().SpecialGoldSwitch
// The values get their defaults the first time the mode touches the holder in a run (an engine run) and
// keep what was written for the rest of the run; the scene start overwrites a fixed set of them at every
// entry. Times are seconds of scaled game time. Main thread only.
#include <array>
#include <optional>
#include <string>

#include "engine/Ref.h"
#include "modes/blocks/model/AFData.h"
#include "modes/blocks/model/BlockData.h"
#include "modes/blocks/model/GameStatus.h"

namespace BreakMode::UI {
class GamePlayDialog;
class EffectController;
class AchievementTips;
}  // namespace BreakMode::UI

namespace BreakMode::Models {

// A closed range of a 0..100 draw: {lo, hi}.
using RateBand = std::array<int, 2>;

struct BreakModeValues {
    // ---- screen and block geometry (canvas units) ----
    float DragDelta = 1.0f;     // canvas units per screen pixel
    float ScreenWidth = 0.0f;   // default: the screen's width in pixels
    float ScreenHeight = 0.0f;  // default: the screen's height in pixels
    int BlockWidth = 120;
    int BlockHeight = 120;
    float WRatio = 1.0f;  // scale of the gold, ice and bronze split effects
    float HRatio = 1.0f;
    int BlockGroupEdgeLeft = -480;    // BlockWidth * -8 / 2
    int BlockGroupEdgeBottom = -600;  // BlockHeight * -10 / 2

    // ---- special blocks ----
    bool SpecialRainbowSwitch = false;
    int BlockSpecialRate = 20;
    int BlockSpecialHangCountMin = 5;
    int BlockSpecialHangCountMax = 8;
    bool SpecialBronzeSwitch = true;
    bool SpecialGoldSwitch = true;
    std::string SpecialGoldEffWeight = "1:0:0";
    int SpecialGoldEffNoNewBlocksTime = 10;
    std::string SpecialBronzeRandom = "50,100,50";
    std::string SpecialGoldRandom = "100,150,200";
    std::string PreviousBlocks;  // the board's text captured before settling, for a gold re-run
    bool SpecialGoldAdInterstitialSwitch = false;
    bool SpecialGoldAdRvAndInterSwitch = false;
    bool SpecialGoldCountDownSwitch = false;
    int SpecialGoldCountDownNum = 15;
    bool SpecialGoldAdClear = false;
    bool StoneSwitch = false;
    int StoneScoreTimes = 4;
    int StoneScoreGenerate = 6000;
    int StoneGenerateHang = 10;
    int StoneMaxCount = 2;
    bool IceBlockSwitch = true;
    bool ShowSpecialGoldDialogAnim = true;

    // ---- vibration (the vibration call does nothing) ----
    bool VibratorSwitch = false;
    int VibratorTime = 300;
    int VibratorAmplitude = 200;

    // ---- levels, versions, difficulty ----
    bool LevelToStageSwitch = false;
    std::string LevelText = "Level ";
    std::string LevelUpText = "LEVEL UP ";
    bool LevelRewardSwitch = false;
    bool LevelUpOtherEffSwitch = false;
    std::string SceneVersion = "3";
    std::string LevelUpEffVersion;
    std::string LevelProgressVersion = "1";
    bool IsDeviceSoHeight = false;
    std::string GuideVersion;  // "" four-step tutorial, "new" three steps, other: no scripted steps
    int DifficultyLevel = 6;
    // Bands choosing 1, 2 or 3 empty cells in a generated row; empty until the scene start fills them.
    std::array<std::optional<RateBand>, 3> EmptyBlockRate{};
    std::string ScoreToStar = "0,4000,12000";

    // ---- animation timings ----
    float SecondChanceClearEffTime = 0.7f;
    float UpAnimTime = 0.2f;
    float DownAnimTime = 0.16f;
    float BlockRemoveTime = 0.3f;
    float SpecialClearTime = 0.7f;
    float SpecialGoldClearTime = 0.3f;
    float SpecialGoldClearIntervalTime = 0.1f;
    float SpecialEdgeClearTime = 0.5f;
    float ClearWaitTime = 0.25f;
    float IceTime = 0.2f;
    float ScoreUpdateDelayTime = 0.5f;
    float ScoreEffDelayTime = 0.6f;
    float ClearEffDelayTime = 0.12f;
    float ClearTipTimeMax = 7.0f;
    float GuideOneBlockTime = 0.75f;
    float GuideEdgeWaitTime = 0.1f;
    float DownEndWaitTime = 0.02f;
    float UpEndWaitTime = 0.03f;

    // ---- offers around a full board (switched off) ----
    bool B421Switch = false;
    int B421NotAddBlockStep = 2;
    bool B43221Switch = false;
    bool B43221And1HangSwitch = false;
    int B43221NotAddBlockStep = 2;
    int B43221RemoveSlideNumber = 3;
    std::string B43221BlockPro = "2:1";

    // ---- second chance ----
    bool SecondChanceEnabled = true;
    int SecondChanceScore = 0;
    int SecondChanceHangStart = 3;
    int SecondChanceHangNum = 4;
    std::string RewardVideoType;  // "secondChance" or "gold" while such an ad runs

    // ---- achievements, ads, statistics ----
    bool AchievementSwitch = false;
    bool ESLogUseNative = false;
    std::string BannerClickedData;
    bool PropSwitch = false;
    int PropUsedCount = 1;
    int AF_PLAY_ROUND = 8;
    int AF_PLAY_DAY = 2;
    int AF_ROUND_OVER_SCORE = 10000;
    int RateRound = 5;
    int RateDeltaRound = 10;
    int RateMaxCount = 3;

    // ---- game-long records (InitData) ----
    Manager::AFData AFData;
    Manager::GameStatus GameStatusData;

    // ---- the scene's controllers (set by the scene start; dead once the scene is gone) ----
    engine::Ref<UI::GamePlayDialog> GamePlayScript;
    engine::Ref<UI::EffectController> EffCtrlScript;
    engine::Ref<UI::AchievementTips> AchievementScript;

    BreakModeValues();
};

class BreakModeConstant {
public:
    BreakModeConstant() = delete;

    static constexpr int FrameRate = 60;
    static constexpr float FrameTime = 1.0f / 60.0f;
    static constexpr int Hang = kHang;
    static constexpr int Lie = kLie;
    static constexpr const char* Prop1 = "prop1";
    static constexpr const char* Prop2 = "prop2";
    static constexpr const char* Prop3 = "prop3";
    static constexpr const char* Prop4 = "prop4";
    // The cell size the defaults are made for; the effect ratios are measured against it.
    static constexpr int kDefaultBlockSize = 120;

    // The run's values (defaults on first use in a run).
    static BreakModeValues& Get();

    // Loads the game-long records: AFData from the table "AF" (all false when absent or damaged),
    // GameStatusData from "GAME_STATUS" (a fresh record when absent or damaged).
    static void InitData();

    // The cell size (`sizeHeight` 0: square). The effect ratios are the new size over the default 120,
    // so every entry into the mode gives the same values; the board's edges follow the size.
    static void UpdateBlockSize(int sizeWidth, int sizeHeight);

    // The canvas scale for a screen of `screenWidth` x `screenHeight` pixels against the canvas
    // reference resolution: sets DragDelta, ScreenWidth, ScreenHeight and (on a tall screen)
    // IsDeviceSoHeight; returns the match value the canvas scaler must use (1, height, on a screen
    // wider than the reference; else `matchValue` unchanged).
    static float UpdateScreenScale(float referenceWidth, float referenceHeight, int screenWidth,
                                   int screenHeight, float matchValue);

    // The empty-cell bands from the scene's weights for 1, 2 and 3 empty cells (6, 3, 2 give [0, 55],
    // [55, 82], [82, 100]).
    static void UpdateEmptyBlockRate(int weight1, int weight2, int weight3);
};

}  // namespace BreakMode::Models
