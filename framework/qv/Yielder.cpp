/*
 * Serves waits from one function-local cache, built by whichever method is called first.
 */
#include "framework/qv/Yielder.h"

#include <cmath>
#include <unordered_map>

namespace Qv {
namespace {

struct Cache {
    // Room for 50 durations spares early rehashing but is no limit; entries are never evicted, so
    // ever-changing durations keep growing the map.
    Cache() { waits.reserve(50); }
    std::unordered_map<float, engine::WaitSeconds> waits;  // node-based: references survive rehashing
    engine::WaitSeconds nan{std::nanf("")};
    engine::WaitEndOfFrame endOfFrame;
    engine::WaitEndOfFixedStep fixedStep;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

const engine::WaitSeconds& Yielder::Wait(float seconds) {
    Cache& cache = TheCache();
    if (std::isnan(seconds)) return cache.nan;  // NaN never equals itself as a map key
    // An existing entry is left untouched: a second Wait(0.5f) returns the first one's object.
    return cache.waits.try_emplace(seconds, engine::WaitSeconds{seconds}).first->second;
}

const engine::WaitEndOfFrame& Yielder::EndOfFrame() {
    return TheCache().endOfFrame;
}

const engine::WaitEndOfFixedStep& Yielder::FixedUpdate() {
    return TheCache().fixedStep;
}

}  // namespace Qv
