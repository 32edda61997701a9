#pragma once
// RunState: the switches of a run that reach into the scene being played, flipped from the cheat panel:
// boosters that apply without popup or cost, the play UI hidden, only its header hidden, the green screen
// and the snow hidden. Callers reach them through Nimbo::Seam<RunState>; the shell's start-up installs the
// run's holder (AppStart::InstallRunHooks). The defaults here are a run without one: no switch is
// answered, every switch reads off.
//
// A scene answers a switch while it lives (Answer): the merge scene's HUD answers the first four, its
// background the snow. Set on a switch that no live object answers is refused (false, nothing changes),
// so a cheat in a scene without its target changes nothing. Each answer starts with its switch off, and a
// switch reads off again once its answering object is gone: a new scene starts with every switch off.
//
//     Nimbo::Seam<RunState>::Get().Answer(RunSwitch::GreenScreen, *this, [this](bool on) { Apply(on); });
//     if (!Nimbo::Seam<RunState>::Get().Set(RunSwitch::GreenScreen, true)) { /* no scene answers it */ }
//
// Main thread only.
#include <functional>
#include <memory>

#include "engine/Component.h"

enum class RunSwitch { BoostersUnlimited, HideUI, HideHeader, GreenScreen, HideSnow };

class RunState {
public:
    using Apply = std::function<void(bool on)>;

    virtual ~RunState() = default;

    // Whether the switch is on.
    virtual bool IsOn(RunSwitch /*which*/) const { return false; }
    // Sets the switch and runs its answer's apply; false (nothing changed) when no live object answers it.
    virtual bool Set(RunSwitch /*which*/, bool /*on*/) { return false; }
    // From now on `owner` answers the switch (replacing any earlier answer), which starts off; `apply` (may
    // be empty) runs on every Set while `owner` lives.
    virtual void Answer(RunSwitch /*which*/, engine::Component& /*owner*/, Apply /*apply*/) {}

    // The run's holder of the switches, as the shell installs it.
    static std::shared_ptr<RunState> MakeHolder();
};
