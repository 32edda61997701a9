// Sample: a tiny pool over templates. The template lives outside the scenes; clones are created and
// enabled before Clone returns, then parked inactive under a pool root and handed out again.
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/samples/SampleCheck.h"

using namespace engine;

namespace {

class Ball : public Component {
public:
    int level = 0;
    int enables = 0;

protected:
    void OnEnable() override { ++enables; }
};

}  // namespace

int main() {
    Engine::Reset();
    Engine& engine = Engine::Instance();
    Ref<SceneObject> ballTemplate = SceneObject::CreateTemplate("Ball");
    ballTemplate->AddComponent<Ball>()->level = 3;
    Ref<SceneObject> poolRoot = SceneObject::Create("Pool");
    poolRoot->KeepAcrossLoads();

    std::vector<Ref<SceneObject>> free;
    for (int i = 0; i < 3; ++i) {
        Ref<SceneObject> ball = SceneObject::Clone(*ballTemplate, CloneOptions::Under(poolRoot));
        samples::Check(ball->GetComponent<Ball>()->enables == 1, "a clone is enabled before Clone returns");
        ball->SetActive(false);
        free.push_back(ball);
    }
    samples::Check(poolRoot->GetTransform().ChildCount() == 3, "three parked clones under the pool root");

    Ref<SceneObject> taken = free.back();
    free.pop_back();
    taken->GetTransform().SetParent(nullptr);
    taken->SetActive(true);
    engine.Step(0.02);
    samples::Check(taken->GetComponent<Ball>()->level == 3 && taken->GetComponent<Ball>()->enables == 2,
                   "a reused clone keeps its state and is enabled again");
    samples::Check(taken->Name() == "Ball(Clone)", "clones are named after their template");
    Engine::Shutdown();
    return samples::ExitCode();
}
