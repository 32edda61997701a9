#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <exception>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/tween/detail/SequenceCore.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {
namespace {

TweenSystem* gCurrent = nullptr;
constexpr uint64_t kDefaultSeed = 0x2545F4914F6CDD1Dull;

}  // namespace

namespace detail {

TweenCore* Resolve(TweenRef ref) {
    TweenSystem* system = TweenSystem::Current();
    return system != nullptr ? system->Resolve(ref) : nullptr;
}

}  // namespace detail

TweenSystem::TweenSystem() : epoch_(Engine::Instance().Epoch()), random_(kDefaultSeed) {
    gCurrent = this;
}

TweenSystem::~TweenSystem() {
    // A newer system may already have registered itself, and must then stay registered.
    if (gCurrent == this) gCurrent = nullptr;
    // Tweens die without callbacks: the objects they would call into are already destroyed.
    active_.clear();
    // Destroys the cores, so the raw pointers in `active_` are dropped first.
    slots_.Clear();
}

TweenSystem* TweenSystem::Current() {
    if (gCurrent == nullptr || !Engine::Exists()) return nullptr;
    // A system left from an earlier epoch counts as none, which makes old handles resolve to null.
    return gCurrent->epoch_ == Engine::Instance().Epoch() ? gCurrent : nullptr;
}

TweenSystem& TweenSystem::Get() {
    return Engine::Instance().GetSystem<TweenSystem>();
}

TweenSystem::Scope::~Scope() {
    // Inner scopes only lower the count; sweeping there would free cores that an outer caller
    // still uses.
    if (--system_.depth_ == 0 && system_.dirty_) system_.Sweep();
}

detail::TweenRef TweenSystem::Add(std::unique_ptr<detail::TweenCore> core) {
    // Taken before the move, which leaves `core` empty.
    detail::TweenCore* added = core.get();
    const engine::detail::SlotKey key = slots_.Insert(std::move(core));
    added->system = this;
    added->ref = detail::TweenRef{key.index, key.generation, epoch_};
    // Made before this frame's tween pass (or during it): the frame's delta is already spent.
    const FramePhase phase = Engine::Instance().Phase();
    added->fresh = phase >= FramePhase::FrameStart && phase <= FramePhase::AfterUpdate;
    active_.push_back(added);
    return added->ref;
}

detail::TweenCore* TweenSystem::Resolve(detail::TweenRef ref) const {
    if (ref.epoch != epoch_) return nullptr;
    const std::unique_ptr<detail::TweenCore>* core = slots_.Find({ref.index, ref.generation});
    // A killed core keeps its slot until the sweep, so the mark has to be tested as well as the
    // generation.
    if (core == nullptr || !*core || (*core)->killed) return nullptr;
    return core->get();
}

void TweenSystem::OnAfterUpdate() {
    const double scaled = Time::Delta();
    const double unscaled = Time::UnscaledDelta();
    Scope scope(*this);
    // Re-reads the size: tweens created by callbacks get their first step in this pass.
    for (size_t i = 0; i < active_.size(); ++i) {
        detail::TweenCore* core = active_[i];
        if (core->killed || core->parent != nullptr) continue;
        double delta = core->clock == TweenClock::Unscaled ? unscaled : scaled;
        if (core->fresh) [[unlikely]] {
            core->fresh = false;
            delta = 0.0;
        }
        try {
            core->Advance(delta);
        } catch (...) {
            // A throwing getter or setter would throw every frame: log once and drop the tween.
            Log::Exception(std::current_exception());
            core->Kill(false);
        }
    }
}

std::vector<detail::TweenCore*> TweenSystem::TopLevel() const {
    std::vector<detail::TweenCore*> out;
    out.reserve(active_.size());
    for (detail::TweenCore* core : active_)
        if (!core->killed && core->parent == nullptr) out.push_back(core);
    return out;
}

int TweenSystem::ActiveCount() const {
    int count = 0;
    for (const detail::TweenCore* core : active_)
        if (!core->killed && core->parent == nullptr) ++count;
    return count;
}

void TweenSystem::Sweep() {
    dirty_ = false;
    // The spare's storage is borrowed for the walk (a sweep from inside a free finds it taken and makes its own).
    std::vector<detail::TweenCore*> dead;
    dead.swap(deadSpare_);
    std::erase_if(active_, [&dead](detail::TweenCore* core) {
        if (core->killed && core->parent == nullptr) dead.push_back(core);
        return core->killed || core->parent != nullptr;
    });
    for (detail::TweenCore* core : dead) Free(core);
    dead.clear();
    if (deadSpare_.capacity() < dead.capacity()) deadSpare_.swap(dead);
}

void TweenSystem::Free(detail::TweenCore* core) {
    std::vector<detail::TweenCore*> children;
    if (detail::SequenceCore* sequence = core->AsSequence()) {
        for (const auto& item : sequence->Items())
            if (item.child != nullptr) children.push_back(item.child);
    }
    slots_.EraseAt(core->ref.index);
    for (detail::TweenCore* child : children) Free(child);
}

void TweenSystem::SetRandomSeed(uint32_t seed) {
    random_ = ((static_cast<uint64_t>(seed) << 32) | seed) ^ kDefaultSeed;
    // The state must never be 0: the shifts and xors in `NextRandom` would keep it at 0 for good.
    if (random_ == 0) random_ = kDefaultSeed;
}

float TweenSystem::NextRandom() {
    // xorshift64*: fixed across platforms and standard libraries, so shakes repeat exactly.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    const uint64_t bits = (random_ * 0x2545F4914F6CDD1Dull) >> 40;  // 24 bits
    // Divides by 2^24, giving a result in [0, 1). A float holds 24 bits exactly, so the largest
    // value, 16777215 / 16777216, does not round up to 1.
    return static_cast<float>(bits) * (1.0f / 16777216.0f);
}

}  // namespace engine
