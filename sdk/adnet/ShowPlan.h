#pragma once
// ShowPlan: how a stand-in's full-screen ad plays once it is shown. The show's reply (sdk::Reply<ShowPlan>)
// decides when the ad opens (its timing) or that it fails to show (an error reply: the code and message of
// the show failure) or never opens (a never reply); the plan then says how long it stays on screen, when
// the reward is granted and what the impression paid. Plain values.
#include <cstdint>
#include <string>

namespace sdk::adnet {

enum class RewardAt {
    BeforeClose = 0,  // granted just before the close, in the same frame
    AfterClose = 1,   // granted rewardDelaySeconds of real time after the close
    Never = 2,
};

struct ShowPlan {
    // Real seconds from the opening to the close; below 0: the ad is never closed.
    double closeAfterSeconds = 1.0;
    RewardAt reward = RewardAt::BeforeClose;
    double rewardDelaySeconds = 0.0;
    // The paid impression reported at the opening; no report when paidMicros is below 0.
    int64_t paidMicros = 1500;
    std::string currency = "USD";
};

}  // namespace sdk::adnet
