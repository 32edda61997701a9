/*
 * Draws banner and MRec cells as boxes on the fake network's own screens, and lets a placement be
 * selected only while that network is ready. Showing a cell asks the matching screen for a box and
 * keeps a reference to it; hiding or destroying the cell hands that reference back to the screen.
 * The network and its screen are looked up again on each call, and when either is missing nothing
 * is drawn.
 */
#include "ads/networks/fake/FakeViewAdsServices.h"

#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

namespace {

// Gives null for another network's service as well as for none, so callers test the result before
// they ask it for a screen.
FakeAdsService* FakeOf(const engine::Ref<Nimbo::AdsSystem::AdsService>& service) {
    return dynamic_cast<FakeAdsService*>(service.Get());
}

}  // namespace

// ---- cells ----

void FakeBannerAdsCell::ExecuteShow() {
    FakeAdsService* fake = FakeOf(AdsService());
    FakeBannerAdsUI* screen = fake != nullptr ? fake->FakeAdsBannerUI() : nullptr;
    if (screen == nullptr) return;
    // A cell shown twice without a hide in between would otherwise leave its first box on the
    // screen with no reference left to remove it.
    if (cellUI != nullptr) screen->Hide(cellUI);
    cellUI = screen->Show(ViewPosition(), ViewSize());
}

void FakeBannerAdsCell::ExecuteHide() {
    if (cellUI.IsNull()) return;
    FakeAdsService* fake = FakeOf(AdsService());
    // The reference is dropped below even when the screen is gone, so a later hide or destroy
    // stops at the null test above.
    if (FakeBannerAdsUI* screen = fake != nullptr ? fake->FakeAdsBannerUI() : nullptr) screen->Hide(cellUI);
    cellUI = nullptr;
}

void FakeBannerAdsCell::ExecuteDestroy() {
    if (cellUI.IsNull()) return;
    FakeAdsService* fake = FakeOf(AdsService());
    if (FakeBannerAdsUI* screen = fake != nullptr ? fake->FakeAdsBannerUI() : nullptr) screen->Hide(cellUI);
}

void FakeMRecAdsCell::ExecuteShow() {
    FakeAdsService* fake = FakeOf(AdsService());
    FakeMRecAdsUI* screen = fake != nullptr ? fake->FakeAdsMRecUI() : nullptr;
    if (screen == nullptr) return;
    // As with the banner cell, the old box goes before cellUI is overwritten, so a cell owns at
    // most one box.
    if (cellUI != nullptr) screen->Hide(cellUI);
    cellUI = screen->Show(ViewPosition(), ViewSize());
}

void FakeMRecAdsCell::ExecuteHide() {
    if (cellUI.IsNull()) return;
    FakeAdsService* fake = FakeOf(AdsService());
    if (FakeMRecAdsUI* screen = fake != nullptr ? fake->FakeAdsMRecUI() : nullptr) screen->Hide(cellUI);
    cellUI = nullptr;
}

void FakeMRecAdsCell::ExecuteDestroy() {
    if (cellUI.IsNull()) return;
    FakeAdsService* fake = FakeOf(AdsService());
    if (FakeMRecAdsUI* screen = fake != nullptr ? fake->FakeAdsMRecUI() : nullptr) screen->Hide(cellUI);
}

// ---- services ----

template <class F, class FakeCell>
bool FakeViewAdsService<F, FakeCell>::Serves() const {
    // Both selections ask this first; a network that is unset or of another type counts as not
    // serving.
    const auto* fake = dynamic_cast<const FakeAdsService*>(this->AdsService);
    return fake != nullptr && fake->IsReady();
}

template <class F, class FakeCell>
std::optional<std::string>
FakeViewAdsService<F, FakeCell>::SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(
    std::string_view placementName, Position position, const Size& size) {
    if (!Serves()) return std::nullopt;
    using Base = ViewAdsServiceQuickStart<F>;
    std::optional<std::string> name =
        Base::SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(placementName, position, size);
    // No value and an empty name both count as no answer. The second answer is returned as it
    // comes, even if empty, so there is one retry and no loop.
    if (name && !name->empty()) return name;
    return Base::SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(placementName, position, size);
}

template <class F, class FakeCell>
std::optional<std::string>
FakeViewAdsService<F, FakeCell>::SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(Position position,
                                                                                       const Size& size) {
    if (!Serves()) return std::nullopt;
    using Base = ViewAdsServiceQuickStart<F>;
    std::optional<std::string> name =
        Base::SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(position, size);
    if (name && !name->empty()) return name;
    return Base::SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(position, size);
}

// The member templates are defined in this source file, so other files can link only to the
// combinations instantiated here; a new format needs its own line.
template class FakeViewAdsService<BannerFormat, FakeBannerAdsCell>;
template class FakeViewAdsService<MRecFormat, FakeMRecAdsCell>;

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
