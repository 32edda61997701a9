#pragma once
// NetworkProbe: the desktop's answer to "is the network reachable?", for the engine's reachability
// (engine::App::Reachability) while the game runs on the wall clock: reachable when an interface other
// than the loopback is up, running and has an address. It asks the operating system at most once per
// interval; a failed query keeps the last answer. Main thread only.
#include <chrono>

#include "engine/App.h"

namespace host {

class NetworkProbe {
public:
    explicit NetworkProbe(std::chrono::steady_clock::duration interval) : interval_(interval) {}

    // Sets the engine's reachability when the interval has passed since the last query (at once the
    // first time).
    void Update(std::chrono::steady_clock::time_point now);

    // One query: true when a non-loopback interface is up and running with an address; none when the
    // system cannot be asked.
    static bool Query(bool& reachable);

private:
    std::chrono::steady_clock::duration interval_;
    std::chrono::steady_clock::time_point next_{};
    bool queried_ = false;
};

}  // namespace host
