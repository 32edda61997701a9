#pragma once
// UIBase: the base of the merge scene's panels and popups (and a few panels of the other modes): a
// canvas group that fades in and out, a raise-to-front on open, an optional close button, and a close
// request that goes through the panel hub (the scene's popup router, PanelHub.h) when one exists.
//
//   Open()   Opening = true; the panel's object moves last among its siblings (drawn above them); Group
//            fades to alpha 1 over 0.3 s of unscaled time and takes touches (blocks raycasts) when the
//            fade ends; UpdateUI() runs at once, without waiting for the fade.
//   Close()  Group fades to 0 over 0.3 s of unscaled time and lets touches through when the fade ends;
//            Opening = false at once. The object stays active: a closed panel is transparent.
//   A new fade replaces a running one (the last call wins, with its own completion).
//   OnClose() the close request: hub->PhysicBack(*this) with a hub, else Close().
// When the panel first becomes active (before its first frame) OnClose is added to btnTab2Hide's click
// listeners, then AddEvent() runs; when it is destroyed, RemoveEvent() runs. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class CanvasGroup;
}

class ButtonBase;

class UIBase : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.3f;

    engine::Ref<engine::CanvasGroup> Group;
    engine::Ref<ButtonBase> btnTab2Hide;  // may be null
    bool Opening = false;

    virtual void AddEvent() {}
    virtual void RemoveEvent() {}
    virtual void Open();
    virtual void Close();
    // The back action: Close() unless a panel says otherwise.
    virtual void PhysicalBack() { Close(); }
    // Refreshes the content; Open calls it.
    virtual void UpdateUI() {}
    // Called by the hub on the panel that becomes the top of its stack.
    virtual void Refresh() {}
    void OnClose();

    bool IsFading() const { return fade_.IsActive(); }

protected:
    UIBase() = default;
    UIBase(const UIBase& other);
    void OnCreate() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;
    // Starts the fade of Group to `alpha`; at its end Group blocks raycasts when `blocks`.
    void Fade(float alpha, bool blocks);

private:
    engine::TweenHandle fade_;
};
