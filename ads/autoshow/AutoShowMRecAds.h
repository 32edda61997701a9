#pragma once
// AutoShowMRecAds: an MRec while a window (the Window on the same object) or the object itself is open:
// the window's open event (or the object's enable) shows it, the window's close event (or the object's
// disable), the component's destruction and a scene change hide it.
//
// ShowMRec(): a pending show is dropped; a new routine waits until 1.5 s of real time have passed since the
// last automatic MRec ended, moves the collapsible banners aside (TempHideAll), then asks for an MRec at
// `position` (where: the current scene; reason "auto_show").
// HideMRec(): drops a pending show; when an MRec is showing, notes the time, hides every MRec and brings
// back the collapsible banners it moved aside. Main thread; the routine runs on this component.
#include <functional>

#include "ads/core/ViewPositions.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "runtime/Callback.h"
#include "ui/window/WindowTypes.h"

namespace Nimbo::WindowSystem {
class Window;
}  // namespace Nimbo::WindowSystem

namespace Nimbo::AdsSystem {

class AutoShowMRecAds final : public engine::Component {
public:
    static constexpr const char* reason = "auto_show";
    // The real-time gap between the end of one automatic MRec and the next.
    static constexpr float gapSeconds = 1.5f;

    void ShowMRec();
    void HideMRec();
    // Real time since start-up at which the last automatic MRec ended (one value for the run).
    static float LastTimeEndShowMRec();

    MRecPosition position = MRecPosition::BottomCenter;
    engine::Ref<WindowSystem::Window> window;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine ShowRoutine();

    engine::RoutineHandle crShow_;
    runtime::Callback<void(const WindowSystem::WindowEventData&)> onOpen_;
    runtime::Callback<void(const WindowSystem::WindowEventData&)> onClose_;
};

}  // namespace Nimbo::AdsSystem
