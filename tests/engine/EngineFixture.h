#pragma once
// Shared test fixture: a fresh engine on a manual clock with a temporary data folder, and a component
// that records its hooks into a shared journal.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/LogCapture.h"
#include "engine/SceneObject.h"
#include "engine/detail/EngineCore.h"

namespace engine::test {

inline constexpr double kFrame = 0.02;

// Journal of hook calls, "label:Hook".
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("nimbo-engine-" + std::string(info->test_suite_name()) + "-" + info->name());
        std::filesystem::remove_all(dataDir_);
        config_.dataPath = dataDir_ / "data";
        config_.resourcesRoot = dataDir_ / "resources";
        Engine::Reset(config_);
        Journal().clear();
    }
    // A fresh engine instance over the same folders (what a restart sees).
    void ResetEngine() { Engine::Reset(config_); }
    void TearDown() override {
        Engine::Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    Engine& E() { return Engine::Instance(); }
    void Step(int frames = 1, double delta = kFrame) { E().StepFrames(frames, delta); }

    std::filesystem::path dataDir_;
    EngineConfig config_;
};

// Records every hook it gets.
class Recorder : public Component {
public:
    explicit Recorder(std::string label) : label_(std::move(label)) {}
    const std::string& Label() const { return label_; }

protected:
    void Note(const char* hook) { Journal().push_back(label_ + ":" + hook); }
    void OnCreate() override { Note("Create"); }
    void OnEnable() override { Note("Enable"); }
    void OnStart() override { Note("Start"); }
    void OnFixedStep() override { Note("Fixed"); }
    void OnUpdate() override { Note("Update"); }
    void OnLateUpdate() override { Note("Late"); }
    void OnGui() override { Note("Gui"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnAppPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnAppFocus(bool focused) override { Note(focused ? "Focus(true)" : "Focus(false)"); }
    void OnAppQuit() override { Note("Quit"); }

private:
    std::string label_;
};

// Journal entries that start with `label:`, without the label.
inline std::vector<std::string> HooksOf(const std::string& label) {
    std::vector<std::string> out;
    for (const auto& entry : Journal())
        if (entry.rfind(label + ":", 0) == 0) out.push_back(entry.substr(label.size() + 1));
    return out;
}

}  // namespace engine::test
