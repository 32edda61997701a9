/*
 * Sets the common stage for tests that read drawn pixels: the fixture fixes the screen size and a
 * main orthographic camera first, then starts the offscreen presenter, so a test only adds
 * objects, steps and reads. Expected turns a float colour into an opaque byte pixel, and Near
 * compares two pixels and reports both when they differ.
 */
#pragma once
// The presenter's tests' screen: 200 x 400 pixels over a camera that shows 2 x 4 world units (100 pixels
// per unit, the world origin at the screen's centre), cleared in kBackground, drawn offscreen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/SceneObject.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {

inline constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1.0f};

inline Color32 Expected(Color c) {
    const auto ch = [](float v) { return static_cast<uint8_t>(std::lround(v * 255.0f)); };
    return {ch(c.r), ch(c.g), ch(c.b), 255};
}

inline ::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 3) {
    // Strictly greater, so at the default tolerance a channel 3 off passes and 4 off fails. Alpha
    // is not compared.
    const auto off = [&](uint8_t a, uint8_t b) { return std::abs(int{a} - int{b}) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b))
        return ::testing::AssertionFailure()
               << "pixel (" << int{actual.r} << ", " << int{actual.g} << ", " << int{actual.b} << ") expected ("
               << int{expected.r} << ", " << int{expected.g} << ", " << int{expected.b} << ")";
    return ::testing::AssertionSuccess();
}

class OffscreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetSize(200, 400);
        Ref<SceneObject> object = SceneObject::Create("Camera");
        object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
        camera_ = object->AddComponent<Camera>();
        camera_->SetOrthographic(true);
        // Half the visible height: 2 gives 4 units over 400 pixels.
        camera_->SetOrthographicSize(2.0f);
        camera_->SetClearFlags(CameraClearFlags::SolidColor);
        camera_->SetBackgroundColor(kBackground);
        camera_->SetMainTag(true);
        // A failure here keeps the test body from running, but a derived SetUp still continues
        // after this one returns.
        ASSERT_TRUE(Presenter::StartOffscreen());
    }

    Ref<Camera> camera_;
};

}  // namespace engine::test
