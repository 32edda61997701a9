#pragma once
// MoneyDisplayer: the counter of one money type on a screen that pays or spends money. It follows every
// signal that can change the balance (money transactions, inventory changes of money items, event 101)
// and, when coins are won, lets them fly in with the reward fly effect and counts up as each one lands.
//
// A balance signal shows the real balance, at once when the counter's object is inactive or it has no
// effect, else one frame later unless a fly-in was asked for in the meantime or is running: a caller that
// pays coins and asks for a fly-in in the same frame (before or after the signal) sees the counter rise
// cell by cell instead of jumping. The end
// of the last running fly-in (or of the last custom one) puts the real balance back on the label, which
// corrects any drift of the counted-up amount.
//
// Main thread only (the subjects deliver there; event 101 arrives inside the preference write).
#include <cstdint>
#include <functional>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Vector3.h"
#include "meta/items/OnGameItemChangedData.h"
#include "meta/money/MoneyTransactionData.h"
#include "meta/money/MoneyType.h"
#include "runtime/Decimal.h"

namespace engine {
class Camera;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace Nimbo::UI {
class EmissionAndFlyEffectUI;
}  // namespace Nimbo::UI

namespace MoneyDisplayerSystem {

class MoneyDisplayer : public engine::Component {
public:
    using Decimal = runtime::Decimal;
    using Finished = std::function<void()>;

    DataSystem::Money::MoneyType moneyType = DataSystem::Money::MoneyType::Coin;
    engine::Ref<engine::Text> textAmount;
    // Large amounts written short ("12.5K") instead of in full.
    bool useAbbreviated = false;
    engine::Ref<Nimbo::UI::EmissionAndFlyEffectUI> emissionAndFlyEffect;  // may be none
    engine::Ref<engine::RectTransform> destFlyPoint;                      // where the coins land
    Decimal currentAnimateAmount;
    bool needShowPlusEffect = false;
    int countPlusEffectPlaying = 0;

    bool IsPlusEffectPlaying() const { return countPlusEffectPlaying > 0; }

    // The shown amount: with useAbbreviated the whole part written short (999, 1.5K, 12M, 5KT), else the
    // decimal's own text (1500, 10.5).
    void SetAnimateAmount(const Decimal& amount);
    void PlusAnimationAmount(const Decimal& amount);

    // Coins fly in from `emission` for `amountPlussed` (its whole part): the counter counts up with each
    // landing; when the last running fly-in ends the real balance is shown, then onFinished runs. An
    // amount of 0 or less only runs onFinished.
    void ShowPlusEffect(const engine::SceneObject& emission, const Decimal& amountPlussed,
                        Finished onFinished = {});
    // The same from a world point seen by `camera`.
    void ShowPlusEffect(const engine::Camera* camera, engine::Vector3 emissionWorldPoint,
                        const Decimal& amountPlussed, Finished onFinished = {});
    // Flies in exactly what the real balance is above the shown amount; nothing but onFinished when it is
    // not above.
    void ShowPlusEffect(const engine::SceneObject& emission, Finished onFinished = {});
    void ShowPlusEffect(const engine::Camera* camera, engine::Vector3 emissionWorldPoint,
                        Finished onFinished = {});

    // For a caller that counts the label up itself (PlusAnimationAmount): Begin marks a fly-in running,
    // End ends it; the end of the last one shows the real balance. An End without a Begin logs
    // "countPlusEffectPlaying nhỏ hơn 0" and shows the real balance.
    void BeginCustomPlusEffect();
    void EndCustomPlusEffect();

protected:
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void OnTransaction(const DataSystem::Money::MoneyTransactionData& data);
    void OnGameItemAmountChanged(const GameItemSystem::OnGameItemChangedData& data);
    void LibTervo_OnCashChanged();
    void OnMoneyAmountChanged();
    engine::Routine ShowRealAmountNextFrame();
    void ShowRealAmount();
    // Starts a fly-in of `total` cells' worth; `play` runs the effect with the two callbacks.
    void StartFlyIn(
        const Decimal& amountPlussed, Finished onFinished,
        const std::function<void(std::function<void(std::int64_t)>, std::function<void()>)>& play);
};

}  // namespace MoneyDisplayerSystem
