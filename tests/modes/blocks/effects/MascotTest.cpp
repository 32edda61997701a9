// The mascot's state machine (the scare latch, one dance timer, Cry never refused), the game-over star
// group's timings and the second figure's idle chain, on skeletal views with the mascot's animations.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/render/SkeletalAnimationView.h"
#include "engine/render/SkeletonData.h"
#include "modes/blocks/effects/GameOverDogGroup.h"
#include "modes/blocks/effects/Man.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "shell/TimeManager.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Fine enough to tell apart the 0.01 s end callback of a single star, which is 6 ticks. The
// tolerance of 2 ticks used below is about 0.0033 s.
constexpr double kTick = 1.0 / 600.0;
// Used both as the length of the "Dance" animation and as the expected time back to Idle, so the
// two can't disagree.
constexpr float kDance = 1.2f;

// A board of `rows` full-height rows (one block of two in each).
std::vector<std::string> Stack(int rows) { return std::vector<std::string>(static_cast<size_t>(rows), "aa......"); }

// An empty scene plus helpers that step the clock in fine ticks. Tests build their own objects in
// it, so a figure runs without the rest of the game scene.
class MascotSceneTest : public BlocksTest {
protected:
    void SetUp() override {
        BlocksTest::SetUp();
        // The scene has to be registered before it can be loaded by name, and the step afterwards
        // gives the load a frame.
        engine::Scenes::Register({"Mascot", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Mascot"));
        Step();
    }
    static std::string Playing(const engine::SkeletalAnimationView& view) {
        // Reads track 0. An empty string means nothing plays there, which the star test uses to
        // tell whether a star has started.
        const std::shared_ptr<engine::TrackEntry> entry = view.State().GetCurrent(0);
        return entry != nullptr ? entry->AnimationName() : std::string();
    }
    static double Now() { return engine::Time::UnscaledNowAsDouble(); }
    // Steps fine frames until `done` or `seconds` pass; the time it took, or none.
    std::optional<double> Until(const std::function<bool()>& done, double seconds) {
        const double start = Now();
        // The condition is checked before each step, so one that already holds gives 0 and moves
        // no time. The + 1 makes up for the cast, which could cut a quotient such as 599.99 down
        // to 599.
        for (int i = 0; i < static_cast<int>(seconds / kTick) + 1; ++i) {
            if (done()) return Now() - start;
            Step(1, kTick);
        }
        return std::nullopt;
    }
    // Adding 0.5 rounds to the nearest tick: 0.3 s is 180 ticks even if the division comes out
    // slightly below that.
    void Seconds(double s) { Step(static_cast<int>(s / kTick + 0.5), kTick); }
};

class MascotTest : public MascotSceneTest {
protected:
    void SetUp() override {
        MascotSceneTest::SetUp();
        skeleton = engine::DataAsset::Create<engine::SkeletonData>("Mascot");
        skeleton->AddAnimation("Idle", 2.0f).AddAnimation("Cry", 1.6f).AddAnimation("Dance", kDance)
            .AddAnimation("Scare", 0.8f).AddAnimation("Wow", 1.0f);
        // The pause is set before the mascot exists, so that the first test can see the mascot's
        // start-up clear it.
        TimeManager::Instance()->IsPause = true;
        holder = SceneObject::Create("Mascot");
        // The view goes on the same object before the controller, and nothing here hands it over:
        // the controller has to find it during the step below.
        view = holder->AddComponent<engine::SkeletalAnimationView>(skeleton);
        mascot = holder->AddComponent<MascotController>();
        Step(1, kTick);
    }
    // This name hides the base class's static Playing, so the call has to be qualified to reach
    // the version that takes a view.
    std::string Playing() const { return MascotSceneTest::Playing(*view); }
    MascotAnimState State() const { return mascot->currentAnimState; }

    Ref<engine::SkeletonData> skeleton;
    Ref<SceneObject> holder;
    Ref<engine::SkeletalAnimationView> view;
    Ref<MascotController> mascot;
};

TEST_F(MascotTest, StartsIdleFindsItsViewAndClearsTheLogicalPause) {
    EXPECT_EQ(mascot->mascotAnimationGraphic, view);
    EXPECT_EQ(Playing(), "Idle");
    EXPECT_TRUE(view->State().GetCurrent(0)->Loop());
    EXPECT_EQ(State(), MascotAnimState::Idle);
    EXPECT_FALSE(TimeManager::Instance()->IsPause);
    EXPECT_EQ(MascotController::TryInstance(), mascot.Get());
}

// While scared with 8 rows or more, every request but Cry is dropped; at 7 rows the next goes through.
TEST_F(MascotTest, AScaredMascotStaysScaredWhileTheStackIsHigh) {
    Load(Stack(8));
    mascot->ChangeState(MascotAnimState::Scare);
    ASSERT_EQ(Playing(), "Scare");
    // Both the state and the running animation are checked, since a dropped request must change
    // neither.
    for (const MascotAnimState request : {MascotAnimState::Dance, MascotAnimState::Idle, MascotAnimState::Wow}) {
        mascot->ChangeState(request);
        EXPECT_EQ(State(), MascotAnimState::Scare) << static_cast<int>(request);
        EXPECT_EQ(Playing(), "Scare") << static_cast<int>(request);
    }
    mascot->ChangeState(MascotAnimState::Cry);
    EXPECT_EQ(State(), MascotAnimState::Cry);
    EXPECT_EQ(Playing(), "Cry");
    EXPECT_TRUE(view->State().GetCurrent(0)->Loop());

    // Scare is entered again while the stack is still 8 high, and the board is lowered afterwards.
    // The height is therefore judged when the next request comes, not when the scare began.
    mascot->ChangeState(MascotAnimState::Scare);
    Load(Stack(7));
    mascot->ChangeState(MascotAnimState::Dance);
    EXPECT_EQ(State(), MascotAnimState::Dance);
    EXPECT_EQ(Playing(), "Dance");
    EXPECT_FALSE(view->State().GetCurrent(0)->Loop());
    const std::optional<double> idle = Until([&] { return State() == MascotAnimState::Idle; }, 3.0);
    ASSERT_TRUE(idle.has_value());
    // The way back to Idle comes from the dance's own timer, with no further request: 1.2 s after
    // the call.
    EXPECT_NEAR(*idle, kDance, 2 * kTick);
    EXPECT_EQ(Playing(), "Idle");
}

// Two scoring steps of one turn: one dance, one timer from the first request.
TEST_F(MascotTest, ASecondDanceRequestNeitherRestartsTheDanceNorStartsATimer) {
    mascot->ChangeState(MascotAnimState::Dance);
    // Kept to compare identity, as a restarted dance would have a new track entry. Holding the
    // shared pointer also keeps the old entry alive, so a new one can't turn up at the same
    // address.
    const std::shared_ptr<engine::TrackEntry> first = view->State().GetCurrent(0);
    Seconds(0.5);
    mascot->ChangeState(MascotAnimState::Dance);
    EXPECT_EQ(view->State().GetCurrent(0), first) << "the running dance goes on";
    const std::optional<double> idle = Until([&] { return State() == MascotAnimState::Idle; }, 3.0);
    ASSERT_TRUE(idle.has_value());
    // The time is counted from the second request, 0.5 s into the dance, so 1.2 - 0.5 = 0.7 s
    // remain. A restarted timer would give 1.2 s.
    EXPECT_NEAR(*idle, kDance - 0.5, 2 * kTick);
    mascot->ChangeState(MascotAnimState::Wow);
    // A timer started by the second request would fire 0.5 s after the first one did. Waiting 2 s
    // goes well past that point, and Wow would have been replaced by Idle.
    Seconds(2.0);
    EXPECT_EQ(State(), MascotAnimState::Wow) << "no second timer";
}

TEST_F(MascotTest, ADanceInterruptedIsNotUndoneByItsTimer) {
    for (const MascotAnimState interruption : {MascotAnimState::Scare, MascotAnimState::Cry}) {
        // The second round starts from Scare. Idle gets through because this test loads no high
        // stack.
        mascot->ChangeState(MascotAnimState::Idle);
        mascot->ChangeState(MascotAnimState::Dance);
        Seconds(0.3);
        mascot->ChangeState(interruption);
        // With the 0.3 s before the interruption this comes to 1.5 s, past the 1.2 s at which the
        // dance's timer was due.
        Seconds(kDance);
        EXPECT_EQ(State(), interruption);
    }
}

TEST_F(MascotTest, AnInactiveMascotDropsRequestsAndAMissingDanceEndsAtOnce) {
    // Cry is the request that passes even the scare latch, so its being dropped shows that
    // inactivity comes first.
    holder->SetActive(false);
    mascot->ChangeState(MascotAnimState::Cry);
    EXPECT_EQ(State(), MascotAnimState::Idle);
    // Made active again for the second half; otherwise the Dance request would be dropped and the
    // final Idle check would prove nothing.
    holder->SetActive(true);

    engine::LogCapture log;
    Ref<engine::SkeletonData> bare = engine::DataAsset::Create<engine::SkeletonData>("Bare");
    bare->AddAnimation("Idle", 1.0f);
    // The data is swapped under a running mascot. The missing "Dance" counts as 0 s long, so its
    // timer is due at once and two ticks are enough to get back to Idle.
    view->Player().SetData(bare);
    EXPECT_FLOAT_EQ(mascot->GetAnimationDuration("Dance"), 0.0f);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "MascotController: the animation \"Dance\" is missing from the mascot's skeleton data"));
    mascot->ChangeState(MascotAnimState::Dance);
    Step(2, kTick);
    EXPECT_EQ(State(), MascotAnimState::Idle);
}

// The game-over group: "star" on each star 0.3 s apart, the end callback (read when it is due) at
// (stars - 1) x 0.3 + 0.01 s.
TEST_F(MascotSceneTest, TheStarGroupPlaysItsStarsAndCallsBackOnTime) {
    Ref<engine::SkeletonData> star = engine::DataAsset::Create<engine::SkeletonData>("Star");
    star->AddAnimation("star", 0.5f);
    struct Case {
        int stars;
        std::vector<double> starAt;  // each star's first frame
        double endAt;
    };
    // For three stars the starts are 0, 0.3 and 0.6 s and the end is 2 x 0.3 + 0.01 = 0.61 s.
    for (const Case& c : {Case{1, {0.0}, 0.01}, Case{2, {0.0, 0.3}, 0.31}, Case{3, {0.0, 0.3, 0.6}, 0.61}}) {
        Ref<SceneObject> group = SceneObject::Create("DogGroup");
        Ref<GameOverDogGroup> dogs = group->AddComponent<GameOverDogGroup>();
        std::vector<Ref<engine::SkeletalAnimationView>> views;
        // All three views are built in each case, even for one star, so that the ones left over
        // can be checked to stay blank.
        for (Ref<SceneObject>* field : {&dogs->starEff, &dogs->_starEff2, &dogs->_starEff3}) {
            *field = SceneObject::Create("star");
            (*field)->GetTransform().SetParent(&group->GetTransform(), false);
            views.push_back((*field)->AddComponent<engine::SkeletalAnimationView>(star));
        }
        Step(1, kTick);
        const double t0 = Now();
        std::optional<double> endedAt;
        dogs->ShowStarEff(c.stars);
        // Set after ShowStarEff on purpose: the group must look the callback up when it is due,
        // not when the stars start. With one star that leaves 6 ticks.
        dogs->SetEndCallback([&] { endedAt = Now() - t0; });
        std::vector<std::optional<double>> startedAt(3);
        // 1000 ticks are about 1.67 s, far more than the longest case needs. The stars are sampled
        // before each step, and the last one starts 6 ticks before the callback ends the loop, so
        // its start is still recorded.
        for (int i = 0; i < 1000 && !endedAt; ++i) {
            for (size_t s = 0; s < 3; ++s)
                if (!startedAt[s] && !Playing(*views[s]).empty()) startedAt[s] = Now() - t0;
            Step(1, kTick);
        }
        ASSERT_TRUE(endedAt.has_value()) << c.stars;
        EXPECT_NEAR(*endedAt, c.endAt, 2 * kTick) << c.stars;
        for (size_t s = 0; s < 3; ++s) {
            if (s < c.starAt.size()) {
                ASSERT_TRUE(startedAt[s].has_value()) << c.stars << " star " << s;
                EXPECT_NEAR(*startedAt[s], c.starAt[s], 2 * kTick) << c.stars << " star " << s;
            } else {
                EXPECT_FALSE(startedAt[s].has_value()) << c.stars << " star " << s;
            }
        }
        // The group is destroyed and given a frame to go before the next case builds a new one.
        engine::Destroy(group);
        Step(1, kTick);
    }
}

TEST_F(MascotSceneTest, CaptionsShowOnlyInTheOlderSceneVersions) {
    Ref<SceneObject> group = SceneObject::Create("DogGroup");
    Ref<GameOverDogGroup> dogs = group->AddComponent<GameOverDogGroup>();
    dogs->textNormal1 = SceneObject::Create("normal");
    dogs->textNewBest1 = SceneObject::Create("newBest");
    struct Case {
        const char* version;
        const char* type;
        bool normal;
        bool best;
    };
    // The same two captions go through all the cases in order, so "newBest" must also hide the
    // "normal" shown just before it. An unknown type hides both, and so does version "3" whatever
    // the type.
    for (const Case& c : {Case{"2", "normal", true, false}, Case{"1", "newBest", false, true}, Case{"2", "other", false, false},
                          Case{"3", "normal", false, false}, Case{"3", "newBest", false, false}}) {
        Models::BreakModeConstant::Get().SceneVersion = c.version;
        dogs->SetText(c.type);
        EXPECT_EQ(dogs->textNormal1->ActiveSelf(), c.normal) << c.version << " " << c.type;
        EXPECT_EQ(dogs->textNewBest1->ActiveSelf(), c.best) << c.version << " " << c.type;
    }
}

// The second figure idles through "daiji2"/"daiji3" with "daiji4" as the tenth idle; its excited
// animation refuses the others until it ends.
TEST_F(MascotSceneTest, TheSecondFigureIdlesEndlesslyAndItsExcitementCannotBeInterrupted) {
    Ref<engine::SkeletonData> man = engine::DataAsset::Create<engine::SkeletonData>("Man");
    // The idles last 0.5 s, so the next one comes well within the 1 s that the loop below allows
    // for each.
    for (const char* name : {"daiji2", "daiji3", "daiji4", "kun", "newbest", "jusang"}) man->AddAnimation(name, 0.5f);
    man->AddAnimation("xinfen1", 1.0f);
    Ref<SceneObject> holder = SceneObject::Create("Man");
    Ref<engine::SkeletalAnimationView> view = holder->AddComponent<engine::SkeletalAnimationView>(man);
    Ref<UI::Man> figure = holder->AddComponent<UI::Man>();
    std::vector<std::string> idles;
    figure->StartShow();
    // Read without a step in between: the first idle must play as soon as StartShow returns.
    idles.push_back(Playing(*view));
    for (int i = 0; i < 10; ++i) {
        const int before = figure->_daijiCount;
        // Waits for the counter and not for a new name, because an idle that follows itself would
        // show no change of name.
        ASSERT_TRUE(Until([&] { return figure->_daijiCount > before; }, 1.0).has_value());
        idles.push_back(Playing(*view));
    }
    ASSERT_EQ(idles.size(), 11u);
    for (size_t i = 0; i < idles.size(); ++i) {
        // Index 9 is the tenth idle, the one StartShow began being the first. Index 10 checks that
        // the chain goes back to the usual two after "daiji4".
        if (i == 9) {
            EXPECT_EQ(idles[i], "daiji4");
        } else {
            EXPECT_TRUE(idles[i] == "daiji2" || idles[i] == "daiji3") << i << " " << idles[i];
        }
    }
    figure->ShowXingFen();
    EXPECT_EQ(Playing(*view), "xinfen1");
    figure->ShowKun();
    EXPECT_EQ(Playing(*view), "xinfen1") << "refused while excited";
    // The excited animation is 1 s long, so 2 s is ample. The figure must then take up an idle by
    // itself, without another StartShow.
    ASSERT_TRUE(Until([&] { return !figure->_isDoing; }, 2.0).has_value());
    EXPECT_TRUE(Playing(*view).starts_with("daiji"));
    // The same request that was refused above is now taken, so the refusal ends with the
    // excitement.
    figure->ShowKun();
    EXPECT_EQ(Playing(*view), "kun");
}

}  // namespace
}  // namespace BreakMode::test
