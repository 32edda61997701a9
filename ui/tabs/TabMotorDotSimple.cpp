/*
 * Keeps a list of dots parallel to the view's tabs and moves a marker along it. OnStart builds the
 * list, the add and remove pushes then edit it at the tab's index, and OnLateUpdate reads the
 * view's smooth index to place the marker. All of this rests on position in the list: entry i
 * stands for tab i, even when that entry is an empty reference.
 */
#include "ui/tabs/TabMotorDotSimple.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/math/Scalar.h"
#include "framework/extensions/TransformExtension.h"
#include "ui/tabs/TabView.h"

namespace Nimbo::TabSystem {

void TabMotorDotSimple::OnStart() {
    SetUpDots();
}

void TabMotorDotSimple::OnLateUpdate() {
    PlaceMarker();
}

void TabMotorDotSimple::SetUpDots() {
    if (engine::SceneObject* container = normalDotContainer.Get())
        TransformExtension::DestroyAllChild(container->GetTransform());
    listNormalDot.clear();
    if (const TabSystem::TabView* view = TabView.Get()) {
        // MakeDot may return an empty reference; it is still stored, so the later entries keep the
        // index of their tab.
        for (int i = 0; i < view->TabCount(); ++i) listNormalDot.push_back(MakeDot());
    }
    initialized = true;
}

engine::Ref<engine::RectTransform> TabMotorDotSimple::MakeDot() {
    engine::SceneObject* original = normalDotTemplate.Get();
    engine::SceneObject* container = normalDotContainer.Get();
    if (original == nullptr || container == nullptr) return {};
    engine::Ref<engine::SceneObject> dot =
        engine::SceneObject::Clone(*original, engine::CloneOptions::Under(container));
    if (dot == nullptr) return {};
    // Lets the template itself be kept inactive.
    dot->SetActive(true);
    return engine::RectTransform::Ensure(*dot);
}

void TabMotorDotSimple::OnTabViewAddTab(const TabDataPtr&, int index) {
    if (!initialized) return;
    // The upper limit is the size, not the last index, because inserting at the size appends.
    const int at = engine::math::Clamp(index, 0, static_cast<int>(listNormalDot.size()));
    engine::Ref<engine::RectTransform> dot = MakeDot();
    // Keep the dots' sibling order (what a layout group lays out) the tab order.
    if (engine::RectTransform* d = dot.Get(); d != nullptr && at < static_cast<int>(listNormalDot.size())) {
        // The new dot takes the sibling place of the dot now at that index, which must be read
        // before the list insert below shifts the entries.
        if (engine::RectTransform* next = listNormalDot[static_cast<size_t>(at)].Get())
            d->GetTransform().SetSiblingIndex(next->GetTransform().SiblingIndex());
    }
    listNormalDot.insert(listNormalDot.begin() + at, dot);
}

void TabMotorDotSimple::OnTabViewRemoveTab(const TabDataPtr&, int index) {
    if (!initialized || index < 0 || index >= static_cast<int>(listNormalDot.size())) return;
    // A dot already destroyed reads as null; its entry is erased all the same, so the list keeps
    // step with the tabs.
    if (engine::RectTransform* dot = listNormalDot[static_cast<size_t>(index)].Get()) engine::Destroy(&dot->Owner());
    listNormalDot.erase(listNormalDot.begin() + index);
}

void TabMotorDotSimple::PlaceMarker() {
    engine::SceneObject* marker = selectedDot.Get();
    const TabSystem::TabView* view = TabView.Get();
    if (marker == nullptr || view == nullptr) return;
    const int count = view->TabCount();
    if (count == 0 || listNormalDot.empty()) {
        marker->SetActive(false);
        return;
    }
    const float smooth = view->CurrentSmoothTabIndex();
    // A smooth index of 1.25 gives a = 1 and b = 2. When a drag passes the start, -0.3 gives -1
    // and 0, both clamped to 0, so the marker rests on the first dot.
    const int a = engine::math::Clamp(static_cast<int>(std::floor(smooth)), 0, count - 1);
    const int b = engine::math::Clamp(static_cast<int>(std::ceil(smooth)), 0, count - 1);
    const int dots = static_cast<int>(listNormalDot.size());
    if (a >= dots || b >= dots) {
        marker->SetActive(false);
        return;
    }
    const engine::RectTransform* dotA = listNormalDot[static_cast<size_t>(a)].Get();
    const engine::RectTransform* dotB = listNormalDot[static_cast<size_t>(b)].Get();
    // Unlike the cases above, a missing dot leaves the marker active and where it last stood.
    if (dotA == nullptr || dotB == nullptr) return;
    const engine::Vector3 from = dotA->GetTransform().Position();
    // Covers whole indices and both clamped ends, and keeps the division below from dividing by
    // zero.
    if (a == b) {
        marker->GetTransform().SetPosition(from);
        return;
    }
    // Here b - a is 1, so t is the fraction past dot a: 1.25 puts the marker a quarter of the way
    // from dot 1 to dot 2.
    const float t = engine::math::Clamp01((smooth - static_cast<float>(a)) / static_cast<float>(b - a));
    marker->GetTransform().SetPosition(engine::Vector3::Lerp(from, dotB->GetTransform().Position(), t));
}

void TabMotorDotSimple::OnCloned(const engine::CloneMap& map) {
    TabMotor::OnCloned(map);
    selectedDot = map.Map(selectedDot);
    normalDotContainer = map.Map(normalDotContainer);
    normalDotTemplate = map.Map(normalDotTemplate);
    for (engine::Ref<engine::RectTransform>& dot : listNormalDot) dot = map.Map(dot);
    // The clone's own OnStart then rebuilds its dots; until that runs, added and removed tabs
    // leave the list alone.
    initialized = false;
}

}  // namespace Nimbo::TabSystem
