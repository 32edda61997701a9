// Toasts stacking and sliding, the input overlay counted by reference, the unlock notice, text images and
// the expiration label.
#include <stdexcept>

#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "runtime/Clock.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/popups/ExpirationTimeDisplayer.h"
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"
#include "ui/popups/PopupOverlayAll.h"
#include "ui/popups/TextImage.h"
#include "ui/toast/ToastMultiple.h"
#include "ui/window/WindowManager.h"

namespace ui::test {
namespace {

using Nimbo::ToastSystem::ToastMultiple;
using Nimbo::WindowSystem::WindowManager;

// ---- toasts ----

class ToastTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        presenter_ = ToastMultiple::Instance();
        ASSERT_NE(presenter_, nullptr) << log_.Dump();
        modelRect_ = presenter_->m_messageModel->GetComponent<engine::RectTransform>();
        // A known size and place for the model fix the numbers in the tests: new toasts rest at
        // -500, and each later one lifts those before it by 100, the 80 of their height plus a gap
        // of 20.
        modelRect_->SetSizeDelta({900, 80});
        modelRect_->SetAnchoredPosition({0, -500});
    }
    // Heights in the order of Showing, oldest toast first, so a settled stack lists its highest
    // toast at the front.
    std::vector<float> Heights() {
        std::vector<float> out;
        for (const auto& view : presenter_->Showing()) out.push_back(view->AnchoredPosition().y);
        return out;
    }
    bool CanvasShown() { return presenter_->m_canvas->Owner().ActiveSelf(); }

    // Not owned by the fixture. The presenter lives on a persistent object and stays valid across
    // scene loads.
    ToastMultiple* presenter_ = nullptr;
    engine::RectTransform* modelRect_ = nullptr;
};

TEST_F(ToastTest, ThreeToastsStackUpwards) {
    EXPECT_TRUE(presenter_->Owner().GetScene().IsPersistentScene());
    EXPECT_FALSE(CanvasShown());
    ToastMultiple::Show("Unlock at level 5");
    EXPECT_TRUE(CanvasShown());
    ToastMultiple::Show("Reach level 3");
    ToastMultiple::Show("Reach level 5");
    ASSERT_EQ(presenter_->Showing().size(), 3u);
    EXPECT_EQ(presenter_->Showing()[2]->GetComponentInChildren<engine::Text>()->GetText(), "Reach level 5");
    // Short enough to catch the first toast between its start at -500 and its final place at -300.
    StepSeconds(0.15);
    EXPECT_GT(Heights()[0], -500.0f);  // on the way
    EXPECT_LT(Heights()[0], -300.0f);
    StepSeconds(0.2);
    // After 0.35 s in all the slide is over: the oldest has been lifted two places, the newest
    // none.
    EXPECT_EQ(Heights(), (std::vector<float>{-300.0f, -400.0f, -500.0f}));
}

TEST_F(ToastTest, ClosedToastsLeaveTheirPlaceUntilTheNextOneComes) {
    ToastMultiple::Message shortOne = ToastMultiple::CreateMessage(true);
    shortOne.message = "short";
    // Set on the message itself; the toasts shown from plain text keep the default duration and
    // outlast this test's waits.
    shortOne.duration = 0.5f;
    ToastMultiple::Show("first");
    ToastMultiple::Show(shortOne);
    ToastMultiple::Show("third");
    StepSeconds(1.0);  // the short one has closed and gone
    ASSERT_EQ(presenter_->Showing().size(), 2u);
    // The middle place at -400 stays empty, since closing a toast does not move the others.
    EXPECT_EQ(Heights(), (std::vector<float>{-300.0f, -500.0f}));
    ToastMultiple::Show("fourth");
    StepSeconds(0.35);
    // The newcomer makes the stack recount its places: the third toast rises from -500 to -400,
    // while the first is already two places up and stays. Lifting every toast by one step would
    // have sent the first to -200.
    EXPECT_EQ(Heights(), (std::vector<float>{-300.0f, -400.0f, -500.0f}));
}

TEST_F(ToastTest, CanvasHidesWhenTheLastToastCloses) {
    ToastMultiple::Message quick = ToastMultiple::CreateMessage(true);
    quick.message = "quick";
    quick.duration = 0.5f;
    ToastMultiple::Show(quick);
    ToastMultiple::Show("default");  // 2 s
    StepSeconds(1.0);
    // Closing one toast may not hide the canvas as long as another is still showing.
    EXPECT_TRUE(CanvasShown());
    EXPECT_EQ(presenter_->Showing().size(), 1u);
    // 2.5 s after the start, which leaves half a second beyond the default duration for the
    // closing itself.
    StepSeconds(1.5);
    EXPECT_TRUE(presenter_->Showing().empty());
    EXPECT_FALSE(CanvasShown());
}

TEST_F(ToastTest, MessagesAndTheirColours) {
    const ToastMultiple::Message withBackground = ToastMultiple::CreateMessage(true);
    EXPECT_EQ(withBackground.backgroundColor, presenter_->m_defaultBGColor);
    EXPECT_EQ(withBackground.textColor, presenter_->m_defaultTextColor);
    EXPECT_FLOAT_EQ(withBackground.duration, presenter_->m_defaultDuration);
    // Without a background the colour is fully transparent; the message still has one, so the view
    // needs no special case.
    EXPECT_EQ(ToastMultiple::CreateMessage(false).backgroundColor, engine::Color::Clear());
    ToastMultiple::Show("x");
    EXPECT_EQ(presenter_->Showing()[0]->GetComponent<engine::Image>()->GetColor(), presenter_->m_defaultBGColor);
}

TEST_F(ToastTest, ZeroDurationClosesRightAfterOpening) {
    ToastMultiple::Message none = ToastMultiple::CreateMessage(true);
    // Zero is taken literally, neither as the default duration nor as staying open. The toast
    // still passes through opening and closing, and the canvas is hidden at the end as usual.
    none.duration = 0.0f;
    ToastMultiple::Show(none);
    StepSeconds(0.5);
    EXPECT_TRUE(presenter_->Showing().empty());
    EXPECT_FALSE(CanvasShown());
}

TEST_F(ToastTest, ToastsSurviveSceneLoads) {
    ToastMultiple::Show("stays");
    engine::Scenes::Load("Other");
    Step();
    EXPECT_EQ(ToastMultiple::Instance(), presenter_);
    // The presenter and the toast it was showing both come through the load, because they hang on
    // the persistent scene and not on the one being replaced.
    EXPECT_EQ(presenter_->Showing().size(), 1u);
}

TEST_F(ToastTest, SecondPresenterRemovesItself) {
    engine::Ref<engine::SceneObject> other = engine::SceneObject::Create("Other Toasts");
    (void)other->AddComponent<ToastMultiple>();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "<color=red>Chỉ được có 1 Toast Multiple Instance tồn tại ---> Xóa</color>"));
    // The whole object is destroyed, not just the component, and without waiting for a frame. The
    // reference then compares equal to null although the test still holds it.
    EXPECT_EQ(other, nullptr);
}

TEST_F(UiKitTest, ToastWithoutAnyPresenterIsDropped) {
    // Points the resources at a folder without the presenter, and the reset makes the engine start
    // again with that setting. The plain UiKitTest fixture is used because ToastTest insists on a
    // presenter in its SetUp.
    config_.resourcesRoot = dataDir_ / "empty resources";
    ResetEngine();
    ToastMultiple::Show("nobody sees this");
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Error, "ToastMultiple: no toast presenter"));
}

// ---- the input overlay ----

class OverlayTest : public UiKitTest {
protected:
    // Asks the window manager, not the overlay's own counter, so the tests check the count and the
    // window separately.
    bool OverlayOpen() { return WindowManager::IsWindowOpeningOrOpened(UI::PopupOverlayAll::kWindowName); }
};

TEST_F(OverlayTest, CountedByReference) {
    UI::PopupOverlayAll::Show();
    UI::PopupOverlayAll::Show();
    UI::PopupOverlayAll::Hide();
    // Two shows and one hide leave a count of 1, so one caller finishing does not uncover the
    // screen for the other.
    EXPECT_TRUE(OverlayOpen());
    EXPECT_EQ(UI::PopupOverlayAll::ShowQueueCount(), 1);
    UI::PopupOverlayAll::Hide();
    EXPECT_FALSE(OverlayOpen());
    // One hide too many stops at 0. If the count went negative, the next Show would only bring it
    // back to 0 and the overlay would stay closed.
    UI::PopupOverlayAll::Hide();
    EXPECT_EQ(UI::PopupOverlayAll::ShowQueueCount(), 0);
    UI::PopupOverlayAll::Show();
    UI::PopupOverlayAll::Show();
    // Drops all outstanding requests at once: the count goes from 2 straight to 0.
    UI::PopupOverlayAll::HideForce();
    EXPECT_FALSE(OverlayOpen());
    EXPECT_EQ(UI::PopupOverlayAll::ShowQueueCount(), 0);
}

TEST_F(OverlayTest, BlocksEveryTouchWhileUpAndOutlivesTheScene) {
    engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Screen", 0);
    engine::Ref<engine::Button> button = engine::UiBuilder::CreateButton("Play", canvas->GetRectTransform());
    int clicks = 0;
    button->OnClick().AddListener([&] { ++clicks; });
    UI::PopupOverlayAll::Show();
    Step();
    // The same point clicks the button at the end of the test, which shows that this tap was
    // blocked and did not simply miss.
    Tap({540, 960});
    EXPECT_EQ(clicks, 0);
    ASSERT_NE(UI::PopupOverlayAll::Instance(), nullptr);
    EXPECT_TRUE(UI::PopupOverlayAll::Instance()->Owner().GetScene().IsPersistentScene());
    UI::PopupOverlayAll::HideDelay(0.5f);
    engine::Time::SetScale(0.0f);  // unscaled
    // The overlay closes after 0.6 s of unscaled time, although game time has been standing still
    // since the delay was asked for.
    StepSeconds(0.6);
    EXPECT_FALSE(OverlayOpen());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

// ---- unlock notice ----

TEST_F(UiKitTest, UnlockNoticeNamesTheFeatureAndLevel) {
    auto* notice = Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::StaticOpen("Trophy League", 1000);
    ASSERT_NE(notice, nullptr) << log_.Dump();
    // The feature name and the level are each wrapped in their own colour tag, and the level is
    // written without digit grouping.
    EXPECT_EQ(notice->textNotify->GetText(),
              "<color=green>Trophy League</color> will unlock at level <color=green>1000</color>!");
    // Lets the notice finish opening before the tap; the wait after it does the same for the
    // closing.
    StepSeconds(0.5);
    Tap({540, 960 - 350 + 60 + 80});  // its OK button
    StepSeconds(0.5);
    EXPECT_FALSE(WindowManager::IsWindowOpeningOrOpened("popup notify when feature will unlock"));
}

// ---- text images ----

class TextImageTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        // Only three digits are registered, and the x in the label's text is left without data on
        // purpose.
        for (const char* digit : {"0", "1", "2"}) {
            engine::Sprite sprite;
            sprite.name = digit;
            engine::Sprites::Register(std::string("UI/Digits/") + digit, sprite);
        }
        std::string error;
        auto db = TextImageSystem::CharacterDatabase::FromJson(
            R"({"listCharacterData": [{"character": "0", "sprite": "UI/Digits/0"}, {"character": "1", "sprite": "UI/Digits/1"},
                                      {"character": "2", "sprite": "UI/Digits/2"}]})",
            error);
        ASSERT_NE(db, nullptr) << error;
        // The parsed database is moved into a data asset, which the label can hold by reference;
        // db is only an emptied shell afterwards.
        db_ = engine::DataAsset::Create<TextImageSystem::CharacterDatabase>(std::move(*db));
        canvas_ = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Screen", 0);
        engine::Ref<engine::Image> glyph = engine::UiBuilder::CreateImage("Glyph", canvas_->GetRectTransform());
        // The template serves as a pattern for the character images and must not show up on screen
        // itself.
        glyph->Owner().SetActive(false);
        engine::Ref<engine::RectTransform> row = engine::UiBuilder::CreateRect("Row", canvas_->GetRectTransform());
        // Kept inactive until the database, template, container and text are set, so that the
        // label wakes with all of them.
        row->Owner().SetActive(false);
        label_ = row->Owner().AddComponent<TextImageSystem::TextImage>();
        label_->characterDatabase = db_;
        label_->imageCharacterTemplate = glyph;
        label_->imageCharacterContainer = &row->Owner();
        label_->text = "x12";
        row->Owner().SetActive(true);
    }
    // Sprite names in character order, with a dash for an image that has no sprite.
    std::vector<std::string> Sprites() {
        std::vector<std::string> out;
        for (const auto& image : label_->ListImageCharacter()) out.push_back(image->GetSprite() ? image->GetSprite()->name : "-");
        return out;
    }
    engine::Ref<TextImageSystem::CharacterDatabase> db_;
    engine::Ref<engine::Canvas> canvas_;
    engine::Ref<TextImageSystem::TextImage> label_;
};

TEST_F(TextImageTest, OneImagePerCharacterWithTheMissingOnesEmpty) {
    Step();  // built at its first frame
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"-", "1", "2"}));
    // An unknown character keeps its place with an empty image, so the ones after it do not shift,
    // and it is reported exactly once.
    EXPECT_EQ(log_.Count(engine::LogKind::Error, "Không có character data cho character: x"), 1u);
    EXPECT_EQ(label_->ListImageCharacter()[1]->GetTransform().Parent(), &label_->GetTransform());
    const engine::Ref<engine::Image> reused = label_->ListImageCharacter()[0];
    // Updates at once, with no frame in between, unlike the first build.
    label_->SetTextAndUpdateUI("20");
    EXPECT_EQ(Sprites(), (std::vector<std::string>{"2", "0"}));
    EXPECT_EQ(label_->ListImageCharacter()[0], reused);  // pooled, not made again
    // Three children remain for two characters.
    EXPECT_EQ(label_->GetTransform().ChildCount(), 3);   // the third waits in the pool, inactive
}

// ---- expiration label ----

class ExpirationTest : public UiKitTest {
protected:
    void SetUp() override {
        UiKitTest::SetUp();
        // The local clock follows the engine's real time.
        base_ = runtime::DateTime(2026, 3, 2, 10, 0, 0);
        runtime::Clock::SetLocalOffset(runtime::TimeSpan());
        // Ties the clock to the engine's time, so StepSeconds moves both together and the
        // countdown does not depend on how fast the test runs. The lambda holds this, which is why
        // TearDown has to remove it.
        runtime::Clock::SetSource(
            [this] { return base_.AddMilliseconds(engine::Time::RealSinceStartAsDouble() * 1000.0); });
        engine::Ref<engine::RectTransform> rect = engine::UiBuilder::CreateRect("Timer", Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Screen", 0)->GetRectTransform());
        label_ = rect->Owner().AddComponent<engine::Text>();
        // The display starts when its object is activated, so each test sets its expiration time
        // first and then activates.
        rect->Owner().SetActive(false);
        timer_ = rect->Owner().AddComponent<UI::ExpirationTimeDisplayer>();
        timer_->textTime = label_;
        timer_->onSecond = [this] { ++seconds_; };
        timer_->onMinutes = [this] { ++minutes_; };
        timer_->onExpiration = [this] { ++expired_; };
        object_ = &rect->Owner();
    }
    void TearDown() override {
        // The source reads a member of this fixture, so it must be gone before the fixture is; a
        // later test would otherwise call into a dead object.
        runtime::Clock::ResetSource();
        runtime::Clock::ResetLocalOffset();
        UiKitTest::TearDown();
    }
    runtime::DateTime base_;
    engine::Ref<engine::Text> label_;
    engine::Ref<UI::ExpirationTimeDisplayer> timer_;
    engine::SceneObject* object_ = nullptr;
    int seconds_ = 0;
    int minutes_ = 0;
    int expired_ = 0;
};

TEST_F(ExpirationTest, PastExpirationShowsZeroAndEndsAtOnce) {
    // The remaining time is minus one hour. It is shown as zero, and activation itself fires the
    // expiration hook, without a single tick of the second hook.
    timer_->expirationTime = runtime::Clock::Now().AddHours(-1);
    object_->SetActive(true);
    EXPECT_EQ(label_->GetText(), "00m:00s");
    EXPECT_EQ(expired_, 1);
    EXPECT_EQ(seconds_, 0);
}

TEST_F(ExpirationTest, CountsDownEachSecond) {
    // The span is given in hours: 3661 / 3600 hours are 3661 seconds, or 1 h, 1 min and 1 s.
    timer_->SetExpirationTime(runtime::Clock::Now(), 3661.0 / 3600.0);
    object_->SetActive(true);
    EXPECT_EQ(label_->GetText(), "01h:01m:01s");
    // Both hooks fire once on activation, so the counts below start from 1 and not from 0.
    EXPECT_EQ(seconds_, 1);
    EXPECT_EQ(minutes_, 1);
    StepSeconds(1.0);
    EXPECT_EQ(label_->GetText(), "01h:01m:00s");
    // 60 s have passed by now and 3601 s are left. The shown minute went from 01 to 00 once, so
    // minutes_ is 1 + 1 = 2, and seconds_ is 1 + 60 = 61.
    StepSeconds(59.0);
    EXPECT_EQ(label_->GetText(), "01h:00m:01s");
    EXPECT_EQ(minutes_, 2);
    EXPECT_EQ(seconds_, 61);
    // Stops the ticking while the object stays active; three more seconds add nothing to the
    // count.
    timer_->StopDisplay();
    StepSeconds(3.0);
    EXPECT_EQ(seconds_, 61);
}

TEST_F(ExpirationTest, HoursAreTotalHoursAndFailingHooksAreLogged) {
    // Replaces the fixture's counting hook and throws on the very first tick, which happens during
    // activation.
    timer_->onSecond = [] { throw std::runtime_error("tick failed"); };
    timer_->SetExpirationTime(runtime::Clock::Now(), 48.5);
    object_->SetActive(true);
    // 48.5 hours are not split into days: the hour field keeps growing past 24.
    EXPECT_EQ(label_->GetText(), "48h:30m:00s");
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Exception, "tick failed"));
    EXPECT_EQ(minutes_, 1);  // the other hook still ran
}

}  // namespace
}  // namespace ui::test
