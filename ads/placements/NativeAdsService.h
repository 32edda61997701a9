#pragma once
// NativeAdsService: the placement service of the native format (only the fake network serves it), and
// NativeAdsService_NotSupport for every other network. The layout is shared with the network for as long
// as it fills it. Main thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/SubAdsService.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "ads/core/AdsResults.h"
#include "ads/native/NativeLayout.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

class NativeAdsService : public SubAdsService {
public:
    using ShowToken = std::shared_ptr<WaitToken<ShowNativeResult>>;

    virtual std::vector<AdsPlacement> GetListPlacement() = 0;
    virtual bool AddPlacement(std::string_view placementName, std::string_view placementKey) = 0;
    virtual bool RemovePlacement(std::string_view placementName) = 0;
    virtual void ClearListPlacement() = 0;
    virtual bool IsReady(std::string_view placementName) = 0;
    virtual void Load(std::string_view placementName) = 0;
    // Ends Success once the network has filled the layout, or Failed.
    virtual ShowToken Show(std::string_view placementName, std::shared_ptr<NativeLayout> layout,
                           AdsParametersPtr parameters) = 0;

    std::vector<std::string> GetListPlacementName();
    bool IsAnyReady();
    void LoadAllPlacementNotReady();
};

class NativeAdsService_NotSupport final : public NativeAdsService {
public:
    std::vector<AdsPlacement> GetListPlacement() override;
    bool AddPlacement(std::string_view placementName, std::string_view placementKey) override;
    bool RemovePlacement(std::string_view placementName) override;
    void ClearListPlacement() override;
    bool IsReady(std::string_view placementName) override;
    void Load(std::string_view placementName) override;
    ShowToken Show(std::string_view placementName, std::shared_ptr<NativeLayout> layout,
                   AdsParametersPtr parameters) override;

private:
    void Report();
};

}  // namespace Nimbo::AdsSystem
