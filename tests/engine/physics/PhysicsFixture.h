#pragma once
// Shared fixture of the physics tests: a fresh engine (fixed step 0.02 s) with helpers that build balls,
// boxes and walls, and a component that journals every physics hook it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsHooks2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

// Journals "<label>:<Hook>(<other object's name>)" into the shared Journal(); runs `onEnter` (if set) on
// collision and trigger enters, with the other collider.
class ContactLog : public Component, public PhysicsHooks2D {
public:
    explicit ContactLog(std::string label) : label_(std::move(label)) {}
    std::function<void(ContactLog&, Collider2D&)> onEnter;
    std::vector<ContactPoint2D> enterPoints;
    bool wantsStays = true;
    bool WantsStayEvents() const override { return wantsStays; }

private:
    void Note(const char* hook, const Collider2D* other) {
        Journal().push_back(label_ + ":" + hook + "(" + (other != nullptr ? other->Owner().Name() : "?") +
                            ")");
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("Enter", c.Collider());
        enterPoints.assign(c.Contacts().begin(), c.Contacts().end());
        if (onEnter) onEnter(*this, *c.Collider());
    }
    void OnCollisionStay2D(const Collision2D& c) override { Note("Stay", c.Collider()); }
    void OnCollisionExit2D(const Collision2D& c) override { Note("Exit", c.Collider()); }
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("TriggerEnter", &other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerStay2D(Collider2D& other) override { Note("TriggerStay", &other); }
    void OnTriggerExit2D(Collider2D& other) override { Note("TriggerExit", &other); }
    void OnJointBreak2D(Joint2D& joint) override {
        const Rigidbody2D* connected = joint.ConnectedBody().Get();
        Note("JointBreak", connected != nullptr ? connected->GetComponent<Collider2D>() : nullptr);
    }

    std::string label_;
};

// Test names of a parameterised suite whose cases carry a `name`.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return info.param.name;
}

class PhysicsTest : public EngineTest {
public:
    // A dynamic ball (Rigidbody2D + CircleCollider2D) named `name` at `position`.
    static Ref<SceneObject> Ball(const std::string& name, Vector2 position, float radius = 0.5f,
                                 SceneObject* parent = nullptr) {
        Ref<SceneObject> o = SceneObject::Create(name, parent);
        o->GetTransform().SetPosition(Vector3(position));
        (void)o->AddComponent<Rigidbody2D>();
        (void)o->AddComponent<CircleCollider2D>(radius);
        return o;
    }
    // A static box (a collider without a body) centred at `center`.
    static Ref<SceneObject> StaticBox(const std::string& name, Vector2 center, Vector2 size) {
        Ref<SceneObject> o = SceneObject::Create(name);
        o->GetTransform().SetPosition(Vector3(center));
        (void)o->AddComponent<BoxCollider2D>(size);
        return o;
    }
    // A floor whose top surface is at y = 0.
    static Ref<SceneObject> Floor(float width = 20.0f) {
        return StaticBox("floor", {0.0f, -0.5f}, {width, 1.0f});
    }

    static Rigidbody2D& Body(const Ref<SceneObject>& o) { return *o->GetComponent<Rigidbody2D>(); }
    static Collider2D& ColliderOf(const Ref<SceneObject>& o) { return *o->GetComponent<Collider2D>(); }
    static Vector2 Pos(const Ref<SceneObject>& o) { return o->GetTransform().Position().XY(); }

protected:
    void SetUp() override {
        EngineTest::SetUp();
        Journal().clear();
    }

    // Journal entries of one label, without the label.
    static std::vector<std::string> Heard(const std::string& label) { return HooksOf(label); }
    static size_t CountOf(const std::string& entry) {
        return static_cast<size_t>(std::count(Journal().begin(), Journal().end(), entry));
    }
};

}  // namespace engine::test
