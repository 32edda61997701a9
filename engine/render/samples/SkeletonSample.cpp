// A mascot that idles, dances once (with a "step" event) and goes back to idling through the queue.
#include <cstdio>
#include <string>

#include "engine/DataAsset.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/render/SkeletalAnimationView.h"

using namespace engine;

int main() {
    Engine::Reset();
    Ref<SkeletonData> data = DataAsset::Create<SkeletonData>("mascot");
    data->AddAnimation("Idle", 1.0f).AddAnimation("Dance", 0.8f, {{.name = "step", .time = 0.4f}});
    Ref<SkeletalAnimationView> view =
        SceneObject::Create("mascot")->AddComponent<SkeletalAnimationView>(data, "Idle", true);

    std::string log;
    view->State().OnComplete([&](TrackEntry& e) { log += "complete:" + e.AnimationName() + " "; });
    view->State().OnEvent([&](TrackEntry&, const SkeletonEvent& ev) { log += "event:" + ev.name + " "; });

    Engine& engine = Engine::Instance();
    engine.StepFrames(25, 0.04);  // one idle loop
    (void)view->State().SetAnimation(0, "Dance", false);
    (void)view->State().AddAnimation(0, "Idle", true, 0.0f);
    engine.StepFrames(25, 0.04);  // the dance, then idle again
    std::printf("%s\nnow: %s\n", log.c_str(), view->State().GetCurrent(0)->AnimationName().c_str());
    const bool ok = log == "complete:Idle event:step complete:Dance " &&
                    view->State().GetCurrent(0)->AnimationName() == "Idle";
    Engine::Shutdown();
    return ok ? 0 : 1;
}
