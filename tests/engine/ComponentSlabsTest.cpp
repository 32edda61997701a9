// Component memory: slots of destroyed components are handed out again, so every rule that depends on a
// dead component staying dead, or on a dying one's memory staying put, is checked here with new
// components taking the freed memory.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "EngineFixture.h"

namespace engine::test {
namespace {

class ComponentSlabsTest : public EngineTest {};

// A component whose own bytes tell whether anything else wrote over them.
template <size_t Payload, size_t Align = alignof(std::max_align_t)>
class alignas(Align) Patterned : public Component {
public:
    explicit Patterned(uint8_t seed = 0) { Fill(seed); }
    void Fill(uint8_t seed) {
        seed_ = seed;
        for (size_t i = 0; i < Payload; ++i) bytes_[i] = static_cast<uint8_t>(seed + i * 7);
    }
    bool Intact() const {
        for (size_t i = 0; i < Payload; ++i)
            if (bytes_[i] != static_cast<uint8_t>(seed_ + i * 7)) return false;
        return true;
    }
    uint8_t Seed() const { return seed_; }

private:
    uint8_t seed_ = 0;
    std::array<uint8_t, Payload> bytes_{};
};

using Small = Patterned<8>;

TEST_F(ComponentSlabsTest, ARefToADestroyedComponentStaysDeadWhenANewComponentTakesItsMemory) {
    Ref<SceneObject> object = SceneObject::Create("o");
    std::vector<Ref<Small>> dead;
    for (int round = 0; round < 4; ++round) {
        Ref<Small> old = object->AddComponent<Small>(static_cast<uint8_t>(round));
        Destroy(old);
        Step();  // the destroy point frees its memory
        dead.push_back(old);
        Ref<Small> fresh = object->AddComponent<Small>(static_cast<uint8_t>(100 + round));
        for (const Ref<Small>& d : dead) {
            EXPECT_TRUE(d == nullptr) << "round " << round;
            EXPECT_EQ(d.Get(), nullptr) << "round " << round;
        }
        ASSERT_NE(fresh.Get(), nullptr);
        EXPECT_EQ(fresh->Seed(), 100 + round);
        EXPECT_EQ(object->GetComponent<Small>(), fresh.Get());
        DestroyImmediate(fresh);
        dead.push_back(fresh);
    }
    // The same with the owner destroyed: its components' memory is reused by another object's.
    Ref<SceneObject> doomed = SceneObject::Create("doomed");
    Ref<Small> onDoomed = doomed->AddComponent<Small>(uint8_t{7});
    Destroy(doomed);
    Step();
    Ref<Small> other = SceneObject::Create("other")->AddComponent<Small>(uint8_t{8});
    EXPECT_TRUE(onDoomed == nullptr);
    EXPECT_TRUE(doomed == nullptr);
    EXPECT_EQ(other->Seed(), 8);
}

// What a self-destroying component saw, kept outside its memory (freed at the frame's destroy point).
struct SelfDestroyOutcome {
    const void* self = nullptr;
    const void* made = nullptr;
    bool intactAfterOwnDestroy = false;
    bool madeIntact = false;
};

// Destroys itself in its update, then makes a component of its own size elsewhere: that one must not get
// this memory before the frame's destroy point.
class SelfDestroyer : public Patterned<24> {
public:
    SelfDestroyer(Ref<SceneObject> elsewhere, SelfDestroyOutcome* outcome)
        : Patterned<24>(uint8_t{41}), elsewhere_(elsewhere), outcome_(outcome) {}

protected:
    void OnUpdate() override {
        if (outcome_ == nullptr) return;
        DestroyImmediate(this);
        Ref<SelfDestroyer> made = elsewhere_->AddComponent<SelfDestroyer>(elsewhere_, nullptr);
        made->Fill(99);
        Fill(Seed());  // writes to its own memory after its destroy
        outcome_->self = this;
        outcome_->made = made.Get();
        outcome_->intactAfterOwnDestroy = Intact() && Seed() == 41;
        outcome_->madeIntact = made->Intact() && made->Seed() == 99;
    }

private:
    Ref<SceneObject> elsewhere_;
    SelfDestroyOutcome* outcome_;
};

TEST_F(ComponentSlabsTest, AComponentDestroyedInItsOwnUpdateKeepsItsMemoryUntilTheDestroyPoint) {
    Ref<SceneObject> elsewhere = SceneObject::Create("elsewhere");
    elsewhere->SetActive(false);  // what is added there runs no hook
    Ref<SceneObject> object = SceneObject::Create("o");
    SelfDestroyOutcome outcome;
    Ref<SelfDestroyer> self = object->AddComponent<SelfDestroyer>(elsewhere, &outcome);
    (void)object->AddComponent<Recorder>("after");
    Step();
    EXPECT_TRUE(self == nullptr);
    ASSERT_NE(outcome.made, nullptr);
    EXPECT_NE(outcome.made, outcome.self)
        << "a dying component's memory was handed out before the destroy point";
    EXPECT_TRUE(outcome.intactAfterOwnDestroy);
    EXPECT_TRUE(outcome.madeIntact);
    EXPECT_EQ(HooksOf("after"),
              (std::vector<std::string>{"Create", "Enable", "Start", "Fixed", "Update", "Late", "Gui"}))
        << "the pass goes on after a component destroyed itself";
    // After the destroy point the freed memory serves new components again.
    std::vector<Ref<SelfDestroyer>> next;
    for (int i = 0; i < 3; ++i)
        next.push_back(SceneObject::Create("next")->AddComponent<SelfDestroyer>(elsewhere, nullptr));
    Step();
    for (const Ref<SelfDestroyer>& n : next) {
        ASSERT_NE(n.Get(), nullptr);
        EXPECT_TRUE(n->Intact());
    }
}

TEST_F(ComponentSlabsTest, ComponentsLivingThroughResetAndShutdownKeepTheirMemory) {
    std::vector<std::unique_ptr<Small>> loose;
    for (int i = 0; i < 3; ++i) loose.push_back(std::make_unique<Small>(static_cast<uint8_t>(200 + i)));
    for (int i = 0; i < 10; ++i) (void)SceneObject::Create("o")->AddComponent<Small>(uint8_t{1});
    ResetEngine();  // the old instance's components die, the loose ones live on
    loose.push_back(std::make_unique<Small>(uint8_t{210}));
    Engine::Shutdown();
    ResetEngine();
    std::vector<Ref<Small>> fresh;
    for (int i = 0; i < 200; ++i)
        fresh.push_back(SceneObject::Create("o")->AddComponent<Small>(static_cast<uint8_t>(i)));
    for (const auto& l : loose) {
        EXPECT_TRUE(l->Intact());
        for (const Ref<Small>& f : fresh)
            ASSERT_NE(f.Get(), l.get()) << "a live component's memory was handed out";
    }
    EXPECT_EQ(loose[0]->Seed(), 200);
    EXPECT_EQ(loose[3]->Seed(), 210);
    Engine::Shutdown();
    loose.clear();  // freed with no engine
    ResetEngine();
    Ref<Small> after = SceneObject::Create("o")->AddComponent<Small>(uint8_t{5});
    Step();
    ASSERT_NE(after.Get(), nullptr);
    EXPECT_TRUE(after->Intact());
}

// Live components of many sizes, made, copied and destroyed interleaved: none overlaps another, each is
// aligned for its type and keeps its bytes.
class Kinds {
public:
    template <class T>
    void Add() {
        make_.push_back([](SceneObject& o, uint8_t seed) -> Component* {
            Ref<T> c = o.AddComponent<T>(seed);
            return c.Get();
        });
        intact_.push_back([](const Component& c) { return static_cast<const T&>(c).Intact(); });
        size_.push_back(sizeof(T));
        align_.push_back(alignof(T));
    }
    size_t Count() const { return make_.size(); }
    Component* Make(size_t kind, SceneObject& o, uint8_t seed) const { return make_[kind](o, seed); }
    bool Intact(size_t kind, const Component& c) const { return intact_[kind](c); }
    size_t Size(size_t kind) const { return size_[kind]; }
    size_t Align(size_t kind) const { return align_[kind]; }

private:
    std::vector<std::function<Component*(SceneObject&, uint8_t)>> make_;
    std::vector<std::function<bool(const Component&)>> intact_;
    std::vector<size_t> size_;
    std::vector<size_t> align_;
};

struct Live {
    Ref<Component> ref;
    size_t kind;
};

void ExpectSound(const Kinds& kinds, const std::vector<Live>& live, const char* when) {
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges;
    for (const Live& l : live) {
        Component* c = l.ref.Get();
        if (c == nullptr) continue;
        const auto at = reinterpret_cast<uintptr_t>(c);
        EXPECT_EQ(at % kinds.Align(l.kind), 0u) << when << ": kind " << l.kind << " misaligned";
        EXPECT_TRUE(kinds.Intact(l.kind, *c)) << when << ": kind " << l.kind << " overwritten";
        ranges.emplace_back(at, at + kinds.Size(l.kind));
    }
    std::sort(ranges.begin(), ranges.end());
    for (size_t i = 1; i < ranges.size(); ++i)
        ASSERT_LE(ranges[i - 1].second, ranges[i].first) << when << ": two live components overlap";
}

TEST_F(ComponentSlabsTest, ComponentsOfManySizesNeverShareMemory) {
    Kinds kinds;
    kinds.Add<Patterned<1>>();
    kinds.Add<Patterned<8>>();
    kinds.Add<Patterned<9>>();
    kinds.Add<Patterned<40>>();
    kinds.Add<Patterned<200>>();
    kinds.Add<Patterned<880>>();   // about the largest slab slot
    kinds.Add<Patterned<904>>();   // just past it
    kinds.Add<Patterned<4000>>();  // far past it
    kinds.Add<Patterned<24, 64>>();
    kinds.Add<Patterned<100, 256>>();

    std::vector<Live> live;
    std::vector<Ref<SceneObject>> objects;
    for (int i = 0; i < 8; ++i) objects.push_back(SceneObject::Create("holder"));
    uint8_t seed = 0;
    // More than a slab's worth of each kind, kinds interleaved.
    for (int round = 0; round < 70; ++round) {
        for (size_t kind = 0; kind < kinds.Count(); ++kind) {
            SceneObject& o = *objects[static_cast<size_t>(round) % objects.size()];
            live.push_back({Ref<Component>::FromIdUnchecked(kinds.Make(kind, o, seed++)->Id()), kind});
        }
    }
    ExpectSound(kinds, live, "after creation");

    for (size_t i = 0; i < live.size(); i += 2) Destroy(live[i].ref);
    Step();
    std::erase_if(live, [](const Live& l) { return l.ref == nullptr; });
    ExpectSound(kinds, live, "after destroying every other one");

    Ref<SceneObject> copy = SceneObject::Clone(*objects[3]);
    for (size_t i = 0; i < copy->ComponentCount(); ++i) {
        Component* c = copy->ComponentAt(i);
        const auto original = std::find_if(live.begin(), live.end(), [&](const Live& l) {
            return l.ref.Get() == objects[3]->ComponentAt(i);
        });
        ASSERT_NE(original, live.end());
        live.push_back({Ref<Component>::FromIdUnchecked(c->Id()), original->kind});
    }
    for (int round = 0; round < 40; ++round)
        for (size_t kind = 0; kind < kinds.Count(); ++kind)
            live.push_back(
                {Ref<Component>::FromIdUnchecked(kinds.Make(kind, *objects[0], seed++)->Id()), kind});
    ExpectSound(kinds, live, "after clones and more creations into freed memory");
    Step();
    ExpectSound(kinds, live, "after a frame");
}

}  // namespace
}  // namespace engine::test
