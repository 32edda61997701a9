// The scene transitioner: the default from its settings, a load behind the window (activation held until
// the bar shows full, the 10 frames, minDuration on real time), the events, the default surviving its own
// reload, a scene that does not exist, the sample fallback; and the loading panel's texts and animations.
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "framework/rx/SubscribeExtension.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/progress/Progressor.h"
#include "ui/transition/LoadingPanel.h"
#include "ui/transition/SceneTransitioner.h"

namespace ui::test {
namespace {

using Nimbo::SceneTransitionerSystem::SceneTransitioner;

// Each test takes the transitioner from SceneTransitioner::Default(), requests a scene or opens
// the window directly, then steps the manual clock and checks window, active scene, log and
// journal between the steps. The base fixture resets the engine first, so a test starts with no
// default in existence and "Ui Test" as the active scene. Order matters within a test: settings,
// bar and panel fields have to be changed before the step that reads them. The loading panel tests
// use the same default and reach the panel through its `loading` field.
class TransitionTest : public UiKitTest {
protected:
    // The base goes first because it resets the engine and loads "Ui Test"; "Target" is registered
    // on top of that and stays unloaded until a test asks for it.
    void SetUp() override {
        UiKitTest::SetUp();
        engine::Scenes::Register({"Target", -1, [](engine::Scene) { (void)engine::SceneObject::Create("Target Marker"); }});
    }

    bool TargetActive() { return engine::Scenes::Active().Name() == "Target"; }

    // Journals the transitioner's events.
    void Listen(SceneTransitioner& t) {
        // These three events belong to the instance, so the journal covers just the transitioner
        // passed in.
        t.instanceEvent.onLoadStart.AddListener([this](const std::string& s) { events_.push_back("start " + s); });
        t.instanceEvent.onLoadDone.AddListener([this](const std::string& s) { events_.push_back("done " + s); });
        t.instanceEvent.onTransitionEnd.AddListener([this](const std::string& s) { events_.push_back("end " + s); });
        // The transition start is announced by a static event and not by the instance, hence the
        // Rx subscription, whose handle the fixture holds.
        subscription_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            SceneTransitioner::Event::onTransitionStart(),
            [this](const std::string& s) { events_.push_back("transition " + s); });
    }

    // Entries read "<event> <scene>" in the order of arrival, so one comparison checks names,
    // order and the absence of extra events.
    std::vector<std::string> events_;
    Nimbo::RxSystem::DisposablePtr subscription_;
};

TEST_F(TransitionTest, DefaultComesFromItsSettingsAndStaysClosed) {
    // Has to be asked before Default(), because that call creates the instance.
    EXPECT_FALSE(SceneTransitioner::HasDefault());
    SceneTransitioner* t = SceneTransitioner::Default();
    ASSERT_NE(t, nullptr) << log_.Dump();
    EXPECT_TRUE(SceneTransitioner::HasDefault());
    EXPECT_TRUE(t->isDefault);
    EXPECT_EQ(SceneTransitioner::Default(), t);
    // Living in the persistent scene is what lets the default outlast the scene loads it performs.
    EXPECT_TRUE(t->Owner().GetScene().IsPersistentScene());
    ASSERT_NE(t->Window(), nullptr);
    EXPECT_TRUE(t->Window()->IsClosed());
    EXPECT_NE(t->Progressor(), nullptr);
    EXPECT_NE(t->loading, nullptr);
    // The sample fallback logs an error with this text, so its absence shows that the instance
    // came from the settings.
    EXPECT_FALSE(log_.ContainsSubstring(engine::LogKind::Error, "Scene Transitioner Sample"));
}

// Follows one request through its phases: the window opens, the load starts, the bar fills, the
// scene activates, the window holds for the rest of its minimum time and then closes. The target
// scene is trivial to load, so the waiting seen here comes from the transitioner itself.
TEST_F(TransitionTest, FastLoadStillShowsTheBarFillingAndKeepsTheMinimumTime) {
    SceneTransitioner* t = SceneTransitioner::Default();
    ASSERT_NE(t, nullptr);
    Listen(*t);
    const double asked = engine::Time::RealSinceStartAsDouble();
    t->LoadSceneAsync("Target");
    EXPECT_TRUE(t->Window()->IsOpening());
    EXPECT_FALSE(t->IsLoading());  // not before the window has opened
    EXPECT_EQ(events_, (std::vector<std::string>{"transition Target"}));
    double loadStart = -1.0;
    // Added after the request but still in time, since the load starts once the window has opened.
    // The -1 start value lets the later check tell "not fired" from a real time.
    t->instanceEvent.onLoadStart.AddListener([&](const std::string&) { loadStart = engine::Time::RealSinceStartAsDouble(); });
    StepSeconds(0.4);
    EXPECT_TRUE(t->Window()->IsOpened());
    ASSERT_TRUE(t->IsLoading());
    ASSERT_GE(loadStart, 0.0);
    // The bar animates from 0 to 1 at two units a second: the scene waits for it.
    StepSeconds(0.3);
    // The load began somewhere in the first 0.4 s and a full bar takes 0.5 s from there, so at 0.7
    // s the scene must still be held back.
    EXPECT_FALSE(TargetActive());
    EXPECT_LT(t->GetAnimateProgressUI(), 1.0f);
    StepSeconds(0.3);
    EXPECT_TRUE(TargetActive());
    EXPECT_TRUE(t->Window()->IsOpened());  // the 10 frames and the rest of the minimum second
    while (t->Window()->IsOpened()) Step();
    // The minimum counts from the load start, not from the request; the small tolerance absorbs
    // rounding in the summed frame times.
    EXPECT_GE(engine::Time::RealSinceStartAsDouble() - loadStart, 1.0 - 1e-6);
    StepSeconds(0.4);
    EXPECT_TRUE(t->Window()->IsClosed());
    EXPECT_EQ(events_, (std::vector<std::string>{"transition Target", "start Target", "done Target", "end Target"}));
    EXPECT_TRUE(SceneTransitioner::HasDefault());  // the default keeps itself
    // At least 1.0 s of loading plus the 0.4 s stepped for closing already makes 1.4 s, before the
    // opening time is added.
    EXPECT_GT(engine::Time::RealSinceStartAsDouble() - asked, 1.3);
}

// With the window already open there is no opening to wait for: IsLoading() is true right after
// the call, with no frame stepped between.
TEST_F(TransitionTest, RequestWhileOpenedLoadsAtOnce) {
    SceneTransitioner* t = SceneTransitioner::Default();
    t->Window()->OpenImmediate();
    t->LoadSceneAsync("Target");
    EXPECT_TRUE(t->IsLoading());
}

// Opening the window by hand still announces a transition. With no scene requested the name is
// empty, which leaves the journal entry with a trailing space, and no load follows.
TEST_F(TransitionTest, OpeningBeforeAnyRequestEmitsAnEmptyName) {
    SceneTransitioner* t = SceneTransitioner::Default();
    Listen(*t);
    t->Window()->Open();
    StepSeconds(0.5);
    EXPECT_EQ(events_, (std::vector<std::string>{"transition "}));
    EXPECT_FALSE(t->IsLoading());
}

// Three frames are enough here, whereas an animated bar would hold the scene for half a second, or
// 30 frames.
TEST_F(TransitionTest, WithoutABarTheWaitEndsAtOnce) {
    SceneTransitioner* t = SceneTransitioner::Default();
    // The bar's whole object goes at once, so it is already missing when the load begins.
    engine::DestroyImmediate(&t->Progressor()->Owner());
    t->Window()->OpenImmediate();
    t->LoadSceneAsync("Target");
    Step(3);
    EXPECT_TRUE(TargetActive());
}

// Differs from the destroyed bar in that the component still exists; its inactive object must not
// hold the scene back either.
TEST_F(TransitionTest, AnInactiveBarCountsAsFull) {
    SceneTransitioner* t = SceneTransitioner::Default();
    t->Progressor()->Owner().SetActive(false);
    t->Window()->OpenImmediate();
    t->LoadSceneAsync("Target");
    Step(3);
    EXPECT_TRUE(TargetActive());
}

// With the time scale at 0 game time stands still, so a minimum measured on it would never run out
// and the window would stay open.
TEST_F(TransitionTest, MinimumDurationIsRealTime) {
    SceneTransitioner* t = SceneTransitioner::Default();
    t->Window()->OpenImmediate();
    engine::Time::SetScale(0.0f);  // the bar animates on game time: hold it full instead
    t->Progressor()->Owner().SetActive(false);
    t->LoadSceneAsync("Target");
    StepSeconds(0.9);
    EXPECT_TRUE(t->Window()->IsOpened());
    // 0.9 s plus 0.2 s passes the one-second minimum. The closing animation may still be running,
    // so either closing or closed is accepted.
    StepSeconds(0.2);
    EXPECT_TRUE(t->Window()->IsClosingOrClosed());
}

TEST_F(TransitionTest, DefaultReloadingTheActiveSceneSurvivesIt) {
    SceneTransitioner* t = SceneTransitioner::Default();
    // A Ref compares equal to null once its object is destroyed, so the test can ask whether the
    // transitioner survived without touching a dangling raw pointer.
    const engine::Ref<SceneTransitioner> ref(t);
    // "Ui Test" is the scene the fixture loaded, so this request replaces the active scene with
    // itself.
    t->LoadSceneAsync("Ui Test");
    StepSeconds(3.0);
    ASSERT_NE(ref, nullptr);
    EXPECT_TRUE(ref->Window()->IsClosed());
    EXPECT_EQ(engine::Scenes::Active().Name(), "Ui Test");
}

// The button stands in for the screen under the loading window. A failed request must end with
// that window closed and no longer taking touches, or the screen would be stuck.
TEST_F(TransitionTest, MissingSceneIsReportedAndTheScreenStaysUsable) {
    engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Screen", 0);
    engine::Ref<engine::Button> button = engine::UiBuilder::CreateButton("Play", canvas->GetRectTransform());
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    SceneTransitioner* t = SceneTransitioner::Default();
    t->LoadSceneAsync("Nowhere");
    StepSeconds(1.0);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "SceneTransitioner: there is no scene \"Nowhere\" to load; the loading window closes"));
    EXPECT_TRUE(t->Window()->IsClosed());
    EXPECT_EQ(engine::Scenes::Active().Name(), "Ui Test");
    // The middle of the 1080 x 1920 screen, where the button lies; the click arrives only if the
    // closed window lets the touch through.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
    t->LoadSceneAsync("Target");  // the transitioner still works
    StepSeconds(3.0);
    EXPECT_TRUE(TargetActive());
}

TEST_F(TransitionTest, SecondDefaultRemovesItself) {
    SceneTransitioner* first = SceneTransitioner::Default();
    engine::Ref<engine::SceneObject> other = engine::SceneObject::Create("Other Transitioner");
    // Kept inactive while the component is added, so that isDefault is already set when the object
    // activates and the duplicate check runs.
    other->SetActive(false);
    other->AddComponent<SceneTransitioner>()->isDefault = true;
    other->SetActive(true);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "<color=red>Chỉ được có 1 SceneTransitioner Default tồn tại ---> Xóa</color>"));
    // The whole object is gone, not just the component, and without a frame being stepped.
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(SceneTransitioner::Default(), first);
}

TEST_F(TransitionTest, WithoutSettingsTheSampleIsUsedAndGoesAfterItsTransition) {
    // Replaces the shipped settings with ones naming a transitioner that does not exist. This has
    // to happen before the first Default(), which reads them.
    engine::Resources::RegisterAsset("Nimbo/Scene Transitioner Setting", [] {
        auto setting = std::make_unique<Nimbo::SceneTransitionerSystem::SceneTransitionerSetting>();
        setting->m_default = "Nimbo/Missing Transitioner";
        return setting;
    });
    SceneTransitioner* t = SceneTransitioner::Default();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "<color=red>You are using Scene Transitioner Sample. Create a default in the menu "
                              "Nimbo/Scene Transitioner/Setting</color>"));
    // Not being marked as default is what sets the sample apart: it is destroyed after its
    // transition, while a real default stays.
    EXPECT_FALSE(t->isDefault);
    const engine::Ref<SceneTransitioner> sample(t);
    t->LoadSceneAsync("Target");
    StepSeconds(3.0);
    EXPECT_TRUE(TargetActive());
    EXPECT_EQ(sample, nullptr);
    EXPECT_FALSE(SceneTransitioner::HasDefault());
    EXPECT_NE(SceneTransitioner::Default(), nullptr);  // a new one on the next use
}

// ---- loading panel ----

TEST_F(TransitionTest, LoadingPanelCyclesItsTextsAndClosesAfterItsDuration) {
    // Here `step` counts frames per text: the opening frame shows content[0], and with a step of 3
    // content[1] follows three frames later.
    SceneTransitioner* t = SceneTransitioner::Default();
    LoadingPanel* panel = t->loading.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->content.size(), 2u);
    panel->step = 3;
    panel->duration = 1.0f;
    t->Window()->OpenImmediate();
    Step();  // the transitioner's first frame opens its panel
    EXPECT_TRUE(panel->Opening);
    EXPECT_EQ(panel->txtLoading->GetText(), panel->content[0]);
    Step(3);
    EXPECT_EQ(panel->txtLoading->GetText(), panel->content[1]);
    StepSeconds(1.0);
    EXPECT_FALSE(panel->Opening);  // closed: no fade, still shown
    EXPECT_TRUE(panel->Owner().ActiveSelf());
    // The closed panel stays visible but must let touches through.
    EXPECT_FALSE(panel->Group->BlocksRaycasts());
}

// The boot opens its loading window a few frames after the transitioner's first frame: the panel is
// opened while its window is hidden, and its texts cycle once the window shows.
TEST_F(TransitionTest, LoadingPanelOpenedBehindAClosedWindowCyclesOnceShown) {
    SceneTransitioner* t = SceneTransitioner::Default();
    LoadingPanel* panel = t->loading.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_GE(panel->content.size(), 2u);
    panel->step = 2;
    // Blanked so that a text written while the window is hidden would be noticed.
    panel->txtLoading->SetText("");
    // Five frames are more than two steps of 2, so a cycle running behind the closed window would
    // already have changed the text.
    Step(5);  // the panel is opened behind the closed window
    EXPECT_TRUE(t->Window()->IsClosed());
    EXPECT_TRUE(panel->Opening);
    EXPECT_EQ(panel->txtLoading->GetText(), "");
    t->Window()->Open();
    Step();
    EXPECT_EQ(panel->txtLoading->GetText(), panel->content[0]);
    Step(2);
    EXPECT_EQ(panel->txtLoading->GetText(), panel->content[1]);
    // Opening the panel while its window is hidden must not log this error.
    EXPECT_FALSE(log_.ContainsSubstring(engine::LogKind::Error, "not started")) << log_.Dump();
}

TEST_F(TransitionTest, LoadingBallsBounceFromTheOriginAndSpinInTurns) {
    SceneTransitioner* t = SceneTransitioner::Default();
    LoadingPanel* panel = t->loading.Get();
    ASSERT_GE(panel->balls.size(), 2u);
    // Read before the panel opens, because the bounce moves the ball away from its placed
    // position.
    const engine::Vector3 placed = panel->balls[0]->GetTransform().LocalPosition();
    t->Window()->OpenImmediate();
    Step();
    EXPECT_NEAR(panel->balls[0]->GetTransform().LocalPosition().y, 0.0f, 1e-3f);  // begun 1 s in
    StepSeconds(1.0);
    EXPECT_NEAR(panel->balls[0]->GetTransform().LocalPosition().y, placed.y, 2.0f);
    StepSeconds(1.5);  // 2.5 s in all at 180 degrees every 3 s: 150 degrees
    // The ball itself bounces while its first child spins. Euler angles are read here in the range
    // 0 to 360, so 150 degrees clockwise comes out as 210. The opening frame can add up to 1
    // degree, inside the tolerance of 2.
    const float even = panel->balls[0]->GetTransform().Child(0)->LocalRotation().EulerAngles().z;
    const float odd = panel->balls[1]->GetTransform().Child(0)->LocalRotation().EulerAngles().z;
    EXPECT_NEAR(even, 360.0f - 150.0f, 2.0f);  // clockwise
    EXPECT_NEAR(odd, 150.0f, 2.0f);            // anticlockwise
}

TEST_F(TransitionTest, LoadingTipsChangeEveryThreeSeconds) {
    SceneTransitioner* t = SceneTransitioner::Default();
    LoadingPanel* panel = t->loading.Get();
    ASSERT_NE(panel->txtTips, nullptr);
    panel->tips = {"a", "b"};
    // The checks accept either tip and follow the fade rather than the text, because a random pick
    // may repeat the tip.
    engine::Random::InitState(3);
    t->Window()->OpenImmediate();
    Step();
    EXPECT_TRUE(panel->txtTips->GetText() == "a" || panel->txtTips->GetText() == "b");
    EXPECT_LT(panel->txtTips->GetColor().a, 0.2f);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(panel->txtTips->GetColor().a, 1.0f);
    // 0.6 s and 2.6 s make 3.2 s since opening, just past the change; one more second reaches 4.2
    // s, with the next tip fully faded in.
    StepSeconds(2.6);  // 3 s: fading out
    EXPECT_LT(panel->txtTips->GetColor().a, 1.0f);
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(panel->txtTips->GetColor().a, 1.0f);
}

}  // namespace
}  // namespace ui::test
