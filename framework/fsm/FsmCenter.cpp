/*
 * Ticks registered graphs from the engine's callbacks, with one registry for each of the four
 * phases. Update and fixed step advance their counter before walking, because a graph compares the
 * counter with the stamp taken when a state was entered. Removal during a walk only marks an
 * entry, and the registry is compacted once the walk ends.
 */
#include "framework/fsm/FsmCenter.h"

#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "engine/Assert.h"
#include "engine/Engine.h"
#include "engine/LoadHooks.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "framework/fsm/FsmGraph.h"

namespace Nimbo::FsmSystem {

namespace {

// Nothing reads the value; initialising it is what registers the load hook.
[[maybe_unused]] const bool kAutoInitRegistered = engine::RegisterLoadHook("FsmCenter", &FsmCenter::AutoInit);

// The graph pointer is raw and may only be used while life has not expired.
struct Entry {
    engine::Ref<engine::Component> owner;
    FsmGraph* graph = nullptr;
    std::weak_ptr<detail::GraphLife> life;
    bool removed = false;
};

struct Registry {
    std::vector<Entry> entries;
    bool walking = false;
    bool hasRemoved = false;

    // Skips removed entries, so an owner that unregisters during a walk can register again at once
    // under a new entry.
    Entry* Find(const engine::Component& owner) {
        for (Entry& e : entries) {
            if (!e.removed && e.owner.Id() == owner.Id()) return &e;
        }
        return nullptr;
    }
    // Shifts the remaining entries down, which would make a running walk skip some, so it must not
    // be called while walking is set.
    void Compact() {
        std::erase_if(entries, [](const Entry& e) { return e.removed; });
        hasRemoved = false;
    }
};

// Everything static of the centre, kept per engine instance.
struct Hub {
    uint32_t epoch = 0;
    int64_t frameCount = 0;
    bool firstUpdate = true;
    int64_t fixedFrameCount = 0;
    bool firstFixedUpdate = true;
    engine::Ref<FsmCenter> instance;
    std::array<Registry, 4> registries;
};

// A changed engine epoch replaces the whole hub, which resets counters and registries together.
// With no engine the epoch counts as 0.
Hub& TheHub() {
    static Hub hub;
    const uint32_t epoch = engine::Engine::Exists() ? engine::Engine::Instance().Epoch() : 0;
    if (hub.epoch != epoch) {
        hub = Hub{};
        hub.epoch = epoch;
    }
    return hub;
}

Registry& RegistryOf(FsmCenter::TickPhase phase) {
    return TheHub().registries[static_cast<size_t>(phase)];
}

// The first tick of a kind leaves its counter at 0.
void Advance(bool& first, int64_t& counter) {
    if (first) {
        first = false;
    } else {
        ++counter;
    }
}

void Walk(FsmCenter::TickPhase phase, void (FsmGraph::*tick)()) {
    Registry& registry = RegistryOf(phase);
    registry.walking = true;
    // Entries appended during the walk wait for the next one; index access because appends may move them.
    const size_t count = registry.entries.size();
    for (size_t i = 0; i < count; ++i) {
        Entry& entry = registry.entries[i];
        if (entry.removed) continue;
        engine::Component* owner = entry.owner.Get();
        // Tested before the graph pointer is used, since either object may have gone without
        // unregistering.
        if (owner == nullptr || entry.life.expired()) {
            entry.removed = true;
            registry.hasRemoved = true;
            continue;
        }
        if (!owner->IsActiveAndEnabled()) continue;
        // Copied out before the tick: a registration made inside it may reallocate the vector and
        // leave the entry reference dangling.
        FsmGraph* graph = entry.graph;
        // A throwing graph is logged and the walk goes on, so the others still tick and walking is
        // cleared below.
        try {
            (graph->*tick)();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
    registry.walking = false;
    if (registry.hasRemoved) registry.Compact();
}

}  // namespace

void FsmCenter::AutoInit() {
    // A second centre would tick every graph and advance the counters twice per phase.
    if (!ENGINE_CHECK(!TheHub().instance.IsAlive(), "FsmCenter::AutoInit runs once per engine instance"))
        return;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Fsm Center");
    engine::Ref<FsmCenter> center = object->AddComponent<FsmCenter>();
    TheHub().instance = center;
    object->KeepAcrossLoads();
    engine::Log::Info("Auto Initialize FsmCenter");
}

engine::Ref<FsmCenter> FsmCenter::Instance() {
    return TheHub().instance;
}

void FsmCenter::RegisterFsmGraph(engine::Component& owner, FsmGraph& fsmGraph, bool update, bool lateUpdate,
                                 bool fixedUpdate, bool lateFixedUpdate) {
    // The order must match TickPhase, because the index selects the registry: lateUpdate is
    // element 1, as is TickPhase::LateUpdate.
    const std::array<bool, 4> wanted{update, lateUpdate, fixedUpdate, lateFixedUpdate};
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (!wanted[i]) continue;
        Registry& registry = TheHub().registries[i];
        if (registry.Find(owner) != nullptr) continue;
        registry.entries.push_back(Entry{engine::Ref<engine::Component>(&owner), &fsmGraph, fsmGraph.Life()});
    }
}

void FsmCenter::UnRegisterFsmGraph(const engine::Component& owner) {
    for (Registry& registry : TheHub().registries) {
        Entry* entry = registry.Find(owner);
        if (entry == nullptr) continue;
        entry->removed = true;
        registry.hasRemoved = true;
        // During a walk of this registry the entry stays marked, and Walk compacts it at the end.
        if (!registry.walking) registry.Compact();
    }
}

size_t FsmCenter::RegisteredCount(TickPhase phase) {
    return RegistryOf(phase).entries.size();
}

int64_t FsmCenter::FrameCount() {
    return TheHub().frameCount;
}

int64_t FsmCenter::FixedFrameCount() {
    return TheHub().fixedFrameCount;
}

void FsmCenter::OnCreate() {
    (void)StartRoutine(LateFixedUpdate(), "LateFixedUpdate");
}

void FsmCenter::OnUpdate() {
    Hub& hub = TheHub();
    // Must precede the walk. The first update runs with count 0 and the second with 1, so a state
    // entered in the first is ticked in the second.
    Advance(hub.firstUpdate, hub.frameCount);
    Walk(TickPhase::Update, &FsmGraph::UpdateGraph);
}

void FsmCenter::OnLateUpdate() {
    Walk(TickPhase::LateUpdate, &FsmGraph::LateUpdateGraph);
}

void FsmCenter::OnFixedStep() {
    Hub& hub = TheHub();
    Advance(hub.firstFixedUpdate, hub.fixedFrameCount);
    Walk(TickPhase::FixedUpdate, &FsmGraph::FixedUpdateGraph);
}

engine::Routine FsmCenter::LateFixedUpdate() {
    for (;;) {
        co_await engine::WaitEndOfFixedStep{};
        Walk(TickPhase::LateFixedUpdate, &FsmGraph::LateFixedUpdateGraph);
    }
}

}  // namespace Nimbo::FsmSystem
