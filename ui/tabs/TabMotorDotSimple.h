#pragma once
// TabMotorDotSimple: page dots. Before its first frame it replaces the container's children with one copy
// of the dot template per tab, in tab order; each frame (late update, after the view's transition step)
// the marker sits on the dot of the smooth index, between two dots while a transition runs. A tab added
// or removed later gets its dot inserted or removed at its index; before the set-up both are left to it.
//
// The marker is deactivated when the view has no tab, when no dot exists or when the smooth index needs
// a dot past the last one; the module never activates it again (its owner does). Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/tabs/TabMotor.h"

namespace Nimbo::TabSystem {

class TabMotorDotSimple final : public TabMotor {
public:
    engine::Ref<engine::SceneObject> selectedDot;
    engine::Ref<engine::SceneObject> normalDotContainer;
    // Copied for each dot: a template, or an object outside the container (the set-up clears the
    // container).
    engine::Ref<engine::SceneObject> normalDotTemplate;
    // One per tab, in tab order.
    std::vector<engine::Ref<engine::RectTransform>> listNormalDot;
    // The set-up ran.
    bool initialized = false;

    void OnTabViewAddTab(const TabDataPtr& tabData, int index) override;
    void OnTabViewRemoveTab(const TabDataPtr& tabData, int index) override;

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void SetUpDots();
    // A new active dot under the container, or none without a template or container.
    engine::Ref<engine::RectTransform> MakeDot();
    void PlaceMarker();
};

}  // namespace Nimbo::TabSystem
