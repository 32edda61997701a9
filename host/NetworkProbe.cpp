/*
 * Sets the engine's reachability from the system's list of network interfaces, at a limited rate.
 */
#include "host/NetworkProbe.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

namespace host {

bool NetworkProbe::Query(bool& reachable) {
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return false;
    reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // An interface without an address can have a null ifa_addr, so this must come before the
        // family is read.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        const unsigned flags = entry->ifa_flags;
        reachable = (family == AF_INET || family == AF_INET6) && (flags & IFF_UP) != 0 &&
                    (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
    }
    ::freeifaddrs(list);
    return true;
}

void NetworkProbe::Update(std::chrono::steady_clock::time_point now) {
    if (queried_ && now < next_) return;
    queried_ = true;
    // Set before the query, so a failed one also waits a full interval instead of being retried on
    // the next call.
    next_ = now + interval_;
    bool reachable = true;
    if (!Query(reachable)) return;
    engine::App::SetReachability(reachable ? engine::InternetReachability::ViaLocalAreaNetwork
                                           : engine::InternetReachability::NotReachable);
}

}  // namespace host
