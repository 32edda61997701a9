/*
 * Stores the player's consent as a number in the save database and turns it back into the enum,
 * reading and writing through one shared lookup so both use the same key.
 */
#include "ui/rating/GdprDI.h"

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"

namespace GdprSystem {
namespace {

std::shared_ptr<Nimbo::SaveGameSystem::SGNode> Field() {
    return (*(*Nimbo::SaveGameSystem::SaveGame::Default())["gdpr"])["gdprStatus"];
}

}  // namespace

GdprStatus GdprDI::Status() {
    // A missing field reads as 0, which takes the default branch.
    const int32_t value = Field()->GetInt(0);
    switch (value) {
        case static_cast<int32_t>(GdprStatus::Denied): return GdprStatus::Denied;
        case static_cast<int32_t>(GdprStatus::Authorized): return GdprStatus::Authorized;
        default: return GdprStatus::NotDetermined;
    }
}

void GdprDI::SetStatus(GdprStatus status) {
    Field()->SetInt(static_cast<int32_t>(status));
}

}  // namespace GdprSystem
