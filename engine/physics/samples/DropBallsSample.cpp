// Drops balls into a box and prints when each one lands (touches the floor or a landed ball), then the
// resting heights. Headless, on a manual clock with a fixed step; exits 1 if a ball never lands.
#include <cstdio>
#include <vector>

#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsHooks.h"
#include "engine/physics/PhysicsBody.h"

namespace {

using namespace engine;

// Marks the floor and landed balls: touching one of them lands a ball.
class Ground : public Component {};

class Ball : public Component, public PhysicsHooks {
public:
    explicit Ball(int number) : number_(number) {}
    bool Landed() const { return landed_; }

private:
    void OnContactBegin(const Contact& collision) override {
        if (landed_ || collision.Object() == nullptr) return;
        const Ball* other = collision.Object()->GetComponent<Ball>();
        const bool onGround = collision.Object()->GetComponent<Ground>() != nullptr;
        if (!onGround && (other == nullptr || !other->landed_)) return;
        landed_ = true;
        const Vector2 p = GetComponent<PhysicsBody>()->Position();
        std::printf("t=%.2fs ball %d landed on %s at (%.2f, %.2f)\n", Time::FixedNow(), number_,
                    onGround ? "the floor" : "a ball", p.x, p.y);
    }

    int number_;
    bool landed_ = false;
};

Ref<SceneObject> Wall(const char* name, Vector2 center, Vector2 size, bool floor) {
    Ref<SceneObject> wall = SceneObject::Create(name);
    wall->GetTransform().SetPosition(Vector3(center));
    (void)wall->AddComponent<BoxShape>(size);
    if (floor) (void)wall->AddComponent<Ground>();
    return wall;
}

}  // namespace

int main() {
    Engine::Reset();
    Engine& engine = Engine::Instance();
    (void)Wall("Floor", {0.0f, -0.5f}, {6.0f, 1.0f}, true);
    (void)Wall("Left", {-3.5f, 3.0f}, {1.0f, 8.0f}, false);
    (void)Wall("Right", {3.5f, 3.0f}, {1.0f, 8.0f}, false);

    std::vector<Ref<Ball>> balls;
    for (int i = 0; i < 6; ++i) {
        Ref<SceneObject> object = SceneObject::Create(Concat({"Ball ", std::to_string(i)}));
        object->GetTransform().SetPosition(
            {-1.5f + 0.55f * static_cast<float>(i), 2.0f + 0.8f * static_cast<float>(i)});
        (void)object->AddComponent<PhysicsBody>();
        (void)object->AddComponent<CircleShape>(0.4f);
        balls.push_back(object->AddComponent<Ball>(i));
    }

    engine.StepFrames(150, 0.02);  // 3 s of game time

    int landed = 0;
    for (const Ref<Ball>& ball : balls) {
        const Vector2 p = ball->GetComponent<PhysicsBody>()->Position();
        std::printf("%s rests at (%.2f, %.2f)%s\n", ball->Owner().Name().c_str(), p.x, p.y,
                    ball->Landed() ? "" : " without landing");
        if (ball->Landed()) ++landed;
    }
    Engine::Shutdown();
    std::printf("%d of %zu balls landed\n", landed, balls.size());
    return landed == static_cast<int>(balls.size()) ? 0 : 1;
}
