#pragma once
// NetworkAppAds: the shipped AppAds. The collapsible banners are hidden through the ads facade's
// collapsible-banner manager (nothing to hide before the ads manager exists). Installed by the boot scene
// (Install()) unless the run already has an AppAds (a test's double). Main thread only.
#include "app/boot/AppAds.h"

class NetworkAppAds final : public AppAds {
public:
    // Installs a NetworkAppAds for the current run when none is installed.
    static void Install();

    void HideAllCollapsibleBanners() override;
};
