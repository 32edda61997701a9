// Tween components: settings, totals, group play and completion, driven frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "framework/components/TweenAnimation.h"
#include "framework/components/TweenScale.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

// Plays scale transitions alone and in groups, in quarter-second frames, and checks the scale, the
// tween's activity and the completions at chosen frames. Linear makes the settings, Quarters moves
// time on, and completions write their names into done, so both their number and their order can
// be compared. The group fixture adds Group, which places transitions on a root and its children
// before it adds the animation that collects them. Expected values follow from counting frames, so
// inserting or removing a frame shifts every later check in that test.
TweenTransition::Settings Linear(float duration, float delay = 0.0f, int loops = 1) {
    TweenTransition::Settings s;
    s.duration = duration;
    s.delay = delay;
    s.loops = loops;
    return s;
}

class TweenTransitionTest : public HelpersTest {
protected:
    // Four frames make one second. A quarter is exact in binary, so the sums land on delays and
    // loop ends without rounding.
    void Quarters(int frames) { E().StepFrames(frames, kQuarter); }
    std::vector<std::string> done;
};

// The delay counts once and the duration once per loop: 0.2 + 3 x 0.5 = 1.7. A loop count of -1 or
// 0 gives the largest 32-bit integer as a float, so such a transition outlasts any ordinary one.
TEST_F(TweenTransitionTest, TotalDurationCountsLoopsAndDelay) {
    struct Case {
        float duration;
        float delay;
        int loops;
        float total;
    };
    Ref<SceneObject> o = Make("o");
    for (const Case& c : {Case{0.5f, 0.2f, 3, 1.7f}, Case{0.5f, 0.0f, 1, 0.5f},
                          Case{0.5f, 0.2f, -1, 2147483648.0f}, Case{1.0f, 0.0f, 0, 2147483648.0f}}) {
        Ref<TweenScale> t = o->AddComponent<TweenScale>(Vector3::Zero(), Vector3::One(),
                                                        Linear(c.duration, c.delay, c.loops));
        EXPECT_FLOAT_EQ(t->TotalDuration(), c.total);
    }
}

// The delay takes 0.5 s, the way up lasts until 1.5 s and the way back until 2.5 s, so completion
// falls on the tenth quarter.
TEST_F(TweenTransitionTest, ScaleRunsItsSettingsAndResetsToTheStart) {
    Ref<SceneObject> o = Make("o");
    TweenTransition::Settings s = Linear(1.0f, 0.5f, 2);
    s.loopType = engine::LoopType::Yoyo;
    Ref<TweenScale> t = o->AddComponent<TweenScale>(Vector3{0, 0, 0}, Vector3{2, 2, 2}, s);
    t->DoTransition([this] { done.push_back("scale"); }, true);
    EXPECT_TRUE(Near(T(o).LocalScale(), {0, 0, 0})) << "restart put the start value";
    Quarters(2);
    EXPECT_TRUE(Near(T(o).LocalScale(), {0, 0, 0})) << "still in the delay";
    // One second has passed, of which half is delay, leaving half of the one-second loop: 0.5 x 2
    // = 1.
    Quarters(2);
    EXPECT_TRUE(Near(T(o).LocalScale(), {1, 1, 1})) << "half of the first loop, linear";
    Quarters(2);
    EXPECT_TRUE(Near(T(o).LocalScale(), {2, 2, 2}));
    Quarters(3);
    EXPECT_TRUE(done.empty()) << "the yoyo loop is still running";
    Quarters(1);
    EXPECT_TRUE(Near(T(o).LocalScale(), {0, 0, 0})) << "two yoyo loops end on the start";
    EXPECT_EQ(done, (std::vector<std::string>{"scale"}));
    EXPECT_FALSE(t->Tween().IsActive());

    // Played again without a restart. Three quarters are the delay plus a quarter of the loop, so
    // the scale has left 0 and the reset below has something to undo.
    t->DoTransition(nullptr, false);
    Quarters(3);
    t->ResetState();
    EXPECT_TRUE(Near(T(o).LocalScale(), {0, 0, 0}));
    EXPECT_FALSE(t->Tween().IsActive()) << "killed without completing";
}

TEST_F(TweenTransitionTest, IgnoreTimeScaleRunsWhileTimeIsStopped) {
    Ref<SceneObject> scaled = Make("scaled");
    Ref<SceneObject> unscaled = Make("unscaled");
    TweenTransition::Settings s = Linear(1.0f);
    s.ignoreTimeScale = true;
    Ref<TweenScale> a = scaled->AddComponent<TweenScale>(Vector3::Zero(), Vector3::One(), Linear(1.0f));
    Ref<TweenScale> b = unscaled->AddComponent<TweenScale>(Vector3::Zero(), Vector3::One(), s);
    // Stopped before either transition starts, so the only difference between the two is the clock
    // they follow.
    engine::Time::SetScale(0.0f);
    a->DoTransition(nullptr, true);
    b->DoTransition(nullptr, true);
    Quarters(4);
    EXPECT_TRUE(Near(T(scaled).LocalScale(), {0, 0, 0}));
    EXPECT_TRUE(Near(T(unscaled).LocalScale(), {1, 1, 1}));
}

TEST_F(TweenTransitionTest, AutoPlayOnEnableAndAutoHideOnDisable) {
    Ref<SceneObject> o = Make("o");
    // Switched off before the component is added, so the later activation is the enabling that
    // starts the tween.
    o->SetActive(false);
    TweenTransition::Settings s = Linear(1.0f);
    s.autoPlay = true;
    s.autoHide = true;
    Ref<TweenScale> t = o->AddComponent<TweenScale>(Vector3{1, 1, 1}, Vector3{3, 3, 3}, s);
    o->SetActive(true);
    EXPECT_TRUE(t->Tween().IsActive());
    Quarters(2);
    EXPECT_TRUE(Near(T(o).LocalScale(), {2, 2, 2}));
    // The scale stays at 2, half way from 1 to 3; completing would have left 3 and a reset 1.
    o->SetActive(false);
    EXPECT_FALSE(t->Tween().IsActive()) << "hidden: killed";
    EXPECT_TRUE(Near(T(o).LocalScale(), {2, 2, 2})) << "not completed";
}

class TweenAnimationTest : public TweenTransitionTest {
protected:
    // A root with a scale transition of each duration, on the root itself then on children.
    Ref<TweenAnimation> Group(const std::vector<float>& durations) {
        root = Make("group");
        // The first transition shares the object with the animation and the others sit on
        // children, so collecting has to cover both places.
        for (size_t i = 0; i < durations.size(); ++i) {
            Ref<SceneObject> holder = i == 0 ? root : Make("part" + std::to_string(i), root);
            parts.push_back(
                holder->AddComponent<TweenScale>(Vector3::Zero(), Vector3::One(), Linear(durations[i])));
        }
        // Added last, once the transitions exist; the first test finds all three in the list
        // before it calls Initialize.
        return root->AddComponent<TweenAnimation>();
    }
    Ref<SceneObject> root;
    // In creation order, whereas the animation's own list is reordered by total duration in
    // Initialize.
    std::vector<Ref<TweenScale>> parts;
};

TEST_F(TweenAnimationTest, TheLongestTransitionCarriesTheCompletion) {
    Ref<TweenAnimation> group = Group({1.0f, 3.0f, 2.0f});
    ASSERT_EQ(group->Transitions().size(), 3u) << "collected from the object and its children";
    group->Initialize();
    EXPECT_EQ(group->Transitions()[0], Ref<TweenTransition>(parts[1])) << "total 3 first";
    EXPECT_FLOAT_EQ(group->Transitions()[2]->TotalDuration(), 1.0f);
    group->Play([this] { done.push_back("group"); }, true);
    // After 2.75 s the parts of 1 s and 2 s have ended, yet the completion waits for the one of 3
    // s, which ends on the twelfth quarter.
    Quarters(11);
    EXPECT_TRUE(done.empty());
    EXPECT_TRUE(Near(parts[0]->GetTransform().LocalScale(), {1, 1, 1}));
    Quarters(1);
    EXPECT_EQ(done, (std::vector<std::string>{"group"}));

    // Stop with completion jumps every transition to its end and fires the completion once.
    group->Play([this] { done.push_back("again"); }, true);
    // Even the shortest part is only a quarter done, so full scales after the stop can't come from
    // normal play.
    Quarters(1);
    group->Stop(true);
    EXPECT_EQ(done, (std::vector<std::string>{"group", "again"}));
    for (const auto& p : parts) EXPECT_TRUE(Near(p->GetTransform().LocalScale(), {1, 1, 1}));
}

TEST_F(TweenAnimationTest, AnEmptyOrDeadGroupCompletesAtOnce) {
    Ref<SceneObject> lone = Make("lone");
    Ref<TweenAnimation> empty = lone->AddComponent<TweenAnimation>();
    // With no transition to carry the callback it runs inside Play, before a single frame.
    empty->Play([this] { done.push_back("empty"); }, true);
    EXPECT_EQ(done, (std::vector<std::string>{"empty"}));

    Ref<TweenAnimation> group = Group({1.0f, 2.0f});
    group->Initialize();
    // Destroyed after Initialize, so the list still has this longer transition in front when Play
    // looks for one to carry the completion. The remaining part takes 1 s, hence the fourth
    // quarter.
    engine::DestroyImmediate(parts[1]);
    group->Play([this] { done.push_back("rest"); }, true);
    Quarters(3);
    EXPECT_EQ(done.size(), 1u);
    Quarters(1);
    EXPECT_EQ(done, (std::vector<std::string>{"empty", "rest"})) << "the next live transition took it";
}

TEST_F(TweenAnimationTest, ResetAndReplayStartFromTheStartValues) {
    Ref<TweenAnimation> group = Group({1.0f, 1.0f});
    group->Play();
    Quarters(2);
    // Both parts are half way at this point and must go back to 0 with their tweens killed.
    group->ResetState();
    for (const auto& p : parts) {
        EXPECT_TRUE(Near(p->GetTransform().LocalScale(), {0, 0, 0}));
        EXPECT_FALSE(p->Tween().IsActive());
    }
    // Plays on without a restart, from the start values that the reset put back.
    group->Play(nullptr, false);
    Quarters(4);
    for (const auto& p : parts) EXPECT_TRUE(Near(p->GetTransform().LocalScale(), {1, 1, 1}));
}

TEST_F(TweenAnimationTest, AClonePlaysItsOwnTransitions) {
    Ref<TweenAnimation> group = Group({1.0f, 2.0f});
    // Runs before the cloning, so the list is already filled when the copy is made, and the copy's
    // entries must then refer to its own objects.
    group->Initialize();
    Ref<SceneObject> copy = SceneObject::Clone(*root);
    TweenAnimation* cloned = copy->GetComponent<TweenAnimation>();
    ASSERT_NE(cloned, nullptr);
    ASSERT_EQ(cloned->Transitions().size(), 2u);
    // The first transition sits on the copy's root itself, so this relies on a transform counting
    // as a child of itself.
    for (const auto& t : cloned->Transitions()) EXPECT_TRUE(t->GetTransform().IsChildOf(T(copy)));
    // The restart sets the clone's scale to 0. The original has not been played and keeps 1, so a
    // shared transition would show at once.
    cloned->Play([this] { done.push_back("clone"); }, true);
    EXPECT_TRUE(Near(T(copy).LocalScale(), {0, 0, 0}));
    EXPECT_TRUE(Near(T(root).LocalScale(), {1, 1, 1})) << "the original is not reset";
    Quarters(8);
    EXPECT_EQ(done, (std::vector<std::string>{"clone"}));
}

}  // namespace
}  // namespace framework::test
