#pragma once
// WindowAnimAnimator: a window animation that scrubs animator states by hand. The animator's speed is
// set to 0 when the component is created, so its states never advance by themselves; the component
// shows a state at a normalized time and evaluates it at once, frame by frame, at the end of each frame.
//
//   Open     stops every scrub; scrubs stateNameOpen from lastNormalized (mirrored: 1 - lastNormalized
//            without mirrorOpenToClose) to 1; then onFinished.
//   Close    stops every scrub; with mirrorOpenToClose scrubs stateNameOpen backwards from
//            lastNormalized to 0, else stateNameClose from 1 - lastNormalized to 1; then onFinished.
//   OpenImmediate / CloseImmediate   show the end pose at once (running scrubs are left alone).
// A scrub over the window's duration d advances by the frame's delta (unscaled with ignoreTimeScale)
// and remembers lastNormalized, so an interrupted open or close resumes from the pose it reached. When
// the component's object is deactivated during a close, the close pose is shown at once and the close
// is reported finished, so the window still reaches Closed. Main thread only.
#include <functional>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/window/WindowAnim.h"

namespace engine {
class Animator;
}

namespace Nimbo::WindowSystem {

class WindowAnimAnimator final : public WindowAnim {
public:
    WindowAnimAnimator() = default;
    WindowAnimAnimator(const WindowAnimAnimator& other);

    engine::Ref<engine::Animator> animator;  // null: the animator on the same object
    std::string stateNameOpen = "Open";
    bool mirrorOpenToClose = true;
    std::string stateNameClose = "Close";

    float LastNormalized() const { return lastNormalized_; }

    void Open(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
              std::function<void()> onFinished) override;
    void OpenImmediate(Window& window, const WindowParametersPtr& parameters) override;
    void Close(Window& window, float duration, bool ignoreTimeScale, const WindowParametersPtr& parameters,
               std::function<void()> onFinished) override;
    void CloseImmediate(Window& window, const WindowParametersPtr& parameters) override;

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Animator* Target();
    void Wake();
    void Show(const std::string& state, float normalized);
    void StopOpen();
    void StopClose();
    engine::Routine Scrub(std::string state, float from, float to, float duration, bool ignoreTimeScale);
    engine::Routine RunOpen(std::string state, float from, float duration, bool ignoreTimeScale,
                            std::function<void()> onFinished);
    engine::Routine RunClose(std::string state, float from, float to, float duration, bool ignoreTimeScale);

    engine::RoutineHandle runnerOpen_;
    engine::RoutineHandle runnerClose_;
    bool closeRunning_ = false;
    std::function<void()> currentActionOnFinishedExecuteClose_;
    WindowParametersPtr currentParameters_;
    engine::Ref<Window> currentWindow_;
    float lastNormalized_ = 0.0f;
};

}  // namespace Nimbo::WindowSystem
