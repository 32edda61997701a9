#pragma once
// FrameRateOptimizer: picks the app's target frame rate from the display's refresh rate (engine::App).
// The refresh rate reads 0 until the platform reports it, so the boot calls Optimize a few frames after
// start. Main thread only.
#include <vector>

namespace Nimbo::Utilities {

class FrameRateOptimizer final {
public:
    FrameRateOptimizer() = delete;

    // 30, 60, 75, 90, 120, 140, 144, 160, 165, 180, 200, 240.
    static const std::vector<int>& ListRefreshRate();

    // The first listed rate c with refresh rate ≤ c + 3, else the refresh rate itself (59 → 60, 64 → 75,
    // 143 → 140, 300 → 300).
    static int CalculateAppropriateFrameRate();
    // Sets the target frame rate and logs "Refresh Rate: <r>" and "TargetFrameRate: <t>"; while the refresh
    // rate reads 0 it logs the error "Refresh Rate is zero, please wait a frame to get refresh rate" and
    // changes nothing.
    static void Optimize();
};

}  // namespace Nimbo::Utilities
