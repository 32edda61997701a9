#pragma once
// Two small utilities of the panel kit. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
}

// Whether a touch lands on UI: false without a UI event system; otherwise whether a UI raycast at
// touch 0 (or at the mouse when there is no touch) hits anything. The drop-ball shooter ignores such
// touches.
class PointerOverUIChecker {
public:
    PointerOverUIChecker() = delete;
    static bool IsOverUI();
};

// Moves `topUI` down by the bottom of the screen's safe area when it is created, logging "adaptation: "
// and that value.
class Adaptation final : public engine::Component {
public:
    engine::Ref<engine::SceneObject> topUI;

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;
};
