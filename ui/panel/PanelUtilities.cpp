/*
 * Tests whether the current pointer is over UI, and shifts one object to fit the screen's safe
 * area.
 */
#include "ui/panel/PanelUtilities.h"

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "runtime/CompositeFormat.h"

bool PointerOverUIChecker::IsOverUI() {
    const engine::EventSystem* events = engine::EventSystem::Current();
    if (events == nullptr) return false;
    const engine::Vector2 at =
        engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
    return !events->RaycastAll(at).empty();
}

void Adaptation::OnCreate() {
    const float y = engine::Screen::SafeArea().y;
    engine::Log::Info("adaptation: " + runtime::Format("{0}", y), &Owner());
    if (engine::SceneObject* top = topUI.Get()) {
        engine::Transform& t = top->GetTransform();
        engine::Vector3 p = t.LocalPosition();
        // The shift is relative and in the parent's units: a safe area starting at y = 34 moves
        // local y from 100 to 66. Applying it a second time would move the object again.
        p.y -= y;
        t.SetLocalPosition(p);
    }
}

void Adaptation::OnCloned(const engine::CloneMap& map) {
    topUI = map.Map(topUI);
}
