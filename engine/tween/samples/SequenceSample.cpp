// Runs a small sequence on a scene object with a fixed 50 ms step and prints the values it passes:
// a move up with OutQuad, a scale-up beside it, a pause, a callback, and a yoyo turn.
#include <cstdio>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"

int main() {
    using namespace engine;
    Engine::Reset();
    Ref<SceneObject> box = SceneObject::Create("Box");
    Transform& t = box->GetTransform();

    bool done = false;
    Sequence seq = Tweens::NewSequence()
                       .Append(Tweens::LocalMoveY(t, 2.0f, 0.5f))
                       .Join(Tweens::Scale(t, 1.5f, 0.5f).SetEase(Ease::OutBack))
                       .AppendInterval(0.1f)
                       .AppendCallback([] { std::printf("callback at the end of the pause\n"); })
                       .Append(Tweens::LocalRotate(t, Vector3{0, 0, 90}, 0.2f).SetLoops(2, LoopType::Yoyo))
                       .OnComplete([&done] { done = true; });

    int frame = 0;
    while (!done && frame < 100) {
        Engine::Instance().Step(0.05);
        ++frame;
        const Vector3 p = t.LocalPosition();
        const Vector3 s = t.LocalScale();
        std::printf("frame %2d  t=%.2f  y=%.3f  scale=%.3f  angle=%.1f\n", frame, seq.Elapsed(), p.y, s.x,
                    t.LocalEulerAngles().z);
    }
    std::printf("%s after %d frames\n", done ? "completed" : "NOT completed", frame);
    const bool ok = done && seq.IsActive() == false && t.LocalPosition().y == 2.0f;
    Engine::Shutdown();
    return ok ? 0 : 1;
}
