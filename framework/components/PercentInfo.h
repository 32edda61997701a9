#pragma once
// PercentInfo: integer weights in percent (designer data, e.g. a wheel's slices) and a weighted pick of
// an index with one roll of 0..99 from engine::Random. Weights need not add up to 100: the rolls past
// their total fall back to index 0. Main thread (the shared generator).
#include <span>
#include <vector>

class PercentInfo {
public:
    // Overwrites percents[i] with data[i] from the first index on. The list keeps its length: an entry
    // past its end throws runtime::ArgumentOutOfRangeException, the entries before it written.
    void SetPercent(std::span<const int> data);
    // GetIndexForRoll of a uniform roll from 0 to 99.
    int GetRandomIndex() const;
    // The first index whose weight exceeds what is left of `roll` after subtracting the weights before
    // it; 0 when there is none (20, 30, 50: rolls 0-19 → 0, 20-49 → 1, 50-99 → 2).
    int GetIndexForRoll(int roll) const;

    std::vector<int> percents;
};
