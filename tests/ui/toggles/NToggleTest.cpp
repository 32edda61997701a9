// NToggle and its four target kinds: the state rules, the event, redraw order and failures, the
// animated targets' timings when interrupted, and the listener's life.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/toggles/NToggle.h"
#include "ui/toggles/NToggleTarget.h"

namespace {

using namespace Nimbo::UI::ToggleSystem;
using engine::Ref;
using engine::SceneObject;

// Records the redraws it is asked for.
class RecordingTarget final : public NToggleTarget {
public:
    // The journal is borrowed: it belongs to the fixture and has to outlive the target's last
    // redraw.
    explicit RecordingTarget(std::vector<std::string>* journal, std::string name, bool throws = false)
        : journal_(journal), name_(std::move(name)), throws_(throws) {}
    void UpdateTarget(NToggle& toggle) override { Note("animated", toggle); }
    void UpdateTargetImmediate(NToggle& toggle) override { Note("immediate", toggle); }

private:
    // The entry is written before the throw, so a failing target still shows that it was asked.
    void Note(const char* how, NToggle& toggle) {
        journal_->push_back(name_ + " " + how + (toggle.IsOn() ? " on" : " off"));
        if (throws_) throw std::runtime_error("target broke");
    }
    std::vector<std::string>* journal_;
    std::string name_;
    bool throws_;
};

class NToggleTest : public engine::test::UiTest {
protected:
    // A toggle on a button, built inactive so its fields are set before its creation hooks.
    Ref<NToggle> MakeToggle(const std::function<void(NToggle&, SceneObject&)>& configure) {
        Ref<engine::Button> b = engine::UiBuilder::CreateButton("Toggle", Root());
        b->Owner().SetActive(false);
        Ref<NToggle> toggle = b->Owner().AddComponent<NToggle>();
        toggle->Reset();
        // Runs after Reset, so what it sets is what stays, and before activation, because becoming
        // active already redraws the targets.
        configure(*toggle, b->Owner());
        b->Owner().SetActive(true);
        // Kept so that a test can click the button of the toggle it built last.
        button_ = b;
        return toggle;
    }
    Ref<engine::Button> button_;
    std::vector<std::string> journal_;
    std::vector<bool> events_;
};

// A redraw goes to the targets in list order, and a target that throws is logged without stopping
// those after it. A change of value redraws; setting the same value neither redraws nor fires the
// event.
TEST_F(NToggleTest, StateChangesRedrawInOrderAndFireOnlyWhenAsked) {
    // Capturing starts before the toggle is built because its activation already makes the broken
    // target fail once.
    engine::LogCapture log;
    Ref<NToggle> toggle = MakeToggle([this](NToggle& t, SceneObject& o) {
        t.listToggleTarget.push_back(o.AddComponent<RecordingTarget>(&journal_, "a"));
        t.listToggleTarget.push_back(o.AddComponent<RecordingTarget>(&journal_, "broken", true));
        t.listToggleTarget.push_back(o.AddComponent<RecordingTarget>(&journal_, "c"));
        t.onValueChanged.AddListener([this](bool v) { events_.push_back(v); });
    });
    // Becoming active redraws at once from the stored state, without an event.
    EXPECT_EQ(journal_, (std::vector<std::string>{"a immediate off", "broken immediate off", "c immediate off"}));
    EXPECT_TRUE(events_.empty());
    EXPECT_EQ(log.CountKind(engine::LogKind::Exception), 1u) << "one failing target, logged, the others drawn";

    // This local type hides the Step() call that the other tests use to advance frames, so no
    // frame can be stepped by that name here.
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> redraws;
        std::vector<bool> events;
    };
    // The steps share one toggle and depend on their order: on by click, on again with no change,
    // off, on, off. A moved or added step changes the redraws the later ones expect, and the
    // reactivation below counts on ending at off.
    const Step steps[] = {
        {"click", [this] { button_->Click(); }, {"a animated on", "broken animated on", "c animated on"}, {true}},
        {"same value", [&] { toggle->SetIsOn(true); }, {}, {}},
        {"silent", [&] { toggle->SetIsOnSilent(false); },
         {"a animated off", "broken animated off", "c animated off"}, {}},
        {"immediate, no event", [&] { toggle->SetIsOn(true, false, true); },
         {"a immediate on", "broken immediate on", "c immediate on"}, {}},
        {"with event", [&] { toggle->SetIsOn(false, true); },
         {"a animated off", "broken animated off", "c animated off"}, {false}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        journal_.clear();
        events_.clear();
        s.act();
        EXPECT_EQ(journal_, s.redraws);
        EXPECT_EQ(events_, s.events);
    }

    // Reactivation redraws at once, no event.
    journal_.clear();
    events_.clear();
    toggle->Owner().SetActive(false);
    toggle->Owner().SetActive(true);
    EXPECT_EQ(journal_, (std::vector<std::string>{"a immediate off", "broken immediate off", "c immediate off"}));
    EXPECT_TRUE(events_.empty());
}

TEST_F(NToggleTest, ObjectAndSpriteTargetsShowTheState) {
    Ref<engine::RectTransform> off = engine::UiBuilder::CreateRect("Off", Root());
    Ref<engine::RectTransform> on = engine::UiBuilder::CreateRect("On", Root());
    Ref<engine::Image> image = engine::UiBuilder::CreateImage("Image", Root());
    const engine::SpriteRef offSprite = engine::MakeSprite("off");
    const engine::SpriteRef onSprite = engine::MakeSprite("on");
    (void)MakeToggle([&](NToggle& t, SceneObject& o) {
        Ref<NToggleTargetChangeObject> objects = o.AddComponent<NToggleTargetChangeObject>();
        objects->offObject = &off->Owner();
        objects->onObject = &on->Owner();
        Ref<NToggleTargetImageChangeSprite> sprites = o.AddComponent<NToggleTargetImageChangeSprite>();
        sprites->image = image;
        sprites->offSprite = offSprite;
        sprites->onSprite = onSprite;
        t.listToggleTarget = {objects, sprites};
    });
    // Activation has already drawn the stored off state, before any click.
    EXPECT_TRUE(off->Owner().ActiveSelf());
    EXPECT_FALSE(on->Owner().ActiveSelf());
    EXPECT_EQ(image->GetSprite(), offSprite);
    // Both targets change within the click; no frame is stepped before the checks.
    button_->Click();
    EXPECT_FALSE(off->Owner().ActiveSelf());
    EXPECT_TRUE(on->Owner().ActiveSelf());
    EXPECT_EQ(image->GetSprite(), onSprite);
}

// The fade has one progress value, from 0 for off to 1 for on: the on image takes it as its alpha
// and the off image takes the rest, so the two add up to 1.
TEST_F(NToggleTest, AFadeInterruptedHalfwayGoesBackFromWhereItWas) {
    Ref<engine::Image> imageOff = engine::UiBuilder::CreateImage("ImageOff", Root());
    Ref<engine::Image> imageOn = engine::UiBuilder::CreateImage("ImageOn", Root());
    Ref<NToggleTargetImageFade> fade;
    (void)MakeToggle([&](NToggle& t, SceneObject& o) {
        fade = o.AddComponent<NToggleTargetImageFade>();
        fade->imageOff = imageOff;
        fade->imageOn = imageOn;
        t.listToggleTarget = {fade};
    });
    EXPECT_FLOAT_EQ(imageOff->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(imageOn->GetColor().a, 0.0f);

    // Unscaled time: the fade runs while the game is paused.
    engine::Time::SetScale(0.0f);
    button_->Click();
    Step(1, 0.125);  // half of the 0.25 s fade
    // The progress is read and only bounded, not expected to be 0.5, so the test does not depend
    // on the fade's curve.
    const float reached = fade->VisualProgress();
    ASSERT_GT(reached, 0.0f);
    ASSERT_LT(reached, 1.0f);
    EXPECT_FLOAT_EQ(imageOn->GetColor().a, reached);
    EXPECT_FLOAT_EQ(imageOff->GetColor().a, 1.0f - reached);

    // Back from `reached` to 0 takes 0.25 x reached.
    button_->Click();
    const double back = 0.25 * static_cast<double>(reached);
    // If 0.5 had been reached, the way back would take 0.125 s: still fading after 0.115 s, done
    // after 0.135 s.
    Step(1, back - 0.01);
    EXPECT_TRUE(fade->IsFading());
    EXPECT_GT(fade->VisualProgress(), 0.0f);
    EXPECT_LT(fade->VisualProgress(), reached);
    Step(1, 0.02);
    EXPECT_FALSE(fade->IsFading());
    EXPECT_FLOAT_EQ(fade->VisualProgress(), 0.0f);
    EXPECT_FLOAT_EQ(imageOff->GetColor().a, 1.0f);
    EXPECT_FLOAT_EQ(imageOn->GetColor().a, 0.0f);
}

TEST_F(NToggleTest, AKnobStoppedHalfwayMovesBackOverHalfTheDuration) {
    Ref<engine::RectTransform> knob = engine::UiBuilder::CreateRect("Knob", Root());
    Ref<engine::RectTransform> pointOff = engine::UiBuilder::CreateRect("PointOff", Root());
    Ref<engine::RectTransform> pointOn = engine::UiBuilder::CreateRect("PointOn", Root());
    pointOff->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    pointOn->GetTransform().SetLocalPosition({100.0f, 0.0f, 0.0f});
    Ref<NToggleTargetTwoPoint> move;
    (void)MakeToggle([&](NToggle& t, SceneObject& o) {
        move = o.AddComponent<NToggleTargetTwoPoint>();
        move->targetMove = &knob->Owner();
        move->pointOff = &pointOff->Owner();
        move->pointOn = &pointOn->Owner();
        t.listToggleTarget = {move};
    });
    auto x = [&] { return knob->GetTransform().LocalPosition().x; };
    EXPECT_FLOAT_EQ(x(), 0.0f);

    button_->Click();
    // Half of the full 0.25 s, so the knob is halfway along the 100 units.
    Step(1, 0.125);
    EXPECT_NEAR(x(), 50.0f, 1e-3f);
    button_->Click();
    // 50 units in 0.125 s is 400 units per second, so 0.1 s moves the knob 40 units, from 50 to
    // 10; the last 0.025 s covers the rest.
    Step(1, 0.1);
    EXPECT_NEAR(x(), 10.0f, 1e-3f) << "50 units back over 0.125 s, linear";
    EXPECT_TRUE(move->IsMoving());
    Step(1, 0.025);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    EXPECT_FALSE(move->IsMoving());

    // At once: no tween.
    button_->Click();
    // The click has just started a tween towards 100. The immediate update has to stop it as well
    // as place the knob, or later frames would go on moving it.
    move->UpdateTargetImmediate(*move->Owner().GetComponent<NToggle>());
    EXPECT_FLOAT_EQ(x(), 100.0f);
    EXPECT_FALSE(move->IsMoving());
}

TEST_F(NToggleTest, TheClickListenerLeavesTheButtonWithTheToggle) {
    Ref<engine::Button> other = engine::UiBuilder::CreateButton("Other", Root());
    // The toggle listens to the button named in its field, here not the one on its own object.
    Ref<NToggle> toggle = MakeToggle([&](NToggle& t, SceneObject&) { t.button = other; });
    EXPECT_EQ(other->OnClick().ListenerCount(), 1);
    other->Click();
    EXPECT_TRUE(toggle->IsOn());
    // Only the toggle is destroyed, and the other button lives on; a listener left on it would
    // call into a destroyed component.
    engine::DestroyImmediate(toggle);
    EXPECT_EQ(other->OnClick().ListenerCount(), 0);
    other->Click();  // nothing left to call
}

}  // namespace
