/*
 * Runs a panel's life: wiring the close button, fading in and out, and routing close requests.
 * Open and Close both go through Fade, which owns the single tween handle, so at most one fade is
 * tracked per panel.
 */
#include "ui/panel/UIBase.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/PanelHub.h"

// fade_ is not copied, so the new panel never controls the source's tween.
UIBase::UIBase(const UIBase& other)
    : engine::Component(other), Group(other.Group), btnTab2Hide(other.btnTab2Hide), Opening(other.Opening) {}

void UIBase::OnCloned(const engine::CloneMap& map) {
    Group = map.Map(Group);
    btnTab2Hide = map.Map(btnTab2Hide);
}

void UIBase::OnCreate() {
    if (ButtonBase* button = btnTab2Hide.Get()) button->AddEvent(ButtonBase::Action(this, &UIBase::OnClose));
    AddEvent();
}

void UIBase::OnDestroy() {
    // Names the same object and method as in OnCreate, so that the listener added there is the one
    // removed.
    if (ButtonBase* button = btnTab2Hide.Get()) button->RemoveEvent(ButtonBase::Action(this, &UIBase::OnClose));
    fade_.Kill(false);
    RemoveEvent();
}

void UIBase::Fade(float alpha, bool blocks) {
    // Also drops the old completion: a Close during an Open fade must not be followed by raycasts
    // being switched on.
    fade_.Kill(false);
    engine::CanvasGroup* group = Group.Get();
    if (group == nullptr) return;
    // The completion holds a checked reference, as the group may be gone when the fade ends.
    const engine::Ref<engine::CanvasGroup> target(group);
    fade_ = engine::Tweens::To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, alpha, kFadeSeconds)
                .SetIgnoreTimeScale()
                .OnComplete([target, blocks] {
                    if (engine::CanvasGroup* g = target.Get()) g->SetBlocksRaycasts(blocks);
                });
}

void UIBase::Open() {
    Opening = true;
    GetTransform().SetAsLastSibling();
    Fade(1.0f, true);
    UpdateUI();
}

void UIBase::Close() {
    Fade(0.0f, false);
    Opening = false;
}

void UIBase::OnClose() {
    if (IPanelHub* hub = PanelHub::Current()) {
        hub->PhysicBack(*this);
        return;
    }
    Close();
}
