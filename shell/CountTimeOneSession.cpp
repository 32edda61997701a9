#include "shell/CountTimeOneSession.h"

#include <limits>

namespace {

constexpr float kSecond = 1.0f;

}  // namespace

void CountTimeOneSession::StartCount() {
    active = true;
    countdown_.StartCd(kSecond);
}

void CountTimeOneSession::PauseCount() {
    active = false;
}

void CountTimeOneSession::StopCount() {
    active = false;
    duration = 0;
}

void CountTimeOneSession::OnUpdate() {
    if (!active) return;
    countdown_.Cd();
    if (!countdown_.IsOut()) return;
    if (duration < std::numeric_limits<int32_t>::max()) ++duration;
    countdown_.StartCd(kSecond);
}
