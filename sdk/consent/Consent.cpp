/*
 * Holds one consent state per engine instance, read from the settings at construction and
 * replaceable through SetState. Reading it through State is reported to Calls; setting it is not.
 */
#include "sdk/consent/Consent.h"

#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "sdk/core/Calls.h"
#include "sdk/core/Settings.h"

namespace sdk::consent {

std::string_view Name(DialogState state) {
    switch (state) {
        case DialogState::Unknown:
            return "Unknown";
        case DialogState::Applies:
            return "Applies";
        case DialogState::DoesNotApply:
            return "DoesNotApply";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "Unknown";
}

Consent::Consent() {
    SettingsSection consent("consent");
    consent.ReadName("dialogState", state_,
                     {{"unknown", DialogState::Unknown},
                      {"applies", DialogState::Applies},
                      {"doesNotApply", DialogState::DoesNotApply}});
    consent.ReportUnknown();
}

Consent& Consent::Get() {
    return engine::Engine::Instance().GetSystem<Consent>();
}

DialogState Consent::State() const {
    Calls::Report("consent", "State");
    return state_;
}

}  // namespace sdk::consent
