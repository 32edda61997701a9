// The reward fly effect, frame by frame: the share split, cell placement and timings, the end of a play,
// callbacks that throw, the landing sound's throttle, the counting label, and plays whose cells or effect
// go away.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Text.h"
#include "services/audio/SoundManager.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/fly/EmissionAndFlyEffectUI.h"

namespace ui::test {
namespace {

using Nimbo::UI::EmissionAndFlyEffectUI;

// These tests run plays of a fly effect on an overlay canvas and watch them frame by frame. SetUp
// builds the canvas, a coin template, the effect on a rectangle that fills the canvas, and a start
// and an end point. The Play helper starts a play whose callbacks append to shares, landedAt and
// finished; the tests then step the clock and read those vectors, or look at the live cells
// through Cells. The vectors add up over a test, so a test that plays several times clears them or
// counts on. startedAt has to be set before Play for the recorded times to be relative to the
// play.
class FlyEffectTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        // The burst places cells at random distances, so a fixed seed gives each test the same
        // sequence on each run.
        engine::Random::InitState(11);
        canvas_ = engine::RectTransform::Create("Canvas");
        (void)canvas_->Owner().AddComponent<engine::Canvas>();
        cellTemplate_ = engine::SceneObject::CreateTemplate("Coin");
        (void)cellTemplate_->AddComponent<engine::RectTransform>();
        (void)cellTemplate_->AddComponent<engine::Image>();
        engine::Ref<engine::RectTransform> area =
            engine::RectTransform::Create("Fly Area", &canvas_->Owner());
        // The container fills the canvas, so a cell's local position can be compared directly with
        // the anchored positions given to from_ and to_.
        area->Stretch();
        effect_ = area->Owner().AddComponent<EmissionAndFlyEffectUI>();
        effect_->cellTemplate = cellTemplate_;
        from_ = Point("From", {-300, -600});
        to_ = Point("To", {400, 800});
    }

    engine::Ref<engine::RectTransform> Point(const char* name, engine::Vector2 at) {
        engine::Ref<engine::RectTransform> point = engine::RectTransform::Create(name, &canvas_->Owner());
        point->SetAnchoredPosition(at);
        return point;
    }

    // The live cells under the effect's container.
    std::vector<engine::Transform*> Cells() const {
        // These are raw pointers and go stale once a cell lands and is destroyed. A test that
        // looks at cells after their landing must keep Refs instead.
        std::vector<engine::Transform*> cells;
        const engine::Transform& area = effect_->Owner().GetTransform();
        for (int i = 0; i < area.ChildCount(); ++i)
            if (area.Child(i)->Owner().ActiveSelf()) cells.push_back(area.Child(i));
        return cells;
    }

    // Landing times are measured on the unscaled clock, so they also advance while the time scale
    // is 0. With startedAt left at 0 they are absolute times, and tests that don't set it read
    // only the shares or the number of finishes.
    void Play(std::int64_t total, int maxCell) {
        effect_->Play(
            from_->Owner(), to_->Owner(), total, maxCell,
            [this](std::int64_t share) {
                shares.push_back(share);
                landedAt.push_back(engine::Time::UnscaledNow() - startedAt);
            },
            [this] { finished.push_back(engine::Time::UnscaledNow() - startedAt); });
    }

    engine::Ref<engine::RectTransform> canvas_;
    engine::Ref<engine::SceneObject> cellTemplate_;
    engine::Ref<EmissionAndFlyEffectUI> effect_;
    engine::Ref<engine::RectTransform> from_;
    engine::Ref<engine::RectTransform> to_;
    std::vector<std::int64_t> shares;
    std::vector<float> landedAt;
    std::vector<float> finished;
    float startedAt = 0.0f;
};

TEST_F(FlyEffectTest, TheTotalIsSplitOverAtMostMaxCellCells) {
    // share is what the first landing must deliver and last what the final one must, since the
    // last cell also carries the remainder of the division.
    struct Case {
        std::int64_t total;
        int maxCell;
        std::size_t cells;
        std::int64_t share, last;
    };
    // 3500 over 15 cells gives 233 each; fourteen of them make 3262, so the last brings 238. A
    // total of 4 makes only four cells, because no cell may carry less than 1. 100 over 3 gives
    // 33, 33 and 34.
    for (const Case c : {Case{3500, 15, 15, 233, 238}, Case{4, 15, 4, 1, 1}, Case{15, 15, 15, 1, 1},
                         Case{100, 3, 3, 33, 34}, Case{7, 1, 1, 7, 7}}) {
        SCOPED_TRACE(c.total);
        shares.clear();
        Play(c.total, c.maxCell);
        EXPECT_EQ(Cells().size(), c.cells) << "the cells are made in the call";
        EXPECT_EQ(effect_->PlayingCount, 1);
        // Burst 0.5 s, flight 0.5 s and a 0.2 s spread end at 1.2 s, so 1.5 s covers the last
        // landing and the finish after it.
        StepSeconds(1.5);
        ASSERT_EQ(shares.size(), c.cells);
        EXPECT_EQ(shares.front(), c.share);
        EXPECT_EQ(shares.back(), c.last);
        // The front and back shares alone would not show a wrong share in the middle; the sum
        // does.
        EXPECT_EQ(std::accumulate(shares.begin(), shares.end(), std::int64_t{0}), c.total);
        EXPECT_TRUE(Cells().empty()) << "landed cells are destroyed";
        EXPECT_EQ(effect_->PlayingCount, 0);
    }
}

TEST_F(FlyEffectTest, NothingToFlyFinishesAtOnce) {
    // Zero total and zero cells both finish inside the call, with no frame stepped. The count in
    // finished carries on through the test: 1, 2, then 3 after the negative total.
    Play(0, 15);
    EXPECT_EQ(finished.size(), 1u);
    Play(50, 0);
    EXPECT_EQ(finished.size(), 2u);
    EXPECT_EQ(effect_->PlayingCount, 0);
    EXPECT_TRUE(Cells().empty());

    // A negative total makes no cell but still counts a play until its first wait check.
    Play(-20, 15);
    EXPECT_TRUE(Cells().empty());
    EXPECT_EQ(effect_->PlayingCount, 1);
    EXPECT_EQ(finished.size(), 2u);
    Step();
    EXPECT_EQ(effect_->PlayingCount, 0);
    EXPECT_EQ(finished.size(), 3u);
}

TEST_F(FlyEffectTest, CellsBurstThenFlyOneAfterTheOtherOnTheUnscaledClock) {
    engine::Time::SetScale(0.0f);  // a popup holding the game: the effect still plays
    startedAt = engine::Time::UnscaledNow();
    Play(5, 15);
    // Holding raw pointers over the next half second is fine here, as the first landing comes only
    // at 1.0 s.
    const std::vector<engine::Transform*> cells = Cells();
    ASSERT_EQ(cells.size(), 5u);
    // Cells stand on the start point as soon as Play returns, so this is read before any frame is
    // stepped and serves as the centre of the burst.
    const engine::Vector3 start = cells[0]->LocalPosition();
    EXPECT_NEAR(start.x, -300.0f, 1e-3f);
    EXPECT_NEAR(start.y, -600.0f, 1e-3f);

    StepSeconds(0.5);  // the burst is over: every cell sits 50 to 200 units from the start
    for (engine::Transform* cell : cells) {
        const engine::Vector3 p = cell->LocalPosition();
        const float distance = std::hypot(p.x - start.x, p.y - start.y);
        EXPECT_GE(distance, 50.0f - 0.5f);
        EXPECT_LE(distance, 200.0f + 0.5f);
    }
    // This brings the play to 1.25 s, just past the last landing at 1.2 s and the finish that
    // follows it.
    StepSeconds(0.75);
    ASSERT_EQ(landedAt.size(), 5u);
    // Burst 0.5 s + flight 0.5 s, the cells 0.2 / 4 = 0.05 s apart: landings at 1.0, 1.05, ..., 1.2 s
    // (the frame that reaches each time).
    for (std::size_t i = 0; i < landedAt.size(); ++i) {
        // For the fourth cell, i = 3, the landing must fall between 1.15 s and one frame later.
        // The small extra margin absorbs float error in the summed frame times.
        EXPECT_GE(landedAt[i], 1.0f + 0.05f * static_cast<float>(i) - 1e-4f) << i;
        EXPECT_LT(landedAt[i], 1.0f + 0.05f * static_cast<float>(i) + kFrame + 1e-4f) << i;
    }
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_GT(finished[0], landedAt.back()) << "finished in the frame after the last landing";
    EXPECT_LT(finished[0], landedAt.back() + 2 * kFrame);
    engine::Time::SetScale(1.0f);
}

TEST_F(FlyEffectTest, CellsLandOnTheDestination) {
    // Without a delay between cells all three land in the same frame, so a single step separates
    // "none has landed" from "all have landed".
    effect_->totalDelayFlyBetweenCell = 0.0f;
    // Refs compare equal to null once their object is destroyed, which the last check relies on.
    std::vector<engine::Ref<engine::SceneObject>> cells;
    std::vector<engine::Vector3> landedOn;
    // The callback takes the number of landings so far as the cell's index, so it relies on cells
    // landing in the order they were made. It may refer to cells before that vector is filled,
    // because no landing happens inside Play.
    effect_->Play(
        from_->Owner(), to_->Owner(), 3, 15,
        [&](std::int64_t) { landedOn.push_back(cells[landedOn.size()]->GetTransform().LocalPosition()); },
        nullptr);
    for (engine::Transform* cell : Cells()) cells.emplace_back(&cell->Owner());
    // This stops one frame short of the landing at 1.0 s.
    StepSeconds(1.0 - kFrame);
    ASSERT_TRUE(landedOn.empty());
    for (const auto& cell : cells)
        EXPECT_GT(cell->GetTransform().LocalPosition().y, 400.0f) << "on the way up";
    Step();
    ASSERT_EQ(landedOn.size(), 3u);
    for (const engine::Vector3& p : landedOn) {
        EXPECT_NEAR(p.x, 400.0f, 1e-3f);
        EXPECT_NEAR(p.y, 800.0f, 1e-3f);
    }
    // The cells still exist while their callbacks read the position; one more frame lets the
    // destruction take effect before the Refs are checked.
    Step();
    for (const auto& cell : cells) EXPECT_EQ(cell, nullptr) << "destroyed on landing";
}

TEST_F(FlyEffectTest, AThrowingCellCallbackStopsNothing) {
    int calls = 0;
    int done = 0;
    // 30 over 6 gives six cells. Each callback throws, and each exception has to be caught and
    // logged on its own: six calls, six log entries, and still exactly one finish.
    effect_->Play(
        from_->Owner(), to_->Owner(), 30, 6,
        [&calls](std::int64_t) {
            ++calls;
            throw std::runtime_error("counter gone");
        },
        [&done] { ++done; });
    StepSeconds(1.5);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(log_.Count(engine::LogKind::Exception, "std::runtime_error: counter gone"), 6u) << log_.Dump();
    EXPECT_EQ(effect_->PlayingCount, 0);
}

TEST_F(FlyEffectTest, TheLandingSoundRestsBetweenPlays) {
    engine::AudioSystem::Get().SetRecording(true);
    engine::AudioClip::Register("Sound/test_land", 0.1f);
    effect_->cellFlyFinishedSfx = engine::Resources::Load<engine::AudioClip>("Sound/test_land");
    // Records are read afresh at each call, so the same lambda serves both plays. The times are
    // unscaled ones, the clock on which the gap between sounds is checked.
    const auto landingSounds = [] {
        std::vector<double> at;
        for (const engine::AudioPlayRecord& r : engine::AudioSystem::Get().Records())
            if (r.clip == "test_land") at.push_back(r.unscaledTime);
        return at;
    };
    // Fifteen cells landing in one frame: one sound.
    effect_->totalDelayFlyBetweenCell = 0.0f;
    Play(15, 15);
    StepSeconds(1.2);
    EXPECT_EQ(shares.size(), 15u);
    EXPECT_EQ(landingSounds().size(), 1u);

    // Spread over 0.6 s: a sound at most every 0.075 s of real time.
    engine::AudioSystem::Get().ClearRecords();
    // Fifteen cells over 0.6 s land about 0.043 s apart. With a rest of 0.075 s roughly every
    // second landing can sound, so about eight sounds are expected; the bounds below leave room
    // for landings being rounded to frames.
    effect_->totalDelayFlyBetweenCell = 0.6f;
    Play(15, 15);
    // The last landing is at 0.5 + 0.5 + 0.6 = 1.6 s.
    StepSeconds(1.8);
    const std::vector<double> sounds = landingSounds();
    EXPECT_GE(sounds.size(), 6u);
    EXPECT_LT(sounds.size(), 15u);
    for (std::size_t i = 1; i < sounds.size(); ++i) EXPECT_GE(sounds[i] - sounds[i - 1], 0.075 - 1e-6);
}

TEST_F(FlyEffectTest, ALabelCountsUpWithTheLandings) {
    engine::Ref<engine::Text> label =
        engine::RectTransform::Create("Coins", &canvas_->Owner())->Owner().AddComponent<engine::Text>();
    label->SetText("120");
    std::vector<std::string> seen;
    // This overload takes the label and its starting number instead of a cell limit, and splits 50
    // over 15 cells: 3 each and 8 for the last. The callback already sees the raised label, so it
    // reads 120 + 3 = 123 first and 170 at the end.
    effect_->Play(
        from_->Owner(), to_->Owner(), 50, *label, 120,
        [&](std::int64_t) { seen.push_back(label->GetText()); }, nullptr);
    StepSeconds(1.5);
    ASSERT_EQ(seen.size(), 15u);
    EXPECT_EQ(seen.front(), "123");
    EXPECT_EQ(seen.back(), "170");
    EXPECT_EQ(label->GetText(), "170");
}

TEST_F(FlyEffectTest, APlayEndsWhenItsCellsGoAway) {
    Play(10, 15);
    StepSeconds(0.3);
    // At 0.3 s the cells are still in their burst. The finish callback must come although the
    // effect itself is gone, and well before 1.0 s, when the first landing would have been.
    engine::Destroy(&effect_->Owner());  // the screen closed mid-flight, its cells with it
    StepSeconds(0.2);
    EXPECT_EQ(finished.size(), 1u) << "the play ended instead of waiting for cells that never land";
    EXPECT_TRUE(shares.empty());
    // Stepping past the time of the normal end shows that the play does not finish a second time.
    StepSeconds(1.5);
    EXPECT_EQ(finished.size(), 1u);
}

TEST_F(FlyEffectTest, WorldPointsAreSeenThroughTheirCamera) {
    engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Main Camera");
    engine::Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    // The orthographic size is half the view's height, so 19.2 units span 1920 pixels. World point
    // (1, 2) therefore lies 100 and 200 pixels from the centre of the screen.
    camera->SetOrthographicSize(9.6f);  // 100 pixels a unit on the 1920-pixel-high screen
    // The camera stands back from the plane z = 0, so the tested point lies in front of it.
    eye->GetTransform().SetPosition({0, 0, -10});
    const engine::Vector3 local =
        effect_->ConvertWorldPointToLocalPointInCellContainer(camera.Get(), {1, 2, 0});
    EXPECT_NEAR(local.x, 100.0f, 1e-2f);
    EXPECT_NEAR(local.y, 200.0f, 1e-2f);
    EXPECT_EQ(local.z, 0.0f);
    EXPECT_EQ(EmissionAndFlyEffectUI::GetCanvasCamera(to_->Owner()), nullptr) << "an overlay canvas";

    // The start here is a world point with its camera, while the destination is still a UI object.
    // Only the cells' starting place is checked, so no frame is stepped.
    effect_->Play(camera.Get(), {1, 2, 0}, to_->Owner(), 2, nullptr, nullptr);
    ASSERT_EQ(Cells().size(), 2u);
    EXPECT_NEAR(Cells()[0]->LocalPosition().x, 100.0f, 1e-2f);
}

}  // namespace
}  // namespace ui::test
