#pragma once
// The run: one engine instance, from its creation to Engine::Reset or Shutdown. Framework state that
// the game treats as "process-wide for the rest of the run" (registries, plain singletons, latches) is
// tagged with the run it belongs to, so a fresh engine instance (a test, a restarted host) starts from a
// clean slate instead of inheriting callbacks and objects of a dead world. Main thread only.
#include <cstdint>
#include <memory>

namespace Nimbo {

// The current engine instance's epoch; 0 while no engine instance exists. Never creates one.
uint32_t CurrentRun();

// A value that lives for one run: Get() creates it on first use in a run and replaces it (destroying the
// old one, without hooks) on the first use in a later run.
template <class T>
class PerRun {
public:
    T& Get() {
        const uint32_t run = CurrentRun();
        if (!value_ || run_ != run) {
            value_.reset();
            value_ = std::make_unique<T>();
            run_ = run;
        }
        return *value_;
    }
    // The current run's value, or nullptr when none was made in this run.
    T* Find() { return value_ && run_ == CurrentRun() ? value_.get() : nullptr; }

private:
    std::unique_ptr<T> value_;
    uint32_t run_ = 0;
};

}  // namespace Nimbo
