/*
 * Counts clicks in state shared with a listener on the button; KeepWaiting compares that count
 * with the required one.
 */
#include "framework/rx/WaitForButtonClick.h"

#include <utility>

#include "engine/Log.h"

namespace Nimbo::RxSystem {

WaitForButtonClick::WaitForButtonClick(ButtonPtr button, int required) : button_(std::move(button)) {
    state_->required = required;
    if (!button_ || button_->IsDestroyed()) {
        engine::Log::Error("Button to wait is null!");
        return;
    }
    // The listener finds itself again by identity, which is known only once it exists.
    auto identity = std::make_shared<runtime::CallbackIdentity>();
    // Held weakly, since a strong pointer inside a listener the button stores would keep the
    // button alive.
    std::weak_ptr<IButton> weakButton = button_;
    actButtonClick_ = runtime::Callback<void()>([state = state_, identity, weakButton] {
        ++state->progress;
        // With required 2, the first click stops here at progress 1 and the second goes on to
        // remove the listener.
        if (state->progress != state->required) return;
        const ButtonPtr clicked = weakButton.lock();
        if (clicked && !clicked->IsDestroyed()) {
            clicked->RemoveListener(runtime::Callback<void()>::WithIdentity(*identity, [] {}));
        }
    });
    *identity = actButtonClick_.Identity();
    // Added only after identity is filled in, because the listener reads it at the last click.
    button_->AddListener(actButtonClick_);
}

WaitForButtonClick::~WaitForButtonClick() {
    // Once progress reaches required, the listener has already removed itself.
    if (actButtonClick_ && button_ && !button_->IsDestroyed() && state_->progress < state_->required)
        button_->RemoveListener(actButtonClick_);
}

bool WaitForButtonClick::KeepWaiting() {
    return button_ && !button_->IsDestroyed() && state_->progress < state_->required;
}

}  // namespace Nimbo::RxSystem
