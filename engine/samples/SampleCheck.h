#pragma once
// Tiny check helper for the engine samples: print what failed and remember it for the exit code.
#include <cstdio>

namespace engine::samples {

inline int& Failures() {
    static int failures = 0;
    return failures;
}

inline void Check(bool ok, const char* what) {
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", what);
    if (!ok) ++Failures();
}

inline int ExitCode() {
    return Failures() == 0 ? 0 : 1;
}

}  // namespace engine::samples
