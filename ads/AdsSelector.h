#pragma once
// AdsSelector: a scene component that, when set on a full-screen or native format manager, replaces the
// manager's built-in selection. The view formats have their own selector bases (ViewAdsSelector.h).
#include <optional>
#include <string_view>

#include "ads/core/AdsReadyData.h"
#include "engine/Component.h"

namespace Nimbo::AdsSystem {

class AdsSelector : public engine::Component {
public:
    virtual std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot() = 0;
    virtual std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(std::string_view placementName) = 0;
};

}  // namespace Nimbo::AdsSystem
