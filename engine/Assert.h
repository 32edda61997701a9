#pragma once
// Misuse checks. `ENGINE_CHECK(cond, message)` evaluates to true when `cond` holds. When it fails:
// in builds with checks on (every build type but Release: debug, sanitize, tsan) it prints the rule that
// broke and aborts; in Release it logs the message as an assert-kind log entry and evaluates to false,
// so the caller takes its documented fallback:
//     if (!ENGINE_CHECK(parent != this, "an object cannot be its own parent")) return;
// Checks add verification only; a caller's behaviour never depends on whether they are compiled in.

namespace engine::detail {

// Reports a failed check; returns false (only reached when checks are off).
bool CheckFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine::detail

#define ENGINE_CHECK(cond, message) \
    (static_cast<bool>(cond) || ::engine::detail::CheckFailed(#cond, message, __FILE__, __LINE__))
