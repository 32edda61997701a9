#include "framework/qv/EventListener.h"

#include <utility>

#include "framework/qv/EventDispatcher.h"

namespace Qv::Observer {

void EventListenerBase::SetListener(int key, runtime::Callback<void()> callback) {
    listener_ = [key, callback = std::move(callback)](bool add) {
        if (add) {
            EventDispatcher::Instance().AddListener(key, callback);
        } else {
            EventDispatcher::Instance().RemoveListener(key, callback);
        }
    };
    listener_(true);
}

void EventListenerBase::SetListener(int key, runtime::Callback<void(const std::any&)> callback) {
    listener_ = [key, callback = std::move(callback)](bool add) {
        if (add) {
            EventDispatcher::Instance().AddListener(key, callback);
        } else {
            EventDispatcher::Instance().RemoveListener(key, callback);
        }
    };
    listener_(true);
}

}  // namespace Qv::Observer
