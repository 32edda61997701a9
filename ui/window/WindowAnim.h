#pragma once
// IWindowAnim / WindowAnim: the contract between a window and the animation component on its object.
//
//   Open(window, duration, ignoreTimeScale, parameters, onFinished)   animate to the open pose over
//       `duration` seconds (unscaled with ignoreTimeScale), then call onFinished once;
//   OpenImmediate(window, parameters)                                  the open pose at once, no callback;
//   Close(...) / CloseImmediate(...)                                   the same towards the closed pose.
// A new call drops the running animation of the same component where it stands, together with its
// pending onFinished, and starts from the current pose; so an interrupted open or close never reports
// completion. The window calls the animated forms only with a duration above 0. `parameters` is passed
// through. onFinished runs on the main thread, from a later tween or routine step (inside the call only
// when there is nothing to animate).
#include <functional>

#include "engine/Component.h"
#include "ui/window/WindowTypes.h"

namespace Nimbo::WindowSystem {

class IWindowAnim {
public:
    virtual ~IWindowAnim() = default;
    virtual void Open(Window& window, float duration, bool ignoreTimeScale,
                      const WindowParametersPtr& parameters, std::function<void()> onFinished) = 0;
    virtual void OpenImmediate(Window& window, const WindowParametersPtr& parameters) = 0;
    virtual void Close(Window& window, float duration, bool ignoreTimeScale,
                       const WindowParametersPtr& parameters, std::function<void()> onFinished) = 0;
    virtual void CloseImmediate(Window& window, const WindowParametersPtr& parameters) = 0;
};

class WindowAnim : public engine::Component, public IWindowAnim {
protected:
    WindowAnim() = default;
    WindowAnim(const WindowAnim&) = default;
};

}  // namespace Nimbo::WindowSystem
