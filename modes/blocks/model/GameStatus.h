#pragma once
// GameStatus: the counters and marks of the current game of the block-puzzle mode, stored as the table
// "GAME_STATUS" (members in stored order; a fresh record is all 0 and false but for `videoReward`, the
// text "null", and `IsFirstGetBestScorePreGame`, true). It feeds the generator's special placement, the
// level display and the game-over achievement board; the mode's parts change it in place.
#include <string>

#include "data/tables/RecordInfo.h"

namespace BreakMode::Manager {

struct GameStatus {
    int SlideNumber = 0;      // player moves
    int RemoveNumber = 0;     // rows cleared
    int ComboNumber = 0;      // sum of the turns' combos
    int HighComboNumber = 0;  // highest combo of a turn
    int GuideTime = 0;        // idle hints shown
    int ContinueSlide = 0;    // moves since the second-chance mark was set
    int ContinueRemove = 0;   // rows cleared since then
    bool IsRestart = false;
    bool videoReady = false;
    bool videoShow = false;
    std::string videoReward = "null";  // "success" or "fail" once the second chance was answered
    bool interstitialReady = false;
    bool interstitialShow = false;
    bool interstitialShould = false;
    bool continueShow = false;
    bool continueClk = false;
    bool continueShould = false;
    int CurrentLevel = 0;
    int RemoveFrozen = 0;  // ice layers broken
    float InningTime = 0.0f;
    int clearTypeA = 0;
    int clearTypeA2 = 0;
    int clearTypeB = 0;
    int clearTypeB2 = 0;
    int clearTypeC = 0;
    bool DWAD_CLICK = false;
    bool DWAD_USE = false;
    int DWAD_CLICK_SLIDENUMBER = 0;
    int DWAD_USE_SLIDENUMBER = 0;
    int DWAD_REMAINING_STEP = 0;  // turns left without a rising row
    bool b421_Clk = false;
    bool b421_Use = false;
    int b421_Count = 0;
    int b421_SlideNumber = 0;
    int DieToLifeCount = 0;
    bool Combo2Tip = false;
    bool Combo4Tip = false;
    bool Combo7Tip = false;
    int StepScore = 0;  // longest run of turns that cleared something
    int AllClearCount = 0;
    int TotalBlockCount = 0;  // blocks generated
    int LastBronze = 0;       // TotalBlockCount at the last bronze special
    int LastGold = 0;         // TotalBlockCount at the last gold special
    int SpecialBronze = 0;
    int SpecialGold = 0;
    int SpecialGoldDialog = 0;
    int SpecialGoldVideo = 0;
    int SpecialGoldVideoShow = 0;
    int SpecialGoldInsShow = 0;
    int ScoreWhenSpecialGoldClear = 0;
    int StoneCountGenerate = 0;
    int StoneCountClear = 0;
    int RemoveShake = 0;
    int ComboShake = 0;
    int SpecialGoldShake = 0;
    int SpecialBlueSelectShake = 0;
    int SpecialBlueSplitShake = 0;
    bool IsFirstGetBestScorePreGame = true;
};
NIMBO_RECORD(GameStatus, SlideNumber, RemoveNumber, ComboNumber, HighComboNumber, GuideTime, ContinueSlide,
             ContinueRemove, IsRestart, videoReady, videoShow, videoReward, interstitialReady,
             interstitialShow, interstitialShould, continueShow, continueClk, continueShould, CurrentLevel,
             RemoveFrozen, InningTime, clearTypeA, clearTypeA2, clearTypeB, clearTypeB2, clearTypeC,
             DWAD_CLICK, DWAD_USE, DWAD_CLICK_SLIDENUMBER, DWAD_USE_SLIDENUMBER, DWAD_REMAINING_STEP,
             b421_Clk, b421_Use, b421_Count, b421_SlideNumber, DieToLifeCount, Combo2Tip, Combo4Tip,
             Combo7Tip, StepScore, AllClearCount, TotalBlockCount, LastBronze, LastGold, SpecialBronze,
             SpecialGold, SpecialGoldDialog, SpecialGoldVideo, SpecialGoldVideoShow, SpecialGoldInsShow,
             ScoreWhenSpecialGoldClear, StoneCountGenerate, StoneCountClear, RemoveShake, ComboShake,
             SpecialGoldShake, SpecialBlueSelectShake, SpecialBlueSplitShake, IsFirstGetBestScorePreGame);

}  // namespace BreakMode::Manager
