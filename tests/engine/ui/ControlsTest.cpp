// Buttons, toggles and sliders driven through the event routing; the click event's listener rules.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace engine::test {
namespace {

// Drives buttons, toggles and a slider through simulated taps and drags, then compares the
// recorded callbacks with an exact expected order. Listeners append to a vector that the test
// clears between phases, so each comparison covers just the taps since the last clear. Positions
// are screen points with y growing upwards: an element anchored to the middle of the root answers
// at kCentre. Some cases call Click() directly to test the event's listener rules without pointer
// routing.
const Vector2 kCentre{500, 1000};

class ButtonTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        button_ = UiBuilder::CreateButton("Button", Root(),
                                          RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {200, 100}});
    }
    std::vector<std::string> calls_;
    Ref<Button> button_;
};

TEST_F(ButtonTest, ListenersRemovingThemselvesAndOthersDuringAClickRunOverASnapshot) {
    ButtonClickedEvent& onClick = button_->OnClick();
    // The three are declared before they get bodies because the lambdas capture them by reference
    // and name themselves and each other. They must stay in scope for as long as the taps below
    // can run them.
    ButtonClickedEvent::Listener first;
    ButtonClickedEvent::Listener second;
    ButtonClickedEvent::Listener third;
    first = [&] {
        calls_.push_back("first");
        onClick.RemoveListener(first);   // itself
        onClick.RemoveListener(second);  // and one still to come in this click
        onClick.AddListener([&] { calls_.push_back("added"); });
    };
    // By the time this runs, first has already removed it, so this second removal has to be
    // harmless.
    second = [&] {
        calls_.push_back("second");
        onClick.RemoveListener(second);
    };
    third = [&] { calls_.push_back("third"); };
    onClick.AddListener(first);
    onClick.AddListener(second);
    onClick.AddListener(third);

    // The list changes during this click: first and second leave it and "added" joins at the end.
    // The click still runs the three listeners it started with, and "added" waits for the next
    // one.
    Tap(kCentre);
    EXPECT_EQ(calls_, (std::vector<std::string>{"first", "second", "third"}))
        << "the click's snapshot runs whole";
    calls_.clear();
    Tap(kCentre);
    EXPECT_EQ(calls_, (std::vector<std::string>{"third", "added"}))
        << "the removals apply from the next click";
}

TEST_F(ButtonTest, PersistentListenersCountSwitchOffByIndexAndSurviveRemoveAll) {
    ButtonClickedEvent& onClick = button_->OnClick();
    onClick.AddPersistentListener([&] { calls_.push_back("designer0"); });
    onClick.AddPersistentListener([&] { calls_.push_back("designer1"); });
    onClick.AddListener([&] { calls_.push_back("runtime"); });
    EXPECT_EQ(onClick.GetPersistentEventCount(), 2);

    // Index 0 is designer0, the first persistent listener added. RemoveAllListeners then drops
    // only the runtime listener, which leaves designer1 as the one entry that still runs.
    onClick.SetPersistentListenerState(0, UiListenerState::Off);
    onClick.RemoveAllListeners();
    button_->Click();
    EXPECT_EQ(calls_, (std::vector<std::string>{"designer1"}));

    // A listener that throws is logged; the others still run.
    LogCapture log;
    onClick.AddListener([] { throw std::runtime_error("boom"); });
    onClick.AddListener([&] { calls_.push_back("after"); });
    // Cleared so that the vector holds this click alone: designer1 is still registered and runs
    // first, then the throwing listener, then "after".
    calls_.clear();
    button_->Click();
    EXPECT_EQ(calls_, (std::vector<std::string>{"designer1", "after"}));
    EXPECT_EQ(log.CountKind(LogKind::Exception), 1u);
}

TEST_F(ButtonTest, SharedClickEventAndClonedButtons) {
    button_->OnClick().AddPersistentListener([&] { calls_.push_back("persistent"); });
    button_->OnClick().AddListener([&] { calls_.push_back("runtime"); });

    // A clone gets its own event with the persistent listeners only.
    Ref<SceneObject> clone =
        SceneObject::Clone(button_->Owner(), CloneOptions::Under(Ref<SceneObject>(&Root().Owner())));
    Ref<Button> cloneButton(clone->GetComponent<Button>());
    ASSERT_TRUE(cloneButton.IsAlive());
    EXPECT_NE(cloneButton->ClickEvent(), button_->ClickEvent());
    // The persistent listener still writes to this test's calls_, so the single entry shows that
    // the clone carried that listener over and left the runtime one behind.
    cloneButton->Click();
    EXPECT_EQ(calls_, (std::vector<std::string>{"persistent"}));

    // Made to raise the original's event object, pressing the clone acts as pressing the original.
    calls_.clear();
    cloneButton->SetOnClick(button_->ClickEvent());
    // The clone starts exactly over the original. Moving it 500 up puts its centre at (500, 1500),
    // so the two taps below reach different buttons.
    clone->GetComponent<RectTransform>()->SetAnchoredPosition({0, 500});
    Tap({500, 1500});
    EXPECT_EQ(calls_, (std::vector<std::string>{"persistent", "runtime"}));

    // Not interactable, or disabled: no click.
    calls_.clear();
    cloneButton->SetInteractable(false);
    Tap({500, 1500});
    // Each button is blocked in a different way, the clone by interactability and the original by
    // being disabled. They share one event, so a click leaking through either would show up in
    // calls_.
    button_->SetEnabled(false);
    Tap(kCentre);
    EXPECT_TRUE(calls_.empty());
}

TEST_F(UiTest, TogglesFlipOnClickAndAGroupKeepsOneOn) {
    Ref<RectTransform> groupRect = UiBuilder::CreateRect("Group", Root());
    Ref<ToggleGroup> group = groupRect->Owner().AddComponent<ToggleGroup>();
    std::vector<Ref<Toggle>> toggles;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        Ref<Image> image =
            Box("Toggle" + std::to_string(i), {200.0f + 300.0f * static_cast<float>(i), 1000}, {100, 100});
        Ref<Image> check =
            UiBuilder::CreateImage("Check", *image->GetRectTransform(),
                                   RectDef{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {50, 50}});
        // The check mark lies over the middle of the toggle, right where the taps land. As a
        // non-target it leaves the toggle's own image to take them.
        check->SetRaycastTarget(false);
        Ref<Toggle> toggle = image->Owner().AddComponent<Toggle>();
        toggle->SetCheckGraphic(check.Get());
        toggle->SetGroup(group.Get());
        // The index is captured by value because i changes with each pass, while changes is shared
        // by reference. An entry such as "1+" means toggle 1 went on.
        toggle->OnValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Tap({200, 1000});
    Tap({500, 1000});
    // The second tap produces two entries: the group switches toggle 0 off, and that is reported
    // before toggle 1 reports going on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0+", "0-", "1+"}));
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_FALSE(toggles[0]->CheckGraphic()->Enabled());
    EXPECT_TRUE(toggles[1]->CheckGraphic()->Enabled());

    // The last one on cannot be switched off unless the group allows it.
    changes.clear();
    Tap({500, 1000});
    EXPECT_TRUE(toggles[1]->IsOn());
    EXPECT_TRUE(changes.empty());
    group->SetAllowSwitchOff(true);
    Tap({500, 1000});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(changes, (std::vector<std::string>{"1-"}));

    // The group counts the toggle as active although no listener ran; changes still holds just the
    // "1-" from before.
    toggles[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->ActiveToggles(), (std::vector<Toggle*>{toggles[2].Get()}));
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(UiTest, SliderFollowsThePointerAlongItsRectangle) {
    Ref<Image> track = Box("Slider", kCentre, {400, 40});
    Ref<Slider> slider = track->Owner().AddComponent<Slider>();
    Ref<RectTransform> fill = UiBuilder::CreateRect("Fill", *track->GetRectTransform());
    fill->Stretch();
    slider->SetMinValue(0);
    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);
    std::vector<float> values;
    // Attached after the range and whole-number setup, so values records only what the pointer
    // does.
    slider->OnValueChanged().AddListener([&values](float v) { values.push_back(v); });

    // Pressing a quarter of the way along gives 2.5, rounded half away from zero to a whole 3.
    Down(0, {400, 1000});
    EXPECT_EQ(slider->Value(), 3.0f);
    // Dragging needs no threshold on a slider.
    Move(0, {700, 1000});
    EXPECT_EQ(slider->Value(), 10.0f);
    // Far beyond the right end at x = 700, the value stays at 10. Since it did not change, the
    // listener is not called again and values keeps two entries.
    Move(0, {2000, 1000});
    Up(0);
    EXPECT_EQ(values, (std::vector<float>{3.0f, 10.0f}));
    EXPECT_NEAR(slider->NormalizedValue(), 1.0f, 1e-6f);

    // The fill is stretched over the 400-wide track, so its right anchor alone sets its width: 5
    // of 10 gives an anchor of 0.5 and 0.5 x 400 = 200.
    slider->SetFillRect(fill.Get());
    slider->SetValue(5);
    EXPECT_NEAR(fill->AnchorMax().x, 0.5f, 1e-6f);
    EXPECT_NEAR(fill->Width(), 200.0f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
