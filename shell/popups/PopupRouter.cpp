#include "shell/popups/PopupRouter.h"

#include <algorithm>

#include "ads/AdsManager.h"
#include "engine/App.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "shell/TimeManager.h"
#include "ui/panel/UIBase.h"
#include "ui/window/WindowManager.h"

namespace {

bool Same(const engine::Ref<UIBase>& entry, const UIBase* panel) {
    return panel != nullptr && entry.Id() == panel->Id();
}

}  // namespace

void PopupRouter::OnCreate() {
    PanelHub::Install(*this);
}

void PopupRouter::OnUpdate() {
    // A full-screen ad on screen at the end of the last frame may have taken this frame's back key before
    // this update (a placeholder closes on it): the key was the ad's.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && !adOnScreen_) HandleBackKey();
}

void PopupRouter::OnLateUpdate() {
    adOnScreen_ = Nimbo::AdsSystem::AdsManager::IsShowingAnyFullScreenAds();
}

void PopupRouter::OnDestroy() {
    if (PanelHub::IsInstalled(*this)) {
        if (blocking_) Ignore(false);
        if (engine::Time::Scale() == 0.0f) engine::Time::SetScale(1.0f);
        if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
    }
    PanelHub::Uninstall(*this);
}

bool PopupRouter::IsCurrent(const UIBase* panel) const {
    return panel != nullptr && current_.Id() == panel->Id();
}

bool PopupRouter::IsStacked(const UIBase* panel) const {
    return std::ranges::any_of(stack_,
                               [panel](const engine::Ref<UIBase>& entry) { return Same(entry, panel); });
}

bool PopupRouter::IsQueued(const UIBase* panel) const {
    return std::ranges::any_of(queue_,
                               [panel](const engine::Ref<UIBase>& entry) { return Same(entry, panel); });
}

bool PopupRouter::Stack(UIBase& panel, const std::function<void(UIBase&)>& before) {
    if (IsCurrent(&panel) || IsStacked(&panel)) return false;
    Push(panel, before);
    return true;
}

void PopupRouter::Push(UIBase& panel, const std::function<void(UIBase&)>& before) {
    stack_.emplace_back(&panel);
    current_ = engine::Ref<UIBase>(&panel);
    if (before) before(panel);
    panel.Open();
}

void PopupRouter::Queue(UIBase& panel) {
    queue_.emplace_back(&panel);
    if (queue_.size() == 1) {
        current_ = engine::Ref<UIBase>(&panel);
        panel.Open();
    }
}

void PopupRouter::HideAll() {
    while (!stack_.empty()) {
        const engine::Ref<UIBase> top = stack_.back();
        stack_.pop_back();
        if (UIBase* panel = top.Get()) panel->Close();
    }
    current_ = nullptr;
}

UIBase* PopupRouter::Current() const {
    return current_.Get();
}

void PopupRouter::ForgetGone() {
    const auto gone = [](const engine::Ref<UIBase>& entry) { return !entry.IsAlive(); };
    std::erase_if(stack_, gone);
    std::erase_if(queue_, gone);
}

UIBase* PopupRouter::Top() const {
    return stack_.empty() ? nullptr : stack_.back().Get();
}

void PopupRouter::PhysicBack(UIBase& target) {
    const engine::Ref<UIBase> keep(&target);
    bool openedFromQueue = false;
    if (!stack_.empty()) {
        if (Same(stack_.back(), &target)) {
            stack_.pop_back();
            target.PhysicalBack();
        } else {
            // A stacked popup below the top closes and leaves the stack, so a later open finds it free.
            target.Close();
            std::erase_if(stack_,
                          [&target](const engine::Ref<UIBase>& entry) { return Same(entry, &target); });
        }
    } else if (queue_.empty()) {
        // A quit outside a frame tears the scene down at once, this router with it.
        const engine::Ref<PopupRouter> self(this);
        QuitRequest();
        if (!self.IsAlive()) return;
    } else {
        const auto queued = std::ranges::find_if(
            queue_, [&target](const engine::Ref<UIBase>& entry) { return Same(entry, &target); });
        if (queued != queue_.end()) {
            queue_.erase(queued);
            target.PhysicalBack();
        }
        if (!queue_.empty()) {
            if (UIBase* next = queue_.front().Get()) {
                current_ = queue_.front();
                openedFromQueue = true;
                next->Open();
            }
        }
    }
    if (!stack_.empty()) {
        current_ = stack_.back();
        if (UIBase* top = stack_.back().Get()) top->Refresh();
    } else if (!openedFromQueue) {
        current_ = nullptr;
    }
    if (afterBack) afterBack();
}

void PopupRouter::QuitRequest() {
    if (quitArmed_) {
        engine::Log::Info("HUD: second close request within the quit window, quitting");
        engine::App::Quit();
        return;
    }
    quitArmed_ = true;
    const engine::Ref<PopupRouter> self(this);
    (void)engine::Tweens::DelayedCall(
        kQuitWindowSeconds,
        [self] {
            if (PopupRouter* router = self.Get()) router->quitArmed_ = false;
        },
        true);
}

void PopupRouter::HandleBackKey() {
    if (blocking_) return;
    // Over a full-screen ad the back key is the ad's; over the scene's popups a framework window (a
    // notice, the league's popups, the rating popup) is on top and answers it first.
    if (Nimbo::AdsSystem::AdsManager::IsShowingAnyFullScreenAds()) return;
    if (Nimbo::WindowSystem::WindowManager::AnswerBackKey()) return;
    UIBase* target = Top();
    if (target == nullptr && !queue_.empty()) target = queue_.front().Get();
    if (target != nullptr) {
        if (auto* handler = dynamic_cast<BackKeyHandler*>(target)) {
            handler->OnBackKey();
        } else {
            target->OnClose();
        }
        return;
    }
    if (backKeyQuits && !backKeyQuits()) return;
    QuitRequest();  // last: a quit may tear this router down
}

void PopupRouter::Ignore(bool status) {
    lockBack_ = status;
    blocking_ = status;
    if (engine::EventSystem* events = engine::EventSystem::Current()) events->SetEnabled(!status);
}
