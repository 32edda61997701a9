// The shell's popup router on its own: the stack and the queue, close requests, the back key with a popup
// that answers it itself, the quit window and what may hold it off, the input block, and what a router
// undoes when it goes with its scene.
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "shell/TimeManager.h"
#include "shell/popups/PopupRouter.h"
#include "tests/shell/ProbeMode.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"

namespace shell::test {
namespace {

using probe::ProbePopup;

// A popup that takes the back key itself.
class KeyPopup final : public UIBase, public BackKeyHandler {
public:
    int keys = 0;
    // Only counts and does not close, so the popup stays queued after the key.
    void OnBackKey() override { ++keys; }
};

// Sets up a router on a bare screen canvas, with no mode around it; the mode's hooks are plain
// lambdas set by the tests.
class PopupRouterTest : public ui::test::UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("HUD", 0);
        router = canvas->Owner().AddComponent<PopupRouter>();
        // Stands in for the mode's own step after a close request, so the tests can count how
        // often it runs.
        router->afterBack = [this] { ++backs; };
    }
    // Builds a popup under the canvas and sets its Group by hand. The returned reference is good
    // only while the canvas object lives, since the popup is its child.
    template <class T = ProbePopup>
    T& Make(const char* name) {
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create(name, &canvas->Owner());
        engine::Ref<T> popup = rect->Owner().AddComponent<T>();
        popup->Group = rect->Owner().AddComponent<engine::CanvasGroup>();
        return *popup;
    }
    void BackKey() {
        engine::InputInjector::KeyDown(engine::KeyCode::Escape);
        Step();
        engine::InputInjector::KeyUp(engine::KeyCode::Escape);
        Step();
    }

    engine::Ref<engine::Canvas> canvas;
    engine::Ref<PopupRouter> router;
    int backs = 0;
};

TEST_F(PopupRouterTest, StackedPopupsOpenOnceAndACloseRequestPopsTheTopOrTakesOutTheOneAsked) {
    ProbePopup& a = Make("A");
    ProbePopup& b = Make("B");
    EXPECT_TRUE(router->Stack(a));
    EXPECT_FALSE(router->Stack(a)) << "already current";
    std::vector<std::string> order;
    // The callback has run by the time Stack returns, so the order can be checked without stepping
    // a frame.
    EXPECT_TRUE(router->Stack(b, [&order](UIBase&) { order.push_back("before"); }));
    EXPECT_EQ(order, std::vector<std::string>{"before"});
    EXPECT_EQ(router->Top(), &b);
    EXPECT_EQ(a.opens, 1);

    a.OnClose();  // below the top: it closes and leaves the stack
    EXPECT_EQ(a.closes, 1);
    EXPECT_EQ(router->Top(), &b);
    EXPECT_EQ(router->Current(), &b);
    EXPECT_TRUE(router->Stack(a)) << "free to open again";
    a.OnClose();
    EXPECT_EQ(router->Current(), &b) << "the new top is current";
    b.OnClose();
    EXPECT_EQ(router->Current(), nullptr);
    // Three close requests were made, two on the first popup and one on the second; the one from
    // below the top counts like the others.
    EXPECT_EQ(backs, 3) << "the mode's step after every close request";

    // The stack is filled again so that HideAll has more than one popup to clear in a single call.
    router->Push(a);
    router->Push(b);
    router->HideAll();
    EXPECT_TRUE(router->Stacked().empty());
    EXPECT_EQ(router->Current(), nullptr);
}

TEST_F(PopupRouterTest, QueuedPopupsOpenOneAtATimeAndTheNextOpensInTheCloseOfTheFirst) {
    ProbePopup& first = Make("First");
    ProbePopup& second = Make("Second");
    router->Queue(first);
    router->Queue(second);
    EXPECT_EQ(first.opens, 1);
    EXPECT_EQ(second.opens, 0) << "waits its turn";
    EXPECT_EQ(router->Current(), &first);
    // No frame is stepped between this close and the checks, so the second popup has to open
    // within the call itself.
    first.OnClose();
    EXPECT_EQ(second.opens, 1);
    EXPECT_EQ(router->Current(), &second);
    EXPECT_FALSE(router->IsQueued(&first));
    second.OnClose();
    EXPECT_TRUE(router->Queued().empty());
    EXPECT_EQ(router->Current(), nullptr);
}

TEST_F(PopupRouterTest, TheBackKeyClosesTheTopThenTheQueueThenArmsTheQuitWindowUnlessHeldOff) {
    ProbePopup& stacked = Make("Stacked");
    KeyPopup& answers = Make<KeyPopup>("Answers");
    // Queued before the other is stacked, yet the key reaches the stack first: the place decides,
    // not the order of opening.
    router->Queue(answers);
    router->Stack(stacked);
    BackKey();
    EXPECT_EQ(stacked.closes, 1) << "the top of the stack first";
    BackKey();
    EXPECT_EQ(answers.keys, 1) << "a popup that answers the key keeps it";
    EXPECT_TRUE(router->IsQueued(&answers));
    // Closed directly, because this popup keeps the key and further presses would never remove it.
    answers.OnClose();

    bool quits = false;
    // Captures the flag by reference, so changing it below alters the answer at the next press
    // without setting the hook again.
    router->backKeyQuits = [&quits] { return quits; };
    BackKey();
    EXPECT_FALSE(router->IsQuitArmed()) << "held off by the mode (an in-game panel is open)";
    // The mode allows quitting from here on, which leaves the input block as the only thing that
    // can hold the window off.
    quits = true;
    router->Ignore(true);
    BackKey();
    EXPECT_FALSE(router->IsQuitArmed()) << "nothing while input is blocked";
    router->Ignore(false);
    BackKey();
    EXPECT_TRUE(router->IsQuitArmed());
    StepSeconds(0.6);
    EXPECT_FALSE(router->IsQuitArmed()) << "the window lasts half a second";
}

TEST_F(PopupRouterTest, ABlockSwitchesInputOffAndARouterGoingWithItsSceneUndoesWhatItsPopupsLeft) {
    router->Ignore(true);
    EXPECT_TRUE(router->IsInputBlocked());
    EXPECT_TRUE(router->IsLockBack());
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled());
    router->Ignore(false);
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());

    // Leaves three global states behind: input switched off, time stopped and the game paused.
    // None belongs to the canvas, so they would outlast the scene if the router did not reset
    // them.
    router->Ignore(true);
    engine::Time::SetScale(0.0f);
    TimeManager::Instance()->IsPause = true;
    // Destroys the router along with the canvas at once, so from here on only global state may be
    // checked and neither the router nor its popups may be touched.
    engine::DestroyImmediate(&canvas->Owner());
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    EXPECT_EQ(PanelHub::Current(), nullptr);
}

}  // namespace
}  // namespace shell::test
