// Click waits over the engine's own UI button, pressed through injected touches.
#include <gtest/gtest.h>

#include <memory>

#include "engine/Scenes.h"
#include "framework/rx/ButtonExtension.h"
#include "framework/rx/EngineButton.h"
#include "framework/rx/WaitForButtonClick.h"
#include "tests/engine/ui/UiFixture.h"

namespace Nimbo::RxSystem::test {
namespace {

using engine::Vector2;

class EngineButtonTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        engine::Scenes::Load("Main");  // starts the dispatcher; the load took the fixture's UI with it
        engine::EventSystem::Create();
        canvas_ = engine::UiBuilder::CreateCanvas({});
        Step();
        // The button is 200 by 100 and sits in the middle of its parent, where kCentre points; a
        // tap at (100, 100) misses it.
        button_ = engine::UiBuilder::CreateButton(
            "Play", Root(), engine::RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
    }
    const Vector2 kCentre{500, 1000};
    engine::Ref<engine::Button> button_;
};

// Each WaitClick adds a listener of its own, so two waits on one button do not replace each other.
// A single tap completes both, and each takes its listener off again; the miss before it completes
// neither.
TEST_F(EngineButtonTest, OneTapFinishesEveryWaiterAndLeavesNoListener) {
    auto first = ButtonExtension::WaitClick(AsButton(button_));
    auto second = ButtonExtension::WaitClick(AsButton(button_));
    EXPECT_EQ(button_->OnClick().ListenerCount(), 2);
    Tap({100, 100});  // beside the button
    EXPECT_FALSE(first->IsFinished());
    Tap(kCentre);
    EXPECT_TRUE(first->HasResulted());
    EXPECT_TRUE(second->HasResulted());
    EXPECT_EQ(button_->OnClick().ListenerCount(), 0);
}

// The wait asks for two clicks and gets one, so Progress is 1 and it would go on waiting. Only the
// loss of the button ends it, without the second click. A wait made for a null button never starts
// waiting.
TEST_F(EngineButtonTest, AWaitEndsWhenItsButtonIsDestroyed) {
    WaitForButtonClick wait(AsButton(button_), 2);
    EXPECT_TRUE(wait.KeepWaiting());
    Tap(kCentre);
    EXPECT_EQ(wait.Progress(), 1);
    EXPECT_TRUE(wait.KeepWaiting());
    engine::Destroy(&button_->Owner());
    // The frame is stepped so that the destruction has been carried out before the wait is asked
    // again.
    Step();
    EXPECT_FALSE(wait.KeepWaiting());
    EXPECT_FALSE(WaitForButtonClick(AsButton({}), 1).KeepWaiting());  // "Button to wait is null!"
}

}  // namespace
}  // namespace Nimbo::RxSystem::test
