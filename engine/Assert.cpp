/*
 * Turns a failed engine check into one line naming the broken rule, the condition and the source
 * position; NIMBO_ENGINE_CHECKS decides whether that line is printed before an abort or logged
 * before returning false.
 */
#include "engine/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace engine::detail {

bool CheckFailed(const char* condition, const char* message, const char* file, int line) {
    const std::string text = std::string("engine misuse: ") + message + " [" + condition + " at " + file +
                             ":" + std::to_string(line) + "]";
#if defined(NIMBO_ENGINE_CHECKS)
    std::fprintf(stderr, "%s\n", text.c_str());
    // abort() need not flush open streams.
    std::fflush(stderr);
    std::abort();
#else
    Log::AssertFailure(text);
    return false;
#endif
}

void ReportDeadRef() {
    (void)CheckFailed("ref.IsAlive()", "dereferenced a Ref whose object is destroyed (test IsAlive() first)",
                      __FILE__, __LINE__);
}

}  // namespace engine::detail
