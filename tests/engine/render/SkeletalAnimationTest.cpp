// Skeletal animation stand-in: completion and event callbacks, queued entries, re-entrancy, both forms.
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/render/SkeletalAnimation.h"
#include "engine/render/SkeletalAnimationView.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Plays named animations on tracks and checks which callbacks arrive, in which order and in which
// frame. The fixture builds the shared skeleton data, and Watch turns state-level callbacks into
// text lines stamped with the frame number, so a whole sequence can be compared at once. Setting
// or clearing a track reports at once, while completions, timed events and queued entries come as
// frames of 0.02 s pass. One test runs against both component forms, which offer the same State
// and Player access.
class SkeletalTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        data_ = DataAsset::Create<SkeletonData>("mascot");
        // Dance lists its events out of time order, "beat" at 0.1 s before "start" at 0 s, yet
        // they are expected in order of time.
        data_->AddAnimation("Idle", 0.2f)
            .AddAnimation("Dance", 0.3f, {{.name = "beat", .time = 0.1f}, {.name = "start", .time = 0.0f}})
            .AddAnimation("Cry", 0.5f)
            .AddSkin("winter");
    }
    // Records every state-level callback as "kind:animation[:event]" with the frame it came in.
    void Watch(AnimationState& state) {
        (void)state.OnStart([this](TrackEntry& e) { Note("start:" + e.AnimationName()); });
        (void)state.OnComplete([this](TrackEntry& e) { Note("complete:" + e.AnimationName()); });
        (void)state.OnEnd([this](TrackEntry& e) { Note("end:" + e.AnimationName()); });
        (void)state.OnEvent([this](TrackEntry& e, const SkeletonEvent& ev) {
            Note("event:" + e.AnimationName() + ":" + ev.name);
        });
    }
    // The frame number leads the line, so a comparison of logs checks timing as well as order.
    void Note(const std::string& what) { log_.push_back(std::to_string(Time::FrameCount()) + " " + what); }

    Ref<SkeletonData> data_;
    std::vector<std::string> log_;
};

template <class T>
class SkeletalFormTest : public SkeletalTest {};
using Forms = ::testing::Types<SkeletalAnimation, SkeletalAnimationView>;
// Each test of the suite is compiled and run once per form. Members of the fixture need "this->"
// there, because the base class depends on the type parameter.
TYPED_TEST_SUITE(SkeletalFormTest, Forms);

TYPED_TEST(SkeletalFormTest, LoopingEntryCompletesAtEachLoopEnd) {
    Ref<TypeParam> skeleton =
        SceneObject::Create("m")->template AddComponent<TypeParam>(this->data_, "Idle", true);
    // The starting animation began when the component was added, before anyone was watching, so
    // the log holds no "start:Idle".
    this->Watch(skeleton->State());
    std::shared_ptr<TrackEntry> idle = skeleton->State().GetCurrent(0);
    ASSERT_NE(idle, nullptr) << "the starting animation plays on track 0";
    int completions = 0;
    (void)idle->OnComplete([&](TrackEntry&) { ++completions; });
    this->Step(25);  // 0.5 s of a 0.2 s loop
    // One loop of 0.2 s is 10 frames, so 25 frames pass two loop ends, at 10 and 20.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(this->log_, (std::vector<std::string>{"10 complete:Idle", "20 complete:Idle"}));
    EXPECT_TRUE(idle->IsComplete());
    // AnimationTime wraps with the loop: 0.5 s of track time is two loops plus 0.1 s. TrackTime,
    // read below, keeps growing.
    EXPECT_NEAR(idle->AnimationTime(), 0.1f, 1e-5f);

    skeleton->Player().SetTimeScale(0.5f);
    // At half speed 10 frames add 0.1 s, which brings the track to 0.6 s, exactly the third loop
    // end.
    this->Step(10);  // 0.1 s more of animation time
    EXPECT_NEAR(idle->TrackTime(), 0.6f, 1e-5f);
    EXPECT_EQ(completions, 3);
}

TEST_F(SkeletalTest, EventsFireWhenPassedAndQueuedEntriesFollowInOrder) {
    Ref<SkeletalAnimation> s = SceneObject::Create("m")->AddComponent<SkeletalAnimation>(data_);
    Watch(s->State());
    std::shared_ptr<TrackEntry> dance = s->State().SetAnimation(0, "Dance", false);
    std::shared_ptr<TrackEntry> cry = s->State().AddAnimation(0, "Cry", true, 0.0f);     // after Dance ends
    std::shared_ptr<TrackEntry> idle = s->State().AddAnimation(0, "Idle", false, 0.1f);  // 0.1 s into Cry
    ASSERT_TRUE(dance && cry && idle);
    // A requested delay of 0 is replaced by the time at which the previous entry ends, here
    // Dance's 0.3 s.
    EXPECT_FLOAT_EQ(cry->Delay(), 0.3f);
    Step(25);
    // Dance ends at 0.3 s, frame 15, and Cry starts in that same frame. Idle follows 0.1 s later
    // at frame 20, cutting Cry short of its 0.5 s, so there is no "complete:Cry".
    EXPECT_EQ(log_, (std::vector<std::string>{
                        "0 start:Dance",
                        "1 event:Dance:start",  // an event at time 0 fires on the first update
                        "5 event:Dance:beat",
                        "15 complete:Dance",
                        "15 end:Dance",
                        "15 start:Cry",
                        "20 end:Cry",
                        "20 start:Idle",
                    }));
    EXPECT_EQ(s->State().GetCurrent(0), idle);
    // Idle has played from frame 20 to 25, which is 5 frames or 0.1 s.
    EXPECT_NEAR(idle->TrackTime(), 0.1f, 1e-5f);
}

TEST_F(SkeletalTest, EntryCallbacksRunBeforeStateCallbacksAndReentrantCallsAreDeliveredAfter) {
    Ref<SkeletalAnimationView> v = SceneObject::Create("m")->AddComponent<SkeletalAnimationView>(data_);
    Watch(v->State());
    std::shared_ptr<TrackEntry> dance = v->State().SetAnimation(0, "Dance", false);
    // The block mode's mascot: at the end of the dance, idle again.
    (void)dance->OnComplete([&](TrackEntry& e) {
        Note("entry-complete:" + e.AnimationName());
        (void)v->State().SetAnimation(0, "Idle", true);
        // This line is logged before "end:Dance" and "start:Idle": SetAnimation returns first, and
        // the callbacks it causes wait until the completion under way has reached all its
        // listeners.
        Note("set idle returned");
    });
    Step(15);
    EXPECT_EQ(log_, (std::vector<std::string>{"0 start:Dance", "1 event:Dance:start", "5 event:Dance:beat",
                                              "15 entry-complete:Dance", "15 set idle returned",
                                              "15 complete:Dance", "15 end:Dance", "15 start:Idle"}));
    EXPECT_EQ(v->State().GetCurrent(0)->AnimationName(), "Idle");
}

TEST_F(SkeletalTest, ClearingEmptyEntriesSkinsAndMisses) {
    Ref<SkeletalAnimation> s = SceneObject::Create("m")->AddComponent<SkeletalAnimation>(data_, "Cry", true);
    Watch(s->State());
    (void)s->State().AddAnimation(0, "Idle", true, 0.0f);
    // Clearing ends the playing entry at once, without a step. The queued Idle never started, so
    // it gets no callback, and the 30 frames below show that it does not start later either.
    s->State().ClearTrack(0);
    EXPECT_EQ(s->State().GetCurrent(0), nullptr);
    EXPECT_EQ(log_, (std::vector<std::string>{"0 end:Cry"})) << "the queue is dropped without callbacks";
    Step(30);
    EXPECT_EQ(log_.size(), 1u);

    std::shared_ptr<TrackEntry> empty = s->State().SetEmptyAnimation(1, 0.2f);
    EXPECT_TRUE(empty->IsEmptyAnimation());
    // One frame is enough for the empty animation to count as complete, although the mix time
    // given is 0.2 s.
    Step();
    EXPECT_TRUE(empty->IsComplete());

    LogCapture capture;
    // An unknown name is reported as an error in the log and gives a null entry, so callers that
    // use the result must check it.
    EXPECT_EQ(s->State().SetAnimation(0, "Fly", true), nullptr);
    EXPECT_TRUE(capture.ContainsSubstring(LogKind::Error, "has no animation \"Fly\""));
    EXPECT_EQ(data_->FindAnimation("Fly"), nullptr);
    EXPECT_FLOAT_EQ(data_->FindAnimation("Cry")->duration, 0.5f);
    EXPECT_TRUE(s->Player().SetSkin("winter"));
    // A failed change of skin returns false and leaves the current one in place.
    EXPECT_FALSE(s->Player().SetSkin("summer"));
    EXPECT_EQ(s->Player().Skin(), "winter");
}

TEST_F(SkeletalTest, UnscaledPlayersIgnoreTheTimeScaleAndInactiveOnesHold) {
    Ref<SkeletalAnimation> scaled =
        SceneObject::Create("a")->AddComponent<SkeletalAnimation>(data_, "Cry", true);
    Ref<SkeletalAnimation> unscaled =
        SceneObject::Create("b")->AddComponent<SkeletalAnimation>(data_, "Cry", true);
    Ref<SkeletalAnimation> hidden =
        SceneObject::Create("c")->AddComponent<SkeletalAnimation>(data_, "Cry", true);
    unscaled->Player().SetUnscaledTime(true);
    hidden->Owner().SetActive(false);
    Time::SetScale(0.0f);
    // 10 frames are 0.2 s of unscaled time, less than Cry's 0.5 s, so no loop end is involved.
    Step(10);
    EXPECT_EQ(scaled->State().GetCurrent(0)->TrackTime(), 0.0f);
    EXPECT_NEAR(unscaled->State().GetCurrent(0)->TrackTime(), 0.2f, 1e-5f);
    EXPECT_EQ(hidden->State().GetCurrent(0)->TrackTime(), 0.0f);
}

}  // namespace
}  // namespace engine::test
