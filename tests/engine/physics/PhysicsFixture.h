#pragma once
// Shared fixture of the physics tests: a fresh engine (fixed step 0.02 s) with helpers that build balls,
// boxes and walls, and a component that journals every physics hook it receives.
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsHooks.h"
#include "engine/physics/PhysicsBody.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

// Journals "<label>:<Hook>(<other object's name>)" into the shared Journal(); runs `onEnter` (if set) on
// collision and trigger enters, with the other collider.
class ContactLog : public Component, public PhysicsHooks {
public:
    explicit ContactLog(std::string label) : label_(std::move(label)) {}
    std::function<void(ContactLog&, Shape&)> onEnter;
    std::vector<ContactPoint> enterPoints;
    bool wantsStays = true;
    bool WantsStayEvents() const override { return wantsStays; }

private:
    void Note(const char* hook, const Shape* other) {
        Journal().push_back(label_ + ":" + hook + "(" + (other != nullptr ? other->Owner().Name() : "?") +
                            ")");
    }
    void OnContactBegin(const Contact& c) override {
        Note("Enter", c.OtherShape());
        enterPoints.assign(c.Contacts().begin(), c.Contacts().end());
        if (onEnter) onEnter(*this, *c.OtherShape());
    }
    void OnContactStay(const Contact& c) override { Note("Stay", c.OtherShape()); }
    void OnContactEnd(const Contact& c) override { Note("Exit", c.OtherShape()); }
    void OnOverlapBegin(Shape& other) override {
        Note("TriggerEnter", &other);
        if (onEnter) onEnter(*this, other);
    }
    void OnOverlapStay(Shape& other) override { Note("TriggerStay", &other); }
    void OnOverlapEnd(Shape& other) override { Note("TriggerExit", &other); }
    void OnJointBreak(Joint& joint) override {
        const PhysicsBody* connected = joint.ConnectedBody().Get();
        Note("JointBreak", connected != nullptr ? connected->GetComponent<Shape>() : nullptr);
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
    // A dynamic ball (PhysicsBody + CircleShape) named `name` at `position`.
    static Ref<SceneObject> Ball(const std::string& name, Vector2 position, float radius = 0.5f,
                                 SceneObject* parent = nullptr) {
        Ref<SceneObject> o = SceneObject::Create(name, parent);
        o->GetTransform().SetPosition(Vector3(position));
        (void)o->AddComponent<PhysicsBody>();
        (void)o->AddComponent<CircleShape>(radius);
        return o;
    }
    // A static box (a collider without a body) centred at `center`.
    static Ref<SceneObject> StaticBox(const std::string& name, Vector2 center, Vector2 size) {
        Ref<SceneObject> o = SceneObject::Create(name);
        o->GetTransform().SetPosition(Vector3(center));
        (void)o->AddComponent<BoxShape>(size);
        return o;
    }
    // A floor whose top surface is at y = 0.
    static Ref<SceneObject> Floor(float width = 20.0f) {
        return StaticBox("floor", {0.0f, -0.5f}, {width, 1.0f});
    }

    static PhysicsBody& Body(const Ref<SceneObject>& o) { return *o->GetComponent<PhysicsBody>(); }
    static Shape& ColliderOf(const Ref<SceneObject>& o) { return *o->GetComponent<Shape>(); }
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
