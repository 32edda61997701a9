// The coin counter: the balance signals it follows, the one-frame wait that lets a payer ask for a fly-in,
// counting up cell by cell, overlapping and custom fly-ins, the short form, gems, and a counter that goes
// away mid-flight.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/camera/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/items/InventoryDI.h"
#include "meta/money/MoneyDI.h"
#include "meta/money/MoneyDisplayer.h"
#include "tests/meta/MetaFixture.h"
#include "ui/fly/EmissionAndFlyEffectUI.h"

namespace meta::test {
namespace {

using DataSystem::Money::MoneyDI;
using DataSystem::Money::MoneyType;
using MoneyDisplayerSystem::MoneyDisplayer;
using runtime::Decimal;

// Frames of fixed length drive a coin counter against the cash in PrefData, and its label is
// compared after chosen steps. With an effect attached and the counter active, a balance signal
// waits one frame, and a fly-in begun within that frame takes over the label. Landing cells then
// raise the shown amount, and when the last running fly-in ends the label is set to the real
// balance. Custom fly-ins share the same running count, but their caller supplies the amounts
// between begin and end.
constexpr double kFrame = 1.0 / 60.0;

// Builds a small scene: a canvas, one fly effect with a coin template, a chest as the starting
// point and a counter as the destination. Counters made later share the same effect.
class MoneyDisplayerTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        engine::Screen::SetSize(1080, 1920);
        // Set before the counter exists, so its first frame already finds 1000.
        PrefData::SetCash(1000);
        canvas_ = engine::RectTransform::Create("Canvas");
        (void)canvas_->Owner().AddComponent<engine::Canvas>();
        const engine::Ref<engine::SceneObject> coin = engine::SceneObject::CreateTemplate("Coin");
        (void)coin->AddComponent<engine::RectTransform>();
        (void)coin->AddComponent<engine::Image>();
        engine::Ref<engine::RectTransform> area =
            engine::RectTransform::Create("Fly Area", &canvas_->Owner());
        area->Stretch();
        effect_ = area->Owner().AddComponent<Nimbo::UI::EmissionAndFlyEffectUI>();
        effect_->cellTemplate = coin;
        from_ = engine::RectTransform::Create("Chest", &canvas_->Owner());
        from_->SetAnchoredPosition({0, -500});
        counter = MakeCounter("Coin Counter");
    }

    engine::Ref<MoneyDisplayer> MakeCounter(const char* name, bool withEffect = true) {
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create(name, &canvas_->Owner());
        rect->SetAnchoredPosition({300, 850});
        engine::Ref<engine::Text> label = rect->Owner().AddComponent<engine::Text>();
        engine::Ref<MoneyDisplayer> displayer = rect->Owner().AddComponent<MoneyDisplayer>();
        // The label and the destination are assigned before the first frame, because starting
        // writes the balance into the label.
        displayer->textAmount = label;
        displayer->destFlyPoint = rect;
        if (withEffect) displayer->emissionAndFlyEffect = effect_;
        Step();  // started: shows the balance
        return displayer;
    }

    // An empty reference stands for the fixture's main counter.
    std::string Label(const engine::Ref<MoneyDisplayer>& d = {}) const {
        return (d ? d : counter)->textAmount->GetText();
    }
    void Step(int frames = 1) { E().StepFrames(frames, kFrame); }
    // Adding 0.5 rounds to the nearest frame: 0.3 s gives 18 frames even if the division lands
    // slightly below 18.
    void Seconds(double seconds) { Step(static_cast<int>(seconds / kFrame + 0.5)); }

    engine::Ref<engine::RectTransform> canvas_;
    engine::Ref<Nimbo::UI::EmissionAndFlyEffectUI> effect_;
    engine::Ref<engine::RectTransform> from_;
    engine::Ref<MoneyDisplayer> counter;
};

TEST_F(MoneyDisplayerTest, StartsOnTheBalance) {
    EXPECT_EQ(Label(), "1000");
}

TEST_F(MoneyDisplayerTest, CoinsPaidWithAFlyInCountUpCellByCell) {
    ASSERT_EQ(MoneyDI::PlusMoney("coin", Decimal(50)).result,
              DataSystem::Money::MoneyTransactionResult::Success);
    // No frame may pass between the payment and this call, or the label would jump to 1050 first.
    // Without an amount, the fly-in takes the difference between what is shown and what is held,
    // here 50.
    counter->ShowPlusEffect(from_->Owner());
    std::vector<std::string> seen{Label()};
    // Ninety frames are 1.5 s, long enough for the fly-in to finish. Only changes of the label are
    // recorded, so the strict comparison below means that it never fell back.
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        if (seen.back() != Label()) seen.push_back(Label());
    }
    EXPECT_EQ(seen.front(), "1000") << "no jump to the new balance";
    EXPECT_EQ(seen.back(), "1050");
    EXPECT_GT(seen.size(), 5u) << "it rose with the landings";
    for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_LT(std::stoi(seen[i - 1]), std::stoi(seen[i]));
    EXPECT_FALSE(counter->IsPlusEffectPlaying());
}

TEST_F(MoneyDisplayerTest, AFlyInAskedBeforeTheBalanceSignalDoesNotJumpEither) {
    // The amount has to be passed here, since the balance has not changed yet and the difference
    // would be 0.
    counter->ShowPlusEffect(from_->Owner(), Decimal(50));
    PrefData::SetCash(1050);  // event 101 after the fly-in began (a listener registered before the counter)
    Step(2);
    EXPECT_EQ(Label(), "1000");
    // The highest value is tracked because the final correction would hide an overshoot: counting
    // the 50 twice would briefly show 1100 and still end on 1050.
    int highest = 0;
    for (int frame = 0; frame < 90; ++frame) {
        Step();
        highest = std::max(highest, std::stoi(Label()));
    }
    EXPECT_EQ(highest, 1050) << "never past the balance";
    EXPECT_EQ(Label(), "1050");
}

TEST_F(MoneyDisplayerTest, CoinsPaidWithoutAFlyInShowOneFrameLater) {
    PrefData::SetCash(1200);
    // Within the frame of the write the counter still holds back, in case a payer asks for a
    // fly-in.
    EXPECT_EQ(Label(), "1000");
    Step();
    EXPECT_EQ(Label(), "1200");
    // An inventory change of a money item is a balance signal too; of another item it is not.
    PrefData::SetCash(1300);  // a write with its own signal...
    Step();
    GameItemSystem::InventoryDI::SetAmount("trophy", std::int64_t{4});
    Step();
    EXPECT_EQ(Label(), "1300");
}

TEST_F(MoneyDisplayerTest, ACounterWithoutEffectOrHiddenShowsTheBalanceAtOnce) {
    const engine::Ref<MoneyDisplayer> plain = MakeCounter("Plain", false);
    PrefData::SetCash(40);
    // No effect means no fly-in to wait for, so the label changes inside the write itself.
    EXPECT_EQ(Label(plain), "40");
    // An inactive counter still hears the event and also writes at once, without the one-frame
    // wait.
    counter->Owner().SetActive(false);
    PrefData::SetCash(41);
    EXPECT_EQ(Label(), "41");
    // Asked to fly in with no effect, it shows the balance and finishes.
    int finished = 0;
    PrefData::SetCash(90);
    // The callback runs before the call returns, so a payer waiting for it is not left hanging.
    plain->ShowPlusEffect(from_->Owner(), Decimal(50), [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Label(plain), "90");
    EXPECT_FALSE(plain->IsPlusEffectPlaying());
}

TEST_F(MoneyDisplayerTest, LessThanOneCoinFliesNothing) {
    int finished = 0;
    PrefData::SetCash(1001);
    // An amount of 0.4 is less than one coin, so no cell is launched. The balance is shown and the
    // callback still runs once; a negative amount goes the same way.
    counter->ShowPlusEffect(from_->Owner(), Decimal::Parse("0.4"), [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Label(), "1001");
    EXPECT_EQ(effect_->PlayingCount, 0);
    counter->ShowPlusEffect(from_->Owner(), Decimal(-3), [&finished] { ++finished; });
    EXPECT_EQ(finished, 2);
}

TEST_F(MoneyDisplayerTest, OverlappingFlyInsShowTheBalanceWhenTheLastEnds) {
    PrefData::SetCash(1030);
    counter->ShowPlusEffect(from_->Owner(), Decimal(30));
    Seconds(0.3);
    PrefData::SetCash(1500);
    counter->ShowPlusEffect(from_->Owner(), Decimal(470));
    // Now 1.3 s after the first start and 1.0 s after the second. The end of the first must not
    // write 1500 while coins of the second are still in the air.
    Seconds(1.0);  // the first fly-in is over, the second not yet
    EXPECT_TRUE(counter->IsPlusEffectPlaying());
    EXPECT_NE(Label(), "1500");
    Seconds(0.6);
    EXPECT_FALSE(counter->IsPlusEffectPlaying());
    EXPECT_EQ(Label(), "1500");
}

TEST_F(MoneyDisplayerTest, TheBalanceCorrectsTheCountedAmount) {
    // A payer that flies in more than it paid: the end shows the real balance.
    PrefData::SetCash(1010);
    // The landings count towards 1000 + 25 = 1025, but the last step writes the stored 1010.
    counter->ShowPlusEffect(from_->Owner(), Decimal(25));
    Seconds(1.5);
    EXPECT_EQ(Label(), "1010");
    // The amount-less form flies in exactly the difference, and nothing when there is none.
    int finished = 0;
    // Label and balance are both 1010, so the difference is 0 and the callback runs immediately.
    counter->ShowPlusEffect(from_->Owner(), [&finished] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(counter->IsPlusEffectPlaying());
}

TEST_F(MoneyDisplayerTest, CustomFlyInsEndOnTheBalance) {
    // The payer writes the balance, then begins its own count-up in the same frame.
    PrefData::SetCash(1100);
    // Beginning in the same frame as the write is what keeps the pending signal from showing 1100
    // on the next frame.
    counter->BeginCustomPlusEffect();
    Step();
    EXPECT_EQ(Label(), "1000") << "a custom fly-in is running";
    // The amount is added to what is shown: 1000 + 60 = 1060. The missing 40 are made up when the
    // fly-in ends.
    counter->PlusAnimationAmount(Decimal(60));
    EXPECT_EQ(Label(), "1060");
    counter->EndCustomPlusEffect();
    EXPECT_EQ(Label(), "1100");
    counter->PlusAnimationAmount(Decimal(5));
    // This end has no matching begin. The count is held at 0 with an error in the log, since -1
    // would upset later fly-ins, and the label returns to the balance.
    counter->EndCustomPlusEffect();
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "countPlusEffectPlaying nhỏ hơn 0"));
    EXPECT_EQ(counter->countPlusEffectPlaying, 0);
    EXPECT_EQ(Label(), "1100");
}

TEST_F(MoneyDisplayerTest, LargeAmountsWrittenShort) {
    counter->useAbbreviated = true;
    // Below 1000 the number stays as it is. Above that it is divided and cut to one decimal:
    // 12500.75 / 1000 = 12.50075 gives 12.5K, and a whole result such as 12M has no decimal.
    for (const auto& [amount, text] : std::vector<std::pair<const char*, const char*>>{
             {"999", "999"}, {"1500", "1.5K"}, {"12500.75", "12.5K"}, {"12000000", "12M"}}) {
        counter->SetAnimateAmount(Decimal::Parse(amount));
        EXPECT_EQ(Label(), text) << amount;
    }
    counter->useAbbreviated = false;
    counter->SetAnimateAmount(Decimal::Parse("10.5"));
    EXPECT_EQ(Label(), "10.5");
}

TEST_F(MoneyDisplayerTest, AGemCounterShowsNothingHeld) {
    const engine::Ref<MoneyDisplayer> gems = MakeCounter("Gems");
    // The type is switched after the counter has started as a coin counter, so the next signals
    // are the first ones it reads as gems.
    gems->moneyType = MoneyType::Gem;
    log.Clear();
    // The inventory now holds 3 gems, yet the label reads the money account, which has no gem
    // storage and answers 0 with an error.
    GameItemSystem::InventoryDI::SetAmount("gem", std::int64_t{3});
    EXPECT_EQ(MoneyDI::PlusMoney("gem", Decimal(3)).result, DataSystem::Money::MoneyTransactionResult::Error);
    Step();
    EXPECT_EQ(Label(gems), "0");
    EXPECT_GE(log.Count(engine::LogKind::Error, "Not support money type: Gem"), 1u);
}

TEST_F(MoneyDisplayerTest, ACounterDestroyedMidFlightEndsQuietly) {
    int finished = 0;
    PrefData::SetCash(1200);
    counter->ShowPlusEffect(from_->Owner(), Decimal(200), [&finished] { ++finished; });
    // At 0.9 s the coins are still flying: the overlap test shows a fly-in running for longer than
    // 1.0 s.
    Seconds(0.9);
    engine::Destroy(&counter->Owner());
    Seconds(1.0);
    // The payer's callback still runs, and once only, although its counter is gone.
    EXPECT_EQ(finished, 1);
    PrefData::SetCash(1300);  // no listener of a destroyed counter is left on event 101
    Step();
    // A landing or signal that reached the destroyed counter would show up here as a logged
    // exception.
    EXPECT_EQ(log.CountKind(engine::LogKind::Exception), 0u) << log.Dump();
}

}  // namespace
}  // namespace meta::test
