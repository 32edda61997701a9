#pragma once
// Load-time hooks: functions the engine runs once per engine instance, after the first scene load has
// built and activated its objects (their OnCreate/OnEnable ran) and notified the scene-loaded
// subscribers, and before any object of that scene starts. So a created hook that posts work to a
// dispatcher a load-time hook creates finds it only from the dispatcher's first frame on.
//
// Register from a namespace-scope initializer in the .cpp of the class that owns the hook (that file is
// linked whenever the class is used):
//     static const bool kRegistered = engine::RegisterLoadHook("Dispatcher", &Dispatcher::AutoInitialize);
// Hooks run in registration order (across files: static-initialisation order, i.e. no fixed order).
// Engine::Reset re-arms them. An exception from a hook is logged and the others still run.
#include <functional>
#include <string>
#include <vector>

namespace engine {

bool RegisterLoadHook(std::string name, std::function<void()> hook);
std::vector<std::string> RegisteredLoadHookNames();

}  // namespace engine
