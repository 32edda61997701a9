// Window: the state table with its events, interrupted and delayed requests, silent requests, first
// actions, child forwarding, self-registration and the refusals with their texts.
#include <stdexcept>

#include "engine/Time.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/window/WindowAvatar.h"
#include "ui/window/WindowManager.h"

namespace ui::test {
namespace {

using Nimbo::WindowSystem::ActionWhenClosed;
using Nimbo::WindowSystem::FirstAction;
using Nimbo::WindowSystem::WindowAvatar;
using Nimbo::WindowSystem::WindowManager;
using Journal = std::vector<std::string>;

// WindowIn gives the tests a starting state reached only through public requests, so its pose and
// active flag belong to that state as they would in use.
class WindowTest : public UiKitTest {
protected:
    // A window brought to `state` through real requests, with its journal cleared afterwards.
    engine::Ref<Window> WindowIn(WindowState state, Journal& journal) {
        engine::Ref<Window> w = MakeWindow("W");
        // The listeners go on writing to the caller's journal after this method returns, so the
        // journal must live as long as the window can still fire events.
        Listen(*w, "W", journal);
        switch (state) {
            case WindowState::Null: break;
            case WindowState::Opening: w->Open(); break;
            case WindowState::Opened: w->OpenImmediate(); break;
            // Opened first, so that the close animation begins from a fully open window and has
            // something to run. Closing is a passing state: it lasts only while no frames are
            // stepped.
            case WindowState::Closing:
                w->OpenImmediate();
                w->Close();
                break;
            case WindowState::Closed: w->CloseImmediate(); break;
        }
        // Guards the starting point. If a request left another state, the mismatch shows here and
        // not as a confusing failure further on.
        EXPECT_EQ(w->GetWindowState(), state);
        journal.clear();
        return w;
    }
};

// One row of the state table, checked in two stages: after and firedAtOnce right after the
// request, settled and firedLater once half a second has run.
struct Transition {
    WindowState from;
    bool open;  // the request: open (true) or close (false)
    WindowState after;
    Journal firedAtOnce;
    WindowState settled;
    Journal firedLater;
};

// Every state against both requests: what changes in the call, and where the window settles once the
// animations ran (an interrupted animation never completes, so its event never comes).
const Transition kTransitions[] = {
    {WindowState::Null, true, WindowState::Opening, {"W:Open"}, WindowState::Opened, {"W:Opened"}},
    {WindowState::Null, false, WindowState::Closing, {"W:Close"}, WindowState::Closed, {"W:Closed"}},
    {WindowState::Opening, true, WindowState::Opening, {}, WindowState::Opened, {"W:Opened"}},
    {WindowState::Opening, false, WindowState::Closing, {"W:Close"}, WindowState::Closed, {"W:Closed"}},
    {WindowState::Opened, true, WindowState::Opened, {}, WindowState::Opened, {}},
    {WindowState::Opened, false, WindowState::Closing, {"W:Close"}, WindowState::Closed, {"W:Closed"}},
    {WindowState::Closing, true, WindowState::Opening, {"W:Open"}, WindowState::Opened, {"W:Opened"}},
    {WindowState::Closing, false, WindowState::Closing, {}, WindowState::Closed, {"W:Closed"}},
    {WindowState::Closed, true, WindowState::Opening, {"W:Open"}, WindowState::Opened, {"W:Opened"}},
    {WindowState::Closed, false, WindowState::Closed, {}, WindowState::Closed, {}},
};

TEST_F(WindowTest, StateTable) {
    for (const Transition& t : kTransitions) {
        SCOPED_TRACE(ToString(t.from) + (t.open ? " + open" : " + close"));
        Journal journal;
        engine::Ref<Window> w = WindowIn(t.from, journal);
        if (t.open) {
            w->Open();
        } else {
            w->Close();
        }
        EXPECT_EQ(w->GetWindowState(), t.after);
        EXPECT_EQ(journal, t.firedAtOnce);
        // Separates the events of the call from those of the animation, so that each list in the
        // row can be compared whole.
        journal.clear();
        StepSeconds(0.5);
        EXPECT_EQ(w->GetWindowState(), t.settled);
        EXPECT_EQ(journal, t.firedLater);
        // Each row settles in Opened or Closed, so the object must be active exactly when the
        // window ended up open.
        EXPECT_EQ(w->Owner().ActiveSelf(), t.settled == WindowState::Opened);
        // The journal goes out of scope with this round while the window would stay in the scene
        // with listeners that write to it. Destroying it also keeps the next row from sharing the
        // scene with it.
        engine::DestroyImmediate(&w->Owner());
    }
}

TEST_F(WindowTest, ClosedObjectIsHiddenBeforeOnClosedAndShownBeforeOnOpen) {
    engine::Ref<Window> w = MakeWindow("W");
    std::vector<bool> activeAtEvent;
    w->OnOpen().AddListener([&](const WindowEventData&) { activeAtEvent.push_back(w->Owner().ActiveSelf()); });
    w->OnClosed().AddListener([&](const WindowEventData&) { activeAtEvent.push_back(w->Owner().ActiveSelf()); });
    // A close from Null runs the whole path, so OnClosed fires here although the window was not
    // opened before. The list then holds one entry from each request, hidden for the close and
    // shown for the open.
    w->CloseImmediate();
    w->OpenImmediate();
    EXPECT_EQ(activeAtEvent, (std::vector<bool>{false, true}));
}

TEST_F(WindowTest, OpenUnderAnInactiveParentCompletesInTheCall) {
    engine::Ref<engine::SceneObject> parent = engine::SceneObject::Create("Parent");
    engine::Ref<Window> w = MakeWindow("W", Anim::FadeAndScaleUp, parent.Get());
    // The window's own flag stays on but it is no longer active in the hierarchy. No frame is
    // stepped below, so the open has to finish inside the call and still fire both events in
    // order.
    parent->SetActive(false);
    Journal journal;
    Listen(*w, "W", journal);
    w->Open();
    EXPECT_EQ(w->GetWindowState(), WindowState::Opened);
    EXPECT_EQ(journal, (Journal{"W:Open", "W:Opened"}));
}

TEST_F(WindowTest, SilentRequestsChangeStatesWithoutEvents) {
    Journal journal;
    engine::Ref<Window> w = MakeWindow("W");
    Listen(*w, "W", journal);
    // Silence covers the whole request, not just the call: the animation ends during the frames
    // below and its Opened event stays out of the journal too.
    w->OpenSilent();
    EXPECT_EQ(w->GetWindowState(), WindowState::Opening);
    StepSeconds(0.5);
    w->CloseImmediateSilent();
    EXPECT_EQ(w->GetWindowState(), WindowState::Closed);
    EXPECT_TRUE(journal.empty());
}

TEST_F(WindowTest, DelayedRequestIsJudgedWhenItRuns) {
    Journal journal;
    engine::Ref<Window> w = MakeWindow("W");
    Listen(*w, "W", journal);
    // The delayed open is not cancelled by the close that follows, nor by the window's object
    // becoming inactive when that close ends.
    w->OpenDelay(1.0f);
    w->Close();  // runs now on the Null window: the whole close path
    EXPECT_EQ(w->GetWindowState(), WindowState::Closing);
    StepSeconds(0.5);
    EXPECT_EQ(w->GetWindowState(), WindowState::Closed);
    EXPECT_FALSE(w->Owner().ActiveSelf());
    EXPECT_EQ(journal, (Journal{"W:Close", "W:Closed"}));
    // This brings the total to 1.1 s, past the delay of 1 s. The open is judged against the state
    // at that moment, Closed, so it goes ahead.
    StepSeconds(0.6);
    EXPECT_TRUE(w->IsOpeningOrOpened());
    EXPECT_TRUE(w->Owner().ActiveSelf());
}

TEST_F(WindowTest, DelaysFollowTheWindowsClock) {
    engine::Ref<Window> unscaled = MakeWindow("U");
    engine::Ref<Window> scaled = MakeWindow("S");
    scaled->ignoreTimeScale = false;
    engine::Time::SetScale(0.0f);
    // Both delays are equal and only the clock differs. At scale 0 a full second uses up the
    // unscaled 0.2 s but none of the scaled one, which runs out during the 0.3 s after the scale
    // returns to 1.
    unscaled->OpenImmediateDelay(0.2f);
    scaled->OpenImmediateDelay(0.2f);
    StepSeconds(1.0);
    EXPECT_TRUE(unscaled->IsOpened());
    EXPECT_FALSE(scaled->IsOpened());
    engine::Time::SetScale(1.0f);
    StepSeconds(0.3);
    EXPECT_TRUE(scaled->IsOpened());
}

TEST_F(WindowTest, ReverseToggles) {
    engine::Ref<Window> w = MakeWindow("W");
    // No frame is stepped between the calls, so the toggle also turns round an animation in
    // progress: Null opens, Opening closes and Closing opens again.
    w->Reverse();
    EXPECT_TRUE(w->IsOpening());
    w->Reverse();
    EXPECT_TRUE(w->IsClosing());
    w->Reverse();
    EXPECT_TRUE(w->IsOpening());
}

TEST_F(WindowTest, ParametersReachTheEvents) {
    engine::Ref<Window> w = MakeWindow("W");
    int seen = 0;
    engine::Ref<Window> sender;
    w->OnOpen().AddListener([&](const WindowEventData& data) {
        sender = data.window;
        // The parameters may be absent, hence the test before reading. The cast needs the exact
        // stored type, here int from the literal 250; another type would throw, and seen would
        // stay 0.
        if (data.parameters) seen = std::any_cast<int>(data.parameters->at("reward"));
    });
    w->OpenWithParameter("reward", 250);
    EXPECT_EQ(seen, 250);
    EXPECT_EQ(sender, w);
}

TEST_F(WindowTest, ListenerExceptionIsLoggedAndTheRequestGoesOn) {
    engine::Ref<Window> w = MakeWindow("W");
    Journal journal;
    // Added before the journal listeners, so "W:Open" in the journal shows that a throwing
    // listener does not stop the ones after it, and "W:Opened" that the request itself ran to its
    // end.
    w->OnOpen().AddListener([](const WindowEventData&) { throw std::runtime_error("boom"); });
    Listen(*w, "W", journal);
    w->OpenImmediate();
    EXPECT_TRUE(w->IsOpened());
    EXPECT_EQ(journal, (Journal{"W:Open", "W:Opened"}));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Exception, "boom"));
}

TEST_F(WindowTest, ActionWhenClosedTurnsOffTheCanvas) {
    engine::Ref<Window> w = MakeWindow("W");
    w->actionWhenClosed.actionType = ActionWhenClosed::ActionType::TurnOffCanvas;
    // The action works on the canvas given here. The object stays active in place of being hidden,
    // and opening has to turn this same canvas back on.
    w->actionWhenClosed.canvas = w->GetComponent<engine::Canvas>();
    w->CloseImmediate();
    EXPECT_TRUE(w->Owner().ActiveSelf());
    EXPECT_FALSE(w->GetComponent<engine::Canvas>()->Enabled());
    w->OpenImmediate();
    EXPECT_TRUE(w->GetComponent<engine::Canvas>()->Enabled());
}

TEST_F(WindowTest, UnknownEnumValuesAreRefusedWithTheirTexts) {
    engine::Ref<Window> w = MakeWindow("W");
    // A value outside the enumeration. The close itself still runs, but neither the active flag
    // nor anything else is guessed from it: the object is left as it was and the number is logged.
    w->actionWhenClosed.actionType = static_cast<ActionWhenClosed::ActionType>(9);
    w->CloseImmediate();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Not code for actionWhenClosed: 9"));
    EXPECT_TRUE(w->Owner().ActiveSelf());  // not touched

    engine::Ref<Window> f = MakeWindow("F");
    f->firstAction.when = FirstAction::WhenType::FirstEnable;
    f->firstAction.actionType = static_cast<FirstAction::ActionType>(7);
    // The window was already active when its first action was set, so it is switched off and on to
    // produce an enable. The unknown action is reported and the state stays Null.
    f->Owner().SetActive(false);
    f->Owner().SetActive(true);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Not code for FirstAction.ActionType: 7"));
    EXPECT_EQ(f->GetWindowState(), WindowState::Null);
}

// ---- first action ----

TEST_F(WindowTest, DefaultFirstActionOpensOneFrameAfterActivation) {
    engine::Ref<engine::SceneObject> parent = engine::SceneObject::Create("Parent");
    // Windows made under an inactive parent do not wake yet, which leaves time to set their first
    // action before activation sets it off.
    parent->SetActive(false);
    engine::Ref<Window> w = MakeWindow("W", Anim::Fade, parent.Get());
    w->firstAction = FirstAction{};
    engine::Ref<Window> asked = MakeWindow("Asked", Anim::Fade, parent.Get());
    asked->firstAction = FirstAction{};
    parent->SetActive(true);
    asked->CloseImmediate();  // a caller's request in the same frame wins
    // Nothing has happened inside the activation call. The frame below runs the default action for
    // w, while asked already has a state of its own and is left Closed.
    EXPECT_EQ(w->GetWindowState(), WindowState::Null);
    Step();
    EXPECT_EQ(w->GetWindowState(), WindowState::Opening);
    EXPECT_EQ(asked->GetWindowState(), WindowState::Closed);
}

TEST_F(WindowTest, FirstActionOnCreationAndOnEveryEnableWhileNull) {
    engine::Ref<engine::SceneObject> parent = engine::SceneObject::Create("Parent");
    parent->SetActive(false);
    engine::Ref<Window> created = MakeWindow("Created", Anim::Fade, parent.Get());
    created->firstAction = {FirstAction::WhenType::Created, FirstAction::ActionType::OpenImmediate, true, 0.0f};
    engine::Ref<Window> enabled = MakeWindow("Enabled", Anim::Fade, parent.Get());
    enabled->firstAction = {FirstAction::WhenType::FirstEnable, FirstAction::ActionType::Close, true, 0.0f};
    // Both actions run within this call, with no frame in between. The immediate open is complete,
    // while the animated close has only started.
    parent->SetActive(true);
    EXPECT_TRUE(created->IsOpened());
    EXPECT_TRUE(enabled->IsClosing());
}

// ---- children ----

TEST_F(WindowTest, EventsReachOpenChildrenOnly) {
    Journal journal;
    engine::Ref<Window> parent = MakeWindow("P");
    engine::Ref<Window> open = MakeWindow("Open");
    engine::Ref<Window> closed = MakeWindow("Closed");
    // Both children get their state before the listeners are attached, so the journal holds
    // nothing but what the parent passes on.
    open->OpenImmediate();
    closed->CloseImmediate();
    parent->listChildWindow = {open, closed};
    Listen(*parent, "P", journal);
    Listen(*open, "Open", journal);
    Listen(*closed, "Closed", journal);
    engine::Ref<Window> from;
    open->OnOpen().AddListener([&](const WindowEventData& data) { from = data.window; });
    parent->OpenImmediate();
    parent->CloseImmediate();
    // For each event the parent's own listeners come first and the open child's after them. The
    // closed child fires nothing at all.
    EXPECT_EQ(journal, (Journal{"P:Open", "Open:Open", "P:Opened", "Open:Opened", "P:Close", "Open:Close",
                                "P:Closed", "Open:Closed"}));
    EXPECT_EQ(from, parent);      // the parent's data, unchanged
    EXPECT_TRUE(open->IsOpened());  // the child's own state does not change
}

TEST_F(WindowTest, ClosingParentWarnsAboutAnOpeningChild) {
    engine::Ref<Window> parent = MakeWindow("P");
    engine::Ref<Window> child = MakeWindow("C");
    parent->listChildWindow = {child};
    parent->OpenImmediate();
    // Opened after the parent, so that the child is still in Opening when the parent closes.
    // Unlike a child that is fully open, it is not sent Close or Closed; each of the two gives a
    // warning instead.
    child->Open();
    Journal journal;
    Listen(*child, "C", journal);
    parent->CloseImmediate();
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Warning, "fire an OnClose event while it is open"));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Warning, "fire an OnClosed event while it is open"));
}

TEST_F(WindowTest, ChildListsThatLoopBackAreCut) {
    engine::Ref<Window> a = MakeWindow("A");
    engine::Ref<Window> b = MakeWindow("B");
    // There are two ways back to a here: directly, as its own child, and through b.
    a->listChildWindow = {a, b};
    b->listChildWindow = {a};
    // Events go only to open children, so b must be open, or the path through it would not be
    // tried and the loop would go unnoticed.
    b->OpenImmediate();
    Journal journal;
    Listen(*a, "A", journal);
    a->OpenImmediate();
    EXPECT_EQ(journal, (Journal{"A:Open", "A:Opened"}));  // not fired again through b
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Don't drag itself into the listChildWindow"));
}

// ---- self-registration ----

TEST_F(WindowTest, SelfRegistrationOnOpen) {
    engine::Ref<Window> w = MakeWindow("W");
    w->registerConfig = {true, "Popup Self"};
    // Registration happens as part of opening, under the name in registerConfig, and can be looked
    // up in any case.
    w->OpenImmediate();
    EXPECT_EQ(WindowManager::GetRegisteredWindow("popup self"), w.Get());

    engine::Ref<Window> other = MakeWindow("Other");
    // The same name in another case counts as taken. The first window keeps the entry, and the
    // message names the object that was refused, not the name it asked for.
    other->registerConfig = {true, "POPUP SELF"};
    other->OpenImmediate();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error,
                              "Window name <color>Other</color> is already registered with another window"));
    EXPECT_EQ(WindowManager::GetRegisteredWindow("popup self"), w.Get());

    engine::Ref<Window> unnamed = MakeWindow("Unnamed");
    unnamed->registerConfig = {true, ""};
    unnamed->OpenImmediate();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "Window name to register cannot empty"));
}

// ---- avatar ----

TEST_F(WindowTest, AvatarMirrorsItsOriginal) {
    engine::Ref<Window> original = MakeWindow("Original");
    engine::Ref<engine::SceneObject> avatarObject = engine::SceneObject::Create("Avatar");
    engine::Ref<WindowAvatar> avatar = avatarObject->AddComponent<WindowAvatar>();
    // Set before the first request, because the avatar has no window of its own to open: it passes
    // requests to this one and gives this one's object as its window object.
    avatar->originalWindow = original;
    Journal journal;
    Listen(*avatar, "Avatar", journal);
    avatar->Open();
    EXPECT_EQ(&avatar->GetWindowObject(), &original->Owner());
    EXPECT_TRUE(original->IsOpening());
    EXPECT_TRUE(avatar->IsOpening());
    StepSeconds(0.5);
    original->CloseImmediate();  // the original's own request is mirrored too
    EXPECT_TRUE(avatar->IsClosed());
    // One journal covers both directions: the open asked of the avatar and the close asked of the
    // original. Each event appears once, so a request passed on does not come back as a second
    // event.
    EXPECT_EQ(journal, (Journal{"Avatar:Open", "Avatar:Opened", "Avatar:Close", "Avatar:Closed"}));
}

}  // namespace
}  // namespace ui::test
