#pragma once
// Shared fixture of the state-machine tests: a fresh engine on a manual clock with one scene loaded (so
// the load-time hook made "Fsm Center"), a plain owner component, and states that journal their hooks.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "framework/fsm/ActionState.h"
#include "framework/fsm/FsmCenter.h"
#include "framework/fsm/FsmGraph.h"
#include "tests/engine/EngineFixture.h"

namespace Nimbo::FsmSystem::test {

using engine::test::Journal;
using Lines = std::vector<std::string>;

namespace {
// Names the cases of parameterised tests in failure messages (the case tables live in unnamed namespaces
// of the test files, which this one joins).
template <class Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}
}  // namespace

inline std::optional<std::string> Opt(const char* name) {
    return name != nullptr ? std::optional<std::string>(name) : std::nullopt;
}

// A component that only owns graph registrations.
class Holder : public engine::Component {};

// Journals "name:Hook" for each of the nine hooks of `state` (an ActionState or an EditorEventState).
template <class StateT>
StateT& Record(StateT& state) {
    const std::string name = state.Name();
    const auto note = [name](const char* hook) {
        return [entry = name + ":" + hook] { Journal().push_back(entry); };
    };
    return state.RegisterOnStateAwake(note("Awake"))
        .RegisterOnStateEnter(note("Enter"))
        .RegisterOnStateExit(note("Exit"))
        .RegisterOnStateUpdate(note("Update"))
        .RegisterOnStateLateUpdate(note("Late"))
        .RegisterOnStateFixedUpdate(note("Fixed"))
        .RegisterOnStateLateFixedUpdate(note("LateFixed"))
        .RegisterOnGraphPause(note("Pause"))
        .RegisterOnGraphResume(note("Resume"));
}

class FsmTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register({"FsmTest", 0, nullptr});
        ASSERT_TRUE(engine::Scenes::Load("FsmTest"));
        owner_ = engine::SceneObject::Create("owner")->AddComponent<Holder>();
        loadLog_ = log_.Texts();
        log_.Clear();
    }

    std::shared_ptr<ActionState> Normal(FsmGraph& graph, const std::string& name) {
        auto state = graph.AddNormalState<ActionState>(name, 0, 0);
        Record(*state);
        return state;
    }
    std::shared_ptr<ActionState> Parallel(FsmGraph& graph, const std::string& name) {
        auto state = graph.AddParallelState<ActionState>(name, 0, 0);
        Record(*state);
        return state;
    }
    void RegisterAllPhases(FsmGraph& graph) {
        FsmCenter::RegisterFsmGraph(*owner_, graph, true, true, true, true);
    }

    // Texts of the error and warning entries, in order.
    Lines Problems() const {
        Lines out;
        for (const engine::LogEntry& e : log_.Entries()) {
            if (e.kind == engine::LogKind::Error || e.kind == engine::LogKind::Warning) out.push_back(e.text);
        }
        return out;
    }

    engine::LogCapture log_;
    Lines loadLog_;  // what the scene load logged
    engine::Ref<Holder> owner_;
};

}  // namespace Nimbo::FsmSystem::test
