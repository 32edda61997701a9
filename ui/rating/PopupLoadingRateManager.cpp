/*
 * Registers the loading popup's template and turns its icon a little each frame while the popup is
 * active, with opening and closing left to the window base class.
 */
#include "ui/rating/PopupLoadingRateManager.h"

#include <cmath>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/window/WindowTemplates.h"

namespace RateSystem {
namespace {

[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupLoadingRateManager::kWindowPath, "UI/Layouts/Popup Loading Rate", [](engine::SceneObject& root) {
        engine::Ref<PopupLoadingRateManager> popup = root.AddComponent<PopupLoadingRateManager>();
        popup->loadingIcon = Nimbo::UI::LayoutBuilder::Find<engine::RectTransform>(root, "Content/LoadingIcon");
    });

}  // namespace

PopupLoadingRateManager* PopupLoadingRateManager::Instance() {
    return GetWindow();
}

void PopupLoadingRateManager::Open() {
    SimpleOpen();
}

void PopupLoadingRateManager::Close() {
    SimpleClose();
}

void PopupLoadingRateManager::OnUpdate() {
    if (engine::RectTransform* icon = loadingIcon.Get()) {
        // Clockwise, the angle kept within a turn so it never loses precision over a long wait.
        angle_ = std::fmod(angle_ - rotateSpeed * engine::Time::UnscaledDelta(), 360.0f);
        icon->Owner().GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle_});
    }
}

void PopupLoadingRateManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    // Without the remap the copy would turn the icon of the object it was cloned from.
    loadingIcon = map.Map(loadingIcon);
}

}  // namespace RateSystem
