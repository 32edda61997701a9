/*
 * Compiles the subjects of the collapsible banner payloads once; this list and the extern list
 * that closes the header have to name the same types.
 */
#include "ads/events/CollapsibleBannerEvents.h"

NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerLoadedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerLoadFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerDisplayedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnCollapsibleBannerClosedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterValidateCollapsibleBannerData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterShowCollapsibleBannerData);
