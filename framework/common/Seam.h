#pragma once
// Seam<T>: the one implementation of the interface T that the game calls for the current run — a panel
// hub, an effects player, an analytics sink. T's own virtuals are its default behaviour (silent where the
// real part does not exist yet, the real behaviour where it does), so until something is installed the
// game calls a plain T.
//
//     struct HudPanels { virtual ~HudPanels() = default; virtual void OpenResultPopup() {} };
//     Nimbo::Seam<HudPanels>::Get().OpenResultPopup();                    // caller
//     Nimbo::Seam<HudPanels>::Install(std::make_shared<RecordingPanels>());  // a test, a narrator
//
// An installed implementation lasts for the run (see RunScope.h): a fresh engine instance starts with the
// default again. Install keeps the previous implementation alive until the call that replaced it has
// returned, so an implementation may install another from inside one of its own calls. Main thread only.
#include <memory>

#include "framework/common/RunScope.h"

namespace Nimbo {

template <class T>
class Seam {
public:
    Seam() = delete;

    // The installed implementation, else the run's default T. Use the reference at once.
    static T& Get() {
        State& state = Slot().Get();
        return state.installed ? *state.installed : state.fallback;
    }
    // The installed implementation (null: none), to wrap it.
    static std::shared_ptr<T> Installed() { return Slot().Get().installed; }
    // Installs `implementation` for the current run (null: back to the default).
    static void Install(std::shared_ptr<T> implementation) {
        State& state = Slot().Get();
        state.retired = std::move(state.installed);
        state.installed = std::move(implementation);
    }

private:
    struct State {
        T fallback{};
        std::shared_ptr<T> installed;
        std::shared_ptr<T> retired;  // the one replaced last: alive while a call of it may still run
    };
    static PerRun<State>& Slot() {
        static PerRun<State> slot;
        return slot;
    }
};

}  // namespace Nimbo
