#pragma once
// The damage a piece takes: one message per piece hit, of one of three types.
#include <cstdint>
#include <string>

#include "data/tables/EnumNames.h"

namespace Pegfall {

enum class DamageType : int32_t {
    LevelUp = 0,  // the burst around a ball made by a merge
    Special = 1,  // the explosions of dynamite and fireworks
    Trigger = 2,  // the hammer booster
};
NIMBO_ENUM_NAMES(DamageType, LevelUp, Special, Trigger);

struct DamageMessage {
    DamageType damageType = DamageType::LevelUp;

    static DamageMessage Create(DamageType type) { return DamageMessage{type}; }
    static DamageMessage CreateLevelUp() { return Create(DamageType::LevelUp); }
    static DamageMessage CreateSpecial() { return Create(DamageType::Special); }
    static DamageMessage CreateTrigger() { return Create(DamageType::Trigger); }
};

class DamageUtility final {
public:
    DamageUtility() = delete;
    // "Not code for damage type: <name>": a kind met a type it has no rule for.
    static void LogNotCodeForDamageType(DamageType type);
};

}  // namespace Pegfall
