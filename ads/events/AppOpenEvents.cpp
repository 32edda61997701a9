/*
 * Compiles the subject code of the app open payloads in one place; a payload added to the header
 * needs its line both here and in the header's extern list.
 */
#include "ads/events/AppOpenEvents.h"

NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAppOpenLoadedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAppOpenLoadFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAppOpenDisplayedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAppOpenDisplayFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAppOpenClosedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterValidateAppOpenData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterShowAppOpenData);
