#pragma once
// ParametersWhereReason: the parameters of a show tagged with a "where" and a "reason".
#include <string_view>

#include "ads/core/AdsParameters.h"

namespace Nimbo::AdsSystem::Core {

class ParametersWhereReason final {
public:
    ParametersWhereReason() = delete;

    static constexpr std::string_view whereKey = "where";
    static constexpr std::string_view reasonKey = "reason";

    // A new dictionary holding "where" when `where` is not empty and "reason" when `reason` is not empty
    // (possibly none of them).
    static AdsParametersPtr Create(std::string_view where, std::string_view reason);
    // What every show overload taking where and reason passes on: Create(where, reason), or null when
    // that holds nothing.
    static AdsParametersPtr CreateOrNull(std::string_view where, std::string_view reason);
};

}  // namespace Nimbo::AdsSystem::Core
