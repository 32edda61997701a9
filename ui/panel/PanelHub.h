#pragma once
// PanelHub: where the panel kit reaches the scene's panel hub (a mode HUD's popup router,
// shell/popups/PopupRouter.h) without depending on it. The router implements IPanelHub and installs
// itself while it lives; with no hub installed a panel's close request closes the panel directly and a
// click locks no input.
//
//     class PopupRouter : public engine::Component, public IPanelHub { ... };
//     void PopupRouter::OnCreate() { PanelHub::Install(*this); }     // the hub from now on
//     void PopupRouter::OnDestroy() { PanelHub::Uninstall(*this); ... }
//
// The hub is held by a generation-checked handle, so a destroyed hub reads as absent even without
// Uninstall. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"

class UIBase;

class IPanelHub {
public:
    virtual ~IPanelHub() = default;
    // A panel's close request (UIBase::OnClose): pop, dequeue or close it as the hub's stack says.
    virtual void PhysicBack(UIBase& panel) = 0;
    // Blocks (true) or restores all UI input of the scene.
    virtual void Ignore(bool status) = 0;
};

class PanelHub {
public:
    // `hub` becomes the hub (replacing any other). T is a component implementing IPanelHub.
    template <class T>
    static void Install(T& hub) {
        static_assert(std::is_base_of_v<engine::Component, T> && std::is_base_of_v<IPanelHub, T>,
                      "PanelHub::Install: the hub is a component implementing IPanelHub");
        Slot() = engine::Ref<engine::Component>(&hub);
    }
    // Removes `hub` when it is the installed one.
    static void Uninstall(const engine::Component& hub) {
        if (Slot().Id() == hub.Id()) Slot() = nullptr;
    }
    // Whether `hub` is the installed one (also while it is being destroyed).
    static bool IsInstalled(const engine::Component& hub) { return Slot().Id() == hub.Id(); }
    // The live hub, or null.
    static IPanelHub* Current() {
        engine::Component* hub = Slot().Get();
        return hub != nullptr && !hub->IsDestroying() ? dynamic_cast<IPanelHub*>(hub) : nullptr;
    }

private:
    static engine::Ref<engine::Component>& Slot() {
        static engine::Ref<engine::Component> slot;
        return slot;
    }
};
