// The tutorial guide laid out for a move (mask, hand, its unscaled loop, destination frame, skip) and the
// ice tip placed above or below its block.
#include <gtest/gtest.h>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/GuideEff.h"
#include "modes/blocks/scene/IceTip.h"
#include "tests/modes/blocks/BlocksFixture.h"

namespace BreakMode::test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Steps of 1/600 s turn the guide's times into whole numbers of steps: 0.1 s is 60, 0.75 s is 450
// and 1.5 s is 900. The casts below truncate, so each sum of waits and moves gets one step more to
// be sure of reaching the end.
constexpr double kTick = 1.0 / 600.0;

// Builds the two views by hand on a bare canvas: a test adds the component to a fresh rect, fills
// its public object fields with child rects, calls one layout method and reads back sizes,
// positions and scales.
class GuideTipTest : public BlocksTest {
protected:
    // The scene is registered before it is loaded by name, with an empty builder, so it holds only
    // what the tests create. If the load fails, the ASSERT leaves SetUp before canvas_ is set, and
    // gtest then does not run the test body.
    void SetUp() override {
        BlocksTest::SetUp();
        engine::Scenes::Register({"Views", -1, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Views"));
        Step();
        canvas_ = engine::UiBuilder::CreateCanvas({});
    }
    // Without a parent the new rect goes directly under the canvas. A given parent must carry a
    // RectTransform, because the result of GetComponent is dereferenced unchecked.
    Ref<SceneObject> Rect(const std::string& name, SceneObject* parent = nullptr) {
        engine::RectTransform& under =
            parent != nullptr ? *parent->GetComponent<engine::RectTransform>() : canvas_->GetRectTransform();
        return Ref<SceneObject>(&engine::UiBuilder::CreateRect(name, under)->Owner());
    }
    static engine::Vector2 Size(const Ref<SceneObject>& o) { return o->GetComponent<engine::RectTransform>()->SizeDelta(); }
    // Positions are relative to the parent, so values read from children of different parents
    // can't be compared directly.
    static engine::Vector3 At(const Ref<SceneObject>& o) { return o->GetTransform().LocalPosition(); }
    // The three children must be assigned before UpdateGuidePos, which lays them out.
    Ref<UI::GuideEff> Guide() {
        Ref<SceneObject> root = Rect("GuideEff");
        Ref<UI::GuideEff> guide = root->AddComponent<UI::GuideEff>();
        guide->guideMask = Rect("guideMask", root.Get());
        guide->hand = Rect("hand", root.Get());
        guide->dstTip = Rect("dstTip", root.Get());
        return guide;
    }
    Ref<engine::Canvas> canvas_;
};

// Cells of 120, board edges -480 and -600 (the defaults). Two rows in play; a block of two at cell 9.
TEST_F(GuideTipTest, TheGuideCoversTheRowsInPlayAndPointsTheWayToGo) {
    // Rows are listed from the top down while cells count from the bottom left, eight to a row.
    // Cell 9 is therefore row 1, column 1 (the "bb"), cell 12 is the "cc" in the same row, and
    // cell 18 is the "ee" in row 2.
    Load({"..ee....", ".bb.cc..", "aaaaaaa."});
    Ref<UI::GuideEff> guide = Guide();
    struct Case {
        int start, dst;
        float handScaleX;
        engine::Vector3 frame;
        engine::Vector2 frameSize;
    };
    // Hand at the block's centre: x0 = (len / 2 + c1) x 120 - 480, y = r1 x 120 + 60 - 600.
    for (const Case& c : {Case{9, 11, 1.0f, {-240.0f + 240.0f, -420.0f, 0.0f}, {240, 120}},
                          Case{12, 9, -1.0f, {120.0f - 360.0f, -420.0f, 0.0f}, {240, 120}},
                          Case{18, 9, -1.0f, {-120.0f - 120.0f, -300.0f - 120.0f, 0.0f}, {240, 120}}}) {
        // One guide serves all the cases, so a layout must overwrite what the previous one left
        // behind.
        guide->UpdateGuidePos({c.start, c.dst});
        // Eight columns of 120 make 960 and the three loaded rows make 360. The mask's centre is
        // half its height above the bottom edge: 180 - 600 = -420.
        EXPECT_EQ(Size(guide->guideMask), (engine::Vector2{960, 360})) << c.start;
        EXPECT_EQ(At(guide->guideMask), (engine::Vector3{0, 180 - 600, 0})) << c.start;
        // The sign follows the direction of the move: column 1 to 3 keeps the hand as it is, while
        // 4 to 1 and 2 to 1 mirror it.
        EXPECT_FLOAT_EQ(guide->hand->GetTransform().LocalScale().x, c.handScaleX) << c.start;
        EXPECT_EQ(Size(guide->dstTip), c.frameSize) << c.start;
        EXPECT_NEAR(At(guide->dstTip).x, c.frame.x, 1e-3) << c.start;
        EXPECT_NEAR(At(guide->dstTip).y, c.frame.y, 1e-3) << c.start;
    }
}

// The hand waits 0.1 s, goes 0.75 s a column, waits, comes back in half the time, on unscaled time; a new
// step's layout stops the old loop.
TEST_F(GuideTipTest, TheHandLoopsOnUnscaledTimeAndANewStepReplacesIt) {
    Load({"bb......"});
    Ref<UI::GuideEff> guide = Guide();
    // With game time stopped, only a loop on unscaled time can move the hand.
    engine::Time::SetScale(0.0f);
    guide->UpdateGuidePos({0, 2});
    // The block of two starts in column 0, so its centre is (2 / 2 + 0) x 120 - 480 = -360. Two
    // columns further on is -120.
    const float x0 = 120.0f - 480.0f;
    const float x1 = x0 + 240.0f;
    engine::Transform& hand = guide->hand->GetTransform();
    // The layout itself puts the hand at the start; no frame has run yet.
    EXPECT_FLOAT_EQ(hand.LocalPosition().x, x0);
    // Two columns at 0.75 s each take 1.5 s, after the wait of 0.1 s.
    Step(static_cast<int>(0.1 / kTick) + static_cast<int>(1.5 / kTick) + 1, kTick);
    EXPECT_NEAR(hand.LocalPosition().x, x1, 1.0) << "there after 0.1 + 1.5 s";
    Step(static_cast<int>(0.1 / kTick) + static_cast<int>(0.75 / kTick) + 1, kTick);
    EXPECT_NEAR(hand.LocalPosition().x, x0, 1.0) << "back after 0.1 + 0.75 s";
    // Half a second outlasts the next 0.1 s wait, so the hand must have left the start again.
    Step(static_cast<int>(0.5 / kTick), kTick);
    EXPECT_GT(hand.LocalPosition().x, x0 + 1.0f) << "and on again";

    // The first loop is in mid-course here. The new layout has to set the hand back to the start
    // and end that loop, or both would write the hand's position.
    guide->UpdateGuidePos({0, 1});
    EXPECT_FLOAT_EQ(hand.LocalPosition().x, x0);
    Step(static_cast<int>(0.1 / kTick) + static_cast<int>(0.75 / kTick) + 1, kTick);
    EXPECT_NEAR(hand.LocalPosition().x, x0 + 120.0f, 1.0) << "only the new step's loop moves the hand";
    // The time scale is static state, so it is put back. EXPECT failures don't end the test, so
    // this line is still reached after one.
    engine::Time::SetScale(1.0f);
}

TEST_F(GuideTipTest, SkippingEndsTheTutorialForGoodAndHidesTheGuide) {
    Models::Player::InitData();
    ASSERT_TRUE(Models::Player::IsInGuide());
    ASSERT_TRUE(Models::Player::GetGuideStepData(0).has_value()) << "the step the guide shows";
    Ref<UI::GuideEff> guide = Guide();
    // The guide object is switched off, not destroyed, which is why its owner can still be asked
    // below.
    guide->SkipTutorial();
    EXPECT_FALSE(Models::Player::IsInGuide());
    EXPECT_FALSE(guide->Owner().ActiveSelf());
    // Loading the player data a second time shows that the skip was saved and not just held in
    // memory.
    Models::Player::InitData();
    EXPECT_FALSE(Models::Player::IsInGuide()) << "stored";
}

// A frame centred at y = -100 counts as high (text below); at -100.5 as low (text above, arrow flipped);
// the arrow is mirrored on the left half.
TEST_F(GuideTipTest, TheTipGoesAboveALowBlockAndBelowAHighOne) {
    struct Case {
        engine::Vector3 block;  // lower left corner of a 240 x 120 block
        bool low;
        bool left;
    };
    // The centre decides the side, not the corner: -160 + 60 = -100 is still high, -160.5 + 60 =
    // -100.5 is low. Likewise -60 + 120 = 60 lies on the right half and -300 + 120 = -180 on the
    // left.
    for (const Case& c : {Case{{-60.0f, -160.0f, 0.0f}, false, false}, Case{{-60.0f, -160.5f, 0.0f}, true, false},
                          Case{{-300.0f, 200.0f, 0.0f}, false, true}, Case{{-300.0f, -500.0f, 0.0f}, true, true}}) {
        // A new tip is built for each case, since the tap at the end destroys it and the flips
        // would otherwise start from an arrow already flipped.
        Ref<SceneObject> root = Rect("IceTip");
        Ref<UI::IceTip> tip = root->AddComponent<UI::IceTip>();
        tip->iceFrame = Rect("iceFrame", root.Get());
        // The arrow hangs under the frame, so its y is relative to the frame; the text hangs under
        // the root, beside the frame.
        tip->arrow = Rect("arrow", tip->iceFrame.Get());
        tip->arrow->GetTransform().SetLocalPosition({0.0f, 90.0f, 0.0f});
        // Unequal scales of 2 and 3 show that flipping changes only the sign and keeps the size on
        // each axis.
        tip->arrow->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
        tip->tip = Rect("tip", root.Get());
        tip->tip->GetTransform().SetLocalPosition({0.0f, -190.0f, 0.0f});
        tip->UpdateTipAt({240.0f, 120.0f}, c.block);
        const engine::Vector3 frame = At(tip->iceFrame);
        EXPECT_FLOAT_EQ(frame.x, c.block.x + 120.0f);
        EXPECT_FLOAT_EQ(frame.y, c.block.y + 60.0f);
        // The frame is 10 larger than the block both ways, a margin of 5 on each side.
        EXPECT_EQ(Size(tip->iceFrame), (engine::Vector2{250, 130}));
        const engine::Vector3 arrowScale = tip->arrow->GetTransform().LocalScale();
        EXPECT_FLOAT_EQ(arrowScale.x, c.left ? -2.0f : 2.0f) << c.block.y;
        EXPECT_FLOAT_EQ(arrowScale.y, c.low ? -3.0f : 3.0f) << c.block.y;
        EXPECT_FLOAT_EQ(At(tip->arrow).y, c.low ? -90.0f : 90.0f) << c.block.y;
        // The text's starting offset of 190 is measured from the frame's centre. For the block at
        // y = -500 the frame is at -440 and the text at -250; for the one at 200 they are at 260
        // and 70.
        EXPECT_FLOAT_EQ(At(tip->tip).y, c.low ? frame.y + 190.0f : frame.y - 190.0f) << c.block.y;
        tip->OnMaskClk();
        // One frame passes before the check, and a reference to a destroyed object then compares
        // equal to null.
        Step(1, kTick);
        EXPECT_EQ(root, nullptr) << "a tap on the mask removes the tip";
    }
}

}  // namespace
}  // namespace BreakMode::test
