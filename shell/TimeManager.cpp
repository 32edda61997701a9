/*
 * Sets the engine's time scale to 0 or 1; PauseTimeScale leaves IsPause alone, Resume clears it.
 */
#include "shell/TimeManager.h"

#include "engine/Time.h"

void TimeManager::PauseTimeScale() {
    engine::Time::SetScale(0.0f);
}

void TimeManager::ResumeTimeScale() {
    engine::Time::SetScale(1.0f);
}

void TimeManager::Resume() {
    ResumeTimeScale();
    IsPause = false;
}
