#pragma once
// MoneyDI: the game's two currency accounts, reached by game-item id ("coin", "gem"). Both accounts emit
// every change that happened on the one subject onTransaction (see MoneyNormal.h for the results and the
// order of effects). The accounts and the subject live for the whole process. Main thread only.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "framework/rx/Subject.h"
#include "meta/money/MoneyCoin.h"
#include "meta/money/MoneyGem.h"
#include "meta/money/MoneyTransactionData.h"
#include "meta/money/MoneyType.h"
#include "runtime/Decimal.h"

namespace DataSystem::Money {

class MoneyDI final {
public:
    using Decimal = runtime::Decimal;

    MoneyDI() = delete;

    static Nimbo::RxSystem::Observable<MoneyTransactionData>& onTransaction();
    static MoneyCoin& Coin();
    static MoneyGem& Gem();

    // The account of `gameItemID`; any other id raises MoneyException "Not support this money: <id>"
    // (no record is made).
    static MoneyTransactionData PlusMoney(std::string_view gameItemID, const Decimal& amount,
                                          std::optional<MoneyParameters> parameters);
    static MoneyTransactionData PlusMoney(std::string_view gameItemID, const Decimal& amount,
                                          std::string_view where, std::string_view reason);
    static MoneyTransactionData PlusMoney(std::string_view gameItemID, const Decimal& amount);
    static MoneyTransactionData MinusMoney(std::string_view gameItemID, const Decimal& amount,
                                           std::optional<MoneyParameters> parameters);
    static MoneyTransactionData MinusMoney(std::string_view gameItemID, const Decimal& amount,
                                           std::string_view where, std::string_view reason);
    static MoneyTransactionData MinusMoney(std::string_view gameItemID, const Decimal& amount);

    // The account's balance; another type logs "Not code for money type: <type>" and gives 0.
    static Decimal GetAmount(MoneyType moneyType);
    // Whether the item table lists the id as Money (an id the table lacks raises its error).
    static bool IsMoneyId(std::string_view id);
    // The module has no notice view: logs that the notice is not shown.
    static void NotifyMoneyTransactionData(const MoneyTransactionData& data, bool notifyWhenSuccess);
};

class MoneyException : public std::runtime_error {
public:
    explicit MoneyException(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace DataSystem::Money
