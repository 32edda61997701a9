// The panel kit: button timings (shrink in fixed steps, release, filters), sounds by kind, the input
// lock through the panel hub, the button kinds, panel fades on unscaled time and the close request, the
// countdown texts, the time-scale owner and the two utilities.
#include <cmath>

#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "services/audio/SoundManager.h"
#include "tests/services/Recorders.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTheme.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/ButtonSetting.h"
#include "ui/panel/Constant.h"
#include "ui/panel/HoldButton.h"
#include "ui/panel/PanelHub.h"
#include "ui/panel/PanelUtilities.h"
#include "ui/panel/TimeScaleController.h"
#include "ui/panel/UIBase.h"

namespace ui::test {
namespace {

using engine::InputInjector;
using engine::Vector2;

// The merge HUD's part the kit calls: blocks input by switching the event system off, records requests.
class TestHub final : public engine::Component, public IPanelHub {
public:
    // Requests in the order they came, so a test can check both what the kit asked for and when.
    std::vector<std::string> calls;
    void PhysicBack(UIBase& panel) override { calls.push_back("back " + panel.Owner().Name()); }
    void Ignore(bool status) override {
        calls.push_back(status ? "ignore" : "restore");
        // With the event system off, no button gets a touch, not even the one that asked for the
        // lock, until the matching restore.
        engine::EventSystem::Current()->SetEnabled(!status);
    }

protected:
    // The hub is known to the kit for exactly the life of this component. Destroying its object
    // brings back the behaviour without a hub, which the close request test relies on.
    void OnCreate() override { PanelHub::Install(*this); }
    void OnDestroy() override { PanelHub::Uninstall(*this); }
};

class PanelTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        canvas_ = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Canvas", 0);
    }

    // A 300 x 300 button with an image at the screen's centre.
    template <class T = ButtonBase>
    engine::Ref<T> MakeButton(const std::string& name = "Button") {
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create(name, &canvas_->Owner());
        // Centred on (540, 960), the button covers x from 390 to 690 and y from 810 to 1110. The
        // default touch lands inside it, while (100, 100) and (30, 30) fall outside. A test that
        // changes the size must keep these points in mind.
        rect->SetSizeDelta({300, 300});
        (void)rect->Owner().AddComponent<engine::Image>();
        return rect->Owner().AddComponent<T>();
    }
    static float ScaleOf(const engine::Component& c) { return c.GetTransform().LocalScale().x; }

    // The injected touch takes effect in the frame that Step runs, so a caller can check the
    // result straight away. The finger stays down until Up is called with the same number.
    void Down(int finger = 0, Vector2 at = {540, 960}) {
        InputInjector::TouchDown(finger, at);
        Step();
    }
    void Up(int finger = 0) {
        InputInjector::TouchUp(finger);
        Step();
    }

    engine::Ref<engine::Canvas> canvas_;
};

// ---- ButtonBase ----

TEST_F(PanelTest, PressShrinksInFiveFixedStepsWhateverTheFrameRate) {
    // The shrink is counted in frames and not in seconds, so the same five steps must give the
    // same scales at each of these frame lengths. The way from 1 to 0.95 is split into fifths of
    // 0.01: 0.99 after one step, 0.96 after four, 0.95 after five.
    for (double delta : {1.0 / 60.0, 1.0 / 30.0, 1.0 / 120.0}) {
        SCOPED_TRACE(delta);
        engine::Ref<ButtonBase> button = MakeButton();
        InputInjector::TouchDown(0, {540, 960});
        Step(1, delta);  // the press and the first step
        EXPECT_NEAR(ScaleOf(*button), 1.0f - 0.05f * 0.2f, 1e-4f);
        Step(3, delta);
        EXPECT_NEAR(ScaleOf(*button), 1.0f - 0.05f * 0.8f, 1e-4f);
        Step(1, delta);
        EXPECT_NEAR(ScaleOf(*button), 0.95f, 1e-4f);
        // Extra frames while the finger is held must not shrink the button past its target.
        Step(3, delta);
        EXPECT_NEAR(ScaleOf(*button), 0.95f, 1e-4f);
        InputInjector::TouchUp(0);
        Step(1, delta);
        EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
        // The next round puts its button in the same place, so this one has to be gone at once or
        // two buttons would lie under the touch.
        engine::DestroyImmediate(&button->Owner());
    }
}

TEST_F(PanelTest, EventsOfAPressAndReleaseDuringTheShrink) {
    engine::Ref<ButtonBase> button = MakeButton();
    std::vector<std::string> events;
    button->OnDown([&] { events.push_back("down"); });
    button->OnUp([&] { events.push_back("up"); });
    button->AddEvent([&] { events.push_back("click"); });
    Down();
    EXPECT_TRUE(button->pointerDown);
    EXPECT_LT(ScaleOf(*button), 1.0f);
    Up();  // still shrinking: back to the rest scale at once
    EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
    EXPECT_FALSE(button->pointerDown);
    // Long enough for a whole shrink. One that was still running after the release would change
    // the scale here.
    Step(5);
    EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
    // The click comes after the up event, so an up listener runs before any effect of the click.
    EXPECT_EQ(events, (std::vector<std::string>{"down", "up", "click"}));
}

TEST_F(PanelTest, NotInteractableRecordsThePressOnly) {
    engine::Ref<ButtonBase> button = MakeButton();
    button->SetState(false);
    std::vector<std::string> events;
    button->OnDown([&] { events.push_back("down"); });
    button->OnUp([&] { events.push_back("up"); });
    button->AddEvent([&] { events.push_back("click"); });
    Down();
    EXPECT_TRUE(button->pointerDown);
    Step(5);
    EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
    Up();
    // A button that is switched off still notes the press and reports the release, but gives no
    // down event, no shrink and no click. Code that listens to the release can't take it as proof
    // of a click.
    EXPECT_EQ(events, (std::vector<std::string>{"up"}));
}

TEST_F(PanelTest, ClickScaleOfOneFiresWithoutShrinking) {
    engine::Ref<ButtonBase> button = MakeButton();
    // The target equals the rest scale, so there is nothing to shrink; the click must not depend
    // on a shrink having run.
    button->clickScale = 1.0f;
    int clicks = 0;
    button->AddEvent([&] { ++clicks; });
    Down();
    Step(5);
    EXPECT_FLOAT_EQ(ScaleOf(*button), 1.0f);
    Up();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelTest, SecondFingerSilencesTheButtonButNotTheHoldButton) {
    engine::Ref<ButtonBase> button = MakeButton();
    int clicks = 0;
    button->AddEvent([&] { ++clicks; });
    Down(1, {100, 100});  // a finger elsewhere
    Down(0);
    // The other finger was down first, so the button ignores this press completely, and lifting
    // the fingers later gives no click either.
    EXPECT_FALSE(button->pointerDown);
    Up(0);
    Up(1);
    EXPECT_EQ(clicks, 0);

    // Made later at the same place, this button lies over the first one and takes the touch. Its
    // hold event runs even though another finger is already down.
    engine::Ref<HoldButton> hold = MakeButton<HoldButton>("Hold");
    int holds = 0;
    hold->AddHoldEvent([&] { ++holds; });
    Down(1, {100, 100});
    Down(0);
    EXPECT_EQ(holds, 1);
    Up(0);
    Up(1);
}

TEST_F(PanelTest, SoundsByKind) {
    struct Case {
        ButtonType type;
        std::vector<std::string> played;
    };
    // Only the normal and purchase kinds make a sound of their own; for the other two an empty
    // list is expected, so a stray sound fails the test.
    const Case cases[] = {{ButtonType::Normal, {"tap"}},
                          {ButtonType::Purchase, {"purchase"}},
                          {ButtonType::Tab, {}},
                          {ButtonType::Other, {}}};
    const auto sound = services::test::RecordingSound::Install();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        engine::Ref<ButtonBase> button = MakeButton();
        button->buttonType = c.type;
        // One recorder serves all the cases, so what the previous case played has to be dropped
        // before the tap.
        sound->played.clear();
        Tap({540, 960});
        EXPECT_EQ(sound->played, c.played);
        engine::DestroyImmediate(&button->Owner());
    }
}

TEST_F(PanelTest, AClickLocksAllInputForAFifthOfASecondWhileTheHubExists) {
    engine::Ref<ButtonBase> button = MakeButton();
    int clicks = 0;
    button->AddEvent([&] { ++clicks; });
    // Without a hub there is nobody to block input, so two quick taps both count.
    Tap({540, 960});  // no hub: no lock
    Tap({540, 960});
    EXPECT_EQ(clicks, 2);

    engine::Ref<TestHub> hub = engine::SceneObject::Create("HUD")->AddComponent<TestHub>();
    engine::Time::SetScale(0.0f);  // the lock is released on unscaled time
    Tap({540, 960});
    Tap({540, 960});  // within 0.2 s: input is off
    // Of the two taps above only the first got through: 2 clicks from before the hub plus 1.
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"ignore"}));
    // Time scale is still 0 here. A lock timed on scaled time would never end, and the tap below
    // would be lost.
    StepSeconds(0.2);
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"ignore", "restore"}));
    Tap({540, 960});
    EXPECT_EQ(clicks, 4);
}

TEST_F(PanelTest, AddListenerNeverRegistersTwice) {
    engine::Ref<ButtonBase> button = MakeButton();
    int a = 0;
    int b = 0;
    // Kept in a variable because a repeat is recognised by the action itself. Two lambdas with the
    // same body, each passed on its own, would be two different listeners.
    const ButtonBase::Action countA([&] { ++a; });
    button->AddListener(countA);
    button->AddListener(countA);
    button->AddListener([&] { ++b; });
    button->InvokeOnClick();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    button->AddListener(countA, true);  // everything else goes
    button->InvokeOnClick();
    // The count goes from 1 to 2, so the listener that was passed in survives the clearing and is
    // still there once; b stays at 1 because its listener was removed.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST_F(PanelTest, SettingButtonListenersSeeTheStateBeforeTheClick) {
    engine::Ref<ButtonSetting> button = MakeButton<ButtonSetting>();
    engine::Ref<engine::SceneObject> on = engine::SceneObject::Create("On", &button->Owner());
    engine::Ref<engine::SceneObject> off = engine::SceneObject::Create("Off", &button->Owner());
    button->activeFrame = on;
    button->deActiveFrame = off;
    // Sets the state and swaps the two frames directly, with no click involved. The frames have to
    // be assigned by then for the swap to show.
    button->SetStatus(true);
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    std::vector<bool> seen;
    button->AddEvent([&] { seen.push_back(button->isActive); });
    Tap({540, 960});
    // The button flips its state after the listeners have run. A listener that wants the state the
    // click leads to must use the opposite of isActive.
    EXPECT_EQ(seen, (std::vector<bool>{true}));
    EXPECT_FALSE(button->isActive);
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

TEST_F(PanelTest, TabButtonTintsItsGraphics) {
    engine::Ref<TabButton> tab = MakeButton<TabButton>();
    engine::Ref<engine::SceneObject> mark = engine::SceneObject::Create("Mark", &tab->Owner());
    tab->graphic = {tab->GetComponent<engine::Image>()};
    tab->onSelectColor = engine::Color::Yellow();
    tab->onUnselectColor = engine::Color::Gray();
    tab->objectActiveOnSelect = mark;
    // The flag form does two things: it picks the selected or unselected colour for the listed
    // graphics and shows or hides the linked object.
    tab->SetColor(true);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->GetColor(), engine::Color::Yellow());
    EXPECT_TRUE(mark->ActiveSelf());
    tab->SetColor(false);
    EXPECT_EQ(tab->GetComponent<engine::Image>()->GetColor(), engine::Color::Gray());
    EXPECT_FALSE(mark->ActiveSelf());
    tab->SetColor(engine::Color::Red());  // the base's colour setter is still there
    EXPECT_EQ(tab->GetComponent<engine::Image>()->GetColor(), engine::Color::Red());
}

TEST_F(PanelTest, HoldButtonClicksOncePerActivation) {
    engine::Ref<HoldButton> hold = MakeButton<HoldButton>();
    std::vector<std::string> events;
    hold->AddHoldEvent([&] { events.push_back("hold"); });
    hold->AddReleaseEvent([&] { events.push_back("release"); });
    hold->AddListener([&] { events.push_back("click"); });
    Tap({540, 960});
    Tap({540, 960});
    // Hold and release come with each tap, but the click listener runs once and then stays quiet
    // until the state is reset.
    EXPECT_EQ(events, (std::vector<std::string>{"hold", "release", "click", "hold", "release"}));
    hold->ResetInvokeState();
    Tap({540, 960});
    EXPECT_EQ(events.back(), "click");
    // Switching the object off and on resets the click just as ResetInvokeState does, so a button
    // shown again can be clicked again.
    hold->Owner().SetActive(false);
    hold->Owner().SetActive(true);
    Tap({540, 960});
    // Without a reset the last event of a tap is "release", as in the second tap above, so a last
    // event of "click" proves that the listener ran again.
    EXPECT_EQ(events.back(), "click");
}

TEST_F(PanelTest, LayoutButtonBaseNode) {
    std::string error;
    auto layout = Nimbo::UI::UiLayout::FromJson(
        R"({"name": "Shop", "rect": {"anchor": "stretch"}, "children": [
            {"name": "BtnBuy", "buttonBase": {"style": "primary", "label": "Mua", "type": "Purchase"}},
            {"name": "BtnTab", "buttonBase": {"style": "secondary", "type": "Sideways"}}]})",
        Nimbo::UI::UiTheme::Instance(), error);
    // One bad node refuses the whole layout, even though BtnBuy is valid. The same text without
    // BtnTab loads below. Neither button has a rect, which is accepted here because the style
    // gives the size.
    EXPECT_EQ(layout, nullptr);
    EXPECT_NE(error.find("Shop/BtnTab.buttonBase.type: unknown button type \"Sideways\""), std::string::npos) << error;
    layout = Nimbo::UI::UiLayout::FromJson(
        R"({"name": "Shop", "rect": {"anchor": "stretch"}, "children": [
            {"name": "BtnBuy", "buttonBase": {"style": "primary", "label": "Mua", "type": "Purchase"}}]})",
        Nimbo::UI::UiTheme::Instance(), error);
    ASSERT_NE(layout, nullptr) << error;
    engine::Ref<engine::RectTransform> shop = Nimbo::UI::LayoutBuilder::Build(*layout, canvas_->GetRectTransform());
    auto* buy = Nimbo::UI::LayoutBuilder::Find<ButtonBase>(shop->Owner(), "BtnBuy");
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->buttonType, ButtonType::Purchase);
    // A buttonBase node gets the kit's button in place of the engine's one, not both, so a tap is
    // handled by a single component.
    EXPECT_EQ(buy->GetComponent<engine::Button>(), nullptr);
}

// ---- UIBase ----

class TestPanel final : public UIBase {
public:
    // Counts the calls to the two hooks, so the tests can tell when and how often the panel runs
    // them.
    int updates = 0;
    int added = 0;
    void UpdateUI() override { ++updates; }
    void AddEvent() override { ++added; }
};

class UIBaseTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create("Panel", &canvas_->Owner());
        rect->Stretch();
        group_ = rect->Owner().AddComponent<engine::CanvasGroup>();
        // Starts as a closed panel: invisible and letting touches through. Open has to change
        // both.
        group_->SetAlpha(0.0f);
        group_->SetBlocksRaycasts(false);
        (void)rect->Owner().AddComponent<engine::Image>();
        engine::Ref<ButtonBase> close = MakeButton();
        // The false keeps the local position, so the close button stays at the centre of the
        // stretched panel, where the default tap hits it.
        close->Owner().GetTransform().SetParent(&rect->Owner().GetTransform(), false);
        close_ = close;
        // A later sibling that starts out above the panel. Without it the panel would already be
        // last, and the check that Open raises it would prove nothing.
        engine::Ref<engine::RectTransform> above = engine::RectTransform::Create("Above", &canvas_->Owner());
        (void)above;
        panelObject_ = &rect->Owner();
        // Fields are bound before the panel's creation hook, as a scene builder does.
        panelObject_->SetActive(false);
        panel_ = panelObject_->AddComponent<TestPanel>();
        panel_->Group = group_;
        panel_->btnTab2Hide = close_;
        panelObject_->SetActive(true);
    }
    engine::SceneObject* panelObject_ = nullptr;
    engine::Ref<TestPanel> panel_;
    engine::Ref<engine::CanvasGroup> group_;
    engine::Ref<ButtonBase> close_;
};

TEST_F(UIBaseTest, OpenRaisesAndFadesInOnUnscaledTime) {
    // The listeners are added once, when the panel is activated in SetUp, and not on each opening;
    // otherwise a reopened panel would react twice to one tap.
    EXPECT_EQ(panel_->added, 1);
    // Panels can open while the game is paused, so the fade has to go on at a time scale of 0.
    engine::Time::SetScale(0.0f);
    panel_->Open();
    EXPECT_TRUE(panel_->Opening);
    EXPECT_EQ(panel_->updates, 1);  // at once, not after the fade
    EXPECT_EQ(panelObject_->GetTransform().SiblingIndex(), canvas_->GetTransform().ChildCount() - 1);
    StepSeconds(0.15);
    EXPECT_GT(group_->Alpha(), 0.0f);
    EXPECT_LT(group_->Alpha(), 1.0f);
    // Touches are blocked only once the fade has finished. At 0.15 seconds the panel is partly
    // visible but its buttons can't be used; at 0.35 seconds it is ready.
    EXPECT_FALSE(group_->BlocksRaycasts());
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(group_->Alpha(), 1.0f);
    EXPECT_TRUE(group_->BlocksRaycasts());
}

TEST_F(UIBaseTest, CloseFadesOutAndLetsTouchesThrough) {
    panel_->Open();
    StepSeconds(0.4);
    panel_->Close();
    EXPECT_FALSE(panel_->Opening);
    // Opening turns false at once, but the panel goes on blocking touches until the fade out ends,
    // so a tap during the fade doesn't reach what lies below.
    EXPECT_TRUE(group_->BlocksRaycasts());
    StepSeconds(0.4);
    EXPECT_FLOAT_EQ(group_->Alpha(), 0.0f);
    EXPECT_FALSE(group_->BlocksRaycasts());
    // A closed panel is hidden by its alpha and stays active. Code that asks whether a panel is
    // open must look at Opening and not at the object's active state.
    EXPECT_TRUE(panelObject_->ActiveSelf());
}

TEST_F(UIBaseTest, TheLastFadeWins) {
    panel_->Open();
    // Stops in the middle of the fade in. If Close left that fade running, its end would turn
    // touch blocking on again over an invisible panel, so the wait below is long enough for both
    // fades.
    StepSeconds(0.1);
    panel_->Close();
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(group_->Alpha(), 0.0f);
    EXPECT_FALSE(group_->BlocksRaycasts());
}

TEST_F(UIBaseTest, CloseButtonClosesDirectlyWithoutAHub) {
    panel_->Open();
    // The tap has to wait for the fade in, because the group lets touches through until then and
    // the close button would not get it.
    StepSeconds(0.4);
    Tap({540, 960});
    EXPECT_FALSE(panel_->Opening);
}

TEST_F(UIBaseTest, CloseRequestGoesThroughTheHub) {
    engine::Ref<TestHub> hub = engine::SceneObject::Create("HUD")->AddComponent<TestHub>();
    panel_->Open();
    panel_->OnClose();
    // OnClose only asks. With a hub present the panel passes the request on and stays open until
    // somebody calls Close.
    EXPECT_TRUE(panel_->Opening);  // the hub decides
    EXPECT_EQ(hub->calls, (std::vector<std::string>{"back Panel"}));
    // Runs the hub's OnDestroy at once, which uninstalls it, so the same OnClose call now closes
    // the panel itself.
    engine::DestroyImmediate(&hub->Owner());
    EXPECT_EQ(PanelHub::Current(), nullptr);
    panel_->OnClose();
    EXPECT_FALSE(panel_->Opening);
}

// ---- Constant ----

TEST(ConstantTest, CountdownTexts) {
    // One number of seconds and the text expected from each of the three formats.
    struct Case {
        double seconds;
        const char* format2;
        const char* format3;
        const char* format4;
    };
    // 3725 seconds are 1 h, 2 min and 5 s: the first format keeps the two largest units and drops
    // the 5 s, the others show them. 90061 seconds are 1 day, 1 h, 1 min and 1 s: the first two
    // formats stop at the hour and the third at the minute. Negative numbers and NaN count as
    // zero, so a countdown that has run out shows "00:00".
    const Case cases[] = {
        {0, "00:00", "00:00", "00:00"},
        {-5, "00:00", "00:00", "00:00"},
        {65, "01:05", "01:05", "01m 05s"},
        {3725, "01h 02m", "01:02:05", "01h 02m 05s"},
        {90061, "1d 1h", "1d 1h", "1d 01h 01m"},
        {11 * 86400 + 12 * 3600 + 60, "11d 12h", "11d 12h", "11d 12h 01m"},
        {59.9996, "01:00", "01:00", "01m 00s"},  // rounded to the millisecond first
        {std::nan(""), "00:00", "00:00", "00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(Constant::TimeFormat2(c.seconds), c.format2);
        EXPECT_EQ(Constant::TimeFormat3(c.seconds), c.format3);
        EXPECT_EQ(Constant::TimeFormat4(c.seconds), c.format4);
    }
    // Pins the numbers themselves, so an entry added in the wrong place that shifts them fails
    // here.
    EXPECT_EQ(Constant::OnCashChanged, 101);
    EXPECT_EQ(Constant::OnSpawnBall, 106);
}

TEST_F(PanelTest, ConstantSetters) {
    engine::Ref<ButtonBase> button = MakeButton();
    auto* image = button->GetComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 1.0f});
    // Each setter changes one component and leaves the others alone. That is why the colour starts
    // with three different channels and the position with two non-zero values.
    Constant::SetAlpha(*image, 0.5f);
    EXPECT_EQ(image->GetColor(), (engine::Color{0.2f, 0.4f, 0.6f, 0.5f}));
    auto* rect = button->GetComponent<engine::RectTransform>();
    rect->SetAnchoredPosition({10, 20});
    Constant::SetAnchorPositionY(*rect, 99);
    Constant::SetAnchorPositionX(*rect, 7);
    // Y was set first and X second, so 99 also shows that the second call kept the result of the
    // first.
    EXPECT_EQ(rect->AnchoredPosition(), (Vector2{7, 99}));
    Constant::SetSizeDeltaY(*rect, 40);
    EXPECT_EQ(rect->SizeDelta(), (Vector2{300, 40}));
    Constant::SetScaleY(button->GetTransform(), 2.0f);
    EXPECT_EQ(button->GetTransform().LocalScale(), (engine::Vector3{1, 2, 1}));
}

// ---- TimeScaleController ----

TEST_F(PanelTest, TimeScaleControllerPausesOnce) {
    // A value other than 1, so that restoring the saved scale can be told apart from simply
    // setting it back to 1.
    engine::Time::SetScale(0.5f);
    TimeScaleController& controller = TimeScaleController::Instance();
    EXPECT_EQ(controller.Owner().Name(), "Time Scale Controller");
    EXPECT_EQ(controller.Owner().GetScene(), engine::Scenes::Active());
    controller.PauseTime();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.0f);
    // The second pause must not save the scale again. It is 0 by now, and the cancel below would
    // then leave the game standing still.
    controller.PauseTime();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Warning, "<color=red>Đang pause time rồi</color>"));
    controller.CancelPauseTime();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.5f);  // the value saved by the first pause
    // With no pause to end, this logs a warning.
    controller.CancelPauseTime();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Warning, "<color=red>Không đang pause time</color>"));
    EXPECT_EQ(&TimeScaleController::Instance(), &controller);
}

TEST_F(PanelTest, LeavingTheSceneWhilePausedRestoresTime) {
    // Differs from the 0.02 expected below, which shows that leaving the scene sets the fixed step
    // to its default and doesn't keep the earlier value.
    engine::Time::SetFixedDelta(0.01f);
    TimeScaleController::Instance().PauseTime();
    engine::Scenes::Load("Other");
    // The check waits for one frame after the load, so the change of scene is complete and the old
    // controller is gone.
    Step();
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FLOAT_EQ(engine::Time::FixedDelta(), 0.02f);
    EXPECT_FALSE(TimeScaleController::Instance().IsPausing());  // a new one, in the new scene
}

// ---- utilities ----

TEST_F(PanelTest, PointerOverUI) {
    (void)MakeButton();
    Step();
    InputInjector::TouchDown(0, {540, 960});
    Step();
    EXPECT_TRUE(PointerOverUIChecker::IsOverUI());
    // Still touching, but outside the button. The canvas alone doesn't count as UI under the
    // pointer; a graphic has to be there.
    InputInjector::TouchMove(0, {30, 30});
    Step();
    EXPECT_FALSE(PointerOverUIChecker::IsOverUI());
    InputInjector::TouchUp(0);
    Step();
    // With no event system there is nothing to ask, and the answer has to be false.
    engine::EventSystem::Remove();
    EXPECT_FALSE(PointerOverUIChecker::IsOverUI());
}

TEST_F(PanelTest, AdaptationMovesTheTopDownByTheSafeArea) {
    // The area starts at y 80 and is 1760 high, so it ends at 1840 and leaves 80 units at the top
    // of a screen 1920 high. The top object moves down by that much: 900 - 80 = 820.
    engine::Screen::SetSafeArea({0, 80, 1080, 1760});
    engine::Ref<engine::SceneObject> top = engine::SceneObject::Create("Top");
    top->GetTransform().SetLocalPosition({0, 900, 0});
    engine::Ref<engine::SceneObject> host = engine::SceneObject::Create("Adaptation");
    // The shift happens on activation, so topUI has to be assigned while the host is still
    // inactive.
    host->SetActive(false);
    host->AddComponent<Adaptation>()->topUI = top;
    host->SetActive(true);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Log, "adaptation: 80"));
    EXPECT_FLOAT_EQ(top->GetTransform().LocalPosition().y, 820.0f);
}

}  // namespace
}  // namespace ui::test
