#pragma once
// Attribution: the install-attribution service, which receives the game's marketing events and its ad
// revenue. It needs no start call here; SetHost points it at another collection host. Every call is
// reported to the call observer under "attribution" and nothing is kept but the host. Main thread only.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"

namespace sdk::attribution {

// The mediation platform an ad's revenue came through.
enum class Mediation { AdMob, AppLovinMax };
// "AdMob", "AppLovinMax".
std::string_view Name(Mediation mediation);

// Text values by name, in the order given.
using Values = std::vector<std::pair<std::string, std::string>>;

class Attribution final : public engine::EngineSystem {
public:
    // The current engine instance's (made on first use).
    static Attribution& Get();

    void SetHost(std::string_view host);
    const std::string& Host() const { return host_; }

    void SendEvent(std::string_view name);
    void SendEvent(std::string_view name, const Values& values);
    // `revenue` in `currency` units as the network reported it.
    void LogAdRevenue(std::string_view monetizationNetwork, Mediation mediation, double revenue,
                      std::string_view currency, const Values& extra);

private:
    std::string host_;
};

}  // namespace sdk::attribution
