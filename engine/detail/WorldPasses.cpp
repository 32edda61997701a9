// The World's frame passes: the start point, the per-frame hook passes and the app broadcasts.
#include "engine/detail/World.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/detail/WorldShared.h"

namespace engine::detail {

using namespace world;

void World::RunStartPoint() {
    while (!startQueue_.empty()) {
        std::vector<StartEntry> batch;
        batch.swap(startQueue_);
        std::stable_sort(batch.begin(), batch.end(), [](const StartEntry& a, const StartEntry& b) {
            return ByOrder(a.order, a.sequence, b.order, b.sequence);
        });
        for (const StartEntry& entry : batch) {
            Component* c = Resolve<Component>(entry.id);
            if (c == nullptr) continue;
            c->lists_ &= ~kStartListed;
            if (!c->startQueued_) continue;
            c->startQueued_ = false;
            if (!c->notifiedEnabled_ || c->started_ || c->destroying_) continue;
            c->started_ = true;
            Guard(*c, [&] { c->OnStart(); });
            if (c->IsAlive() && c->notifiedEnabled_ && !c->destroying_) Register(*c);
        }
    }
}

void World::RunPass(PassKind kind) {
    UpdateList& list = passes_[static_cast<size_t>(kind)];
    switch (kind) {
        case PassKind::FixedStep:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnFixedStep(); }); });
            break;
        case PassKind::Update:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnUpdate(); }); });
            break;
        case PassKind::LateUpdate:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnLateUpdate(); }); });
            break;
        case PassKind::Gui:
            list.ForEach([](Component* c) { Guard(*c, [c] { c->OnGui(); }); });
            break;
    }
}

template <class F>
void World::Broadcast(uint32_t hookBit, F&& call) {
    std::vector<StartEntry> targets;
    VisitLoadedObjects([&](SceneObject& o) {
        for (const auto& c : o.components_)
            if ((c->hooks_ & hookBit) != 0 && c->notifiedEnabled_)
                targets.push_back({c->Id(), c->order_, c->sequence_});
        return false;
    });
    std::stable_sort(targets.begin(), targets.end(), [](const StartEntry& a, const StartEntry& b) {
        return ByOrder(a.order, a.sequence, b.order, b.sequence);
    });
    for (const StartEntry& t : targets) {
        Component* c = Resolve<Component>(t.id);
        if (c != nullptr && c->notifiedEnabled_ && !c->destroying_) Guard(*c, [&] { call(*c); });
    }
}

void World::BroadcastAppPause(bool paused) {
    Broadcast(kHookAppPause, [paused](Component& c) { c.OnAppPause(paused); });
}

void World::BroadcastAppFocus(bool focused) {
    Broadcast(kHookAppFocus, [focused](Component& c) { c.OnAppFocus(focused); });
}

void World::BroadcastAppQuit() {
    Broadcast(kHookAppQuit, [](Component& c) { c.OnAppQuit(); });
}

}  // namespace engine::detail
