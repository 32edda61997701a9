#pragma once
// TimeManager: the game's logical pause flag and the time-scale switch of the merge game's popups. The
// flag never touches the engine's clocks: the merge game's input and its recommendation bubble read it,
// popups set it, and every merge game start (and every scene switch through SceneLoader) clears it.
// Created on first use and kept across scene loads. Main thread only.
#include "framework/qv/SingletonFree.h"

class TimeManager final : public Qv::SingletonFreeAlive<TimeManager> {
public:
    bool IsPause = false;

    // Engine time scale 0 (popups that stop the board).
    void PauseTimeScale();
    // Engine time scale 1.
    void ResumeTimeScale();
    // Time scale 1 and IsPause false.
    void Resume();
};
