/*
 * Routes each money request by item id to one of two process-wide accounts and returns the record
 * that account produces. Both accounts are built on first use around the same subject, so one
 * subscription to onTransaction hears coins and gems alike. Callers holding an id go through
 * Account, which throws on an unknown one, while callers holding a MoneyType use GetAmount, which
 * logs and gives zero instead.
 */
#include "meta/money/MoneyDI.h"

#include <memory>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "meta/items/GameItemTable.h"

namespace DataSystem::Money {

namespace {

// Built on the first call and then shared, so a listener may subscribe before either account
// exists.
const std::shared_ptr<MoneyBase::TransactionSubject>& Subject() {
    static const auto subject = std::make_shared<MoneyBase::TransactionSubject>();
    return subject;
}

MoneyBase& Account(std::string_view gameItemID) {
    // The match is exact and case-sensitive: "gem" reaches the gem account, "Gem" throws.
    if (gameItemID == MoneyDI::Coin().Id()) return MoneyDI::Coin();
    if (gameItemID == MoneyDI::Gem().Id()) return MoneyDI::Gem();
    throw MoneyException(engine::Concat({"Not support this money: ", gameItemID}));
}

}  // namespace

Nimbo::RxSystem::Observable<MoneyTransactionData>& MoneyDI::onTransaction() {
    return *Subject();
}

MoneyCoin& MoneyDI::Coin() {
    static MoneyCoin coin(Subject());
    return coin;
}

MoneyGem& MoneyDI::Gem() {
    static MoneyGem gem(Subject());
    return gem;
}

MoneyTransactionData MoneyDI::PlusMoney(std::string_view gameItemID, const Decimal& amount,
                                        std::optional<MoneyParameters> parameters) {
    return Account(gameItemID).Plus(amount, std::move(parameters));
}
MoneyTransactionData MoneyDI::PlusMoney(std::string_view gameItemID, const Decimal& amount,
                                        std::string_view where, std::string_view reason) {
    return Account(gameItemID).Plus(amount, where, reason);
}
MoneyTransactionData MoneyDI::PlusMoney(std::string_view gameItemID, const Decimal& amount) {
    return Account(gameItemID).Plus(amount);
}
MoneyTransactionData MoneyDI::MinusMoney(std::string_view gameItemID, const Decimal& amount,
                                         std::optional<MoneyParameters> parameters) {
    return Account(gameItemID).Minus(amount, std::move(parameters));
}
MoneyTransactionData MoneyDI::MinusMoney(std::string_view gameItemID, const Decimal& amount,
                                         std::string_view where, std::string_view reason) {
    return Account(gameItemID).Minus(amount, where, reason);
}
MoneyTransactionData MoneyDI::MinusMoney(std::string_view gameItemID, const Decimal& amount) {
    return Account(gameItemID).Minus(amount);
}

runtime::Decimal MoneyDI::GetAmount(MoneyType moneyType) {
    switch (moneyType) {
        case MoneyType::Coin:
            return Coin().Amount();
        case MoneyType::Gem:
            // The gem account has no storage, so this logs an error and gives 0.
            return Gem().Amount();
        default:
            engine::Log::Error(engine::Concat({"Not code for money type: ", MoneyTypeName(moneyType)}));
            return {};
    }
}

bool MoneyDI::IsMoneyId(std::string_view id) {
    // Asks the item table, not the accounts: an id listed there as Money still throws in PlusMoney
    // unless it is "coin" or "gem".
    return GameItemSystem::GameItemTable::GetType(id) == GameItemSystem::GameItemType::Money;
}

void MoneyDI::NotifyMoneyTransactionData(const MoneyTransactionData& data, bool notifyWhenSuccess) {
    (void)notifyWhenSuccess;
    // Only the type is looked at; the transaction's result and amount do not affect what is
    // logged.
    switch (data.moneyType) {
        case MoneyType::Coin:
        case MoneyType::Gem:
            engine::Log::Warning("Chức năng Notify không hoạt động vì không có ToastSystem -> hãy import");
            return;
        default:
            engine::Log::Error(
                engine::Concat({"Chưa code loại MoneyType này: ", MoneyTypeName(data.moneyType)}));
            return;
    }
}

}  // namespace DataSystem::Money
