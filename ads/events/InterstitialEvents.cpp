/*
 * Compiles the subjects of the interstitial payloads once: five for the cell events, then four for
 * the phase events, including the pair around a delayed show. The header's extern list names the
 * same nine types.
 */
#include "ads/events/InterstitialEvents.h"

NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnInterstitialLoadedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnInterstitialLoadFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnInterstitialDisplayedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnInterstitialDisplayFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnInterstitialClosedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnStartDelayShowInterstitialData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnEndDelayShowInterstitialData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterValidateInterstitialData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterShowInterstitialData);
