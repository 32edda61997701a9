#include "engine/LoadHooks.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/detail/EngineCore.h"

namespace engine {
namespace {

struct Hook {
    std::string name;
    std::function<void()> run;
};

// Function-local so registration from other files' static initialisers finds it constructed.
std::vector<Hook>& Registry() {
    static std::vector<Hook> hooks;
    return hooks;
}

}  // namespace

bool RegisterLoadHook(std::string name, std::function<void()> hook) {
    Registry().push_back({std::move(name), std::move(hook)});
    return true;
}

std::vector<std::string> RegisteredLoadHookNames() {
    std::vector<std::string> names;
    for (const Hook& h : Registry()) names.push_back(h.name);
    return names;
}

namespace detail {

void RunLoadHooks() {
    const std::vector<Hook> hooks = Registry();  // a hook may register another; it runs next time
    for (const Hook& h : hooks) {
        if (!h.run) continue;
        try {
            h.run();
        } catch (...) {
            Log::Write(LogKind::Exception, "Load-time hook \"" + h.name + "\" failed: " +
                                               Log::DescribeException(std::current_exception()));
        }
    }
}

}  // namespace detail
}  // namespace engine
