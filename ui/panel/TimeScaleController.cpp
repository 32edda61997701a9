/*
 * Pauses and resumes engine time through one shared controller kept in Slot(). PauseTime saves the
 * values that CancelPauseTime puts back, and destruction falls back to the configured originals.
 */
#include "ui/panel/TimeScaleController.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"

namespace {

engine::Ref<TimeScaleController>& Slot() {
    static engine::Ref<TimeScaleController> slot;
    return slot;
}

}  // namespace

TimeScaleController& TimeScaleController::Instance() {
    // A controller already being destroyed is passed over and replaced, as its OnDestroy would end
    // the new pause.
    if (TimeScaleController* current = Slot().Get(); current != nullptr && !current->IsDestroying()) return *current;
    Slot() = engine::SceneObject::Create(kObjectName)->AddComponent<TimeScaleController>();
    return *Slot();
}

void TimeScaleController::PauseTime() {
    // Without this guard a second pause would save a scale of 0, and the later cancel would leave
    // time stopped.
    if (timePausing_) {
        engine::Log::Warning("<color=red>Đang pause time rồi</color>", &Owner());
        return;
    }
    timePausing_ = true;
    timeScaleBeforePause_ = engine::Time::Scale();
    fixedDeltaTimeBeforePause_ = engine::Time::FixedDelta();
    engine::Time::SetScale(0.0f);
}

void TimeScaleController::CancelPauseTime() {
    if (!timePausing_) {
        engine::Log::Warning("<color=red>Không đang pause time</color>", &Owner());
        return;
    }
    timePausing_ = false;
    engine::Time::SetScale(timeScaleBeforePause_);
    engine::Time::SetFixedDelta(fixedDeltaTimeBeforePause_);
}

void TimeScaleController::OnDestroy() {
    // Clears the slot only when it names this object, so a late destruction cannot drop a newer
    // controller.
    if (Slot().Id() == Id()) Slot() = nullptr;
    if (!resetOnDestroy) return;
    engine::Time::SetScale(timeScaleOriginal);
    engine::Time::SetFixedDelta(fixedDeltaTimeOriginal);
}
