// A button's animator: idle loops until the "press" trigger, then "pressed" plays once and returns to
// idle through its exit time; a cross-fade is shown half way through.
#include <cstdio>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/Animator.h"

using namespace engine;

int main() {
    Engine::Reset();
    Ref<AnimatorController> controller = DataAsset::Create<AnimatorController>("Button");
    controller->AddTrigger("press");
    AnimatorLayer layer;
    // No start state is named: the run relies on the layer beginning in idle, because the press
    // transition leaves from there.
    layer.states = {{.name = "idle", .length = 1.0f, .loop = true},
                    {.name = "pressed", .length = 0.5f},
                    {.name = "selected", .length = 0.25f, .loop = true}};
    // Pressing needs only the trigger. The way back has no condition: an exit time of 1.0 means
    // one full pass of the 0.5 s state, followed by a 0.1 s fade.
    layer.transitions = {
        {.from = "idle", .to = "pressed", .conditions = {{.parameter = "press"}}},
        {.from = "pressed", .to = "idle", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.1f},
    };
    controller->AddLayer(layer);

    Ref<Animator> animator = SceneObject::Create("button")->AddComponent<Animator>(controller);
    Engine& engine = Engine::Instance();
    engine.StepFrames(10, 0.05);
    animator->SetTrigger("press");
    engine.Step(0.05);
    std::printf("after the trigger: %s\n", animator->CurrentStateName(0).c_str());
    const bool pressed = animator->CurrentStateName(0) == "pressed";
    // Eleven frames are 0.55 s, just past the 0.5 s length of pressed, so the 0.1 s fade has begun
    // but not finished.
    engine.StepFrames(11, 0.05);
    std::printf("fading back: in transition %d, next is idle %d\n", animator->IsInTransition(0) ? 1 : 0,
                animator->NextStateInfo(0).IsName("idle") ? 1 : 0);
    // Read now, since the next two frames (0.1 s) complete the fade.
    const bool fading = animator->IsInTransition(0);
    engine.StepFrames(2, 0.05);
    std::printf("settled in %s\n", animator->CurrentStateName(0).c_str());

    animator->CrossFadeInFixedTime("selected", 0.2f, 0);
    animator->Update(0.0f);  // apply at once
    std::printf("cross-fade to selected: progress %.2f\n",
                static_cast<double>(animator->TransitionInfo(0).normalizedTime));
    // No time has passed since the cross-fade began, so idle is still the current state while the
    // transition is running.
    const bool ok =
        pressed && fading && animator->CurrentStateName(0) == "idle" && animator->IsInTransition(0);
    Engine::Shutdown();
    return ok ? 0 : 1;
}
