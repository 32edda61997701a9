#pragma once
// MoneyGem: the gem account. Gems have no storage in this game: the balance reads 0 and every change is
// refused (see MoneyNormal.h).
#include <string>

#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "meta/money/MoneyNormal.h"

namespace DataSystem::Money {

class MoneyGem final : public MoneyNormal {
public:
    using MoneyNormal::MoneyNormal;

    std::string Id() const override { return "gem"; }
    MoneyType GetMoneyType() const override { return MoneyType::Gem; }
    void UEHistory_PlusMoney(const Decimal& amount) override {
        Nimbo::UserEventHistorySystem::UEHistory::PlusAmountToday(
            Nimbo::UserEventHistorySystem::UEHLibrary::plus_gem, amount);
    }
    void UEHistory_MinusMoney(const Decimal& amount) override {
        Nimbo::UserEventHistorySystem::UEHistory::PlusAmountToday(
            Nimbo::UserEventHistorySystem::UEHLibrary::minus_gem, amount);
    }
};

}  // namespace DataSystem::Money
