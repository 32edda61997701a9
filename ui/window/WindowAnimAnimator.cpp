/*
 * Open and Close each start one coroutine, RunOpen or RunClose, which awaits Scrub, and Scrub
 * poses the animator through Show once per frame. All paths share lastNormalized_, the position in
 * the state shown last, from which the next request works out where to start. The open callback
 * travels inside its coroutine, while the close callback sits in a member so that OnDisable can
 * deliver it when the coroutine cannot finish.
 */
#include "ui/window/WindowAnimAnimator.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/render/Animator.h"
#include "ui/window/Window.h"

namespace Nimbo::WindowSystem {

// Running handles, the pending callback and the current window are left out, so a copy starts with
// no scrub of its own but keeps the pose position.
WindowAnimAnimator::WindowAnimAnimator(const WindowAnimAnimator& other)
    : WindowAnim(other),
      animator(other.animator),
      stateNameOpen(other.stateNameOpen),
      mirrorOpenToClose(other.mirrorOpenToClose),
      stateNameClose(other.stateNameClose),
      lastNormalized_(other.lastNormalized_) {}

void WindowAnimAnimator::OnCloned(const engine::CloneMap& map) {
    // The copy constructor took over the template's animator; without the remap the copy would
    // animate the template.
    animator = map.Map(animator);
}

engine::Animator* WindowAnimAnimator::Target() {
    if (animator == nullptr) animator = GetComponent<engine::Animator>();
    return animator.Get();
}

void WindowAnimAnimator::OnCreate() {
    if (engine::Animator* a = Target()) a->SetSpeed(0.0f);
}

void WindowAnimAnimator::Wake() {
    engine::Animator* a = Target();
    if (a == nullptr) return;
    // The animator may sit on another object than this component, so that object is activated too.
    a->Owner().SetActive(true);
    a->SetEnabled(true);
}

void WindowAnimAnimator::Show(const std::string& state, float normalized) {
    engine::Animator* a = Target();
    if (a == nullptr) return;
    a->Play(state, 0, normalized);
    // With the speed at 0, a zero-length update is what applies the new pose within this call.
    a->Update(0.0f);
}

void WindowAnimAnimator::StopOpen() {
    StopRoutine(runnerOpen_);
    runnerOpen_ = {};
}

void WindowAnimAnimator::StopClose() {
    StopRoutine(runnerClose_);
    runnerClose_ = {};
    closeRunning_ = false;
    currentActionOnFinishedExecuteClose_ = nullptr;
}

// The state name is taken by value because the coroutine reads it again after each wait. With
// duration 0.5 and from 0.4, time starts at 0.2 and 0.3 seconds remain. A duration of 0 makes time
// equal end, so neither loop divides by it.
engine::Routine WindowAnimAnimator::Scrub(std::string state, float from, float to, float duration,
                                          bool ignoreTimeScale) {
    float time = duration * from;
    const float end = duration * to;
    if (end > time) {
        while (time < end) {
            lastNormalized_ = time / duration;
            Show(state, lastNormalized_);
            co_await engine::WaitEndOfFrame{};
            time += ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
        }
    } else if (end < time) {
        while (time > end) {
            lastNormalized_ = time / duration;
            Show(state, lastNormalized_);
            co_await engine::WaitEndOfFrame{};
            time -= ignoreTimeScale ? engine::Time::UnscaledDelta() : engine::Time::Delta();
        }
    }
    // The last step can overshoot the end, so the exact end pose is set here.
    lastNormalized_ = to;
    Show(state, to);
}

engine::Routine WindowAnimAnimator::RunOpen(std::string state, float from, float duration, bool ignoreTimeScale,
                                            std::function<void()> onFinished) {
    co_await Scrub(std::move(state), from, 1.0f, duration, ignoreTimeScale);
    // Cleared before the callback, so that a new request made from it does not stop the routine
    // still running it.
    runnerOpen_ = {};
    if (onFinished) onFinished();
}

engine::Routine WindowAnimAnimator::RunClose(std::string state, float from, float to, float duration,
                                             bool ignoreTimeScale) {
    co_await Scrub(std::move(state), from, to, duration, ignoreTimeScale);
    std::function<void()> finished = std::move(currentActionOnFinishedExecuteClose_);
    currentActionOnFinishedExecuteClose_ = nullptr;
    runnerClose_ = {};
    // Must be false before the callback, which may hide the object and so lead into OnDisable; a
    // true flag there would run the close ending again.
    closeRunning_ = false;
    if (finished) finished();
}

void WindowAnimAnimator::Open(Window& window, float duration, bool ignoreTimeScale,
                              const WindowParametersPtr& parameters, std::function<void()> onFinished) {
    currentWindow_ = &window;
    currentParameters_ = parameters;
    Wake();
    StopOpen();
    StopClose();
    // Unmirrored, a close interrupted at 0.3 reopens from 0.7 of the open state.
    const float from = mirrorOpenToClose ? lastNormalized_ : 1.0f - lastNormalized_;
    runnerOpen_ = StartRoutine(RunOpen(stateNameOpen, from, duration, ignoreTimeScale, std::move(onFinished)),
                               "WindowAnimOpen");
}

void WindowAnimAnimator::Close(Window& window, float duration, bool ignoreTimeScale,
                               const WindowParametersPtr& parameters, std::function<void()> onFinished) {
    currentWindow_ = &window;
    currentParameters_ = parameters;
    Wake();
    StopClose();
    StopOpen();
    // Set only after StopClose, which clears this member.
    currentActionOnFinishedExecuteClose_ = std::move(onFinished);
    closeRunning_ = true;
    if (mirrorOpenToClose) {
        runnerClose_ = StartRoutine(RunClose(stateNameOpen, lastNormalized_, 0.0f, duration, ignoreTimeScale),
                                    "WindowAnimClose");
    } else {
        runnerClose_ = StartRoutine(
            RunClose(stateNameClose, 1.0f - lastNormalized_, 1.0f, duration, ignoreTimeScale), "WindowAnimClose");
    }
}

void WindowAnimAnimator::OpenImmediate(Window& window, const WindowParametersPtr& parameters) {
    currentWindow_ = &window;
    currentParameters_ = parameters;
    lastNormalized_ = 1.0f;
    Show(stateNameOpen, 1.0f);
}

void WindowAnimAnimator::CloseImmediate(Window& window, const WindowParametersPtr& parameters) {
    currentWindow_ = &window;
    currentParameters_ = parameters;
    if (mirrorOpenToClose) {
        lastNormalized_ = 0.0f;
        Show(stateNameOpen, 0.0f);
    } else {
        // The close state ends at 1, so the next unmirrored Open starts from 1 - 1 = 0.
        lastNormalized_ = 1.0f;
        Show(stateNameClose, 1.0f);
    }
}

void WindowAnimAnimator::OnDisable() {
    if (!closeRunning_) return;
    std::function<void()> finished = std::move(currentActionOnFinishedExecuteClose_);
    currentActionOnFinishedExecuteClose_ = nullptr;
    runnerClose_ = {};
    closeRunning_ = false;
    if (Window* window = currentWindow_.Get()) CloseImmediate(*window, currentParameters_);
    // Reported even if the window reference is null, in which case only the pose is skipped.
    if (finished) finished();
}

}  // namespace Nimbo::WindowSystem
