#include "ads/core/AdsErrorLogger.h"

namespace Nimbo::AdsSystem {

void AdsErrorLogger::NotSupportAdsFormat(std::string_view /*adsServiceId*/, AdsFormat /*adsFormat*/) {}

}  // namespace Nimbo::AdsSystem
