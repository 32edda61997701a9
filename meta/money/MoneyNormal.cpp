/*
 * Runs balance requests against the coin preference and refuses those for a type without storage.
 * Plus and Minus fill a record first, then pass the new balance through TryStore, which checks the
 * type and range before SetAmount writes. History and the subject's emission come only after the
 * write, so listeners get a finished record.
 */
#include "meta/money/MoneyNormal.h"

#include <cstdint>
#include <limits>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "meta/items/InventoryDI.h"
#include "runtime/Exceptions.h"

namespace DataSystem::Money {

namespace {

void LogNotSupported(MoneyType type) {
    engine::Log::Error(engine::Concat({"Not support money type: ", MoneyTypeName(type)}));
}

MoneyTransactionData Record(MoneyType type, MoneyTransactionType transactionType,
                            const runtime::Decimal& amount, std::optional<MoneyParameters> parameters) {
    MoneyTransactionData data;
    data.moneyType = type;
    data.transactionType = transactionType;
    data.amount = amount;
    data.parameters = std::move(parameters);
    return data;
}

}  // namespace

runtime::Decimal MoneyNormal::Amount() const {
    if (GetMoneyType() == MoneyType::Coin) return runtime::Decimal(PrefData::Cash());
    LogNotSupported(GetMoneyType());
    return {};
}

void MoneyNormal::SetAmount(const Decimal& amount) {
    if (GetMoneyType() == MoneyType::Coin) {
        (void)CoinBalance::Add(std::int64_t{amount.ToInt32()} - CoinBalance::Balance());
        return;
    }
    LogNotSupported(GetMoneyType());
}

void MoneyNormal::SetDefaultAmount(const Decimal& amount) {
    if (!GameItemSystem::InventoryDI::ContainsId(Id())) GameItemSystem::InventoryDI::SetAmount(Id(), amount);
}

// Truncates before the range check, so 2147483647.9 is accepted as 2147483647. The check must
// precede SetAmount, which narrows to 32 bits.
bool MoneyNormal::TryStore(const Decimal& balance) {
    if (GetMoneyType() != MoneyType::Coin) {
        LogNotSupported(GetMoneyType());
        return false;
    }
    const Decimal whole = Decimal::Truncate(balance);
    if (whole > Decimal(std::numeric_limits<std::int32_t>::max()) ||
        whole < Decimal(std::numeric_limits<std::int32_t>::min()))
        return false;
    SetAmount(whole);
    return true;
}

MoneyTransactionData MoneyNormal::Plus(const Decimal& amount, std::optional<MoneyParameters> parameters) {
    MoneyTransactionData data =
        Record(GetMoneyType(), MoneyTransactionType::Increase, amount, std::move(parameters));
    if (amount.IsZero()) {
        data.result = MoneyTransactionResult::Success;
        return data;
    }
    // Error stands as the result for each early return below, until the write has succeeded.
    data.result = MoneyTransactionResult::Error;
    if (amount.Sign() < 0) return data;
    try {
        if (!TryStore(Amount() + amount)) return data;
    } catch (const runtime::OverflowException&) {
        return data;  // a sum beyond the decimal range
    }
    // The record keeps the requested amount, not the stored difference: adding 2.7 to 10 stores
    // 12, while history and listeners get 2.7.
    data.result = MoneyTransactionResult::Success;
    UEHistory_PlusMoney(amount);
    onTransactionInternal->Emit(data);
    return data;
}

MoneyTransactionData MoneyNormal::Minus(const Decimal& amount, std::optional<MoneyParameters> parameters) {
    MoneyTransactionData data =
        Record(GetMoneyType(), MoneyTransactionType::Decrease, amount, std::move(parameters));
    if (amount.IsZero()) {
        data.result = MoneyTransactionResult::Success;
        return data;
    }
    if (amount.Sign() < 0) {
        data.result = MoneyTransactionResult::Error;
        return data;
    }
    // Without storage the balance reads 0, so a positive amount ends as NotEnough here and does
    // not reach TryStore.
    const Decimal balance = Amount();
    if (balance < amount) {
        data.result = MoneyTransactionResult::NotEnough;
        return data;
    }
    // The amount is positive and at most the balance, so the difference cannot overflow and needs
    // no catch as in Plus. Taking 0.5 from 10 stores 9.
    if (!TryStore(balance - amount)) {
        data.result = MoneyTransactionResult::Error;
        return data;
    }
    data.result = MoneyTransactionResult::Success;
    UEHistory_MinusMoney(amount);
    onTransactionInternal->Emit(data);
    return data;
}

}  // namespace DataSystem::Money
