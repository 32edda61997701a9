/*
 * Keeps a label in step with one balance while letting fly-ins count it up gradually.
 * Transactions, inventory changes and the cash event all end in OnMoneyAmountChanged, which shows
 * the balance at once or, where a fly effect could play, a frame later. StartFlyIn and the custom
 * Begin/End pair share countPlusEffectPlaying: while it is above zero the delayed refresh is
 * skipped, and the end that brings it back to zero shows the stored balance. The label is
 * therefore only an estimate during a fly-in, and a Begin needs its matching End.
 */
#include "meta/money/MoneyDisplayer.h"

#include <limits>
#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/format/BigIntegerExtension.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/items/GameItemTable.h"
#include "meta/items/InventoryDI.h"
#include "meta/money/MoneyDI.h"
#include "meta/money/MoneyExtension.h"
#include "ui/fly/EmissionAndFlyEffectUI.h"

namespace MoneyDisplayerSystem {

namespace {

using runtime::Decimal;

Qv::EventDispatcher::SimpleCallback CashChanged(MoneyDisplayer* displayer, void (MoneyDisplayer::*method)()) {
    return Qv::EventDispatcher::SimpleCallback(displayer, method);
}

// The whole part as cells' worth: the fraction dropped, saturated at the 64-bit range.
std::int64_t WholeCells(const Decimal& amount) {
    const Decimal whole = Decimal::Truncate(amount);
    // The range is tested while the value is still a Decimal, so ToInt64 only receives what fits:
    // 12.9 has become 12 by now and passes both tests.
    if (whole > Decimal(std::numeric_limits<std::int64_t>::max()))
        return std::numeric_limits<std::int64_t>::max();
    if (whole < Decimal(std::numeric_limits<std::int64_t>::min()))
        return std::numeric_limits<std::int64_t>::min();
    return whole.ToInt64();
}

}  // namespace

void MoneyDisplayer::OnStart() {
    using Nimbo::RxSystem::SubscribeExtension;
    const engine::Ref<engine::Object> self(this);  // ends with the counter, not only with its object
    (void)SubscribeExtension::SubscribeUntilDestroy(
        DataSystem::Money::MoneyDI::onTransaction(),
        [this](const DataSystem::Money::MoneyTransactionData& data) { OnTransaction(data); }, self);
    (void)SubscribeExtension::SubscribeUntilDestroy(
        GameItemSystem::InventoryDI::OnGameItemChanged(),
        [this](const GameItemSystem::OnGameItemChangedData& data) { OnGameItemAmountChanged(data); }, self);
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnCashChanged,
                                                CashChanged(this, &MoneyDisplayer::LibTervo_OnCashChanged));
    // A fly-in may have been started before OnStart; its end will show the balance, so the
    // count-up is left alone.
    if (!IsPlusEffectPlaying()) ShowRealAmount();
}

void MoneyDisplayer::OnCloned(const engine::CloneMap& map) {
    // Passes the references through the clone map; a new reference field that belongs to the
    // cloned hierarchy needs its line here too.
    textAmount = map.Map(textAmount);
    emissionAndFlyEffect = map.Map(emissionAndFlyEffect);
    destFlyPoint = map.Map(destFlyPoint);
}

void MoneyDisplayer::OnDestroy() {
    // The callback is built from the same object and method as in OnStart, so that it names the
    // listener added there.
    Qv::EventDispatcher::Instance().RemoveListener(
        Qv::EventCodes::OnCashChanged, CashChanged(this, &MoneyDisplayer::LibTervo_OnCashChanged));
}

void MoneyDisplayer::SetAnimateAmount(const Decimal& amount) {
    // Stored before the label is looked up, so counting goes on correctly even without a label.
    currentAnimateAmount = amount;
    engine::Text* label = textAmount.Get();
    if (label == nullptr) return;
    label->SetText(useAbbreviated ? BigIntegerExtension::Abbreviated(runtime::BigInteger::FromDecimal(amount))
                                  : amount.ToString());
}

void MoneyDisplayer::PlusAnimationAmount(const Decimal& amount) {
    SetAnimateAmount(currentAnimateAmount + amount);
}

void MoneyDisplayer::ShowRealAmount() {
    SetAnimateAmount(DataSystem::Money::MoneyDI::GetAmount(moneyType));
}

// ---- balance signals ----

void MoneyDisplayer::OnTransaction(const DataSystem::Money::MoneyTransactionData& data) {
    if (data.moneyType == moneyType) OnMoneyAmountChanged();
}

void MoneyDisplayer::OnGameItemAmountChanged(const GameItemSystem::OnGameItemChangedData& data) {
    // The type test comes first because FromString logs an error for ids it does not know;
    // ordinary items never reach it.
    if (GameItemSystem::GameItemTable::GetType(data.id) == GameItemSystem::GameItemType::Money &&
        DataSystem::Money::MoneyExtension::FromString(data.id) == moneyType)
        OnMoneyAmountChanged();
}

void MoneyDisplayer::LibTervo_OnCashChanged() {
    // No money type is checked here: the counter refreshes whatever its type, and ShowRealAmount
    // reads the balance that belongs to it.
    OnMoneyAmountChanged();
}

void MoneyDisplayer::OnMoneyAmountChanged() {
    // The wait only serves a possible fly-in, so without an effect or on an inactive object the
    // balance is shown directly. Several signals for one change may each start a routine; that
    // does no harm, as each sets the full balance rather than adding to it.
    if (Owner().ActiveInHierarchy() && emissionAndFlyEffect != nullptr) {
        (void)StartRoutine(ShowRealAmountNextFrame());
        return;
    }
    ShowRealAmount();
}

engine::Routine MoneyDisplayer::ShowRealAmountNextFrame() {
    // Cleared before the wait, so that true afterwards means a fly-in was asked for in between.
    needShowPlusEffect = false;
    co_yield nullptr;
    // A fly-in that is running ends on the real balance anyway; jumping now would show the new balance
    // and then count past it (a fly-in asked for before this signal's listener ran clears nothing here).
    if (!needShowPlusEffect && !IsPlusEffectPlaying()) ShowRealAmount();
}

// ---- fly-ins ----

void MoneyDisplayer::StartFlyIn(
    const Decimal& amountPlussed, Finished onFinished,
    const std::function<void(std::function<void(std::int64_t)>, std::function<void()>)>& play) {
    if (amountPlussed.Sign() <= 0) {
        if (onFinished) onFinished();
        return;
    }
    // Flag and count are set before the effect starts, because the ended callback below can run
    // within this very call and must find its own fly-in counted.
    needShowPlusEffect = true;
    countPlusEffectPlaying += 1;
    // The effect may outlive this counter (its plays run on the dispatcher): every step checks it first.
    const engine::Ref<MoneyDisplayer> self(this);
    // Adds one landed share to the shown amount: 100 on the label and a share of 25 give 125.
    auto landed = [self](std::int64_t share) {
        if (MoneyDisplayer* displayer = self.Get()) displayer->PlusAnimationAmount(Decimal(share));
    };
    auto ended = [self, onFinished = std::move(onFinished)] {
        if (MoneyDisplayer* displayer = self.Get()) {
            // With two fly-ins running, the first end takes the count from 2 to 1 and leaves the
            // label alone; the second reaches 0 and shows the balance. The test above zero keeps
            // the count from going negative if it was already reset.
            if (displayer->countPlusEffectPlaying > 0) displayer->countPlusEffectPlaying -= 1;
            if (displayer->countPlusEffectPlaying == 0) displayer->ShowRealAmount();
        }
        // Runs even when the counter is gone, so a caller waiting for the end is still told; with
        // a living counter the label is updated first.
        if (onFinished) onFinished();
    };
    if (emissionAndFlyEffect == nullptr || destFlyPoint == nullptr) {
        ended();  // nothing to fly with: the counter shows the balance
        return;
    }
    play(std::move(landed), std::move(ended));
}

void MoneyDisplayer::ShowPlusEffect(const engine::SceneObject& emission, const Decimal& amountPlussed,
                                    Finished onFinished) {
    const std::int64_t total = WholeCells(amountPlussed);
    // Capturing emission by reference works because StartFlyIn calls this lambda before it
    // returns, and only after finding both the effect and the landing point present.
    StartFlyIn(amountPlussed, std::move(onFinished), [this, &emission, total](auto landed, auto ended) {
        emissionAndFlyEffect->Play(emission, destFlyPoint->Owner(), total,
                                   emissionAndFlyEffect->defaultMaxCell, std::move(landed), std::move(ended));
    });
}

void MoneyDisplayer::ShowPlusEffect(const engine::Camera* camera, engine::Vector3 emissionWorldPoint,
                                    const Decimal& amountPlussed, Finished onFinished) {
    const std::int64_t total = WholeCells(amountPlussed);
    StartFlyIn(amountPlussed, std::move(onFinished),
               [this, camera, emissionWorldPoint, total](auto landed, auto ended) {
                   emissionAndFlyEffect->Play(camera, emissionWorldPoint, destFlyPoint->Owner(), total,
                                              emissionAndFlyEffect->defaultMaxCell, std::move(landed),
                                              std::move(ended));
               });
}

void MoneyDisplayer::ShowPlusEffect(const engine::SceneObject& emission, Finished onFinished) {
    const Decimal balance = DataSystem::Money::MoneyDI::GetAmount(moneyType);
    // Only the gap is flown in: with 100 shown and a balance of 150, cells worth 50 fly.
    if (balance > currentAnimateAmount) {
        needShowPlusEffect = true;
        ShowPlusEffect(emission, balance - currentAnimateAmount, std::move(onFinished));
    } else if (onFinished) {
        onFinished();
    }
}

void MoneyDisplayer::ShowPlusEffect(const engine::Camera* camera, engine::Vector3 emissionWorldPoint,
                                    Finished onFinished) {
    const Decimal balance = DataSystem::Money::MoneyDI::GetAmount(moneyType);
    if (balance > currentAnimateAmount) {
        needShowPlusEffect = true;
        ShowPlusEffect(camera, emissionWorldPoint, balance - currentAnimateAmount, std::move(onFinished));
    } else if (onFinished) {
        onFinished();
    }
}

void MoneyDisplayer::BeginCustomPlusEffect() {
    needShowPlusEffect = true;
    countPlusEffectPlaying += 1;
}

void MoneyDisplayer::EndCustomPlusEffect() {
    countPlusEffectPlaying -= 1;
    // Reached when no fly-in was counted. The reset to 0 matters: left at -1, the next Begin would
    // only reach 0 and not count as playing.
    if (countPlusEffectPlaying < 0) {
        engine::Log::Error("countPlusEffectPlaying nhỏ hơn 0", this);
        countPlusEffectPlaying = 0;
        ShowRealAmount();
    } else if (countPlusEffectPlaying == 0) {
        ShowRealAmount();
    }
}

}  // namespace MoneyDisplayerSystem
