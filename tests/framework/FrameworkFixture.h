#pragma once
// Shared fixture of the framework tests: a fresh engine on a manual clock (tests/engine/EngineFixture.h)
// with two registered scenes, the first of them loaded (so the load-time hooks ran), every Qv log switch
// off, the headless console backend and a log capture.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "framework/qv/Logs.h"
#include "tests/engine/EngineFixture.h"

namespace framework::test {

using engine::test::kFrame;

class FrameworkTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetLogSwitches();
        engine::Scenes::Register({"Main", 0, [this](engine::Scene) {
                                      if (buildMain) buildMain();
                                  }});
        engine::Scenes::Register({"Other", 1, [this](engine::Scene) {
                                      if (buildOther) buildOther();
                                  }});
        if (LoadFirstScene()) {
            ASSERT_TRUE(engine::Scenes::Load("Main"));
        }
        logs.Clear();
    }
    void TearDown() override {
        ResetLogSwitches();
        EngineTest::TearDown();
    }
    // False: the test loads (or does not load) a scene itself.
    virtual bool LoadFirstScene() { return true; }

    static void ResetLogSwitches() {
        Qv::Logs::Settings::LogEnable = false;
        Qv::Logs::Settings::CoreLogEnable = false;
        Qv::Logs::Settings::ObserverLogEnable = false;
        engine::App::SetPlatform(engine::RuntimePlatform::Device);
    }

    // Builders of the two scenes; set before loading them.
    std::function<void()> buildMain;
    std::function<void()> buildOther;
    engine::LogCapture logs;
};

}  // namespace framework::test
