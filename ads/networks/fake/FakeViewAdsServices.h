#pragma once
// The fake network's banner and MRec services: quick-start services whose cells draw placeholder boxes on
// the fake screens. A fake view cell counts as loaded the moment it loads (it sets Hiding itself, so no
// loaded event is raised) and raises no displayed or closed events. The selections answer nothing while
// the fake network does not serve; otherwise the base selection, asked a second time when the first
// answer is empty (the load the first one started has finished by then).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/cells/ViewAdsCell.h"
#include "ads/placements/ViewAdsService.h"
#include "engine/Ref.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

class FakeAdsService;
class FakeBannerAdsCellUI;
class FakeMRecAdsCellUI;

class FakeBannerAdsCell final : public BannerAdsCell {
public:
    FakeBannerAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                      Nimbo::AdsSystem::AdsPlacement placement, BannerPosition position, BannerSize size)
        : BannerAdsCell(service, std::move(placement), position, size) {}

    // The box shown for this cell, none while hidden.
    engine::Ref<FakeBannerAdsCellUI> cellUI;

protected:
    void ExecuteLoad() override { SetAdsStatus(BannerAdsCellStatus::Hiding); }
    void ExecuteShow() override;
    void ExecuteHide() override;
    void ExecuteDestroy() override;
};

class FakeMRecAdsCell final : public MRecAdsCell {
public:
    FakeMRecAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                    Nimbo::AdsSystem::AdsPlacement placement, MRecPosition position, MRecSize size)
        : MRecAdsCell(service, std::move(placement), position, size) {}

    engine::Ref<FakeMRecAdsCellUI> cellUI;

protected:
    void ExecuteLoad() override { SetAdsStatus(MRecAdsCellStatus::Hiding); }
    void ExecuteShow() override;
    void ExecuteHide() override;
    void ExecuteDestroy() override;
};

template <class F, class FakeCell>
class FakeViewAdsService : public ViewAdsServiceQuickStart<F> {
public:
    using typename ViewAdsServiceQuickStart<F>::CellPtr;
    using typename ViewAdsServiceQuickStart<F>::Position;
    using typename ViewAdsServiceQuickStart<F>::Size;

    std::optional<std::string> SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(
        std::string_view placementName, Position position, const Size& size) override;
    std::optional<std::string> SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(
        Position position, const Size& size) override;

protected:
    CellPtr CreateAdsCell(const AdsPlacement& placement, Position position, const Size& size) override {
        return std::make_shared<FakeCell>(this->AdsService, placement, position, size);
    }

private:
    bool Serves() const;
};

class FakeBannerAdsService final : public FakeViewAdsService<BannerFormat, FakeBannerAdsCell> {};
class FakeMRecAdsService final : public FakeViewAdsService<MRecFormat, FakeMRecAdsCell> {};

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
