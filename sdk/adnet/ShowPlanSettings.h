#pragma once
// Reads a stand-in's show reply and plan from its settings section: the reply "show" (kind, timing,
// error) and the plan's members beside it ("closeAfterSeconds", "reward": "beforeClose" | "afterClose" |
// "never", "rewardDelaySeconds", "paidMicros", "currency"). Absent members keep the defaults.
#include <utility>

#include "sdk/adnet/ShowPlan.h"
#include "sdk/core/Reply.h"
#include "sdk/core/Script.h"
#include "sdk/core/Settings.h"

namespace sdk::adnet {

inline void ReadShowPlan(SettingsSection& section, Reply<ShowPlan>& reply) {
    section.ReadReply("show", reply);
    ShowPlan& plan = reply.value;
    section.Read("closeAfterSeconds", plan.closeAfterSeconds, -1.0);
    section.ReadName<RewardAt>("reward", plan.reward,
                               {{"beforeClose", RewardAt::BeforeClose},
                                {"afterClose", RewardAt::AfterClose},
                                {"never", RewardAt::Never}});
    section.Read("rewardDelaySeconds", plan.rewardDelaySeconds);
    int paid = static_cast<int>(plan.paidMicros);
    if (section.Read("paidMicros", paid, -1)) plan.paidMicros = paid;
    section.Read("currency", plan.currency);
}

// The same over `script`'s standing reply.
inline void ReadShowPlan(SettingsSection& section, Script<ShowPlan>& script) {
    Reply<ShowPlan> standing = script.Standing();
    ReadShowPlan(section, standing);
    script.Always(std::move(standing));
}

}  // namespace sdk::adnet
