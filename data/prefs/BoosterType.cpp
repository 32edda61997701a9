/*
 * Gives the name of a booster kind as text for messages and the like, through a switch over the
 * enumerators.
 */
#include "data/prefs/BoosterType.h"

std::string BoosterTypeName(BoosterType type) {
    switch (type) {
        case BoosterType::DestroyBall:
            return "DestroyBall";
        case BoosterType::LevelUp:
            return "LevelUp";
        case BoosterType::Reroll:
            return "Reroll";
        case BoosterType::BiggestPop:
            return "BiggestPop";
        case BoosterType::Change:
            return "Change";
        case BoosterType::Hammer:
            return "Hammer";
        case BoosterType::Split:
            return "Split";
    }
    // Reached only by a number cast to the type from outside its list: 9 gives "9".
    return std::to_string(static_cast<std::int32_t>(type));
}
