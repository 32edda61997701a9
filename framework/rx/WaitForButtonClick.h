#pragma once
// WaitForButtonClick: a routine wait that ends once `button` has been clicked `required` times (1 by
// default) after the wait was made, or once the button no longer exists. Its click listener removes itself
// at the last required click (and when the wait object goes away first). A null or destroyed button logs
// the error "Button to wait is null!", adds no listener, and the wait ends at its first check. Main thread.
#include <memory>

#include "engine/Waits.h"
#include "framework/rx/IButton.h"
#include "runtime/Callback.h"

namespace Nimbo::RxSystem {

class WaitForButtonClick final : public engine::CustomWait {
public:
    explicit WaitForButtonClick(ButtonPtr button, int required = 1);
    ~WaitForButtonClick() override;
    WaitForButtonClick(const WaitForButtonClick&) = delete;
    WaitForButtonClick& operator=(const WaitForButtonClick&) = delete;

    bool KeepWaiting() override;
    int Progress() const { return state_->progress; }

private:
    // Shared with the listener, which the button may call after this object is gone.
    struct State {
        int required = 1;
        int progress = 0;
    };

    std::shared_ptr<State> state_ = std::make_shared<State>();
    ButtonPtr button_;
    runtime::Callback<void()> actButtonClick_;
};

}  // namespace Nimbo::RxSystem
