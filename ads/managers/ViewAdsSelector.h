#pragma once
// The selector bases of the view formats: a scene component that, when set on a view format manager,
// replaces its built-in selection.
#include <optional>
#include <string_view>

#include "ads/core/AdsFormats.h"
#include "ads/core/AdsReadyData.h"
#include "engine/Component.h"

namespace Nimbo::AdsSystem {

template <class F>
class ViewAdsSelector : public engine::Component {
public:
    using Position = typename F::Position;
    using Size = typename F::Size;

    virtual std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(Position position, const Size& size) = 0;
    virtual std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(std::string_view placementName,
                                                                  Position position, const Size& size) = 0;
};

class BannerAdsSelector : public ViewAdsSelector<BannerFormat> {};
class CollapsibleBannerAdsSelector : public ViewAdsSelector<CollapsibleBannerFormat> {};
class MRecAdsSelector : public ViewAdsSelector<MRecFormat> {};

}  // namespace Nimbo::AdsSystem
