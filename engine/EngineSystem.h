#pragma once
// EngineSystem: the extension point for engine subsystems that need frame slots (input, UI event
// system, physics, tweens, audio, presenters). A system is created once per engine instance by
// Engine::GetSystem<S>() (lazily, on first use) or Engine::AddSystem, is called at the named points of
// every frame below, and is destroyed by Engine::Reset/Shutdown after all objects were destroyed.
//
// Frame slots, in frame order (see engine/Engine.h for the whole frame):
//   OnFrameStart         clocks advanced, before any hook: sample input.
//   OnFixedStepPhysics   in each fixed step, after the components' OnFixedStep: step physics.
//   OnFixedStepContacts  in each fixed step, after physics: deliver buffered contact callbacks.
//   OnBeforeUpdate       after the fixed steps, before OnUpdate: UI event system (pointer, clicks).
//   OnAfterUpdate        after OnUpdate and the routine pass, before OnLateUpdate: tweens.
//   OnRender             after OnLateUpdate, before the end-of-frame routines: presenters.
//   OnFrameEnd           after the GUI pass, before the end-of-frame destroys.
// Plus the app life cycle: OnAppPause(bool) and OnAppQuit(), after the components' hooks.
//
// Systems run in ascending `order` (from `static constexpr int kSystemOrder` on the class, default 0),
// ties in creation order. A system created during a slot is first called at the next slot. An exception
// from a slot is logged and the frame goes on.
namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;

    virtual void OnFrameStart() {}
    virtual void OnFixedStepPhysics() {}
    virtual void OnFixedStepContacts() {}
    virtual void OnBeforeUpdate() {}
    virtual void OnAfterUpdate() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    virtual void OnAppPause(bool /*paused*/) {}
    virtual void OnAppQuit() {}
};

}  // namespace engine
