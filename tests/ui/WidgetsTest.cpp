// Widgets and effects: the white flash's timing, the shine loop, the scrolling background, touch
// particles, the minimum size, both parallax movers, the grey-out round trip and the GUI camera.
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputInjector.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiShine.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/widgets/Effects.h"
#include "ui/widgets/GUICamera.h"
#include "ui/widgets/GrayEffect.h"
#include "ui/widgets/LayoutElementMinSize.h"
#include "ui/widgets/Parallax.h"
#include "ui/widgets/PressEffects.h"
#include "engine/audio/AudioClip.h"
#include "services/audio/SoundManager.h"
#include "tests/services/Recorders.h"

namespace ui::test {
namespace {

using namespace Nimbo::UI;

// Sets the size alone; anchors, pivot and position keep the RectDef defaults.
engine::RectDef Sized(float width, float height) {
    engine::RectDef def;
    def.size = {width, height};
    return def;
}

// Gives the tests one screen canvas. They hang objects under Root(), add the component under test
// and step the manual clock, then read the result from the transform, colour, material, log or
// recorded sounds.
class WidgetsTest : public UiKitTest {
protected:
    // The canvas is made after the base has reset the engine and loaded the first scene, so that
    // it belongs to the running engine.
    void SetUp() override {
        UiKitTest::SetUp();
        canvas_ = LayoutBuilder::CreateScreenCanvas("Canvas", 0);
    }
    // Valid once SetUp has created the canvas.
    engine::RectTransform& Root() { return canvas_->GetRectTransform(); }
    engine::Ref<engine::Canvas> canvas_;
};

// Delay and duration add up to 0.5 s. The steps take 12, 15 and 4 frames: at 0.45 s the callback
// must still be pending, and at 31 frames, about 0.517 s, it must have run.
TEST_F(WidgetsTest, WhiteFlashCompletesAfterItsDelayAndDuration) {
    engine::Ref<engine::Image> frame = engine::UiBuilder::CreateImage("Flash", Root());
    engine::Ref<WhiteFrameEffect> flash = frame->Owner().AddComponent<WhiteFrameEffect>();
    flash->frame = frame;
    flash->delayTime = 0.2f;
    flash->duration = 0.3f;
    // The effect sits on the object it flashes, so Show() has to work from an inactive object and
    // activate it itself.
    frame->Owner().SetActive(false);
    bool done = false;
    flash->Show([&] { done = true; });
    EXPECT_TRUE(frame->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(frame->GetColor().a, 1.0f);
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(frame->GetColor().a, 1.0f);  // still waiting
    StepSeconds(0.25);
    EXPECT_FALSE(done);
    EXPECT_LT(frame->GetColor().a, 1.0f);
    StepSeconds(0.07);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(frame->GetColor().a, 0.0f);
    // The frame grows while it fades and is left at its final scale, not reset to 1.
    EXPECT_FLOAT_EQ(frame->GetTransform().LocalScale().x, 1.2f);
}

// The interval runs from the start of one sweep to the start of the next: with 0.5 s sweeps and an
// interval of 1 s, the counts go up at 1 s and 2 s.
TEST_F(WidgetsTest, ShineSweepsAgainEveryInterval) {
    engine::Ref<engine::Image> button = engine::UiBuilder::CreateImage("Shiny", Root());
    engine::Ref<engine::UiShine> shine = button->Owner().AddComponent<engine::UiShine>();
    // Inactive while the loop component is added, so its timings are set before activation starts
    // the loop.
    button->Owner().SetActive(false);
    engine::Ref<AutoStartShinyEffect> loop = button->Owner().AddComponent<AutoStartShinyEffect>();
    loop->duration = 0.5f;
    loop->deltaCall = 1.0f;
    button->Owner().SetActive(true);
    engine::Time::SetScale(0.0f);  // unscaled
    // 61 frames, just past the first interval, so the half-second sweep has begun and is still
    // playing.
    StepSeconds(1.02);
    EXPECT_EQ(shine->PlayCount(), 1);
    EXPECT_TRUE(shine->IsPlaying());
    StepSeconds(1.0);
    EXPECT_EQ(shine->PlayCount(), 2);
    StepSeconds(0.2);
    // Deactivating drops the running wait and reactivating starts a new one from zero. The 3.1 s
    // that follow hold three whole intervals, which takes the count from 2 to 5.
    button->Owner().SetActive(false);
    EXPECT_FALSE(loop->IsLooping());
    button->Owner().SetActive(true);
    EXPECT_TRUE(loop->IsLooping());
    StepSeconds(3.1);
    EXPECT_EQ(shine->PlayCount(), 5);
}

TEST_F(WidgetsTest, ScrollingBackgroundMovesItsMaterial) {
    engine::Ref<engine::Image> background = engine::UiBuilder::CreateImage("Background", Root());
    engine::Ref<ScrollBG> scroll = background->Owner().AddComponent<ScrollBG>();
    scroll->origin = {1.0f, 0.0f};
    StepSeconds(2.0);
    // The test assigns no material itself, so the image must have been given one before the offset
    // can be read.
    ASSERT_NE(background->Material(), nullptr);
    // The offset follows the total game time, not the time since the component was added, so the
    // fixture's own first frame counts too. The factor 0.5 is the component's preset speed.
    EXPECT_NEAR(background->Material()->MainTextureOffset().x, engine::Time::Now() * 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(background->Material()->MainTextureOffset().y, 0.0f);
}

// An orthographic size of 9.6 is half the view height. On a 1080 x 1920 screen half the width is
// 9.6 * 1080 / 1920 = 5.4, so the top-right corner maps to (5.4, 9.6).
TEST_F(WidgetsTest, TouchParticlesFollowThePress) {
    engine::Ref<engine::SceneObject> cameraObject = engine::SceneObject::Create("Main Camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    engine::Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(9.6f);
    camera->SetMainTag(true);
    engine::Ref<engine::SceneObject> fx = engine::SceneObject::Create("TouchFX");
    engine::Ref<engine::ParticleSystem> particles = fx->AddComponent<engine::ParticleSystem>();
    // Stopped by hand, so that playing later can be put down to the touch.
    particles->Stop();
    (void)fx->AddComponent<TouchFX>();
    Step();
    EXPECT_FALSE(particles->IsPlaying());
    engine::InputInjector::TouchDown(0, {1080, 1920});  // the top-right corner
    Step();
    EXPECT_TRUE(particles->IsPlaying());
    EXPECT_NEAR(fx->GetTransform().Position().x, 5.4f, 1e-3f);
    EXPECT_NEAR(fx->GetTransform().Position().y, 9.6f, 1e-3f);
    // The effect is placed on the z = 0 plane, not at the camera's depth of -10.
    EXPECT_FLOAT_EQ(fx->GetTransform().Position().z, 0.0f);
}

TEST_F(WidgetsTest, MinimumSizeHoldsThroughLayouts) {
    engine::Ref<engine::RectTransform> rect = engine::UiBuilder::CreateRect("Label", Root(), Sized(300, 60));
    // The flags are set while the object is inactive, so the first activation already sees them.
    rect->Owner().SetActive(false);
    engine::Ref<LayoutElementMinSize> min = rect->Owner().AddComponent<LayoutElementMinSize>();
    // Just the switches are turned on; the minimums, 500 by 100, are the component's presets. The
    // 300 x 60 label falls short of both.
    min->useMinWidth = true;
    min->useMinHeight = true;
    rect->Owner().SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(rect->Width(), 500.0f);
    EXPECT_FLOAT_EQ(rect->Height(), 100.0f);
    // Each axis is treated on its own: the width of 200 is raised to 500 again, while the height
    // of 400 is above its minimum and stays.
    rect->SetSizeDelta({200, 400});
    Step();
    EXPECT_FLOAT_EQ(rect->Width(), 500.0f);  // claimed again after a change
    EXPECT_FLOAT_EQ(rect->Height(), 400.0f);
    // Once disabled the component must let go of the size, so the next width of 200 stands.
    min->SetEnabled(false);
    rect->SetSizeDelta({200, 50});
    Step();
    EXPECT_FLOAT_EQ(rect->Width(), 200.0f);
}

TEST_F(WidgetsTest, ScrollParallaxFollowsTheScroll) {
    engine::Ref<engine::ScrollRect> scroll = engine::UiBuilder::CreateScrollView("Scroll", Root(), Sized(1000, 1000), {1000, 3000});
    scroll->SetHorizontal(false);
    engine::Ref<engine::RectTransform> own = engine::UiBuilder::CreateRect("Parallax", Root(), Sized(1000, 1000));
    engine::Ref<engine::RectTransform> picture = engine::UiBuilder::CreateRect("Picture", *own, Sized(400, 200));
    // The scroll view and picture are assigned before activation, because the picture is resized
    // as soon as the object activates.
    own->Owner().SetActive(false);
    engine::Ref<ParallaxWithScrollView> parallax = own->Owner().AddComponent<ParallaxWithScrollView>();
    parallax->m_scrollRect = scroll;
    parallax->m_objectParallax = picture;
    own->Owner().SetActive(true);
    // Grown keeping 2:1: wider than its frame by 200, then not shorter than it.
    EXPECT_FLOAT_EQ(picture->Width(), 2000.0f);
    EXPECT_FLOAT_EQ(picture->Height(), 1000.0f);
    // With the pivot at the top-left corner, an offset of zero lines the picture up with that
    // corner of its frame.
    EXPECT_EQ(picture->Pivot(), (engine::Vector2{0, 1}));
    Step();
    scroll->SetVerticalNormalizedPosition(0.25f);
    // The picture is 2000 - 1000 = 1000 wider than its frame, and that surplus is its horizontal
    // travel. Its height matches the frame exactly, so scrolling vertically leaves y at 0. No
    // frame passes between the scroll and these checks.
    EXPECT_NEAR(picture->AnchoredPosition().x, -1000.0f * scroll->HorizontalNormalizedPosition(), 1e-3f);
    EXPECT_NEAR(picture->AnchoredPosition().y, 0.0f, 1e-3f);
}

TEST_F(WidgetsTest, TiltParallaxByDistance) {
    engine::Ref<engine::SceneObject> near = engine::SceneObject::Create("Near");
    engine::Ref<engine::SceneObject> far = engine::SceneObject::Create("Far");
    engine::Ref<engine::SceneObject> host = engine::SceneObject::Create("Tilt");
    engine::Ref<ParallaxWithAcceleration> tilt = host->AddComponent<ParallaxWithAcceleration>();
    // Reversed, the shift shrinks with distance: at 0 the near target takes the full translation,
    // at the maximum of 100 the far one takes none.
    tilt->m_reverseDistanceEffect = true;
    tilt->m_maxDistance = 100.0f;
    tilt->m_listTarget = {{0.0f, near}, {100.0f, far}};
    Step();
    engine::InputInjector::SetAcceleration({-0.2f, 0.0f, 0.0f});  // a full offset to the left
    // The spring starts from rest every frame, so it closes in slowly.
    StepSeconds(1.0);
    // Wide bounds, since this just shows that the target is under way: neither still at rest nor
    // already at 200.
    EXPECT_GT(near->GetTransform().Position().x, 50.0f);
    EXPECT_LT(near->GetTransform().Position().x, 150.0f);
    StepSeconds(20.0);
    EXPECT_NEAR(near->GetTransform().Position().x, 200.0f, 0.5f);  // the whole translation
    EXPECT_NEAR(far->GetTransform().Position().x, 0.0f, 1e-3f);    // stays put
    // One step of a critically damped spring from rest: 2 / 0.3 * 0.02 gives 0.1333, and the
    // polynomial approximates its exponential. From 0 towards 10 that moves about 0.08, which
    // shows how slow the approach is when no speed is carried between frames.
    EXPECT_NEAR(ParallaxWithAcceleration::SmoothStep(0.0f, 10.0f, 0.3f, 0.02f), 10.0f - 10.0f * (1 + 0.1333f) /
                (1 + 0.1333f + 0.48f * 0.1333f * 0.1333f + 0.235f * 0.1333f * 0.1333f * 0.1333f), 1e-2f);
}

// The material and label colour are set to distinctive values first, so restoring to some default
// would not pass for restoring the originals.
TEST_F(WidgetsTest, GreyRoundTripRestoresWhatWasThere) {
    engine::Ref<engine::Button> button = engine::UiBuilder::CreateButton("Buy", Root());
    engine::Ref<engine::Text> label = engine::UiBuilder::CreateText("Label", *button->GetComponent<engine::RectTransform>(), "Mua");
    const engine::UiMaterialRef own = std::make_shared<engine::UiMaterial>("Own");
    button->GetComponent<engine::Image>()->SetMaterial(own);
    label->SetColor(engine::Color::Yellow());
    engine::Ref<GrayEffectUIReplaceMaterialWithShader> grey = button->Owner().AddComponent<GrayEffectUIReplaceMaterialWithShader>();
    grey->m_button = button;
    grey->m_listGraphic = {button->GetComponent<engine::Image>()};
    grey->m_listText = {label};
    grey->m_textColorWhenGray = engine::Color::Gray();
    grey->SetGray(true);
    // The repeated call is deliberate: if it saved the state again, the grey material and colour
    // would be taken for the originals and SetGray(false) could not bring them back.
    grey->SetGray(true);
    EXPECT_FALSE(button->Interactable());
    ASSERT_NE(button->GetComponent<engine::Image>()->Material(), nullptr);
    EXPECT_FLOAT_EQ(button->GetComponent<engine::Image>()->Material()->GetFloat("_EffectAmount"), 1.0f);
    EXPECT_EQ(label->GetColor(), engine::Color::Gray());
    // Changed while already grey, so the setting has to reach the button at once and not at the
    // next SetGray().
    grey->SetButtonInteractableWhenGray(true);
    EXPECT_TRUE(button->Interactable());
    grey->SetGray(false);
    // Compares the shared pointers, so the very same material object must be back, not an equal
    // copy.
    EXPECT_EQ(button->GetComponent<engine::Image>()->Material(), own);
    EXPECT_EQ(label->GetColor(), engine::Color::Yellow());
    EXPECT_TRUE(button->Interactable());
}

// Two components on one card make sounds: the press effect on touch down and the click module on
// release. The journal shows which of them spoke and through which path.
TEST_F(WidgetsTest, PressScaleAndSounds) {
    // Installed before any touch, so the recorder catches the first sound as well.
    const auto sound = services::test::RecordingSound::Install();
    engine::AudioClip::Register("Sound/ui_pop", 0.2f);
    const engine::Ref<engine::AudioClip> pop = engine::Resources::Load<engine::AudioClip>("Sound/ui_pop");
    engine::Ref<engine::Image> image = engine::UiBuilder::CreateImage("Card", Root(), Sized(300, 300));
    engine::Ref<ButtonClickEffect_Scale> press = image->Owner().AddComponent<ButtonClickEffect_Scale>();
    press->clickSfx = pop;
    engine::Ref<SoundEffectUI> sfx = image->Owner().AddComponent<SoundEffectUI>();
    sfx->m_onClick = {true, pop};
    // Switched off although it has a clip: touching down must add no second entry beside the press
    // effect's own.
    sfx->m_onPointerDown = {false, pop};
    engine::Time::SetScale(0.0f);  // the press scale runs on unscaled time
    engine::InputInjector::TouchDown(0, {540, 960});
    Step();
    // The facade did not exist: the designer's clip; from then on the facade's own tap.
    EXPECT_EQ(sound->played, (std::vector<std::string>{"clip"}));
    StepSeconds(0.15);
    EXPECT_NEAR(image->GetTransform().LocalScale().x, 0.95f, 1e-4f);
    engine::InputInjector::TouchUp(0);
    Step();
    StepSeconds(0.15);
    EXPECT_NEAR(image->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    EXPECT_EQ(sound->played, (std::vector<std::string>{"clip", "clip"}));  // the click module
    // Cleared so that the next comparison covers the second tap alone, whose press now goes
    // through the facade while its click still plays the clip.
    sound->played.clear();
    Tap({540, 960});
    EXPECT_EQ(sound->played, (std::vector<std::string>{"tap", "clip"}));
}

TEST_F(WidgetsTest, OneGuiCameraAndCanvasesThatWaitForIt) {
    // Made before any GUI camera exists, so the canvas has to wait for one and not look just once.
    engine::Ref<engine::Canvas> early = engine::UiBuilder::CreateCanvas({.name = "Early", .renderMode = engine::RenderMode::ScreenSpaceCamera});
    (void)early->Owner().AddComponent<SetGUICameraForCanvas>();
    engine::Ref<engine::SceneObject> first = engine::SceneObject::Create("GUI Camera");
    engine::Ref<engine::Camera> camera = first->AddComponent<engine::Camera>();
    (void)first->AddComponent<GUICamera>();
    Step();
    EXPECT_EQ(early->WorldCamera(), camera.Get());  // set at the end of the first frame

    engine::Ref<engine::SceneObject> second = engine::SceneObject::Create("Second GUI Camera");
    (void)second->AddComponent<engine::Camera>();
    (void)second->AddComponent<GUICamera>();
    // Checked without stepping a frame: the duplicate logs and removes its whole object as the
    // component is added.
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Chỉ có một GUICamera được tồn tại ---> Xóa"));
    EXPECT_EQ(second, nullptr);
    engine::Scenes::Load("Other");
    Step();
    // Loading another scene must leave the first GUI camera alive and still registered as the
    // instance.
    ASSERT_NE(GUICamera::Instance(), nullptr);
    EXPECT_EQ(GUICamera::Instance()->Camera(), camera.Get());
}

// The wait is limited: the first frame passes quietly, leaving a late camera its chance, and the
// error comes with the second.
TEST_F(WidgetsTest, CanvasGivesUpWithoutAGuiCamera) {
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({.name = "Lonely"});
    (void)canvas->Owner().AddComponent<SetGUICameraForCanvas>();
    Step();
    EXPECT_FALSE(log_.ContainsSubstring(engine::LogKind::Error, "Cannot set GUICamera"));
    Step();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Cannot set GUICamera for canvas because GUICamera not exist!"));
}

}  // namespace
}  // namespace ui::test
