/*
 * Keeps one slot per switch in a fixed array indexed by the enum value. Answer fills a slot, and
 * Set and IsOn check that its owner is alive before using it.
 */
#include "shell/run/RunState.h"

#include <array>
#include <memory>

#include "engine/Ref.h"

namespace {

// HideSnow must stay the last enumerator: its value 4 gives 5 slots, and one added after it would
// index past the array.
constexpr size_t kSwitchCount = static_cast<size_t>(RunSwitch::HideSnow) + 1;

class Holder final : public RunState {
public:
    bool IsOn(RunSwitch which) const override {
        const Entry& entry = At(which);
        return entry.owner.IsAlive() && entry.on;
    }
    bool Set(RunSwitch which, bool on) override {
        Entry& entry = At(which);
        if (!entry.owner.IsAlive()) return false;
        // Stored before `apply` runs, so a callback that reads IsOn sees the new value.
        entry.on = on;
        if (entry.apply) entry.apply(on);
        return true;
    }
    void Answer(RunSwitch which, engine::Component& owner, Apply apply) override {
        Entry& entry = At(which);
        entry.owner = engine::Ref<engine::Component>(&owner);
        entry.apply = std::move(apply);
        // `apply` is not called here, so a new owner must begin in its off state by itself.
        entry.on = false;
    }

private:
    struct Entry {
        engine::Ref<engine::Component> owner;
        Apply apply;
        bool on = false;
    };
    Entry& At(RunSwitch which) { return entries_[static_cast<size_t>(which)]; }
    const Entry& At(RunSwitch which) const { return entries_[static_cast<size_t>(which)]; }

    std::array<Entry, kSwitchCount> entries_{};
};

}  // namespace

std::shared_ptr<RunState> RunState::MakeHolder() {
    return std::make_shared<Holder>();
}
