#pragma once
// IButton: the part of a UI button the reactive toolkit needs: run-time click listeners that can be added
// and removed (removal is by callback identity, see runtime/Callback.h) and whether the button's engine
// object still exists. The button must call its listeners over a snapshot, so that a listener may remove
// itself (or another) during a click. Main thread.
//
// The engine's UI button is bound through a small adapter that implements this interface over a
// generation-checked handle to the button (IsDestroyed: the handle reads as dead).
#include <memory>

#include "runtime/Callback.h"

namespace Nimbo::RxSystem {

class IButton {
public:
    virtual ~IButton() = default;
    virtual void AddListener(const runtime::Callback<void()>& listener) = 0;
    virtual void RemoveListener(const runtime::Callback<void()>& listener) = 0;
    virtual bool IsDestroyed() const = 0;
};

using ButtonPtr = std::shared_ptr<IButton>;

}  // namespace Nimbo::RxSystem
