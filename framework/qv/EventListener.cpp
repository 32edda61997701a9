/*
 * Packs a code and a callback into one closure that can add or remove the registration.
 */
#include "framework/qv/EventListener.h"

#include <utility>

#include "framework/qv/EventDispatcher.h"

namespace Qv::Observer {

template <class Callback>
void EventListenerBase::Bind(int key, Callback callback) {
    listener_ = [key, callback = std::move(callback)](bool add) {
        if (add) {
            EventDispatcher::Instance().AddListener(key, callback);
        } else {
            EventDispatcher::Instance().RemoveListener(key, callback);
        }
    };
    // A hook that ran before the listener was set did nothing, so without this call registration
    // would wait for the next one.
    listener_(true);
}

void EventListenerBase::SetListener(int key, runtime::Callback<void()> callback) {
    Bind(key, std::move(callback));
}

void EventListenerBase::SetListener(int key, runtime::Callback<void(const std::any&)> callback) {
    Bind(key, std::move(callback));
}

}  // namespace Qv::Observer
