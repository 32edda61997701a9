/*
 * Compiles the subjects of the MRec payloads once, four for cell events and two for phase events,
 * matching the header's extern list.
 */
#include "ads/events/MRecEvents.h"

NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnMRecLoadedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnMRecLoadFailedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnMRecDisplayedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnMRecClosedData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterValidateMRecData);
NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAfterShowMRecData);
