#pragma once
// MoneyNormal: an account kept in the preference store. The coin account reads and writes the preference
// "cash" through the coin door (data/prefs/CoinBalance.h: the one coin balance of every mode; a write
// dispatches event 101); the balance is a 32-bit whole number, so a decimal change is cut toward zero when
// stored. Other money
// types have no storage in this game: reading logs "Not support money type: <type>" and gives 0.
//
// Plus(amount): 0 is a Success that changes nothing (no write, no history, no emission). A negative
// amount, an account without storage, or a result outside the 32-bit range is an Error that changes
// nothing. Otherwise the balance is written (event 101 at once), the day's history counts the amount
// (UEHistory, "plus_<money>"), the record is emitted and returned as a Success.
// Minus(amount): 0 is a Success that changes nothing; a negative amount an Error; more than the balance
// NotEnough; then as Plus, with "minus_<money>". Refusals are results, not logs, and emit nothing.
//
// A listener of event 101 or of the subject therefore already reads the new balance.
#include <optional>
#include <string>
#include <string_view>

#include "meta/money/MoneyBase.h"
#include "meta/money/MoneyType.h"

namespace DataSystem::Money {

class MoneyNormal : public MoneyBase {
public:
    using MoneyBase::Minus;
    using MoneyBase::MoneyBase;
    using MoneyBase::Plus;

    Decimal Amount() const override;
    void SetAmount(const Decimal& amount) override;
    // When the inventory holds no item of this account's id, sets that item's amount there (the
    // inventory item, not the balance); otherwise nothing.
    void SetDefaultAmount(const Decimal& amount) override;
    MoneyTransactionData Plus(const Decimal& amount, std::optional<MoneyParameters> parameters) override;
    MoneyTransactionData Minus(const Decimal& amount, std::optional<MoneyParameters> parameters) override;

    virtual MoneyType GetMoneyType() const = 0;
    virtual void UEHistory_PlusMoney(const Decimal& amount) = 0;
    virtual void UEHistory_MinusMoney(const Decimal& amount) = 0;

private:
    // Writes `balance` when this account can hold it; false (nothing written) otherwise.
    bool TryStore(const Decimal& balance);
};

}  // namespace DataSystem::Money
