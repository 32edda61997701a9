// The tutorial highlighter, the pointer hands and the highlight-button steps, over the shipped layouts:
// the live copy and its click forwarding, the blocker, world-object layers, the camera, the hands'
// placement and poke, the step's timings.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/SaveGame/SaveGame.h"
#include "engine/Layers.h"
#include "engine/Time.h"
#include "engine/ui/UiBuilder.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/tutorial/TutorialDI.h"
#include "ui/tutorial/TutorialHighlighter.h"
#include "ui/tutorial/TutorialMotorManager.h"
#include "ui/tutorial/TutorialMotor_BaseOnWindow.h"
#include "ui/tutorial/TutorialMotor_HighlightButtonSimple.h"
#include "ui/tutorial/TutorialPointer.h"

namespace ui::test {
namespace {

using engine::LogKind;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using Nimbo::SaveGameSystem::SaveGame;
using Nimbo::TutorialSystem::TutorialDI;
using Nimbo::TutorialSystem::TutorialHighlighter;
using Nimbo::TutorialSystem::TutorialMotorManager;
using Nimbo::TutorialSystem::TutorialPointer;
using Nimbo::TutorialSystem::TutorialPointerObject;
using Nimbo::TutorialSystem::TutorialPointerObjectSimple;
using Strings = std::vector<std::string>;

void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// The scene's own UI: a screen canvas (1080 x 1920 units on the 1080 x 1920 screen) with a button whose
// designer and run-time listeners journal their calls.
class TutorialVisualsTest : public UiKitSaveTest {
protected:
    void SetUp() override {
        UiKitSaveTest::SetUp();
        // The canvas and its button exist before the highlighter, so the tests can highlight an
        // element that belongs to the scene rather than to the highlighter.
        sceneCanvas_ = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Scene UI", 0);
        button_ = MakeButton("Play", {200.0f, -400.0f});
        highlighter_ = TutorialHighlighter::Create();
        ASSERT_TRUE(highlighter_ != nullptr) << log_.Dump();
    }

    Ref<engine::Button> MakeButton(const std::string& name, Vector2 position) {
        Ref<engine::Button> b = engine::UiBuilder::CreateButton(
            name, sceneCanvas_->GetRectTransform(), {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {300, 150}});
        // One listener of each kind, so every click that reaches the button adds two entries,
        // designer first. The sizes 2 and 4 expected by the tests therefore stand for one and two
        // clicks.
        b->OnClick().AddPersistentListener([this, name] { clicks_.push_back(name + " designer"); });
        b->OnClick().AddListener([this, name] { clicks_.push_back(name + " runtime"); });
        return b;
    }
    // Screen point of a point in the scene canvas (centre origin).
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2{540.0f, 960.0f}; }
    // The object carrying the highlighter's canvas. Its active state tells whether the highlighter
    // is taking part in drawing and input at the moment.
    SceneObject* HighlighterCanvas() const { return &highlighter_->thisCanvas->Owner(); }

    Ref<engine::Canvas> sceneCanvas_;
    Ref<engine::Button> button_;
    Ref<TutorialHighlighter> highlighter_;
    Strings clicks_;
};

TEST_F(TutorialVisualsTest, TheCopyOfAButtonForwardsItsFirstClickAfterEndingTheHighlight) {
    // Remembered before the highlight so that the end of the test can prove the source's canvas
    // was not re-sorted to lift the button.
    const int sceneOrder = sceneCanvas_->SortingOrder();
    const std::string sceneLayer = sceneCanvas_->SortingLayerName();
    Ref<engine::Button> copy = highlighter_->HighlightButton(*button_, true);
    ASSERT_TRUE(copy != nullptr);
    EXPECT_TRUE(highlighter_->IsBusy());
    EXPECT_TRUE(HighlighterCanvas()->ActiveInHierarchy());
    EXPECT_TRUE(highlighter_->window->IsOpening());
    EXPECT_EQ(copy->GetTransform().Parent(), &highlighter_->highlightObjectContainer->GetTransform());
    // The copy brings the designer listener along but switched off, and the count covers the one
    // added at run time. Were the copied listener still on, the tap would journal "Play designer"
    // twice.
    EXPECT_EQ(copy->OnClick().ListenerCount(), 1) << "only the forwarding listener";
    EXPECT_EQ(copy->OnClick().GetPersistentListenerState(0), engine::UiListenerState::Off);

    // A tap on the button's place lands on the copy, above the dimming.
    bool busyWhenForwarded = true;
    // Added to the source after the copy was made. It still runs, because the copy forwards to the
    // live button; the flag starts as true, so a listener that did not run would fail the check
    // too.
    button_->OnClick().AddListener([&] { busyWhenForwarded = highlighter_->IsBusy(); });
    Tap(Screen({200.0f, -400.0f}));
    EXPECT_EQ(clicks_, (Strings{"Play designer", "Play runtime"}));
    EXPECT_FALSE(busyWhenForwarded) << "the highlight ends before the source's handlers run";
    EXPECT_TRUE(copy == nullptr);
    // Gives the closing animation time to finish; the canvas is switched off after the window has
    // closed, not at the tap.
    StepSeconds(0.3);
    EXPECT_TRUE(highlighter_->window->IsClosed());
    EXPECT_FALSE(HighlighterCanvas()->ActiveSelf()) << "closed and not blocking";
    EXPECT_EQ(sceneCanvas_->SortingOrder(), sceneOrder) << "the source's own canvas is left as it was";
    EXPECT_EQ(sceneCanvas_->SortingLayerName(), sceneLayer);
    EXPECT_TRUE(button_->Owner().ActiveSelf());
}

TEST_F(TutorialVisualsTest, WithoutEndOnClickTheCopyStaysAndForwardsOnce) {
    Ref<engine::Button> copy = highlighter_->HighlightButton(*button_, false);
    StepSeconds(0.3);
    // Both taps land on the copy. The forwarding works for one click, so the second adds nothing
    // and the journal keeps its two entries.
    Tap(Screen({200.0f, -400.0f}));
    Tap(Screen({200.0f, -400.0f}));
    EXPECT_EQ(clicks_, (Strings{"Play designer", "Play runtime"}));
    EXPECT_TRUE(copy != nullptr);
    EXPECT_TRUE(highlighter_->IsBusy());
    // The dimming takes every other touch.
    (void)MakeButton("Other", {-300.0f, 500.0f});
    // This place lies clear of the copy, which covers x 50 to 350 and y -475 to -325 on the
    // canvas. Nothing but the dimming can therefore swallow the tap.
    Tap(Screen({-300.0f, 500.0f}));
    EXPECT_EQ(clicks_.size(), 2u);
    // Without ending on click, the highlight lasts until this call. The same tap then reaches the
    // other button, which shows that the dimming was what held it back.
    highlighter_->EndHighlight();
    StepSeconds(0.3);
    Tap(Screen({-300.0f, 500.0f}));
    EXPECT_EQ(clicks_.back(), "Other runtime");
}

TEST_F(TutorialVisualsTest, ASecondHighlightIsRefusedAndLeavesTheFirst) {
    Ref<engine::RectTransform> first = highlighter_->HighlightObject(*button_->GetComponent<engine::RectTransform>());
    Ref<engine::Button> other = MakeButton("Other", {0.0f, 0.0f});
    // A refused request returns null and logs an error instead of queueing or replacing the
    // current highlight, so callers have to test the result.
    EXPECT_TRUE(highlighter_->HighlightButton(*other, true) == nullptr);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Tutorial Highlighter is busy"));
    EXPECT_EQ(highlighter_->CurrentHighlightObjectClone(), first.Get());
    // A single child means the refused request left no stray copy in the container.
    EXPECT_EQ(highlighter_->highlightObjectContainer->GetTransform().ChildCount(), 1);
}

TEST_F(TutorialVisualsTest, TheCopyFollowsItsElementEveryFrame) {
    engine::RectTransform& element = *button_->GetComponent<engine::RectTransform>();
    Ref<engine::RectTransform> copy = highlighter_->HighlightObject(element);
    // Both canvases have the same size and a centred origin, so the copy can be compared with the
    // element's own canvas position.
    ExpectNear(copy->AnchoredPosition(), {200.0f, -400.0f});
    Step();
    // Moved (a scrolling list), scaled (an animated panel) and resized.
    element.SetAnchoredPosition({-100.0f, 250.0f});
    element.GetTransform().SetLocalScale({1.5f, 0.5f, 1.0f});
    element.SetSizeDelta({400.0f, 120.0f});
    // One frame is enough for the copy to take over position, scale and size together. The values
    // are all different from the initial ones, so a property left out would show.
    Step();
    ExpectNear(copy->AnchoredPosition(), {-100.0f, 250.0f});
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{1.5f, 0.5f, 1.0f}));
    EXPECT_EQ(copy->SizeDelta(), (Vector2{400.0f, 120.0f}));
}

TEST_F(TutorialVisualsTest, ARootCanvasScaledToNothingLeavesTheCopysScale) {
    Ref<engine::RectTransform> worldRoot = engine::RectTransform::Create("World UI");
    Ref<engine::Canvas> world = worldRoot->Owner().AddComponent<engine::Canvas>();
    world->SetRenderMode(engine::RenderMode::WorldSpace);
    Ref<engine::RectTransform> element = engine::UiBuilder::CreateRect("Sign", *worldRoot);
    element->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    Ref<engine::RectTransform> copy = highlighter_->HighlightObject(*element);
    // The root has scale 1 at this point, so the copy simply shows the element's own scale of 2.
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
    // With a root scale of 0 in x, the element's scale relative to its root would come out as 0
    // divided by 0. The copy is expected to hold its last good scale instead.
    worldRoot->GetTransform().SetLocalScale({0.0f, 1.0f, 1.0f});
    Step();
    EXPECT_EQ(copy->GetTransform().LocalScale(), (Vector3{2.0f, 2.0f, 1.0f}));
}

TEST_F(TutorialVisualsTest, TheBlockerTakesEveryTouchButTheCopys) {
    highlighter_->BlockOtherUserAction();
    EXPECT_TRUE(HighlighterCanvas()->ActiveInHierarchy());
    // A frame passes first, so a window that opened late would be noticed. The blocker works with
    // the highlighter's canvas alone and leaves the window closed.
    Step();
    EXPECT_FALSE(highlighter_->window->IsOpeningOrOpened()) << "blocking does not show the dimming";
    Tap(Screen({200.0f, -400.0f}));
    EXPECT_TRUE(clicks_.empty());

    // A highlighted copy stays clickable over the blocker.
    (void)highlighter_->HighlightButton(*button_, true);
    Tap(Screen({200.0f, -400.0f}));
    EXPECT_EQ(clicks_.size(), 2u);
    StepSeconds(0.3);
    EXPECT_TRUE(HighlighterCanvas()->ActiveSelf()) << "closed, but still blocking";
    // The canvas has two reasons to stay on, the blocker and a window that is not yet closed. The
    // window has gone by now, so lifting the blocker switches the canvas off at once.
    highlighter_->UnBlockOtherUserAction();
    EXPECT_FALSE(HighlighterCanvas()->ActiveSelf());
    Tap(Screen({200.0f, -400.0f}));
    // Two entries came through the copy and two more from this direct tap, so the button works
    // normally again.
    EXPECT_EQ(clicks_.size(), 4u);

    // Unblocked while the dimming is up: the canvas stays until the window has closed.
    highlighter_->BlockOtherUserAction();
    (void)highlighter_->HighlightObject(*button_->GetComponent<engine::RectTransform>());
    // Here the reasons end in the other order: the blocker goes first and the open window keeps
    // the canvas on until its closing is over.
    highlighter_->UnBlockOtherUserAction();
    EXPECT_TRUE(HighlighterCanvas()->ActiveSelf());
    highlighter_->EndHighlight();
    StepSeconds(0.3);
    EXPECT_FALSE(HighlighterCanvas()->ActiveSelf());
}

TEST_F(TutorialVisualsTest, AnOverlayColourLastsUntilTheNextOpen) {
    const engine::Color initial = highlighter_->defaultOverlayColor;
    const engine::Color clear{1.0f, 1.0f, 1.0f, 0.0f};
    (void)highlighter_->HighlightObject(*button_->GetComponent<engine::RectTransform>());
    // Set after the highlight has begun, because opening puts the default colour back. A caller
    // with its own colour has to set it again for each highlight.
    highlighter_->SetOverlayColor(clear);
    EXPECT_EQ(highlighter_->imageOverlay->GetColor(), clear);
    highlighter_->EndHighlight();
    StepSeconds(0.3);
    (void)highlighter_->HighlightObject(*button_->GetComponent<engine::RectTransform>());
    EXPECT_EQ(highlighter_->imageOverlay->GetColor(), initial);
}

TEST_F(TutorialVisualsTest, AnotherCanvasIsSortedJustAboveTheHighlighter) {
    (void)highlighter_->HighlightObject(*button_->GetComponent<engine::RectTransform>());
    Ref<engine::Canvas> guide = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Guide", 0);
    // Put on a different sorting layer first, since an order of plus 1 means something only
    // between canvases of the same layer. The call has to carry over layer, order and render mode.
    guide->SetSortingLayerName("Other");
    highlighter_->BringOtherCanvasToFront(*guide);
    EXPECT_EQ(guide->SortingOrder(), highlighter_->CanvasSortingOrder() + 1);
    EXPECT_EQ(guide->SortingLayerName(), highlighter_->thisCanvas->SortingLayerName());
    EXPECT_EQ(guide->GetRenderMode(), highlighter_->thisCanvas->GetRenderMode());
    EXPECT_GE(highlighter_->CanvasSortingOrder(), 80) << "in the \"Front All\" layer, above popups";
}

TEST_F(TutorialVisualsTest, WorldObjectsGoToTheHighlightLayerAndComeBack) {
    // The highlight camera takes its view from the main camera, so the test gives that one a
    // position and size that are unlikely to be defaults.
    Ref<SceneObject> main = SceneObject::Create("Main Camera");
    Ref<engine::Camera> mainCamera = main->AddComponent<engine::Camera>();
    mainCamera->SetMainTag(true);
    mainCamera->SetOrthographic(true);
    mainCamera->SetOrthographicSize(7.11f);
    main->GetTransform().SetPosition({0.0f, 1.0f, -10.0f});

    Ref<SceneObject> piece = SceneObject::Create("Piece");
    // Parent, child and inactive grandchild get different layers, so restoring one common layer to
    // the whole tree would fail.
    piece->SetLayer(3);
    Ref<SceneObject> shadow = SceneObject::Create("Shadow", piece.Get());
    shadow->SetLayer(4);
    Ref<SceneObject> spark = SceneObject::Create("Spark", shadow.Get());
    spark->SetActive(false);
    spark->SetLayer(5);
    Ref<SceneObject> ball = SceneObject::Create("Ball");

    const int layer = engine::Layers::NameToLayer(highlighter_->HighlightLayer);
    ASSERT_GE(layer, 0);
    highlighter_->HighlightWorldObject(*piece);
    highlighter_->HighlightWorldObject(*ball);
    for (SceneObject* o : {piece.Get(), shadow.Get(), spark.Get(), ball.Get()}) EXPECT_EQ(o->Layer(), layer);
    shadow->SetLayer(6);  // changed while highlighted: the recorded layer comes back all the same
    // A second request for the same object must not record its layers again. They are the
    // highlight layer by now, and the original 3, 4 and 5 would be lost.
    highlighter_->HighlightWorldObject(*piece);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "World Object này đang highlight rồi"));

    Step();
    engine::Camera* camera = highlighter_->HighlightCamera.Get();
    EXPECT_TRUE(camera->Owner().ActiveInHierarchy());
    EXPECT_TRUE(highlighter_->canvasOverlayBehindWorldObject->Owner().ActiveInHierarchy());
    EXPECT_EQ(camera->GetTransform().Position(), (Vector3{0.0f, 1.0f, -10.0f}));
    EXPECT_TRUE(camera->Orthographic());
    EXPECT_FLOAT_EQ(camera->OrthographicSize(), 7.11f);
    // The mask is a single bit, so the camera draws the highlight layer and nothing else. Its
    // greater depth makes it draw after the main camera, on top of the scene.
    EXPECT_EQ(camera->CullingMask(), 1u << static_cast<unsigned>(layer));
    EXPECT_GT(camera->Depth(), mainCamera->Depth());

    // The ball stays highlighted, so the camera and its overlay are still needed after the piece
    // has gone back to its own layers.
    highlighter_->UnHighlightWorldObject(*piece);
    EXPECT_EQ(piece->Layer(), 3);
    EXPECT_EQ(shadow->Layer(), 4);
    EXPECT_EQ(spark->Layer(), 5) << "inactive children too";
    highlighter_->UnHighlightWorldObject(*piece);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "World Object này đang không highlight"));

    // The last highlighted object is destroyed: its entry goes at the next frame, and the camera with it.
    engine::Destroy(ball);
    Step(2);  // gone at the first frame's end, noticed in the next
    EXPECT_TRUE(log_.Contains(LogKind::Log, "Removeee"));
    EXPECT_FALSE(camera->Owner().ActiveSelf());
    EXPECT_FALSE(highlighter_->canvasOverlayBehindWorldObject->Owner().ActiveSelf());
}

TEST_F(TutorialVisualsTest, OneHighlighterForTheAppAcrossScenes) {
    // The newcomer is the one to go: it logs a message and is destroyed within the next frame, so
    // references to the first instance remain valid.
    Ref<TutorialHighlighter> second = TutorialHighlighter::Create();
    EXPECT_TRUE(log_.Contains(LogKind::Log, "Chỉ nên tồn tại 1 TutorialHighLighter"));
    Step();
    EXPECT_TRUE(second == nullptr);
    engine::Scenes::Load("Other");
    Step(2);
    EXPECT_EQ(TutorialHighlighter::Instance(), highlighter_.Get());
    // The scene's canvas is gone, which proves that the load really cleared the scene and that the
    // highlighter outlived it.
    EXPECT_TRUE(sceneCanvas_ == nullptr);
}

// ---- pointers

class TutorialPointerTest : public TutorialVisualsTest {
protected:
    void SetUp() override {
        TutorialVisualsTest::SetUp();
        pointer_ = TutorialPointer::Create();
        ASSERT_TRUE(pointer_ != nullptr) << log_.Dump();
        // One frame lets the start hooks of the pointer run before a test asks it for a hand.
        Step();
    }
    Ref<TutorialPointer> pointer_;
};

TEST_F(TutorialPointerTest, AutoOffsetPointsFromTheScreenCentreSideAndMirrorsTheHand) {
    struct Case {
        float targetX;
        Vector2 expectedOffset;
        float pivotScaleX;
    };
    // For a target at x 120 the hand sits 50 to the left and 50 above, at (70, -350), and its up
    // axis points along (0.707, -0.707) back to the target. At x -120 the side flips: the hand
    // stands at (-70, -350) and the pivot is not mirrored.
    for (const Case& c : {Case{120.0f, {-50.0f, 50.0f}, -1.0f}, Case{-120.0f, {50.0f, 50.0f}, 1.0f}}) {
        SCOPED_TRACE(c.targetX);
        button_->GetComponent<engine::RectTransform>()->SetAnchoredPosition({c.targetX, -400.0f});
        Ref<TutorialPointerObject> hand = pointer_->Point_AutoOffsetX(button_->Owner(), 50.0f, 50.0f);
        ASSERT_TRUE(hand != nullptr);
        Step();
        const Vector3 at = hand->GetTransform().LocalPosition();
        EXPECT_NEAR(at.x, c.targetX + c.expectedOffset.x, 1e-3f);
        EXPECT_NEAR(at.y, -400.0f + c.expectedOffset.y, 1e-3f);
        const Vector3 up = hand->GetTransform().Up();
        const Vector2 toward = Vector2{-c.expectedOffset.x, -c.expectedOffset.y}.Normalized();
        EXPECT_NEAR(up.x, toward.x, 1e-4f);
        EXPECT_NEAR(up.y, toward.y, 1e-4f);
        EXPECT_FLOAT_EQ(hand->pivot->GetTransform().LocalScale().x, c.pivotScaleX);
        // Removed before the next pass, so that each case is measured with one hand alive.
        hand->DestroySelf();
        Step();
    }
}

TEST_F(TutorialPointerTest, TheWindowShowsWhileAHandLives) {
    EXPECT_FALSE(pointer_->window->IsOpeningOrOpened());
    Ref<TutorialPointerObject> a = pointer_->Point(button_->Owner(), 0.0f, 100.0f);
    Ref<TutorialPointerObject> b = pointer_->Point(button_->Owner(), 0.0f, -100.0f);
    EXPECT_TRUE(pointer_->window->IsOpening());
    // One of two hands goes, which must not close the window: the other still needs it. Two frames
    // pass so that a late close would be caught.
    a->DestroySelf();
    Step(2);
    EXPECT_TRUE(pointer_->window->IsOpeningOrOpened());
    b->DestroySelf();
    Step();  // destroyed at the end of this frame
    EXPECT_TRUE(pointer_->window->IsOpeningOrOpened());
    Step();
    EXPECT_TRUE(pointer_->window->IsClosing()) << "closed the frame after the last hand went";
}

TEST_F(TutorialPointerTest, AHandPokesOnUnscaledTimeUntilItGoes) {
    // With the scale at 0, scaled time stands still, so any movement seen below has to come from
    // unscaled time.
    engine::Time::SetScale(0.0f);
    Ref<TutorialPointerObject> hand = pointer_->Point(button_->Owner(), 0.0f, 100.0f);
    auto* simple = dynamic_cast<TutorialPointerObjectSimple*>(hand.Get());
    ASSERT_NE(simple, nullptr);
    auto y = [&] { return hand->pivot->GetTransform().LocalPosition().y; };
    // The poke goes 100 down in 0.5 s and back up in the same time. After 0.25 s an in-out sine is
    // exactly half way, hence -50, then -100 at 0.5 s and 0 again at 1 s.
    Step(1, 0.25);
    EXPECT_NEAR(y(), -50.0f, 1e-3f) << "half way, in-out sine";
    Step(1, 0.25);
    EXPECT_NEAR(y(), -100.0f, 1e-3f);
    Step(2, 0.25);
    EXPECT_NEAR(y(), 0.0f, 1e-3f) << "and back";
    hand->DestroySelf();
    // Checked without a Step in between: the poke ends with DestroySelf itself, while the object
    // is still there to be asked.
    EXPECT_FALSE(simple->IsPoking());
    engine::Time::SetScale(1.0f);
}

TEST_F(TutorialPointerTest, AHandOnAWorldTargetFollowsItThroughTheMainCamera) {
    Ref<SceneObject> main = SceneObject::Create("Main Camera");
    Ref<engine::Camera> camera = main->AddComponent<engine::Camera>();
    camera->SetMainTag(true);
    camera->SetOrthographic(true);
    // The orthographic size is half the visible height, so 19.2 units fill 1920 pixels.
    camera->SetOrthographicSize(9.6f);  // 100 pixels per unit on the 1920-pixel-high screen
    main->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    Ref<SceneObject> piece = SceneObject::Create("Piece");
    piece->GetTransform().SetPosition({2.0f, -1.0f, 0.0f});
    Ref<TutorialPointerObject> hand = pointer_->Point(*piece, 0.0f, 100.0f);
    ASSERT_TRUE(hand != nullptr);
    Step();
    // The piece at (2, -1) lands on (200, -100) from the screen centre, and the offset of 100
    // lifts the hand to (200, 0). After the move to (-1, 1) the same sum gives (-100, 200).
    EXPECT_NEAR(hand->GetTransform().LocalPosition().x, 200.0f, 1e-2f);
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 0.0f, 1e-2f);
    piece->GetTransform().SetPosition({-1.0f, 1.0f, 0.0f});
    Step();
    EXPECT_NEAR(hand->GetTransform().LocalPosition().x, -100.0f, 1e-2f);
    EXPECT_NEAR(hand->GetTransform().LocalPosition().y, 200.0f, 1e-2f);
    engine::Destroy(piece);
    Step(2);
    EXPECT_NEAR(hand->GetTransform().LocalPosition().x, -100.0f, 1e-2f) << "a hand whose target went stays";
}

TEST_F(TutorialPointerTest, AHandThatCannotBePlacedIsDestroyed) {
    Ref<engine::RectTransform> loose = engine::RectTransform::Create("Loose");
    // PointInTarget puts the hand under the target itself, and this target has no canvas above it.
    // A hand there could not be drawn, so it is refused with null.
    EXPECT_TRUE(pointer_->PointInTarget(loose->Owner(), 0.0f, 50.0f) == nullptr);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Pointer not in canvas"));
    Ref<engine::RectTransform> target = engine::RectTransform::Create("Target");
    // The target button is fine this time; it is the container that has no canvas above it. The
    // empty container further down is a separate case with its own message.
    pointer_->pointerContainer = &target->Owner();
    EXPECT_TRUE(pointer_->Point(button_->Owner(), 0.0f, 50.0f) == nullptr);
    pointer_->pointerContainer = {};
    EXPECT_TRUE(pointer_->Point(button_->Owner(), 0.0f, 50.0f) == nullptr);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Pointer not in any Transform"));
    Ref<SceneObject> uiTarget = SceneObject::Create("Floating");
    // The RectTransform makes this a UI target, whose place is read through its canvas. A plain
    // object would instead be followed through the main camera.
    engine::RectTransform::Ensure(*uiTarget);
    pointer_->pointerContainer = &pointer_->canvas->Owner();
    EXPECT_TRUE(pointer_->Point(*uiTarget, 0.0f, 50.0f) == nullptr);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Target not in canvas"));
    Step();
    // Each refusal above created no lasting hand: after a frame the list is empty, so nothing is
    // left to hold the pointer window open.
    EXPECT_TRUE(pointer_->listPointer.empty());
}

// ---- the highlight-button steps

class HighlightStepTest : public TutorialPointerTest {
protected:
    Ref<Nimbo::TutorialSystem::TutorialMotor_HighlightButtonSimple> MakeStep(float delay, bool block) {
        Ref<SceneObject> object = SceneObject::Create("Step");
        // Kept inactive until the fields are filled in, because the motor checks its category and
        // id when the object becomes active and would turn itself off over empty ones.
        object->SetActive(false);
        auto step = object->AddComponent<Nimbo::TutorialSystem::TutorialMotor_HighlightButtonSimple>();
        step->category = "home";
        step->tutorialId = "play";
        step->button = button_;
        step->delay = delay;
        step->blockOtherUserActionWhileDelay = block;
        // Activating makes the step valid but does not start it; each test calls StartMotor
        // itself, so that it controls the moment.
        object->SetActive(true);
        return step;
    }
};

TEST_F(HighlightStepTest, WithoutDelayTheButtonIsHighlightedAtOnceAndTheClickCompletesTheStep) {
    auto step = MakeStep(0.0f, false);
    step->StartMotor();
    // Checked before any frame has passed: with no delay the highlight appears inside StartMotor,
    // and there is no waiting time that would need the blocker.
    EXPECT_TRUE(highlighter_->IsBusy());
    EXPECT_FALSE(highlighter_->IsBlockingUserAction());
    Tap(Screen({200.0f, -400.0f}));
    Step();
    EXPECT_EQ(clicks_, (Strings{"Play designer", "Play runtime"}));
    // The one tap travels from the copy to the button and also ends the step, so the completion is
    // stored and the running slot is free for another motor.
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("home", "play"));
    EXPECT_TRUE(step->IsNotifiedCompleted());
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
}

TEST_F(HighlightStepTest, ADelayBlocksInputForItsRealTimeAlsoWhilePaused) {
    engine::Time::SetScale(0.0f);
    auto step = MakeStep(1.5f, true);
    step->StartMotor();
    // The blocker is up as soon as the step starts, so there is no gap in which the player could
    // press something before the highlight appears.
    EXPECT_TRUE(highlighter_->IsBlockingUserAction());
    EXPECT_FALSE(highlighter_->IsBusy());
    Tap(Screen({200.0f, -400.0f}));
    EXPECT_TRUE(clicks_.empty()) << "blocked";
    // At 1.3 s the delay is not yet over; the following 0.2 s completes the 1.5 s. Time scale is 0
    // throughout, so the wait has to run on real time.
    Step(1, 1.3);
    EXPECT_FALSE(highlighter_->IsBusy());
    Step(1, 0.2);
    EXPECT_TRUE(highlighter_->IsBusy()) << "highlighted 1.5 s after the start";
    Tap(Screen({200.0f, -400.0f}));
    Step();
    EXPECT_EQ(clicks_.size(), 2u);
    // The blocker belongs to the step and must be gone once the step is over, or the player would
    // be left without input.
    EXPECT_FALSE(highlighter_->IsBlockingUserAction());
    EXPECT_TRUE(TutorialDI::IsTutorialCompleted("home", "play"));
    engine::Time::SetScale(1.0f);
}

TEST_F(HighlightStepTest, AStepWaitsForAHighlightAlreadyShown) {
    Ref<engine::Button> other = MakeButton("Other", {-300.0f, 500.0f});
    (void)highlighter_->HighlightObject(*other->GetComponent<engine::RectTransform>());
    auto step = MakeStep(0.0f, false);
    step->StartMotor();
    // Several frames pass with the step running but its button not highlighted: it neither fails
    // as busy nor replaces the highlight it found.
    Step(3);
    EXPECT_NE(highlighter_->CurrentHighlightObjectClone()->Owner().Name().find("Other"), std::string::npos);
    highlighter_->EndHighlight();
    Step(2);
    // An assertion rather than an expectation, because the next line dereferences the copy. The
    // name of a copy contains that of its source, which tells whose highlight is showing.
    ASSERT_NE(highlighter_->CurrentHighlightObjectClone(), nullptr);
    EXPECT_NE(highlighter_->CurrentHighlightObjectClone()->Owner().Name().find("Play"), std::string::npos);
}

TEST_F(HighlightStepTest, WithoutAHighlighterTheStepGivesUpWithoutARecord) {
    // Destroyed immediately, so the instance is already gone when the step starts in the same
    // frame.
    engine::DestroyImmediate(&highlighter_->Owner());
    auto step = MakeStep(0.0f, true);
    step->StartMotor();
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Cannot run tutorial step home - play: there is no TutorialHighlighter"))
        << log_.Dump();
    // Giving up frees the running slot, so other steps are not held up. As no completion is
    // stored, this one remains open for a later run.
    EXPECT_EQ(TutorialMotorManager::RunningMotor(), nullptr);
    EXPECT_FALSE(TutorialDI::IsTutorialCompleted("home", "play"));
}

// ---- steps that follow a window

// Starts when its window has opened; journals the window events it hears.
class OnWindowStep final : public Nimbo::TutorialSystem::TutorialMotor_BaseOnWindow {
public:
    // Filled by the hooks in the order they are called, so one comparison checks both which events
    // arrived and their sequence.
    Strings heard;

protected:
    void Window_OnOpenValid(const Nimbo::WindowSystem::WindowEventData&) override { heard.push_back("open"); }
    void Window_OnOpenedValid(const Nimbo::WindowSystem::WindowEventData&) override {
        heard.push_back("opened");
        // Starting from inside the event puts "start" directly after "opened", and from then on
        // the step stops listening to its window.
        StartMotor();
    }
    void Window_OnCloseValid(const Nimbo::WindowSystem::WindowEventData&) override { heard.push_back("close"); }
    void Window_OnClosedValid(const Nimbo::WindowSystem::WindowEventData&) override { heard.push_back("closed"); }
    void ExecuteStartMotor() override { heard.push_back("start"); }
};

class WindowStepTest : public UiKitSaveTest {};

TEST_F(WindowStepTest, AWindowStepHearsItsWindowUntilItStarts) {
    Ref<Window> window = MakeWindow("Popup Shop", Anim::Fade);
    Step();
    Ref<SceneObject> object = SceneObject::Create("Step");
    object->SetActive(false);
    Ref<OnWindowStep> step = object->AddComponent<OnWindowStep>();
    step->category = "shop";
    step->tutorialId = "first_open";
    // The window is assigned while the object is inactive, so it is already known when the step
    // comes alive and begins to listen.
    step->window = window;
    object->SetActive(true);

    window->Open();
    // Long enough for the fade to finish, since the step starts on the opened event and not on the
    // open event.
    StepSeconds(0.5);
    EXPECT_EQ(step->heard, (Strings{"open", "opened", "start"}));
    window->Close();
    StepSeconds(0.5);
    window->Open();
    // The window has closed and begun to open again since the start. Any of those events reaching
    // the step would have made the list longer than 3.
    EXPECT_EQ(step->heard.size(), 3u) << "no window events after the start";

    // A step destroyed while waiting leaves nothing behind on the window.
    Ref<SceneObject> other = SceneObject::Create("Other Step");
    other->SetActive(false);
    Ref<OnWindowStep> waiting = other->AddComponent<OnWindowStep>();
    waiting->category = "shop";
    waiting->tutorialId = "second_open";
    waiting->window = window;
    other->SetActive(true);
    // Destroyed while the window is open and the step has not started, so it is still listening at
    // this moment.
    engine::DestroyImmediate(other);
    // Closing raises events again; a handler left behind by the destroyed step would be called
    // here on an object that no longer exists.
    window->Close();
    StepSeconds(0.5);
    EXPECT_TRUE(window->IsClosed());
}

}  // namespace
}  // namespace ui::test
