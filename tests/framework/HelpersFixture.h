#pragma once
// Fixture of the helper tests: the framework fixture plus a one-line object builder and vector checks.
#include <gtest/gtest.h>

#include <string>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {

// Quarter-second frames: exact in binary, so clock sums and countdowns carry no rounding.
inline constexpr double kQuarter = 0.25;

class HelpersTest : public FrameworkTest {
protected:
    // A new active object, a root or the last child of `parent`.
    static engine::Ref<engine::SceneObject> Make(std::string name,
                                                 const engine::Ref<engine::SceneObject>& parent = {}) {
        return engine::SceneObject::Create(std::move(name), parent.Get());
    }
    static engine::Transform& T(const engine::Ref<engine::SceneObject>& object) {
        return object->GetTransform();
    }
};

inline ::testing::AssertionResult Near(engine::Vector3 actual, engine::Vector3 expected,
                                       float tolerance = 1e-4f) {
    if (engine::ApproximatelyEqual(actual, expected, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") != (" << expected.x << ", "
           << expected.y << ", " << expected.z << ")";
}

inline ::testing::AssertionResult SameRotation(engine::Quaternion actual, engine::Quaternion expected) {
    if (engine::ApproximatelyEqual(actual, expected, 1e-2f)) return ::testing::AssertionSuccess();
    const engine::Vector3 a = actual.EulerAngles();
    const engine::Vector3 e = expected.EulerAngles();
    return ::testing::AssertionFailure() << "euler (" << a.x << ", " << a.y << ", " << a.z << ") != (" << e.x
                                         << ", " << e.y << ", " << e.z << ")";
}

}  // namespace framework::test
