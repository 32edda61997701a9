// Sample: scenes. A persistent object survives a scene switch; an async load holds at 0.9 until its
// activation is allowed; the load-time hook runs once, after the first scene's objects were created.
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/LoadHooks.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/samples/SampleCheck.h"

using namespace engine;

namespace {

int hookRuns = 0;
bool bootExistedAtHook = false;
// This initialiser registers the hook before main runs, so it is in place ahead of the first scene
// load. The flag records whether the boot objects could be found at that moment.
const bool kHook = RegisterLoadHook("sample", [] {
    ++hookRuns;
    bootExistedAtHook = SceneObject::Find("Boot Manager").IsAlive();
});

}  // namespace

int main() {
    Engine::Reset();
    Engine& engine = Engine::Instance();
    Scenes::Register({"Boot", 0, [](Scene) {
                          Ref<SceneObject> manager = SceneObject::Create("Boot Manager");
                          // Only the manager is marked to persist; the splash from the same
                          // builder goes away with its scene.
                          manager->KeepAcrossLoads();
                          (void)SceneObject::Create("Splash");
                      }});
    Scenes::Register({"Game", 1, [](Scene) { (void)SceneObject::Create("Board"); }});

    Scenes::Load("Boot");
    // Checked without stepping a frame, so Load must have built the scene and run the hook before
    // returning.
    samples::Check(kHook && hookRuns == 1 && bootExistedAtHook,
                   "the load-time hook ran after the boot objects");
    engine.StepFrames(2, 0.02);

    auto load = Scenes::LoadAsync("Game");
    // Forbidden before the first step, so the load cannot activate during the five frames below.
    load->SetAllowActivation(false);
    engine.StepFrames(5, 0.02);
    samples::Check(load->Progress() == 0.9f && !load->IsDone(), "async load holds at 0.9");
    load->SetAllowActivation(true);
    // One frame after permission is enough to switch scenes.
    engine.Step(0.02);
    samples::Check(load->IsDone() && Scenes::Active().Name() == "Game", "activation completes the load");
    samples::Check(SceneObject::Find("Boot Manager").IsAlive(), "the persistent manager survived");
    samples::Check(!SceneObject::Find("Splash").IsAlive(), "the boot scene's splash did not");
    // Still one after the second scene: the hook does not run per scene.
    samples::Check(hookRuns == 1, "the load-time hook ran once");
    Engine::Shutdown();
    return samples::ExitCode();
}
