#pragma once
// MoneyBase: one currency account. Plus and Minus return the record of the request; a change that
// happened is also emitted on the account's subject (shared by both accounts of MoneyDI).
//
// Main thread only; the subject delivers there.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/rx/Observable.h"
#include "framework/rx/Subject.h"
#include "meta/money/MoneyTransactionData.h"
#include "runtime/Decimal.h"

namespace DataSystem::Money {

class MoneyBase {
public:
    using Decimal = runtime::Decimal;
    using TransactionSubject = Nimbo::RxSystem::Subject<MoneyTransactionData>;

    // With its own subject, or with the given one.
    MoneyBase();
    explicit MoneyBase(std::shared_ptr<TransactionSubject> subject);
    MoneyBase(const MoneyBase&) = delete;
    MoneyBase& operator=(const MoneyBase&) = delete;
    virtual ~MoneyBase() = default;

    virtual std::string Id() const = 0;
    virtual Decimal Amount() const = 0;
    virtual void SetAmount(const Decimal& amount) = 0;
    virtual void SetDefaultAmount(const Decimal& amount) = 0;
    virtual MoneyTransactionData Plus(const Decimal& amount, std::optional<MoneyParameters> parameters) = 0;
    virtual MoneyTransactionData Minus(const Decimal& amount, std::optional<MoneyParameters> parameters) = 0;

    // Tags from ParametersWhereReason (none when both texts are empty).
    MoneyTransactionData Plus(const Decimal& amount, std::string_view where, std::string_view reason);
    MoneyTransactionData Minus(const Decimal& amount, std::string_view where, std::string_view reason);
    MoneyTransactionData Plus(const Decimal& amount) { return Plus(amount, std::nullopt); }
    MoneyTransactionData Minus(const Decimal& amount) { return Minus(amount, std::nullopt); }

    bool IsEnoughAmount(const Decimal& amount) const { return Amount() >= amount; }
    Nimbo::RxSystem::Observable<MoneyTransactionData>& onTransaction() { return *onTransactionInternal; }

protected:
    std::shared_ptr<TransactionSubject> onTransactionInternal;
};

}  // namespace DataSystem::Money
