/*
 * Gives money types a transaction subject, and turns the where and reason strings of Plus and
 * Minus into one parameter object for the overloads that take it.
 */
#include "meta/money/MoneyBase.h"

#include <utility>

namespace DataSystem::Money {

MoneyBase::MoneyBase() : onTransactionInternal(std::make_shared<TransactionSubject>()) {}

MoneyBase::MoneyBase(std::shared_ptr<TransactionSubject> subject)
    : onTransactionInternal(std::move(subject)) {
    // A null subject is replaced by a new one, so onTransactionInternal is set after either
    // constructor.
    if (!onTransactionInternal) onTransactionInternal = std::make_shared<TransactionSubject>();
}

MoneyTransactionData MoneyBase::Plus(const Decimal& amount, std::string_view where, std::string_view reason) {
    return Plus(amount, ParametersWhereReason::CreateOrNone(where, reason));
}

MoneyTransactionData MoneyBase::Minus(const Decimal& amount, std::string_view where,
                                      std::string_view reason) {
    return Minus(amount, ParametersWhereReason::CreateOrNone(where, reason));
}

}  // namespace DataSystem::Money
