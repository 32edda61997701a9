#pragma once
// RateManager: starts the rating flow. This build records each request for the current engine run and
// logs it; the rating popup and the store review come with the platform services. Main thread only.
namespace RateSystem {

class RateManager final {
public:
    RateManager() = delete;

    // Starts the rating flow (with the in-game star popup when `withPopupRateInGame`); callers ignore
    // the outcome.
    static void ShowRate(bool withPopupRateInGame);
    // Requests in this engine run.
    static int ShowRateCount();
};

}  // namespace RateSystem
