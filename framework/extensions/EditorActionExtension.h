#pragma once
// EditorActionExtension: invoking a bindable multicast action so that one throwing subscriber cannot stop
// the others. Runs on the calling thread (the engine log accepts any thread).
#include <exception>

#include "engine/Log.h"
#include "framework/common/ExceptionText.h"
#include "runtime/MulticastCallback.h"

namespace Nimbo::Extensions {

class EditorActionExtension final {
public:
    EditorActionExtension() = delete;

    // Calls each subscriber in subscription order with `value`; an exception one throws is written to the
    // engine log as an error and the next subscriber still runs. An empty action does nothing.
    template <class T>
    static void TryInvoke(const runtime::MulticastCallback<void(T)>& action, const T& value) {
        action.InvokeEach(
            [](const std::exception_ptr& error) { engine::Log::Error(Nimbo::DescribeError(error)); }, value);
    }
};

}  // namespace Nimbo::Extensions
