/*
 * Provides the single instantiation of the paid-impression Subject declared extern in the header.
 */
#include "ads/AdsManagerEvents.h"

NIMBO_RX_INSTANTIATE_SUBJECT(Nimbo::AdsSystem::OnAdsPaidData);
