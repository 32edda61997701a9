/*
 * Reads and writes the two text entries of a show's parameters, with both accessor pairs going
 * through Entry and SetEntry. Payloads that share one dictionary also share these entries, so a
 * value set through one is seen through the others.
 */
#include "ads/core/AdsEventDataBase.h"

#include <any>

#include "ads/core/ParametersWhereReason.h"

namespace Nimbo::AdsSystem::Core {

std::optional<std::string> AdsEventDataBase::Where() const {
    return Entry(ParametersWhereReason::whereKey);
}
void AdsEventDataBase::SetWhere(std::string value) {
    SetEntry(ParametersWhereReason::whereKey, std::move(value));
}
std::optional<std::string> AdsEventDataBase::Reason() const {
    return Entry(ParametersWhereReason::reasonKey);
}
void AdsEventDataBase::SetReason(std::string value) {
    SetEntry(ParametersWhereReason::reasonKey, std::move(value));
}

std::optional<std::string> AdsEventDataBase::Entry(std::string_view key) const {
    if (!parameters) return std::nullopt;
    const std::any* value = parameters->Find(std::string(key));
    if (value == nullptr) return std::nullopt;
    // The stored type must be exactly std::string; a literal stored as const char* throws too.
    return std::any_cast<std::string>(*value);
}

void AdsEventDataBase::SetEntry(std::string_view key, std::string value) {
    // Payload copies made before this point keep their null pointer and do not see the new
    // dictionary.
    if (!parameters) parameters = std::make_shared<AdsParameters>();
    parameters->Set(std::string(key), std::move(value));
}

}  // namespace Nimbo::AdsSystem::Core
