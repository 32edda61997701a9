/*
 * Hides the collapsible banners through the ads facade. The other AppAds calls are not overridden
 * and keep their defaults, so InitializeAdmob answers false.
 */
#include "app/boot/NetworkAppAds.h"

#include <memory>

#include "ads/AdsManager.h"
#include "ads/managers/ViewAdsManager.h"
#include "framework/common/Seam.h"

void NetworkAppAds::Install() {
    if (Nimbo::Seam<AppAds>::Installed() == nullptr) Nimbo::Seam<AppAds>::Install(std::make_shared<NetworkAppAds>());
}

void NetworkAppAds::HideAllCollapsibleBanners() {
    if (Nimbo::AdsSystem::CollapsibleBannerAdsManager* banners = Nimbo::AdsSystem::AdsManager::CollapsibleBanner())
        banners->HideAll();
}
