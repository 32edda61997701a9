/*
 * Stores integer weights and picks an index by walking them with a roll.
 */
#include "framework/components/PercentInfo.h"

#include <string>

#include "engine/Random.h"
#include "runtime/Exceptions.h"

void PercentInfo::SetPercent(std::span<const int> data) {
    for (size_t i = 0; i < data.size(); ++i) {
        if (i >= percents.size()) {
            throw runtime::ArgumentOutOfRangeException(
                "Index was out of range. Must be non-negative and less than "
                "the size of the collection. (index " +
                std::to_string(i) + ", size " + std::to_string(percents.size()) + ")");
        }
        percents[i] = data[i];
    }
}

int PercentInfo::GetRandomIndex() const {
    return GetIndexForRoll(engine::Random::Range(0, 100));
}

int PercentInfo::GetIndexForRoll(int roll) const {
    for (size_t i = 0; i < percents.size(); ++i) {
        if (roll < percents[i]) return static_cast<int>(i);
        // The roll becomes relative to the next weight: with 20, 30, 50 a roll of 35 leaves 15,
        // which is below 30, so index 1 wins.
        roll -= percents[i];
    }
    // With weights 20 and 30, a roll of 70 ends here.
    return 0;
}
