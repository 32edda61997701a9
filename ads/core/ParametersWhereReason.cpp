/*
 * Builds the tag parameters of a show. CreateOrNull relies on Create leaving out empty tags, so
 * its caller gets either null or a dictionary with at least one entry.
 */
#include "ads/core/ParametersWhereReason.h"

#include <string>

namespace Nimbo::AdsSystem::Core {

AdsParametersPtr ParametersWhereReason::Create(std::string_view where, std::string_view reason) {
    auto parameters = std::make_shared<AdsParameters>();
    if (!where.empty()) parameters->Set(std::string(whereKey), std::string(where));
    if (!reason.empty()) parameters->Set(std::string(reasonKey), std::string(reason));
    return parameters;
}

AdsParametersPtr ParametersWhereReason::CreateOrNull(std::string_view where, std::string_view reason) {
    AdsParametersPtr parameters = Create(where, reason);
    return parameters->Count() == 0 ? nullptr : parameters;
}

}  // namespace Nimbo::AdsSystem::Core
