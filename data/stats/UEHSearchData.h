#pragma once
// UEHSearchData: one event of a UEHistory list query. Both fields start null (no value). The list queries
// fix them in place: the trimmed, lower-cased name, and the parameter or "_empty".
#include <optional>
#include <string>
#include <utility>

namespace Nimbo::UserEventHistorySystem {

struct UEHSearchData {
    UEHSearchData() = default;
    UEHSearchData(std::optional<std::string> nameValue, std::optional<std::string> parameterValue)
        : name(std::move(nameValue)), parameter(std::move(parameterValue)) {}

    std::optional<std::string> name;
    std::optional<std::string> parameter;
};

}  // namespace Nimbo::UserEventHistorySystem
