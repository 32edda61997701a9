#pragma once
// MoneyTransactionData: the record of one money request, made fresh for each, returned to the caller and,
// for a change that happened, emitted on MoneyDI::onTransaction.
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "meta/money/MoneyType.h"
#include "runtime/Decimal.h"

namespace DataSystem::Money {

// Free tags of a request; "where" and "reason" carry the place and the cause (analytics-style callers).
using MoneyParameters = std::map<std::string, std::string, std::less<>>;

struct MoneyTransactionData {
    static constexpr std::string_view kWhere = "where";
    static constexpr std::string_view kReason = "reason";

    MoneyType moneyType = MoneyType::Null;
    MoneyTransactionType transactionType = MoneyTransactionType::Null;
    MoneyTransactionResult result = MoneyTransactionResult::Null;
    runtime::Decimal amount;                    // the requested amount
    std::optional<MoneyParameters> parameters;  // none when the request had no tags

    // The tag of that key, or none (no parameters, or no such entry).
    std::optional<std::string> where() const { return Tag(kWhere); }
    std::optional<std::string> reason() const { return Tag(kReason); }
    // Creates the parameters when missing, then adds or replaces the entry.
    void SetWhere(std::string value) { SetTag(kWhere, std::move(value)); }
    void SetReason(std::string value) { SetTag(kReason, std::move(value)); }

private:
    std::optional<std::string> Tag(std::string_view key) const {
        if (!parameters) return std::nullopt;
        const auto it = parameters->find(key);
        return it == parameters->end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    void SetTag(std::string_view key, std::string value) {
        if (!parameters) parameters.emplace();
        (*parameters)[std::string(key)] = std::move(value);
    }
};

// Tags from a place and a cause: "where" when `where` is not empty, then "reason" when `reason` is not
// empty; none when both are empty (an empty map is passed as none).
class ParametersWhereReason final {
public:
    ParametersWhereReason() = delete;

    static MoneyParameters Create(std::string_view where, std::string_view reason) {
        MoneyParameters parameters;
        if (!where.empty()) parameters.emplace(MoneyTransactionData::kWhere, where);
        if (!reason.empty()) parameters.emplace(MoneyTransactionData::kReason, reason);
        return parameters;
    }
    static std::optional<MoneyParameters> CreateOrNone(std::string_view where, std::string_view reason) {
        MoneyParameters parameters = Create(where, reason);
        if (parameters.empty()) return std::nullopt;
        return parameters;
    }
};

// A money type with an amount; a plain pair for callers that list rewards.
struct MoneyObject {
    MoneyType moneyType = MoneyType::Null;
    runtime::Decimal amount;
};

}  // namespace DataSystem::Money
