// The per-frame pass lists: what a walk adds is merged into execution order, then creation order,
// wherever it falls among the entries already there.
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

class UpdateListTest : public EngineTest {};

struct Early : Recorder {
    static constexpr int kExecutionOrder = -10;
    using Recorder::Recorder;
};
struct Later : Recorder {
    static constexpr int kExecutionOrder = 10;
    using Recorder::Recorder;
};

// Enables, during its update, the components it was given, in the order given.
class Enabler : public Component {
public:
    std::vector<Ref<Component>> toEnable;

protected:
    void OnUpdate() override {
        for (const Ref<Component>& c : toEnable)
            if (Component* p = c.Get()) p->SetEnabled(true);
        toEnable.clear();
    }
};

template <class T>
Ref<Component> Make(const char* label) {
    Ref<T> c = SceneObject::Create(label)->AddComponent<T>(label);
    return Ref<Component>::FromIdUnchecked(c.Id());
}

std::vector<std::string> Updates() {
    std::vector<std::string> out;
    for (const auto& entry : Journal())
        if (entry.size() > 7 && entry.compare(entry.size() - 7, 7, ":Update") == 0)
            out.push_back(entry.substr(0, entry.size() - 7));
    return out;
}

TEST_F(UpdateListTest, EntriesAddedDuringAWalkJoinInOrderBeforeBetweenAndAfterTheOthers) {
    Ref<Enabler> enabler = SceneObject::Create("enabler")->AddComponent<Enabler>();
    const Ref<Component> e1 = Make<Early>("e1");
    const Ref<Component> m1 = Make<Recorder>("m1");
    const Ref<Component> l1 = Make<Later>("l1");
    const Ref<Component> e2 = Make<Early>("e2");
    const Ref<Component> m2 = Make<Recorder>("m2");
    const Ref<Component> l2 = Make<Later>("l2");
    const Ref<Component> m3 = Make<Recorder>("m3");
    Step();  // every one started
    for (const Ref<Component>& c : {e1, l1, m2, l2, m3}) c->SetEnabled(false);
    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), (Hooks{"e2", "m1"}));

    enabler->toEnable = {l2, e1, m3, l1, m2};
    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), (Hooks{"e2", "m1"})) << "enabled during the walk: first called in the next one";
    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), (Hooks{"e1", "e2", "m1", "m2", "m3", "l1", "l2"}));

    // Removed before a walk and added again during it, with others removed around them.
    enabler->toEnable = {m1, e2};
    m1->SetEnabled(false);
    e2->SetEnabled(false);
    l1->SetEnabled(false);
    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), (Hooks{"e1", "m2", "m3", "l2"}));
    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), (Hooks{"e1", "e2", "m1", "m2", "m3", "l2"}));
}

// What a hook does to a component of the same walk (or to its own), once.
enum class Act { Disable, DisableAndEnable, DestroyNow, DestroyObjectNow, AddAnother };

// Records its update; when armed, then acts on `target` and disarms.
class Actor : public Recorder {
public:
    using Recorder::Recorder;
    bool armed = false;
    Act act = Act::Disable;
    Ref<Component> target;

protected:
    void OnUpdate() override {
        Recorder::OnUpdate();
        if (!armed) return;
        armed = false;
        Component* t = target.Get();
        switch (act) {
            case Act::Disable:
                t->SetEnabled(false);
                break;
            case Act::DisableAndEnable:
                t->SetEnabled(false);
                t->SetEnabled(true);
                break;
            case Act::DestroyNow:
                DestroyImmediate(t);
                break;
            case Act::DestroyObjectNow:
                DestroyImmediate(&t->Owner());
                break;
            case Act::AddAnother:
                (void)SceneObject::Create("added")->AddComponent<Recorder>("added");
                break;
        }
    }
};

struct WalkCase {
    const char* name;
    int count;  // components in the walk, c0 first
    int actor;
    int target;
    Act act;
};

class PassWalkTest : public UpdateListTest, public ::testing::WithParamInterface<WalkCase> {};

// Walks long enough to read ahead of themselves and short ones; the change lands ahead of the acting
// component (next to it, at the lookahead's reach, near the end), behind it, or on the actor itself.
TEST_P(PassWalkTest, AChangeMadeByAHookHoldsForTheRestOfTheWalkAndTheNext) {
    const WalkCase& w = GetParam();
    std::vector<std::string> labels;
    std::vector<Ref<Component>> all;
    for (int i = 0; i < w.count; ++i) {
        labels.push_back("c" + std::to_string(i));
        all.push_back(i == w.actor ? Make<Actor>(labels.back().c_str())
                                   : Make<Recorder>(labels.back().c_str()));
    }
    auto* actor = static_cast<Actor*>(all[static_cast<size_t>(w.actor)].Get());
    actor->act = w.act;
    actor->target = all[static_cast<size_t>(w.target)];
    Step();  // every one started
    actor->armed = true;

    const bool removes = w.act == Act::Disable || w.act == Act::DestroyNow || w.act == Act::DestroyObjectNow;
    Hooks during;
    Hooks after;
    for (int i = 0; i < w.count; ++i) {
        const bool removed = removes && i == w.target;
        // What is removed ahead of the acting hook is skipped; behind it, it was called already.
        if (!removed || i <= w.actor) during.push_back(labels[static_cast<size_t>(i)]);
        if (!removed) after.push_back(labels[static_cast<size_t>(i)]);
    }
    if (w.act == Act::AddAnother) after.push_back("added");

    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), during) << "the walk in which the hook acted";
    Journal().clear();
    Step();
    EXPECT_EQ(Updates(), after) << "the walk after";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PassWalkTest,
    ::testing::Values(WalkCase{"DisableNext", 20, 2, 3, Act::Disable},
                      WalkCase{"DisableAtTheLookaheadsReach", 20, 2, 10, Act::Disable},
                      WalkCase{"DisableNearTheEnd", 20, 3, 17, Act::Disable},
                      WalkCase{"DisableTheLast", 20, 0, 19, Act::Disable},
                      WalkCase{"DisableNextNearTheEnd", 20, 13, 14, Act::Disable},
                      WalkCase{"DisableBehind", 20, 15, 4, Act::Disable},
                      WalkCase{"DisableItself", 20, 6, 6, Act::Disable},
                      WalkCase{"DestroyNext", 20, 1, 2, Act::DestroyNow},
                      WalkCase{"DestroyAcrossTheLookaheadsEnd", 20, 11, 12, Act::DestroyNow},
                      WalkCase{"DestroyTheLast", 20, 10, 19, Act::DestroyNow},
                      WalkCase{"DestroyObjectAhead", 20, 0, 9, Act::DestroyObjectNow},
                      WalkCase{"DestroyOwnObject", 20, 6, 6, Act::DestroyObjectNow},
                      WalkCase{"DestroyOwnObjectLast", 20, 19, 19, Act::DestroyObjectNow},
                      WalkCase{"DisableAndEnableAhead", 20, 4, 7, Act::DisableAndEnable},
                      WalkCase{"DisableAndEnableNearTheEnd", 20, 12, 18, Act::DisableAndEnable},
                      WalkCase{"DisableAndEnableBehind", 20, 9, 1, Act::DisableAndEnable},
                      WalkCase{"DisableAndEnableItself", 20, 5, 5, Act::DisableAndEnable},
                      WalkCase{"AddFromTheMiddle", 20, 8, 8, Act::AddAnother},
                      WalkCase{"AddFromTheLast", 20, 19, 19, Act::AddAnother},
                      WalkCase{"NineDisableNext", 9, 0, 1, Act::Disable},
                      WalkCase{"NineDestroyTheLast", 9, 0, 8, Act::DestroyNow},
                      WalkCase{"NineDisableBehind", 9, 1, 0, Act::Disable},
                      WalkCase{"EightDisableTheLast", 8, 0, 7, Act::Disable},
                      WalkCase{"OneDestroysItsObject", 1, 0, 0, Act::DestroyObjectNow},
                      WalkCase{"OneAdds", 1, 0, 0, Act::AddAnother}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace engine::test
