// The coin notice overlay: the five icons and their spawn times, the flight and the target's bump, the
// pool, the delayed event 101 (also as PrefData::AddCashDelay's coin flight), mission balls, the toast,
// and the overlay's camera.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "data/prefs/PrefData.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/claims/NotificationUI.h"
#include "tests/services/Recorders.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

// Tests of the overlay that flies icons to a target. The fixture builds a canvas holding the
// overlay, its two icon templates, a toast text and a target, then steps frames of 1/60 s by hand.
// A call on the overlay starts a flight, and the frames carry it on. Progress is read from the
// active icons under the overlay, from the recorded sounds, one for each landing, and from the
// unscaled times at which the cash event arrived.
constexpr double kFrame = 1.0 / 60.0;

// Builds the object the overlay copies for each icon. It carries an Image because the tests later
// read an icon's colour and sprite through imageIcon.
engine::Ref<NotiItem> IconTemplate(const char* name) {
    const engine::Ref<engine::SceneObject> icon = engine::SceneObject::CreateTemplate(name);
    (void)icon->AddComponent<engine::RectTransform>();
    (void)icon->AddComponent<engine::Image>();
    return icon->AddComponent<NotiItem>();
}

class NotificationTest : public MetaTest {
protected:
    void SetUp() override {
        MetaTest::SetUp();
        sound = services::test::RecordingSound::Install();
        canvasRect_ = engine::RectTransform::Create("Notice Canvas");
        canvas_ = canvasRect_->Owner().AddComponent<engine::Canvas>();
        engine::Ref<engine::RectTransform> rect =
            engine::RectTransform::Create("Notification", &canvasRect_->Owner());
        rect->Stretch();
        overlay = rect->Owner().AddComponent<NotificationUI>();
        overlay->itemUi = IconTemplate("Flying Coin");
        overlay->ball = IconTemplate("Flying Ball");
        engine::Ref<engine::Text> toast =
            engine::RectTransform::Create("Toast", &rect->Owner())->Owner().AddComponent<engine::Text>();
        // The toast is a child of the overlay just as the flying icons are, which is why Icons()
        // looks for NotiItem instead of counting children.
        overlay->txtToast = toast;
        targetRect_ = engine::RectTransform::Create("Coin Icon", &canvasRect_->Owner());
        // Far outside the 200-unit circle in which coins appear, so a coin at its start and a coin
        // at the target cannot be confused.
        targetRect_->SetAnchoredPosition({300, 850});
        target = &targetRect_->Owner();
        // Arrival times are kept in unscaled time because one test stops the game clock, where
        // scaled time would stand still.
        Qv::EventDispatcher::Instance().AddListener(
            Qv::EventCodes::OnCashChanged,
            Qv::EventDispatcher::SimpleCallback([this] { cashAt.push_back(engine::Time::UnscaledNow()); }));
    }
    void Step(int frames = 1) { E().StepFrames(frames, kFrame); }
    void Seconds(double s) { Step(static_cast<int>(s / kFrame + 0.5)); }

    // The flying icons now under the overlay.
    std::vector<NotiItem*> Icons() const {
        // Skips the toast, which has no NotiItem, and icons resting in the pool, which are
        // inactive.
        std::vector<NotiItem*> out;
        const engine::Transform& t = overlay->Owner().GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            if (NotiItem* item = t.Child(i)->Owner().GetComponent<NotiItem>();
                item && item->Owner().ActiveSelf())
                out.push_back(item);
        return out;
    }
    int Tingtings() const {
        int n = 0;
        for (const std::string& s : sound->played) n += s == "tingting" ? 1 : 0;
        return n;
    }

    engine::Ref<engine::RectTransform> canvasRect_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<engine::RectTransform> targetRect_;
    engine::Ref<NotificationUI> overlay;
    engine::Ref<engine::SceneObject> target;
    std::vector<float> cashAt;
    std::shared_ptr<services::test::RecordingSound> sound;
};

TEST_F(NotificationTest, FiveCoinsSpawnOneAfterTheOtherAndFlyToTheTarget) {
    overlay->MoveCash(target);
    std::vector<std::size_t> counts;
    for (int frame = 0; frame < 24; ++frame) {
        Step();
        counts.push_back(Icons().size());
    }
    // Icon k appears in the first frame at or after k x 0.075 s (counts[i]: after frame i + 1).
    EXPECT_EQ(counts[0], 1u);
    // One spawn step is 0.075 s, or 4.5 frames. Frame 4 ends at 0.067 s, too early for the second
    // icon; frame 5 ends at 0.083 s and shows it. The fifth is due at 0.3 s, exactly frame 18,
    // hence counts[17].
    EXPECT_EQ(counts[3], 1u);
    EXPECT_EQ(counts[4], 2u);
    EXPECT_EQ(counts[16], 4u);
    EXPECT_EQ(counts[17], 5u);
    for (NotiItem* icon : Icons()) {
        const engine::Vector3 p = icon->Owner().GetTransform().LocalPosition();
        // Compares squared lengths, which saves a root; the added 1 absorbs float rounding at the
        // edge of the circle.
        EXPECT_LE(p.x * p.x + p.y * p.y, 200.0f * 200.0f + 1.0f) << "within 200 of the centre";
    }
    // The first icon arrives 0.7 s after its spawn: the target bumps, the coin sound plays.
    Seconds(0.7 - 24 * kFrame + 0.05);
    EXPECT_GE(Tingtings(), 1);
    EXPECT_GT(target->GetTransform().LocalScale().x, 1.0f);
    Seconds(1.0);
    EXPECT_TRUE(Icons().empty());
    EXPECT_EQ(Tingtings(), 5);
    // Landings come 0.075 s apart, so a bump can begin before the last one has ended. Taking the
    // enlarged scale as its base would leave the target bigger after each flight.
    EXPECT_FLOAT_EQ(target->GetTransform().LocalScale().x, 1.0f) << "each bump ends on the target's size";
    EXPECT_TRUE(cashAt.empty()) << "MoveCash sends no event";
}

TEST_F(NotificationTest, RepeatedNoticesReuseThePooledIcons) {
    // This overload takes the centre of the spread, and its circle is narrower: 50 units around
    // the given point.
    overlay->MoveCash({100, 100, 0}, target);
    Seconds(0.4);
    std::set<const NotiItem*> first;
    for (NotiItem* icon : Icons()) {
        first.insert(icon);
        const engine::Vector3 p = icon->Owner().GetTransform().LocalPosition();
        EXPECT_LE((p.x - 100) * (p.x - 100) + (p.y - 100) * (p.y - 100), 50.0f * 50.0f + 1.0f);
    }
    ASSERT_EQ(first.size(), 5u);
    // Runs to 1.9 s, past the last landing, so all five icons are back in the pool before the
    // second flight asks for them.
    Seconds(1.5);
    overlay->MoveCash(target);
    Seconds(0.4);
    std::set<const NotiItem*> second;
    for (NotiItem* icon : Icons()) {
        second.insert(icon);
        EXPECT_FLOAT_EQ(icon->imageIcon->GetColor().a, 1.0f) << "the last flight's fade is undone";
    }
    // Compares object addresses as sets: the same five objects must return, in whatever order the
    // pool hands them out.
    EXPECT_EQ(second, first);
}

TEST_F(NotificationTest, DelayedNoticesSendTheCashEventWhenTheCoinsArrive) {
    engine::Time::SetScale(0.0f);  // a popup holds the game: the notice still runs
    const float start = engine::Time::UnscaledNow();
    overlay->MoveCashDelay(target);
    // The second notice starts 0.1 s later while the first is still flying, so its event is due at
    // 0.1 + 0.7 = 0.8 s.
    Seconds(0.1);
    overlay->MoveCashDelay({0, 0, 0}, target);
    Seconds(1.0);
    // Two notices of five coins give two events: one for each notice, not one for each coin.
    ASSERT_EQ(cashAt.size(), 2u);
    EXPECT_NEAR(cashAt[0] - start, 0.7f, kFrame + 1e-4);
    EXPECT_NEAR(cashAt[1] - start, 0.8f, kFrame + 1e-4);
    // The time scale is global, so leaving it at 0 would stop scaled time for whatever runs next.
    engine::Time::SetScale(1.0f);
}

TEST_F(NotificationTest, TheOverlayIsTheCoinFlightOfDelayedCash) {
    PrefData::SetCash(10);
    // Drops the event sent by SetCash, so that what follows counts only the delayed one.
    cashAt.clear();
    PrefData::AddCashDelay(50, {0, 0, 0}, target);
    EXPECT_EQ(PrefData::Cash(), 60);
    EXPECT_TRUE(cashAt.empty()) << "written without the event";
    Seconds(0.3);
    EXPECT_EQ(Icons().size(), 5u);
    // Reaches 0.8 s, just past the first landing at 0.7 s, when the event is due.
    Seconds(0.5);
    EXPECT_EQ(cashAt.size(), 1u);

    // Once the overlay is gone the coins are written and nothing flies.
    engine::DestroyImmediate(&overlay->Owner());
    PrefData::AddCashDelay(5, {0, 0, 0}, target);
    Seconds(1.0);
    EXPECT_EQ(PrefData::Cash(), 65);
    // With no overlay to send the delayed event, the count stays at 1 although the balance went
    // from 60 to 65.
    EXPECT_EQ(cashAt.size(), 1u);
}

TEST_F(NotificationTest, MissionBallsShowTheMissionsBall) {
    std::vector<int> asked;
    overlay->ballIcon = [&asked](int level) {
        asked.push_back(level);
        return engine::MakeSprite("ball " + std::to_string(level));
    };
    PrefData::SetMissionBall(3);
    overlay->MoveBallToMisisonSlider(target);
    Seconds(0.35);
    ASSERT_EQ(Icons().size(), 5u);
    for (NotiItem* icon : Icons()) EXPECT_EQ(icon->imageIcon->GetSprite()->name, "ball 3");
    // Five equal entries show that each icon asks for its own picture; one shared lookup would
    // leave a single entry.
    EXPECT_EQ(asked, std::vector<int>(5, 3)) << "read once per icon";
}

TEST_F(NotificationTest, AToastRisesAndFades) {
    engine::Text& toast = *overlay->txtToast;
    overlay->ShowToast("+50", {10, 20});
    EXPECT_EQ(toast.GetText(), "+50");
    EXPECT_FLOAT_EQ(toast.GetColor().a, 0.0f);
    Seconds(0.55);
    EXPECT_NEAR(toast.GetColor().a, 1.0f, 1e-4);
    // The toast started at y = 20 and has risen by 100. It is fully visible by then, having begun
    // at alpha 0.
    EXPECT_NEAR(toast.Owner().GetTransform().LocalPosition().y, 120.0f, 1e-3);
    Seconds(1.0);
    EXPECT_NEAR(toast.GetColor().a, 0.0f, 1e-4);
    // A second toast cuts the first short.
    overlay->ShowToast("+5", {0, 0});
    Seconds(0.2);
    // Shown 0.2 s into the first toast. If the first animation kept running, both would write the
    // same colour and position.
    overlay->ShowToast("+7", {0, 0});
    Seconds(0.55);
    EXPECT_EQ(toast.GetText(), "+7");
    EXPECT_NEAR(toast.GetColor().a, 1.0f, 1e-4);
}

TEST_F(NotificationTest, AFlightGivesTheOverlayTheMainCamera) {
    canvas_->SetRenderMode(engine::RenderMode::ScreenSpaceCamera);
    // The camera is created after the overlay, and no frame runs before the check, so the lookup
    // has to happen inside MoveCash itself.
    const engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Main Camera");
    engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
    camera->SetMainTag(true);
    ASSERT_EQ(canvas_->WorldCamera(), nullptr);
    overlay->MoveCash(target);
    EXPECT_EQ(canvas_->WorldCamera(), camera.Get());
}

}  // namespace
}  // namespace meta::test
