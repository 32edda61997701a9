#pragma once
// PopupRouter: the popup router of a mode's HUD, one per HUD, a component on the HUD's object. It holds the
// scene's popups in two lists and answers the panel kit's close requests and input blocks
// (ui/panel/PanelHub.h) while it lives:
//   stacked  opened by the player: pushed (Stack), a close request pops the top; a popup already current
//            or stacked is not stacked twice;
//   queued   opened by the game (Queue): appended; only the first entry is open, the next opens in the
//            same call that closes it.
// A mode's HUD keeps its own panels and decides which list each goes to; full-screen panels (a home
// screen, the in-game panel) are the HUD's and never enter the lists.
//
// The back key (a phone's back button, the desktop's Escape) goes to what is on top: nothing while UI input
// is blocked or a full-screen ad is on screen (the ad answers it: a placeholder closes as on a phone, also
// when it did so earlier in the same frame); else an open framework window (a notice, the league's
// popups, the rating popup: WindowManager::AnswerBackKey presses its close button); else it is a close
// request for the top popup (the top of the stack, else the first queued popup), and a popup that is a
// BackKeyHandler answers it itself. With nothing stacked or queued it is the double close that quits (a
// second request within 0.5 s of unscaled time; `backKeyQuits` may hold it off, the merge HUD does while
// its in-game panel is open). A close request with nothing stacked or queued arms the same quit window.
//
// Blocking input (Ignore, the panel kit's click lock) switches the scene's event system off and sets the
// lock-back flag. When the router goes with its scene, a block, a logical pause and a time scale of 0 that
// its popups left are undone, so the next scene starts with input free and time running. Main thread only.
//
//     router->Stack(*settings);           // the player opened it
//     router->Queue(*result);             // the game asks for it; it waits its turn
//     settings->OnClose();                // the kit's close request: the router pops it
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "ui/panel/PanelHub.h"

class UIBase;

// A popup that answers the back key itself instead of a close request.
class BackKeyHandler {
public:
    virtual ~BackKeyHandler() = default;
    virtual void OnBackKey() = 0;
};

class PopupRouter final : public engine::Component, public IPanelHub {
public:
    static constexpr float kQuitWindowSeconds = 0.5f;

    // With nothing open, whether the back key arms the quit window (unset: it does).
    std::function<bool()> backKeyQuits;
    // Runs after every close request, once the lists are settled (the merge HUD refreshes its home panel).
    std::function<void()> afterBack;

    // --- Stacked popups
    // Pushes `panel` unless it is current or stacked: it becomes current, `before` runs, then it opens.
    // False when it was already there.
    bool Stack(UIBase& panel, const std::function<void(UIBase&)>& before = {});
    // Pushes `panel` whatever the lists hold (the caller has looked).
    void Push(UIBase& panel, const std::function<void(UIBase&)>& before = {});
    // Pops and closes every stacked popup; current none; the queue stays.
    void HideAll();
    // The top of the stack, or null when it is empty.
    UIBase* Top() const;

    // --- Queued popups
    // Appends `panel`; when it is the only one, it becomes current and opens.
    void Queue(UIBase& panel);

    // --- What the lists hold
    bool IsCurrent(const UIBase* panel) const;
    bool IsStacked(const UIBase* panel) const;
    bool IsQueued(const UIBase* panel) const;
    // The popup last brought to the front, or null.
    UIBase* Current() const;
    engine::ObjectId CurrentId() const { return current_.Id(); }
    const std::vector<engine::Ref<UIBase>>& Stacked() const { return stack_; }
    const std::vector<engine::Ref<UIBase>>& Queued() const { return queue_; }
    // Drops the entries whose popup is gone (destroyed with its object).
    void ForgetGone();

    // --- Close requests, the back key, quitting
    // A close request (UIBase::OnClose): pop, dequeue or close it as the lists say; with nothing stacked
    // or queued, the quit window.
    void PhysicBack(UIBase& target) override;
    // The back key (see the class comment).
    void HandleBackKey();
    // The double-close quit: quits when armed, else arms for 0.5 s of unscaled time.
    void QuitRequest();
    bool IsQuitArmed() const { return quitArmed_; }

    // --- Input
    // Blocks (true) or restores all UI input of the scene; sets the lock-back flag alike.
    void Ignore(bool status) override;
    bool IsInputBlocked() const { return blocking_; }
    // Back handling is held off while it is set (a popup's own timeline sets it too).
    bool IsLockBack() const { return lockBack_; }
    void SetLockBack(bool status) { lockBack_ = status; }

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<UIBase>> stack_;  // back = top
    std::vector<engine::Ref<UIBase>> queue_;  // front = the open one
    engine::Ref<UIBase> current_;
    bool blocking_ = false;
    bool lockBack_ = false;
    bool quitArmed_ = false;
    bool adOnScreen_ = false;  // a full-screen ad showed at the end of the last frame
};
