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

}  // namespace
}  // namespace engine::test
