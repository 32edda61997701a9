#pragma once
// Fixture of the tween tests: a fresh engine on a manual clock (EngineTest) with one scene object, plus a
// journal helper. Frames advance by kFrame (0.02 s) unless a test says otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

class TweenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = SceneObject::Create("Target");
        events_.clear();
    }

    Transform& T() { return object_->GetTransform(); }
    // Appends `what` to the event journal.
    auto Note(std::string what) {
        return [this, what = std::move(what)] { events_.push_back(what); };
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const auto& e : events_) n += e == what ? 1 : 0;
        return n;
    }

    Ref<SceneObject> object_;
    std::vector<std::string> events_;
};

}  // namespace engine::test
