#pragma once
// CallRecorder: the recording double of the stand-in SDKs' call observer. Attached while it lives;
// thread-safe (answers on worker threads may call back into the stand-ins).
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/core/Calls.h"

namespace sdk::test {

class CallRecorder final : public sdk::CallObserver {
public:
    CallRecorder() { sdk::Calls::Attach(*this); }
    ~CallRecorder() override { sdk::Calls::Detach(*this); }
    CallRecorder(const CallRecorder&) = delete;
    CallRecorder& operator=(const CallRecorder&) = delete;

    void OnCall(const sdk::Call& call) override {
        std::lock_guard hold(mutex_);
        calls_.push_back(call);
    }

    std::vector<sdk::Call> Calls() const {
        std::lock_guard hold(mutex_);
        return calls_;
    }
    // The calls of one vendor as Call::Text() ("LogEvent(name: \"x\")"), in order.
    std::vector<std::string> Texts(std::string_view vendor) const {
        std::lock_guard hold(mutex_);
        std::vector<std::string> texts;
        for (const sdk::Call& call : calls_)
            if (call.vendor == vendor) texts.push_back(call.Text());
        return texts;
    }
    // The calls of one vendor and operation.
    std::vector<sdk::Call> Of(std::string_view vendor, std::string_view name) const {
        std::lock_guard hold(mutex_);
        std::vector<sdk::Call> found;
        for (const sdk::Call& call : calls_)
            if (call.vendor == vendor && call.name == name) found.push_back(call);
        return found;
    }
    size_t Count(std::string_view vendor, std::string_view name) const { return Of(vendor, name).size(); }
    void Clear() {
        std::lock_guard hold(mutex_);
        calls_.clear();
    }

private:
    mutable std::mutex mutex_;
    std::vector<sdk::Call> calls_;
};

}  // namespace sdk::test
