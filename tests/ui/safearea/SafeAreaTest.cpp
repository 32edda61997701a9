// SafeArea: anchors from the safe area, the per-axis and per-side options, re-application on a change of
// safe area, size or orientation, and the object without a rectangle.
#include <gtest/gtest.h>

#include <functional>

#include "engine/LogCapture.h"
#include "engine/camera/Screen.h"
#include "tests/engine/ui/UiFixture.h"
#include "ui/safearea/SafeArea.h"

namespace {

using Nimbo::UI::SafeAreaSystem::SafeArea;
using engine::Rect;
using engine::Screen;
using engine::Vector2;

// Uses a portrait screen with 100 pixels cut off at the bottom and at the top. The safe range in y
// is 100 to 2300 of 2400, which gives anchors of about 0.0417 and 0.9583; x spans the full width.
class SafeAreaTest : public engine::test::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Screen::SetSize(1080, 2400);
        Screen::SetSafeArea(Rect{0.0f, 100.0f, 1080.0f, 2200.0f});
    }

    // A panel with the given anchors carrying a SafeArea set up by `configure` before it is created.
    engine::Ref<SafeArea> MakePanel(Vector2 anchorMin, Vector2 anchorMax,
                                    const std::function<void(SafeArea&)>& configure = {}) {
        engine::Ref<engine::RectTransform> rect = engine::UiBuilder::CreateRect("Panel", Root());
        rect->SetAnchors(anchorMin, anchorMax);
        // Adding the component to an active object would run its creation hooks at once, before
        // the options are set. The anchors are also set beforehand, because the component records
        // them as its origin when it starts.
        rect->Owner().SetActive(false);
        engine::Ref<SafeArea> area = rect->Owner().AddComponent<SafeArea>();
        if (configure) configure(*area);
        rect->Owner().SetActive(true);
        panel_ = rect;
        return area;
    }
    Vector2 Min() const { return panel_->AnchorMin(); }
    Vector2 Max() const { return panel_->AnchorMax(); }

    // Holds the panel made last, which Min() and Max() read. A further MakePanel() call redirects
    // both.
    engine::Ref<engine::RectTransform> panel_;
};

// The anchors are float quotients such as 100/2400, so they are compared with a tolerance. On 2400
// pixels it amounts to about 0.024 pixels.
constexpr float kTol = 1e-5f;

void ExpectAnchors(Vector2 min, Vector2 max, Vector2 wantMin, Vector2 wantMax) {
    EXPECT_NEAR(min.x, wantMin.x, kTol);
    EXPECT_NEAR(min.y, wantMin.y, kTol);
    EXPECT_NEAR(max.x, wantMax.x, kTol);
    EXPECT_NEAR(max.y, wantMax.y, kTol);
}

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaWithTheOptionsAtCreation) {
    struct Case {
        const char* name;
        Vector2 originMin, originMax;
        std::function<void(SafeArea&)> configure;
        Vector2 wantMin, wantMax;
    };
    const Case cases[] = {
        {"both axes", {0, 0}, {1, 1}, {}, {0.0f, 100.0f / 2400.0f}, {1.0f, 2300.0f / 2400.0f}},
        {"not vertically", {0, 0}, {1, 1}, [](SafeArea& a) { a.ConformY = false; }, {0, 0}, {1, 1}},
        {"top combined with own anchors",
         {0.0f, 0.2f},
         {1.0f, 0.8f},
         [](SafeArea& a) {
             // The panel's own gap to the top edge, 1 - 0.8 = 0.2, is taken off the safe top:
             // 0.9583 - 0.2 = 0.7583. The bottom has no such option set and keeps its own 0.2
             // instead of the safe 0.0417.
             a.offsetAnchorConfig.use = true;
             a.offsetAnchorConfig.top = true;
         },
         {0.0f, 0.2f},
         {1.0f, 2300.0f / 2400.0f - 0.2f}},
        {"all sides combined",
         {0.1f, 0.2f},
         {0.9f, 0.8f},
         [](SafeArea& a) {
             // With each side on, the own gaps add to the safe insets: the bottom becomes 0.0417 +
             // 0.2 = 0.2417, while left and right keep 0.1 and 0.9 because the safe area has no
             // inset in x.
             a.offsetAnchorConfig = {true, true, true, true, true};
         },
         {0.1f, 100.0f / 2400.0f + 0.2f},
         {0.9f, 2300.0f / 2400.0f - 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<SafeArea> area = MakePanel(c.originMin, c.originMax, c.configure);
        ExpectAnchors(Min(), Max(), c.wantMin, c.wantMax);
        // The last area is kept in pixels as the screen gave it. The origin anchors stay as they
        // were before the application, apart from the adjusted ones on the rectangle.
        EXPECT_EQ(area->LastSafeArea, (Rect{0.0f, 100.0f, 1080.0f, 2200.0f}));
        EXPECT_EQ(area->originAnchorMin, c.originMin);
        EXPECT_EQ(area->originAnchorMax, c.originMax);
    }
}

TEST_F(SafeAreaTest, ReappliesInTheNextFrameAfterAChangeOfSafeAreaSizeOrOrientation) {
    (void)MakePanel({0, 0}, {1, 1});
    Step();
    // Something else moved the anchors: nothing changed on the screen, so they stay.
    panel_->SetAnchors({0.3f, 0.3f}, {0.6f, 0.6f});
    Step();
    ExpectAnchors(Min(), Max(), {0.3f, 0.3f}, {0.6f, 0.6f});

    // An orientation change alone re-applies the same safe area.
    Screen::SetOrientation(engine::ScreenOrientation::PortraitUpsideDown);
    // Changing the screen does not touch the anchors by itself; the new values appear only once a
    // frame has run.
    ExpectAnchors(Min(), Max(), {0.3f, 0.3f}, {0.6f, 0.6f});
    Step();
    ExpectAnchors(Min(), Max(), {0.0f, 100.0f / 2400.0f}, {1.0f, 2300.0f / 2400.0f});

    // Rotated to landscape: new size, notch on the left.
    Screen::SetOrientation(engine::ScreenOrientation::LandscapeLeft);
    Screen::SetSize(2400, 1080);
    // The x range is now 100 to 2300 of 2400, about 0.0417 to 0.9583, and the y range 0 to 1030 of
    // 1080, with a top of about 0.9537.
    Screen::SetSafeArea(Rect{100.0f, 0.0f, 2200.0f, 1030.0f});
    Step();
    ExpectAnchors(Min(), Max(), {100.0f / 2400.0f, 0.0f}, {2300.0f / 2400.0f, 1030.0f / 1080.0f});

    // A size change alone (the safe area kept as it was set).
    panel_->SetAnchors({0, 0}, {1, 1});
    // The same 1030 pixels now lie on a height of 2060, so the top anchor falls from about 0.9537
    // to 0.5 although the safe area did not change.
    Screen::SetSize(2400, 2060);
    Step();
    ExpectAnchors(Min(), Max(), {100.0f / 2400.0f, 0.0f}, {2300.0f / 2400.0f, 1030.0f / 2060.0f});
}

// Between screen changes a frame re-applies only when a last seen value no longer matches the screen,
// including one written by hand; a screen change that leaves all three as they were (the dpi) re-applies
// nothing.
TEST_F(SafeAreaTest, ReappliesWhenALastSeenValueNoLongerMatchesTheScreen) {
    struct Case {
        const char* name;
        std::function<void(SafeArea&)> change;
        bool reapplied;
    };
    const Case cases[] = {
        {"nothing", [](SafeArea&) {}, false},
        {"dpi", [](SafeArea&) { Screen::SetDpi(Screen::Dpi() + 100.0f); }, false},
        {"last safe area", [](SafeArea& a) { a.LastSafeArea = Rect{0.0f, 0.0f, 1.0f, 1.0f}; }, true},
        {"last screen size", [](SafeArea& a) { a.LastScreenSize = {1, 1}; }, true},
        {"last orientation", [](SafeArea& a) { a.LastOrientation = engine::ScreenOrientation::LandscapeLeft; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<SafeArea> area = MakePanel({0, 0}, {1, 1});
        // Lets the creation settle, so that the single frame after the change reacts to that
        // change alone.
        Step(2);
        // These anchors serve as a marker: they survive if nothing is applied and are overwritten
        // if the safe area is.
        panel_->SetAnchors({0.3f, 0.3f}, {0.6f, 0.6f});
        c.change(*area);
        Step();
        if (c.reapplied)
            ExpectAnchors(Min(), Max(), {0.0f, 100.0f / 2400.0f}, {1.0f, 2300.0f / 2400.0f});
        else
            ExpectAnchors(Min(), Max(), {0.3f, 0.3f}, {0.6f, 0.6f});
        // This holds for the row that overwrote the value by hand too, since applying the area
        // records the screen's real one again.
        EXPECT_EQ(area->LastSafeArea, (Rect{0.0f, 100.0f, 1080.0f, 2200.0f}));
        // Removes the row's panel so that the next row starts with a single SafeArea.
        engine::Destroy(&panel_->Owner());
        Step();
    }
}

TEST_F(SafeAreaTest, SafeAreaOutsideTheScreenLeavesTheAnchors) {
    // Only x is out of range, as -20 would give a negative anchor, yet the whole application is
    // dropped: the y anchors stay at 0.25 and 0.75 as well.
    Screen::SetSafeArea(Rect{-20.0f, 100.0f, 1080.0f, 2200.0f});
    (void)MakePanel({0.25f, 0.25f}, {0.75f, 0.75f});
    ExpectAnchors(Min(), Max(), {0.25f, 0.25f}, {0.75f, 0.75f});
}

TEST_F(SafeAreaTest, LogsEachApplicationWhenAsked) {
    engine::LogCapture log;
    (void)MakePanel({0, 0}, {1, 1}, [](SafeArea& a) {
        a.Logging = true;
        a.ConformX = false;
    });
    EXPECT_TRUE(log.Contains(engine::LogKind::Log,
                             "New safe area applied to Panel: x=0, y=100, w=1080, h=2200 on full extents w=1080, "
                             "h=2400"))
        << log.Dump();
    Step();
    // Counts every captured line of this kind, so any other plain log message during the test
    // would fail it too.
    EXPECT_EQ(log.CountKind(engine::LogKind::Log), 1u) << "no change, no second application";
}

TEST_F(SafeAreaTest, AnObjectWithoutARectangleIsDestroyed) {
    engine::LogCapture log;
    engine::Ref<engine::SceneObject> plain = engine::SceneObject::Create("Plain");
    (void)plain->AddComponent<SafeArea>();
    // The object is active from the start, so the error is logged while the component is being
    // added, before any frame.
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Cannot apply safe area - no RectTransform found on Plain"))
        << log.Dump();
    Step();
    // The reference compares equal to null once its object is destroyed, which shows that the
    // whole object went and not just the component.
    EXPECT_TRUE(plain == nullptr);
}

}  // namespace
