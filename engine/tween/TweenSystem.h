#pragma once
// TweenSystem: owns every tween of the engine instance and advances them once per frame, in the
// OnAfterUpdate slot (after the update hooks and the routine pass, before late update). Created on the
// first tween; destroyed by Engine::Reset/Shutdown, which drops every tween without callbacks. Game
// code uses engine/tween/Tweens.h; this header is for the tween library itself. Main thread only.
//
// Per-frame pass: top-level tweens run in creation order, each by the delta of its clock (the frame's
// scaled delta, or its unscaled delta). A tween made in a frame before or during its tween pass (in a
// fixed step, an update hook, a routine, a tween callback) gets 0 in that pass, because that frame's time
// had passed before it existed: the pass takes its start values (when it has no delay) and fires
// OnStart/OnPlay. A tween made later (late update, end of frame, between frames: host code, tests) gets
// the whole delta of the next frame.
//
// Iteration contract (mark and sweep): a tween killed during the pass (by itself, by another tween's
// callback, by game code the callbacks call) is marked at once, reads inactive through its handles and
// is not advanced again; its memory is freed only when no tween code is on the stack (end of the pass,
// or the end of the outermost Kill/Complete/... call outside a pass). A tween created during the pass
// is appended and gets its first (zero-delta) step later in the same pass. Nested tweens are advanced
// by their sequence only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/detail/SlotMap.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenTarget.h"
#include "engine/tween/detail/TweenRef.h"

namespace engine {

namespace detail {
class TweenCore;
}

class TweenSystem final : public EngineSystem {
public:
    TweenSystem();
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The system of the current engine instance, or nullptr before its first tween.
    static TweenSystem* Current();
    // The system of the current engine instance, created when missing.
    static TweenSystem& Get();

    void OnAfterUpdate() override;

    // Takes ownership and returns the new tween's identity.
    detail::TweenRef Add(std::unique_ptr<detail::TweenCore> core);
    detail::TweenCore* Resolve(detail::TweenRef ref) const;

    // Holds freeing of killed tweens while tween code runs; the outermost scope sweeps.
    class Scope {
    public:
        explicit Scope(TweenSystem& system) : system_(system) { ++system_.depth_; }
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        TweenSystem& system_;
    };
    void MarkDirty() { dirty_ = true; }

    // Top-level tweens (sequences included, nested ones excluded) that are alive now, in creation order.
    std::vector<detail::TweenCore*> TopLevel() const;
    // Every tween in creation order, killed and nested ones included until they are swept. Only appended
    // to while tween code runs (a Scope holds the sweep), and a tween never comes back to life or leaves
    // its sequence, so the first N entries with the killed and nested ones skipped are TopLevel() as it
    // was when the list held N: a walk needs no copy.
    const std::vector<detail::TweenCore*>& Entries() const { return active_; }
    // Alive top-level tweens.
    int ActiveCount() const;

    // Shakes draw from this generator; a fixed default seed makes every run alike.
    void SetRandomSeed(uint32_t seed);
    // Uniform in [0, 1).
    float NextRandom();

private:
    void Sweep();
    void Free(detail::TweenCore* core);

    engine::detail::SlotMap<std::unique_ptr<detail::TweenCore>> slots_;
    std::vector<detail::TweenCore*> active_;  // top-level in creation order; killed/nested until swept
    std::vector<detail::TweenCore*> deadSpare_;  // storage for Sweep's list of tweens to free
    uint32_t epoch_ = 0;
    int depth_ = 0;
    bool dirty_ = false;
    uint64_t random_ = 0;
};

}  // namespace engine
