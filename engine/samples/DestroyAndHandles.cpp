// Sample: two-phase destroy and handles. End-of-frame destroy keeps the object alive until the frame's
// destroy point; immediate destroy kills the handle at once; a handle stays safe to test forever after.
#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/samples/SampleCheck.h"

using namespace engine;

namespace {

class Bomb : public Component {
public:
    Ref<SceneObject> victim;

protected:
    void OnUpdate() override {
        Destroy(victim);  // at the end of this frame
        Destroy(&Owner());
    }
    void OnDestroy() override { Log::Info("Bomb: gone with " + Owner().Name()); }
};

}  // namespace

int main() {
    Engine::Reset();
    Engine& engine = Engine::Instance();

    Ref<SceneObject> crate = SceneObject::Create("Crate");
    Ref<SceneObject> child = SceneObject::Create("Lid", crate.Get());
    Ref<Bomb> bomb = SceneObject::Create("Bomb")->AddComponent<Bomb>();
    bomb->victim = crate;

    Ref<SceneObject> flash = SceneObject::Create("Flash");
    DestroyImmediate(flash);
    samples::Check(flash == nullptr, "immediate destroy: the handle is dead at once");

    engine.Step(0.02);
    samples::Check(!crate.IsAlive() && !child.IsAlive(), "end-of-frame destroy took the crate and its child");
    samples::Check(!bomb.IsAlive(), "the bomb destroyed its own object");
    engine.StepFrames(10, 0.02);
    samples::Check(crate.Get() == nullptr && bomb.Get() == nullptr, "dead handles stay safe frames later");
    Engine::Shutdown();
    return samples::ExitCode();
}
