#pragma once
// Shared fixture of the reactive toolkit's tests: a fresh engine on a manual clock with one registered
// scene. The dispatcher starts with the first scene load (StartDispatcher); every test ends with it
// started, so that the engine's shutdown also clears what the test left queued.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "framework/rx/IButton.h"
#include "framework/rx/NimboRx.h"
#include "runtime/Callback.h"
#include "tests/engine/EngineFixture.h"

namespace Nimbo::RxSystem::test {

// Frames of a quarter second: exact in binary, so clock sums carry no rounding.
inline constexpr double kQuarter = 0.25;

class RxTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        engine::Scenes::Register({"Other", 1, [](engine::Scene) {}});
        if (StartsDispatcher()) StartDispatcher();
    }
    void TearDown() override {
        if (!started_) StartDispatcher();
        EngineTest::TearDown();
    }
    // Tests of what happens before the dispatcher exists override this.
    virtual bool StartsDispatcher() const { return true; }

    void StartDispatcher() {
        started_ = true;
        engine::Scenes::Load("Main");
    }
    void Frames(int count = 1, double delta = kQuarter) { Step(count, delta); }

    engine::LogCapture log_;
    std::vector<std::string> journal_;

private:
    bool started_ = false;
};

// A UI button stand-in: run-time listeners called over a snapshot, and a destroyed flag.
class FakeButton final : public IButton {
public:
    void AddListener(const runtime::Callback<void()>& listener) override { listeners_.push_back(listener); }
    void RemoveListener(const runtime::Callback<void()>& listener) override {
        const auto it = std::find(listeners_.rbegin(), listeners_.rend(), listener);
        if (it != listeners_.rend()) listeners_.erase(std::next(it).base());
    }
    bool IsDestroyed() const override { return destroyed_; }

    void Click() {
        const auto snapshot = listeners_;
        for (const auto& listener : snapshot) listener();
    }
    // As an engine button does when destroyed: the listeners go with it.
    void Destroy() {
        destroyed_ = true;
        listeners_.clear();
    }
    size_t ListenerCount() const { return listeners_.size(); }

private:
    std::vector<runtime::Callback<void()>> listeners_;
    bool destroyed_ = false;
};

}  // namespace Nimbo::RxSystem::test
