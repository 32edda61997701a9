#pragma once
// ActionDelayData: one pending delayed put-in, carried out by the pool manager's per-frame step once
// `delay` <= (clock - timeStart) on the clock it was recorded on (scaled or unscaled seconds).
#include <functional>

namespace Nimbo::PoolSystem {

struct ActionDelayData {
    double timeStart = 0.0;  // seconds, the clock reading at the request
    float delay = 0.0f;      // seconds
    std::function<void()> action;
};

}  // namespace Nimbo::PoolSystem
