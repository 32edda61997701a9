/*
 * Compiles the subjects of the banner payloads once for the program, one line for each extern line
 * at the end of the header.
 */
#include "ads/events/BannerEvents.h"

NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnBannerLoadedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnBannerLoadFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnBannerDisplayedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnBannerClosedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterValidateBannerData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterShowBannerData);
