/*
 * Logs an error naming a damage type the caller has no rule for, and leaves the damaged piece
 * untouched.
 */
#include "modes/pegfall/pieces/DamageMessage.h"

#include "engine/Concat.h"
#include "engine/Log.h"

namespace Pegfall {

void DamageUtility::LogNotCodeForDamageType(DamageType type) {
    engine::Log::Error(engine::Concat({"Not code for damage type: ", Nimbo::DataTableSystem::EnumName(type)}));
}

}  // namespace Pegfall
