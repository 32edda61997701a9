/*
 * Binds the account logic of MoneyNormal to coins: the type given here selects the stored balance,
 * and the two history hooks add each successful change to the day's counts.
 */
#pragma once
// MoneyCoin: the coin account over the preference "cash" (see MoneyNormal.h).
#include <string>

#include "data/stats/UEHLibrary.h"
#include "data/stats/UEHistory.h"
#include "meta/money/MoneyNormal.h"

namespace DataSystem::Money {

class MoneyCoin final : public MoneyNormal {
public:
    using MoneyNormal::MoneyNormal;

    std::string Id() const override { return "coin"; }
    MoneyType GetMoneyType() const override { return MoneyType::Coin; }
    void UEHistory_PlusMoney(const Decimal& amount) override {
        Nimbo::UserEventHistorySystem::UEHistory::PlusAmountToday(
            Nimbo::UserEventHistorySystem::UEHLibrary::plus_coin, amount);
    }
    // MoneyNormal::Minus passes a positive amount; the separate minus_coin entry carries the
    // direction.
    void UEHistory_MinusMoney(const Decimal& amount) override {
        Nimbo::UserEventHistorySystem::UEHistory::PlusAmountToday(
            Nimbo::UserEventHistorySystem::UEHLibrary::minus_coin, amount);
    }
};

}  // namespace DataSystem::Money
