#pragma once
// RateManager: starts the rating flow. Each request is logged and handed to the run's RateFlow
// (Nimbo::Seam<RateFlow>), which shows the rating popup and the store review; the default shows nothing.
// Main thread only.
namespace RateSystem {

class RateFlow {
public:
    virtual ~RateFlow() = default;
    virtual void ShowRate(bool /*withPopupRateInGame*/) {}
};

class RateManager final {
public:
    RateManager() = delete;

    // Starts the rating flow (with the in-game star popup when `withPopupRateInGame`); callers ignore
    // the outcome.
    static void ShowRate(bool withPopupRateInGame);
};

}  // namespace RateSystem
