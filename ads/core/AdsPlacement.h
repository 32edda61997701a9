#pragma once
// AdsPlacement: one placement of a format on one network: the name callers ask for ("default" names a
// network's default placement) and the network's ad-unit id (`key`). A value type.
#include <string>
#include <string_view>
#include <utility>

namespace Nimbo::AdsSystem {

struct AdsPlacement {
    static constexpr std::string_view defaultName = "default";

    AdsPlacement() = default;
    AdsPlacement(std::string placementName, std::string placementKey)
        : name(std::move(placementName)), key(std::move(placementKey)) {}

    static bool IsDefault(std::string_view placementName) { return placementName == defaultName; }
    bool IsDefault() const { return IsDefault(name); }
    static AdsPlacement CreateDefault(std::string placementKey) {
        return AdsPlacement(std::string(defaultName), std::move(placementKey));
    }

    friend bool operator==(const AdsPlacement&, const AdsPlacement&) = default;

    std::string name;
    std::string key;
};

}  // namespace Nimbo::AdsSystem
