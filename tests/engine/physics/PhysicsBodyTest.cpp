#include "tests/engine/EngineFixture.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/BoxCollider2D.h"
namespace engine::test { namespace {
class PhysicsBodyTest : public EngineTest {};
TEST_F(PhysicsBodyTest, Smoke) {
    Ref<SceneObject> ball = SceneObject::Create("ball");
    ball->GetTransform().SetPosition({0, 5, 0});
    (void)ball->AddComponent<Rigidbody2D>();
    (void)ball->AddComponent<CircleCollider2D>(0.5f);
    Ref<SceneObject> floor = SceneObject::Create("floor");
    (void)floor->AddComponent<BoxCollider2D>(Vector2{10, 1});
    Step(200);
    EXPECT_NEAR(ball->GetTransform().Position().y, 1.0f, 0.02f);
}
}}
