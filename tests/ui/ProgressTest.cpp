// The progress bar: reads and whole numbers, the setters' clamps and events, the three animation modes,
// the range changes, the views and their discrete fill, and the multiplier needle.
#include <stdexcept>

#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/progress/MultiplierClock.h"
#include "ui/progress/ProgressTargets.h"
#include "ui/progress/Progressor.h"

namespace ui::test {
namespace {

using namespace Nimbo::UI::ProgressSystem;
using Nimbo::UI::MultiplierClockSystem::MultiplierCellSimple;
using Nimbo::UI::MultiplierClockSystem::MultiplierClock;

// Counts its redraws; throws when asked to.
class CountingTarget final : public ProgressTarget {
public:
    // AddProgressTarget draws the view once by itself, so a freshly added view already stands at 1
    // and later expectations count on from there.
    int draws = 0;
    // Raised only after draws and seen are written, so a failing draw still counts as a draw.
    bool fail = false;
    // Progress lies between 0 and 1, so -1 marks a view that has not been drawn and cannot be
    // mistaken for one drawn at zero.
    float seen = -1.0f;
    // Reads the bar back in the middle of its redraw, so seen holds the animated progress as it
    // stood at that moment, not as it ended up after the setter.
    void UpdateTarget(Progressor& p) override {
        ++draws;
        seen = p.AnimateProgress();
        if (fail) throw std::runtime_error("view failed");
    }
};

// Gives each test a bar with the range 0 to 1, value 0, and a log of its four events in firing
// order. An entry is the event's label followed by the number it carried, so one vector comparison
// checks which events fired, their order and their values.
class ProgressTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        object_ = engine::RectTransform::Create("Bar");
        bar_ = object_->Owner().AddComponent<Progressor>();
        // Builds one listener per label. The inner lambda keeps the bare pointer, which is fine
        // only because string literals are passed; it also holds this, so the bar must not fire
        // after the fixture is gone.
        auto note = [this](const char* what) { return [this, what](float v) { events_.push_back(what + std::to_string(v)); }; };
        bar_->onValueChanged.AddListener(note("value "));
        bar_->onProgressChanged.AddListener(note("progress "));
        bar_->onAnimateValueChanged.AddListener(note("animate "));
        bar_->onAnimateProgressChanged.AddListener(note("animateProgress "));
        Step();  // its first frame: the start redraw and events
        // The tests compare whole event lists, so the events of the first frame must not be left
        // at the front of them.
        events_.clear();
    }
    // Swapping empties the log as it is read, so each call covers only what fired since the
    // previous one. Tests also call it and drop the result, to discard the events of their own
    // preparation.
    std::vector<std::string> Events() {
        std::vector<std::string> out;
        out.swap(events_);
        return out;
    }
    // Must format exactly as the listeners do. std::to_string writes six decimals, so 0.6f becomes
    // 0.600000 on both sides and float noise beyond that does not matter.
    static std::string N(float v) { return std::to_string(v); }

    engine::Ref<engine::RectTransform> object_;
    engine::Ref<Progressor> bar_;
    std::vector<std::string> events_;
};

// The maximum is raised first, since a value of 7.9 would otherwise be clamped to 1. With the
// range at 0 to 10 it reads as 7, and progress is taken from the floored value: 7 / 10 = 0.7, not
// 0.79.
TEST_F(ProgressTest, WholeNumbersFloorEveryRead) {
    bar_->SetMaxValue(10.0f);
    bar_->SetWholeNumbers(true);
    bar_->SetValue(7.9f);
    EXPECT_FLOAT_EQ(bar_->Value(), 7.0f);
    EXPECT_FLOAT_EQ(bar_->Progress(), 0.7f);
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 7.0f);
}

// With both ends at 0 the usual (value - min) / (max - min) would be 0 / 0. The reads give 0
// instead, and the inverse reads follow as 1 - 0 = 1.
TEST_F(ProgressTest, EqualEndsReadZeroProgress) {
    bar_->SetMaxValue(0.0f);
    EXPECT_FLOAT_EQ(bar_->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(bar_->AnimateProgress(), 0.0f);
    EXPECT_FLOAT_EQ(bar_->InverseProgress(), 1.0f);
    EXPECT_FLOAT_EQ(bar_->InverseAnimateProgress(), 1.0f);
}

TEST_F(ProgressTest, SettersClampAndFireOncePerChange) {
    bar_->SetMaxValue(4.0f);
    (void)Events();
    // 1.5 is clamped to a progress of 1, which on the range 0 to 4 is the value 4.
    bar_->SetProgress(1.5f);
    EXPECT_FLOAT_EQ(bar_->Value(), 4.0f);
    EXPECT_TRUE(bar_->IsProgressMax());
    // In the mode the bar starts with, the animated value jumps along inside the setter. One
    // change therefore gives four events, the plain pair before the animated pair.
    EXPECT_EQ(Events(), (std::vector<std::string>{"value " + N(4), "progress " + N(1), "animate " + N(4),
                                                  "animateProgress " + N(1)}));
    bar_->SetValue(9.0f);  // clamps to the same value: nothing
    EXPECT_TRUE(Events().empty());
    bar_->SetProgress(-1.0f);
    EXPECT_TRUE(bar_->IsProgressMin());
    // An inverse progress of 0.25 is a progress of 0.75, and 0.75 * 4 = 3.
    bar_->SetInverseProgress(0.25f);
    EXPECT_FLOAT_EQ(bar_->Value(), 3.0f);
    bar_->SetValueSilent(1.0f);
    EXPECT_FLOAT_EQ(bar_->Value(), 1.0f);
    (void)Events();
    // This second silent change is the one that proves silence: the log has just been emptied,
    // while the first silent call came after setters that had filled it.
    bar_->SetValueSilent(2.0f);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ProgressTest, RangeChangesPullTheValuesIn) {
    bar_->SetMaxValue(10.0f);
    bar_->SetValue(8.0f);
    (void)Events();
    // The value 8 no longer fits and is pulled down to 5. It then sits at the top of 0 to 5, so
    // progress moves from 0.8 to 1 and all four events fire.
    bar_->SetMaxValue(5.0f);
    EXPECT_FLOAT_EQ(bar_->Value(), 5.0f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"value " + N(5), "progress " + N(1), "animate " + N(5),
                                                  "animateProgress " + N(1)}));
    // Progress is (5 - 1) / (5 - 1) = 1, the same number as before. The progress events fire all
    // the same, because a changed range is reported without comparing the result.
    bar_->SetMinValue(1.0f);  // the value stays: only the progress events
    EXPECT_EQ(Events(), (std::vector<std::string>{"progress " + N(1), "animateProgress " + N(1)}));
    // Setting the minimum it already has counts as no change, so not even the progress events
    // fire.
    bar_->SetMinValue(1.0f);
    EXPECT_TRUE(Events().empty());
}

TEST_F(ProgressTest, SmoothFollowsAtItsSpeedOfGameTime) {
    bar_->SetAnimateValueMode(AnimateValueMode::Smooth);
    bar_->SetValue(1.0f);
    // The setter reports only the plain pair. The animated value is still 0 here and starts moving
    // with the next frames.
    EXPECT_EQ(Events(), (std::vector<std::string>{"value " + N(1), "progress " + N(1)}));
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 0.0f);
    Step(15);  // 0.25 s at speed 2
    EXPECT_NEAR(bar_->AnimateValue(), 0.5f, 1e-4f);
    // 15 frames with two events each make 30.
    EXPECT_EQ(Events().size(), 30u);  // both animated events every frame
    // Another 0.25 s at speed 2 covers the remaining 0.5, and the end is hit exactly, hence the
    // stricter comparison than halfway.
    Step(15);
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 1.0f);
    EXPECT_TRUE(bar_->IsAnimateProgressMax());
    // Spare frames after arrival, so that the follow has ended by the time the flag is read.
    Step(2);
    EXPECT_FALSE(bar_->IsFollowing());
    engine::Time::SetScale(0.0f);  // game time: no progress while paused
    // The value itself drops to 0 at once even with time stopped; only the follow depends on game
    // time, so the animated value stays at 1 for all ten frames.
    bar_->SetValue(0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 1.0f);
}

TEST_F(ProgressTest, CustomLeavesTheAnimatedValueToTheCaller) {
    bar_->SetAnimateValueMode(AnimateValueMode::Custom);
    bar_->SetValue(0.6f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"value " + N(0.6f), "progress " + N(0.6f)}));
    // Frames alone must not start a follow in this mode, though the two values are 0.6 apart.
    Step(5);
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 0.0f);
    // Moves the animated side only and reports only the animated pair; the plain value stays at
    // 0.6, which the activation below relies on.
    bar_->SetAnimateProgress(0.3f);
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 0.3f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"animate " + N(0.3f), "animateProgress " + N(0.3f)}));
    // Activation with the values apart starts the follow in any mode.
    object_->Owner().SetActive(false);
    object_->Owner().SetActive(true);
    // Half a second at speed 2 is enough for a distance of 1, and only 0.3 is left between 0.3 and
    // 0.6.
    Step(30);
    EXPECT_FLOAT_EQ(bar_->AnimateValue(), 0.6f);
}

TEST_F(ProgressTest, UnknownModeIsRefused) {
    // 9 lies outside the modes the code handles. The setter answers with an error in the log, not
    // an exception.
    bar_->SetAnimateValueMode(static_cast<AnimateValueMode>(9));
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Not code for AnimateValueMode: 9"));
    // Logs its own error from the place where the mode decides what happens to the animated value.
    // That message names 9 again, so the mode is still 9 after the first error.
    bar_->SetValue(0.5f);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Chưa code cho animate value này: 9"));
}

TEST_F(ProgressTest, BothValuesAtOnceRedrawOnce) {
    engine::Ref<CountingTarget> view = object_->Owner().AddComponent<CountingTarget>();
    EXPECT_TRUE(bar_->AddProgressTarget(*view));
    // A view can be registered once. The second attempt returns false and does not draw, which is
    // why the count below is 1.
    EXPECT_FALSE(bar_->AddProgressTarget(*view));
    EXPECT_EQ(view->draws, 1);  // drawn when added
    // Custom mode keeps an ordinary value change from touching the animated value, so whatever
    // moves it below is the combined setter.
    bar_->SetAnimateValueMode(AnimateValueMode::Custom);
    (void)Events();
    bar_->SetValueAndAnimateValue(0.5f);
    // One draw from the adding and one from the combined setter; switching the mode drew nothing.
    EXPECT_EQ(view->draws, 2);
    // Both values were stored before the redraw: a redraw between the two would have shown the
    // view an animated progress of 0.
    EXPECT_FLOAT_EQ(view->seen, 0.5f);
    EXPECT_EQ(Events().size(), 4u);
    // Switching to whole numbers changes what every read returns, here 0.5 to 0, so it redraws
    // once and fires all four events although no setter for the value was called.
    bar_->SetWholeNumbers(true);
    EXPECT_EQ(view->draws, 3);
    EXPECT_EQ(Events().size(), 4u);
    EXPECT_TRUE(bar_->RemoveProgressTarget(*view));
    EXPECT_EQ(bar_->CountProgressTarget(), 0);
}

// Views are drawn in the order they were added, and an exception from one ends the round. It is
// caught and logged within the redraw, so the caller of SetValue does not see it.
TEST_F(ProgressTest, AFailingViewEndsTheRedraw) {
    engine::Ref<CountingTarget> first = object_->Owner().AddComponent<CountingTarget>();
    engine::Ref<CountingTarget> second = object_->Owner().AddComponent<CountingTarget>();
    bar_->AddProgressTarget(*first);
    bar_->AddProgressTarget(*second);
    // Set only after both views are added, because adding draws and would already throw.
    first->fail = true;
    bar_->SetValue(0.5f);
    EXPECT_EQ(second->draws, 1);  // only its own first draw
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Exception, "view failed"));
    // The new value stays in place even though drawing it failed.
    EXPECT_FLOAT_EQ(bar_->Value(), 0.5f);
}

TEST_F(ProgressTest, StartRedrawsAndNotifies) {
    // The fixture's own bar has already had its first frame, so this test needs a bar that has
    // not.
    engine::Ref<engine::RectTransform> other = engine::RectTransform::Create("Other");
    engine::Ref<Progressor> fresh = other->Owner().AddComponent<Progressor>();
    engine::Ref<CountingTarget> view = other->Owner().AddComponent<CountingTarget>();
    fresh->AddProgressTarget(*view);
    int fired = 0;
    fresh->onProgressChanged.AddListener([&](float) { ++fired; });
    fresh->onAnimateValueChanged.AddListener([&](float) { ++fired; });
    Step();
    // One draw when the view was added, one from the first frame.
    EXPECT_EQ(view->draws, 2);
    // Each of the two listeners ran once although no value was changed, so listeners added before
    // the first frame get the starting state without asking for it.
    EXPECT_EQ(fired, 2);
}

TEST(DiscreteFillTest, Counts) {
    EXPECT_EQ(ProgressUtility::DiscreteFillCount(0.1f, 5), 1);
    // 0.999999 * 5 is 4.999995, and it must count as full: float error just below the end may not
    // cost the last piece.
    EXPECT_EQ(ProgressUtility::DiscreteFillCount(0.999999f, 5), 5);
    EXPECT_EQ(ProgressUtility::DiscreteFillCount(0.0f, 5), 0);
    // 0.01 * 5 is only 0.05, yet one piece lights up. Anything visibly above zero shows at least
    // one, and only 0 shows none.
    EXPECT_EQ(ProgressUtility::DiscreteFillCount(0.01f, 5), 1);
    // 0.5 * 5 = 2.5 gives 2, so the half piece is not rounded up.
    EXPECT_EQ(ProgressUtility::DiscreteFillCount(0.5f, 5), 2);
    EXPECT_EQ(ProgressUtility::DiscreteFillCount(0.5f, 0), 0);
}

// ---- views ----

TEST_F(ProgressTest, AnchorFillFromEachSide) {
    // Expected anchors for a progress of 0.25. The filled quarter grows from the named side, so
    // the two directions that start at the far end have their minimum at 1 - 0.25 = 0.75.
    struct Case {
        ProgressTargetChangeAnchor::Direction direction;
        engine::Vector2 min;
        engine::Vector2 max;
    };
    const Case cases[] = {
        {ProgressTargetChangeAnchor::Direction::LeftToRight, {0, 0}, {0.25f, 1}},
        {ProgressTargetChangeAnchor::Direction::RightToLeft, {0.75f, 0}, {1, 1}},
        {ProgressTargetChangeAnchor::Direction::BottomToTop, {0, 0}, {1, 0.25f}},
        {ProgressTargetChangeAnchor::Direction::TopToBottom, {0, 0.75f}, {1, 1}},
    };
    bar_->SetValue(0.25f);
    for (const Case& c : cases) {
        engine::Ref<engine::RectTransform> fill = engine::RectTransform::Create("Fill", &object_->Owner());
        // A deliberate offset. The view must clear it together with the size delta, or the fill
        // would not match the area between its anchors.
        fill->SetAnchoredPosition({5, 5});
        engine::Ref<ProgressTargetChangeAnchor> view = fill->Owner().AddComponent<ProgressTargetChangeAnchor>();
        // Direction and fill have to be set before the view is added, since adding draws at once.
        // No setter is called after that.
        view->direction = c.direction;
        view->fill = fill;
        bar_->AddProgressTarget(*view);
        EXPECT_EQ(fill->AnchorMin(), c.min);
        EXPECT_EQ(fill->AnchorMax(), c.max);
        EXPECT_EQ(fill->SizeDelta(), (engine::Vector2{}));
        EXPECT_EQ(fill->AnchoredPosition(), (engine::Vector2{}));
    }
}

TEST_F(ProgressTest, ImageAndDiscreteViews) {
    // The image view below is given no target of its own, so the Image on the same object is the
    // one it fills.
    engine::Ref<engine::Image> fill = object_->Owner().AddComponent<engine::Image>();
    engine::Ref<ProgressTargetImage> image = object_->Owner().AddComponent<ProgressTargetImage>();
    std::vector<engine::Ref<engine::Image>> stars;
    std::vector<engine::Ref<engine::SceneObject>> marks;
    for (int i = 0; i < 5; ++i) {
        stars.push_back(engine::RectTransform::Create("Star", &object_->Owner())->Owner().AddComponent<engine::Image>());
        marks.push_back(engine::SceneObject::Create("Mark", &object_->Owner()));
    }
    engine::Ref<ProgressTargetImageChangeColor> colors = object_->Owner().AddComponent<ProgressTargetImageChangeColor>();
    // The colour view and the sprite view share the same images. They do not disturb each other,
    // as one writes the colour and the other the sprite.
    colors->listImage = stars;
    engine::Ref<ProgressTargetSetActiveObject> active = object_->Owner().AddComponent<ProgressTargetSetActiveObject>();
    active->listObject = marks;
    const engine::SpriteRef full = engine::MakeSprite("full");
    const engine::SpriteRef empty = engine::MakeSprite("empty");
    engine::Ref<ProgressTargetImageChangeSprite> sprites = object_->Owner().AddComponent<ProgressTargetImageChangeSprite>();
    sprites->listImage = stars;
    sprites->fillSprite = full;
    sprites->emptySprite = empty;
    for (ProgressTarget* t : std::initializer_list<ProgressTarget*>{image.Get(), colors.Get(), active.Get(), sprites.Get()})
        bar_->AddProgressTarget(*t);
    // 0.45 * 5 = 2.25 gives two filled pieces, the first two of each list. The plain image takes
    // 0.45 as it is.
    bar_->SetValue(0.45f);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.45f);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const bool filled = i < 2;
        EXPECT_EQ(stars[static_cast<size_t>(i)]->GetColor(), filled ? colors->fillColor : colors->emptyColor);
        EXPECT_EQ(stars[static_cast<size_t>(i)]->GetSprite(), filled ? full : empty);
        EXPECT_EQ(marks[static_cast<size_t>(i)]->ActiveSelf(), filled);
    }
}

TEST_F(ProgressTest, TextViews) {
    engine::Ref<engine::Text> percent = engine::RectTransform::Create("Percent", &object_->Owner())->Owner().AddComponent<engine::Text>();
    engine::Ref<ProgressTargetRichText> rich = percent->Owner().AddComponent<ProgressTargetRichText>();
    engine::Ref<engine::Text> count = engine::RectTransform::Create("Count", &object_->Owner())->Owner().AddComponent<engine::Text>();
    engine::Ref<ProgressTargetRichTextValueAndMaxValueSimple> ratio =
        count->Owner().AddComponent<ProgressTargetRichTextValueAndMaxValueSimple>();
    bar_->SetMaxValue(10.0f);
    bar_->AddProgressTarget(*rich);
    bar_->AddProgressTarget(*ratio);
    // Progress is 0.456, shown as a rounded 46%. The ratio label rounds 4.56 to 5 as well, where
    // whole numbers on the bar would floor it to 4.
    bar_->SetValue(4.56f);
    EXPECT_EQ(percent->GetText(), "46%");
    EXPECT_EQ(count->GetText(), "5/10");
    rich->targetVariable = TargetVariable::Value;
    rich->multiplier = 1.0f;
    rich->textFormat = "{0:0.0} điểm";
    // Writing the view's fields does not redraw anything, so the new format shows only after an
    // explicit update.
    bar_->UpdateProgressTarget();
    EXPECT_EQ(percent->GetText(), "4.6 điểm");
}

TEST_F(ProgressTest, PositionViews) {
    engine::Ref<engine::RectTransform> needle = engine::RectTransform::Create("Needle", &object_->Owner());
    engine::Ref<ProgressTargetTwoAnchoredPosition> anchored = needle->Owner().AddComponent<ProgressTargetTwoAnchoredPosition>();
    anchored->moved = needle;
    anchored->anchoredPositionA = {-100, 0, 0};
    anchored->anchoredPositionB = {100, 50, 0};
    engine::Ref<engine::SceneObject> a = engine::SceneObject::Create("A");
    engine::Ref<engine::SceneObject> b = engine::SceneObject::Create("B");
    engine::Ref<engine::SceneObject> mover = engine::SceneObject::Create("Mover");
    a->GetTransform().SetPosition({0, 0, 0});
    b->GetTransform().SetPosition({4, 8, 0});
    engine::Ref<ProgressTargetTwoPoint> points = mover->AddComponent<ProgressTargetTwoPoint>();
    points->moved = mover;
    points->pointA = a;
    points->pointB = b;
    bar_->AddProgressTarget(*anchored);
    bar_->AddProgressTarget(*points);
    bar_->SetValue(0.75f);
    // Three quarters of the way from A to B: -100 + 0.75 * 200 = 50 and 0.75 * 50 = 37.5. These
    // numbers are exact in binary, so plain equality works.
    EXPECT_EQ(needle->AnchoredPosition3D(), (engine::Vector3{50, 37.5f, 0}));
    EXPECT_EQ(mover->GetTransform().Position(), (engine::Vector3{3, 6, 0}));
}

TEST_F(ProgressTest, AnimatorParameterView) {
    engine::Ref<engine::AnimatorController> controller = engine::DataAsset::Create<engine::AnimatorController>();
    // The view is given neither an animator nor a parameter name, so this name must match the one
    // it writes to by default.
    controller->AddFloat("progress");
    engine::AnimatorLayer layer;
    layer.states = {{.name = "Idle"}};
    controller->AddLayer(layer);
    (void)object_->Owner().AddComponent<engine::Animator>(controller);
    engine::Ref<ProgressTargetAnimationParameter> view = object_->Owner().AddComponent<ProgressTargetAnimationParameter>();
    bar_->AddProgressTarget(*view);
    bar_->SetValue(0.4f);
    EXPECT_FLOAT_EQ(object_->GetComponent<engine::Animator>()->GetFloat("progress"), 0.4f);
}

TEST_F(ProgressTest, UnknownReadsFallBackToProgress) {
    bar_->SetValue(0.3f);
    // A choice outside the enum logs an error and falls back to the plain progress, so a view with
    // a bad setting still shows something meaningful.
    EXPECT_FLOAT_EQ(ProgressUtility::GetTargetProgressValue(*bar_, static_cast<TargetProgress>(8)), 0.3f);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Not code for targetProgress: 8"));
    EXPECT_FLOAT_EQ(ProgressUtility::GetTargetVariableValue(*bar_, static_cast<TargetVariable>(12)), 0.3f);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Not code for targetVariable: 12"));
}

// ---- multiplier needle ----

class MultiplierClockTest : public ProgressTest {
protected:
    void SetUp() override {
        ProgressTest::SetUp();
        engine::Ref<engine::SceneObject> host = engine::SceneObject::Create("Clock");
        // Built inactive so that the clock wakes only once its progressor and cells are in place;
        // activation reads them and starts the needle.
        host->SetActive(false);
        clock_ = host->AddComponent<MultiplierClock>();
        clock_->progressor = bar_;
        // Each row is from, to and multiplier. The ranges touch at 0.2 and 0.5 and together cover
        // 0 to 1.
        const float ranges[3][3] = {{0.0f, 0.2f, 2.0f}, {0.2f, 0.5f, 3.0f}, {0.5f, 1.0f, 1.5f}};
        for (const auto& r : ranges) {
            engine::Ref<engine::SceneObject> cellObject = engine::SceneObject::Create("Cell", host.Get());
            (void)engine::RectTransform::Create("Label", cellObject.Get())->Owner().AddComponent<engine::Text>();
            engine::Ref<MultiplierCellSimple> cell = cellObject->AddComponent<MultiplierCellSimple>();
            cell->fromProgress = r[0];
            cell->toProgress = r[1];
            cell->multiplierValue = r[2];
            cell->selectedUI = engine::SceneObject::Create("Selected", cellObject.Get());
            cells_.push_back(cell);
            clock_->listCell.push_back(cell);
        }
        host->SetActive(true);
    }
    engine::Ref<MultiplierClock> clock_;
    std::vector<engine::Ref<MultiplierCellSimple>> cells_;
};

TEST_F(MultiplierClockTest, CellsFollowTheNeedle) {
    // A running needle would overwrite the progress set here at the next frame.
    clock_->StopRun();
    bar_->SetProgress(0.6f);
    Step();
    // Selection is cumulative: at 0.6 the needle has passed the start of all three ranges, so all
    // three are lit, while the multiplier comes only from the range it stands in, 0.5 to 1.
    for (const auto& cell : cells_) EXPECT_TRUE(cell->IsSelected);
    EXPECT_FLOAT_EQ(clock_->GetCurrentMultiValue(), 1.5f);
    bar_->SetProgress(0.3f);
    Step();
    EXPECT_TRUE(cells_[1]->IsSelected);
    EXPECT_FALSE(cells_[2]->IsSelected);
    EXPECT_FALSE(cells_[2]->selectedUI->ActiveSelf());
    // 0.3 lies in 0.2 to 0.5, which carries 3. The last cell goes dark again because the needle is
    // back below 0.5.
    EXPECT_FLOAT_EQ(clock_->GetCurrentMultiValue(), 3.0f);
    EXPECT_EQ(cells_[0]->GetComponentInChildren<engine::Text>()->GetText(), "x2");
    // Whole multipliers lose their decimals and others keep them, so 2.0 reads x2 and 1.5 reads
    // x1.5.
    EXPECT_EQ(cells_[2]->GetComponentInChildren<engine::Text>()->GetText(), "x1.5");
}

TEST_F(MultiplierClockTest, NeedleSwingsOnUnscaledTimeAndRestartsWhenShown) {
    engine::Time::SetScale(0.0f);
    EXPECT_TRUE(clock_->IsRunning);
    StepSeconds(0.5);  // 1.5 per second
    // 0.5 s * 1.5 = 0.75. The tolerance is a little more than one frame of travel, 1.5 / 60 =
    // 0.025.
    EXPECT_NEAR(bar_->Progress(), 0.75f, 0.03f);
    StepSeconds(0.3);
    // After 0.8 s the needle has travelled 1.2, so it turned at 1 and is on its way down near 0.8.
    EXPECT_EQ(clock_->Sign(), -1);
    EXPECT_LT(bar_->Progress(), 1.0f);
    StepSeconds(0.7);
    // After 1.5 s the travel is 2.25: up to 1, down to 0 and a quarter up again, so the sign is
    // positive once more.
    EXPECT_EQ(clock_->Sign(), 1);
    clock_->Owner().SetActive(false);
    EXPECT_FALSE(clock_->IsRunning);
    clock_->startProgress = 0.4f;
    clock_->Owner().SetActive(true);
    // Read without a frame in between, so the start position is applied by the activation itself.
    EXPECT_FLOAT_EQ(bar_->Progress(), 0.4f);
    EXPECT_TRUE(clock_->IsRunning);
}

}  // namespace
}  // namespace ui::test
