#pragma once
// OnUEHChangedData: what UEHistory::onChanged carries: the event name and parameter as stored (after fixing).
#include <string>

namespace Nimbo::UserEventHistorySystem {

struct OnUEHChangedData {
    std::string eventName;
    std::string eventParameter;
};

}  // namespace Nimbo::UserEventHistorySystem
