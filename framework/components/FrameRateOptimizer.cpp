/*
 * Matches the app's target frame rate to the display by rounding its refresh rate to a listed one.
 */
#include "framework/components/FrameRateOptimizer.h"

#include <string>

#include "engine/App.h"
#include "engine/Log.h"

namespace Nimbo::Utilities {

const std::vector<int>& FrameRateOptimizer::ListRefreshRate() {
    static const std::vector<int> list{30, 60, 75, 90, 120, 140, 144, 160, 165, 180, 200, 240};
    return list;
}

int FrameRateOptimizer::CalculateAppropriateFrameRate() {
    const int refreshRate = engine::App::DisplayRefreshRate();
    for (int candidate : ListRefreshRate()) {
        // The first match wins, so the list must stay ascending. The margin of 3 absorbs slightly
        // high readings: 63 gives 60, while 64 moves on to 75.
        if (refreshRate <= candidate + 3) return candidate;
    }
    return refreshRate;
}

void FrameRateOptimizer::Optimize() {
    const int refreshRate = engine::App::DisplayRefreshRate();
    // Without this check a reading of 0 would match the first entry and set the target to 30.
    if (refreshRate == 0) {
        engine::Log::Error("Refresh Rate is zero, please wait a frame to get refresh rate");
        return;
    }
    const int target = CalculateAppropriateFrameRate();
    engine::App::SetTargetFrameRate(target);
    engine::Log::Info("Refresh Rate: " + std::to_string(refreshRate));
    engine::Log::Info("TargetFrameRate: " + std::to_string(target));
}

}  // namespace Nimbo::Utilities
