// The count of live PhysicsHooks that want stay events. A hook is asked (WantsStayEvents is virtual, so
// not from its constructor) the first time the count is read after it was made; its answer never changes.
#include "engine/physics/PhysicsHooks.h"

#include <cstddef>
#include <vector>

#include "engine/physics/detail/StayListeners.h"

namespace engine {
namespace detail {
namespace {

constexpr uint32_t kWants = 0xFFFFFFFFu;
constexpr uint32_t kWantsNot = 0xFFFFFFFEu;

struct Registry {
    std::vector<PhysicsHooks*> unasked;
    std::size_t wanting = 0;
};

Registry& Hooks() {
    static Registry* registry = new Registry();  // never freed: hooks may outlive static destruction
    return *registry;
}

}  // namespace

void StayListeners::Born(PhysicsHooks& hooks) {
    Registry& r = Hooks();
    hooks.stayEntry_ = static_cast<uint32_t>(r.unasked.size());
    r.unasked.push_back(&hooks);
}

void StayListeners::Gone(PhysicsHooks& hooks) {
    Registry& r = Hooks();
    if (hooks.stayEntry_ == kWants) {
        --r.wanting;
    } else if (hooks.stayEntry_ != kWantsNot) {
        PhysicsHooks* last = r.unasked.back();
        r.unasked[hooks.stayEntry_] = last;
        last->stayEntry_ = hooks.stayEntry_;
        r.unasked.pop_back();
    }
}

bool StayListeners::AnyAlive() {
    Registry& r = Hooks();
    for (PhysicsHooks* hooks : r.unasked) {
        const bool wants = hooks->WantsStayEvents();
        hooks->stayEntry_ = wants ? kWants : kWantsNot;
        if (wants) ++r.wanting;
    }
    r.unasked.clear();
    return r.wanting != 0;
}

}  // namespace detail

PhysicsHooks::PhysicsHooks() {
    detail::StayListeners::Born(*this);
}

PhysicsHooks::PhysicsHooks(const PhysicsHooks&) : PhysicsHooks() {}

PhysicsHooks::~PhysicsHooks() {
    detail::StayListeners::Gone(*this);
}

}  // namespace engine
