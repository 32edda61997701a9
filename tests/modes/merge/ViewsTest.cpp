// The mascot's two animators and the no-network notice of the merge scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/boot/SplashManager.h"
#include "modes/merge/views/InternetConnectionUI.h"
#include "modes/merge/views/MascotRandomAnim.h"
#include "modes/merge/views/VorlaCharacter.h"
#include "engine/App.h"
#include "engine/Random.h"
#include "engine/render/AnimationState.h"
#include "engine/render/TrackEntry.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Steps views of the merge game frame by frame and checks what is visible after each step. The
// mascot tests use an otherwise empty scene with objects built by hand: four images for the
// flip-book animator, and a skeleton with three animations for the random one. The splash test
// starts from that same scene and ends in the real game scene. The notice test uses the merge
// scene and changes the reachability that the engine reports. Frames are a sixtieth of a second,
// so the frame counts below stand for exact spans of time.
class ViewsTest : public MergeTest {};

class VorlaCharacterTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        // An empty scene for the hand-made objects to live in; the splash test also reads its name
        // to tell that the game scene has not loaded yet.
        engine::Scenes::Register({"Views", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Views"));
        mascot = SceneObject::Create("Mascot");
        // Kept off until a test turns it on, because activation starts the play; this leaves room
        // to change settings such as deltaWaitTime first.
        mascot->SetActive(false);
        for (int i = 0; i < 4; ++i) {
            Ref<engine::Image> image = SceneObject::Create("Frame " + std::to_string(i), mascot.Get())
                                           ->AddComponent<engine::Image>();
            // Images start transparent, since Shown takes any alpha above 0 as visible.
            image->SetAlpha(0.0f);
            images.push_back(image);
        }
        vorla = mascot->AddComponent<VorlaCharacter>();
        vorla->icons = images;
    }
    void Frame() { E().StepFrames(1, kFrameSeconds); }
    // The frames shown (alpha above 0) after this frame, as indexes.
    std::vector<int> Shown() const {
        std::vector<int> shown;
        for (size_t i = 0; i < images.size(); ++i)
            if (images[i]->GetColor().a > 0.0f) shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Steps `frames` frames, noting each image that becomes visible.
    std::vector<int> Play(int frames) {
        // Records only changes from hidden to visible: going from {0} to {0, 1} adds 1, and an
        // image that stays visible or was so before the call adds nothing.
        std::vector<int> faded;
        std::vector<int> before = Shown();
        for (int i = 0; i < frames; ++i) {
            Frame();
            const std::vector<int> now = Shown();
            for (int index : now)
                if (std::find(before.begin(), before.end(), index) == before.end()) faded.push_back(index);
            before = now;
        }
        return faded;
    }

    Ref<SceneObject> mascot;
    std::vector<Ref<engine::Image>> images;
    Ref<VorlaCharacter> vorla;
    engine::LogCapture log;
};

TEST_F(VorlaCharacterTest, OneSecondOfFiftyMillisecondFramesShowsTwentyFramesThenTheLastFadesOut) {
    mascot->SetActive(true);
    // 90 frames are 1.5 s: the one second of play plus time for the last image to fade.
    const std::vector<int> faded = Play(90);
    std::vector<int> expected;
    // 1 s at 0.05 s an image is 20 images, so the four are gone through five times in order.
    for (int i = 0; i < 20; ++i) expected.push_back(i % 4);
    EXPECT_EQ(faded, expected);
    EXPECT_TRUE(Shown().empty()) << "the last image faded out";
    EXPECT_TRUE(Play(60).empty()) << "one play, then nothing";
}

TEST_F(VorlaCharacterTest, APauseBetweenFramesShortensThePlayAndTurningOffStopsIt) {
    // At 0.1 s an image the same second holds ten: two rounds of four, then 0 and 1.
    vorla->deltaWaitTime = 0.05f;  // each frame: 0.05 s held, 0.05 s of pause
    mascot->SetActive(true);
    const std::vector<int> faded = Play(90);
    EXPECT_EQ(faded, (std::vector<int>{0, 1, 2, 3, 0, 1, 2, 3, 0, 1}));

    // Clears whatever the first play left visible, so that Shown below reports the new play alone.
    for (const Ref<engine::Image>& image : images) image->SetAlpha(0.0f);
    mascot->SetActive(false);
    mascot->SetActive(true);  // a new play, from the first image
    Frame();
    Frame();
    EXPECT_EQ(Shown(), (std::vector<int>{0}));
    mascot->SetActive(false);
    // Half a second would bring up several more images if the play went on; image 0, if still
    // visible, is not counted by Play.
    EXPECT_TRUE(Play(30).empty()) << "nothing plays on while the object is off";
}

class MascotRandomAnimTest : public VorlaCharacterTest {
protected:
    void SetUp() override {
        VorlaCharacterTest::SetUp();
        skeleton = engine::DataAsset::Create<engine::SkeletonData>("Mascot");
        // Three different lengths, so a hold time measured later shows which animation's duration
        // was used.
        skeleton->AddAnimation("idle", 1.0f).AddAnimation("wave", 0.5f).AddAnimation("jump", 2.0f);
        holder = SceneObject::Create("Skeleton");
        view = holder->AddComponent<engine::SkeletalAnimationView>(skeleton);
    }
    Ref<MascotRandomAnim> AddAnimator(std::vector<std::string> names) {
        Ref<MascotRandomAnim> anim = holder->AddComponent<MascotRandomAnim>();
        for (const std::string& name : names)
            anim->referenceAssets.push_back(engine::DataAsset::Create<engine::SkeletonAnimationReference>(skeleton, name));
        // Moved only after the loop, which still reads the names; both lists end up in the same
        // order.
        anim->animNames = std::move(names);
        return anim;
    }
    std::string Playing() const {
        // Track 0 has no entry until something plays, which Playing reports as an empty name.
        const std::shared_ptr<engine::TrackEntry> entry = view->State().GetCurrent(0);
        return entry != nullptr ? entry->AnimationName() : std::string();
    }

    Ref<engine::SkeletonData> skeleton;
    Ref<SceneObject> holder;
    Ref<engine::SkeletalAnimationView> view;
};

TEST_F(MascotRandomAnimTest, TheFirstAnimationPlaysForOneLengthThenRandomOnes) {
    // A fixed seed makes the draws repeatable; the check that both wave and jump turn up depends
    // on them.
    engine::Random::InitState(7);
    Ref<MascotRandomAnim> anim = AddAnimator({"idle", "wave", "jump"});
    EXPECT_EQ(anim->count, 3);
    Frame();
    EXPECT_EQ(anim->count, 1);
    EXPECT_EQ(Playing(), "idle");
    EXPECT_TRUE(view->State().GetCurrent(0)->Loop());

    // Each animation holds for its own length, then the next is drawn (it may be the same one again: a
    // new entry on the track).
    std::vector<std::string> played = {"idle"};
    double changedAt = engine::Time::NowAsDouble();
    std::shared_ptr<engine::TrackEntry> entry = view->State().GetCurrent(0);
    // 20 seconds. Even if the draw gave only the 2 s jump, changes at 1, 3, 5 and so on to 19 s
    // would add ten entries to the first, above the 8 required below.
    for (int i = 0; i < 60 * 20; ++i) {
        Frame();
        // Compares entries and not names, so a repeat of the same animation counts as a change.
        // Holding the old entry keeps it alive, so a new one cannot take its address.
        if (view->State().GetCurrent(0) == entry) continue;
        const double held = engine::Time::NowAsDouble() - changedAt;
        // entry is still the animation that just ended, so this must come before it is replaced.
        // Changes are seen only at frame ends, hence the two frames of tolerance.
        EXPECT_NEAR(held, skeleton->FindAnimation(entry->AnimationName())->duration, 2 * kFrameSeconds)
            << entry->AnimationName();
        changedAt = engine::Time::NowAsDouble();
        entry = view->State().GetCurrent(0);
        played.push_back(entry->AnimationName());
    }
    EXPECT_GT(played.size(), 8u);
    for (const char* name : {"wave", "jump"})
        EXPECT_NE(std::find(played.begin(), played.end(), name), played.end()) << name;
}

TEST_F(MascotRandomAnimTest, WithoutAnimationsTheMascotStaysAsItIs) {
    (void)AddAnimator({});
    Frame();
    EXPECT_EQ(Playing(), "");
    EXPECT_TRUE(log.Contains(engine::LogKind::Error,
                             "MascotRandomAnim: no skeletal view or no animation to play; the mascot stays as it is"));
}

TEST_F(VorlaCharacterTest, TheSplashFadesInThenLoadsTheMergeSceneAfterItsDelay) {
    // The splash loads the game scene by itself, so that scene has to be registered beforehand.
    MergeScenes::Register();
    Ref<Quillam::Scripts::Manager::SplashManager> splash =
        SceneObject::Create("Splash")->AddComponent<Quillam::Scripts::Manager::SplashManager>();
    splash->CanvasGroup = splash->Owner().AddComponent<engine::CanvasGroup>();
    splash->Speed = 2.0f;  // opaque after 0.5 s
    splash->DelayTime = 1.0f;
    Frame();
    // One frame at speed 2 gives an alpha of about 0.03.
    EXPECT_LT(splash->CanvasGroup->Alpha(), 0.1f);
    for (int i = 0; i < 80; ++i) Frame();  // 1.35 s
    EXPECT_EQ(splash->CanvasGroup->Alpha(), 1.0f);
    // The delay starts after the fade: 0.5 s and 1.0 s make 1.5 s, or 90 frames. After 81 frames
    // the old scene is still active; the 12 below bring it to 93, just past the change.
    EXPECT_EQ(engine::Scenes::Active().Name(), "Views");
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_EQ(engine::Scenes::Active().Name(), MergeScenes::kGameScene);
}

TEST_F(ViewsTest, TheNoNetworkNoticeFollowsTheDevicesReachability) {
    InternetConnectionUI* notice = engine::Scenes::FindComponent<InternetConnectionUI>();
    ASSERT_NE(notice, nullptr) << "the merge scene carries the notice";
    SceneObject& group = *notice->mainGroup;
    EXPECT_FALSE(group.ActiveSelf());

    engine::App::SetReachability(engine::InternetReachability::NotReachable);
    Frame();
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_TRUE(notice->isNotInternet);
    // Added as the last sibling, directly behind the notice, which shows that the notice was last
    // until now. It gives the following checks something to be in front of or behind.
    Ref<SceneObject> later = SceneObject::Create("Later View", &group.GetTransform().Parent()->Owner());
    EXPECT_EQ(group.GetTransform().SiblingIndex() + 1, later->GetTransform().SiblingIndex());
    Frame(10);
    EXPECT_NE(group.GetTransform().SiblingIndex(), later->GetTransform().SiblingIndex() + 1)
        << "while the state holds, nothing moves";

    // Carrier data counts as being connected, so the notice hides. Only a new loss of network
    // brings it to the front again: the two siblings trade places, with the notice now one index
    // after the later view.
    engine::App::SetReachability(engine::InternetReachability::ViaCarrierData);
    Frame();
    EXPECT_FALSE(group.ActiveSelf());
    engine::App::SetReachability(engine::InternetReachability::NotReachable);
    Frame();
    EXPECT_TRUE(group.ActiveSelf());
    EXPECT_EQ(group.GetTransform().SiblingIndex(), later->GetTransform().SiblingIndex() + 1)
        << "shown again in front of its siblings";
}

}  // namespace
}  // namespace merge::test
