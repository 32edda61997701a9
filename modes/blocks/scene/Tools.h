#pragma once
// Tools: the small helpers the whole block-puzzle mode shares. Several rules elsewhere depend on their
// exact behaviour: inclusive random ranges, halves rounded away from zero, calendar-day comparison.
//
// Random numbers: every GetNumFromRange draw of the mode comes from one generator of the run; shuffles
// (RandomSortList) draw from a second one, so a shuffle never shifts the sequence of the other draws.
// Both are seeded from the system's entropy source until SeedRandom; tests install their own source.
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/DateTime.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace BreakMode::Other {

// A source of whole numbers drawn uniformly from [minInclusive, maxInclusive].
class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Called only with minInclusive <= maxInclusive.
    virtual int Range(int minInclusive, int maxInclusive) = 0;
};

class Tools {
public:
    Tools() = delete;

    static constexpr double OneDayMilliseconds = 86400000.0;

    // d rounded to the nearest whole number, halves away from zero (2.5 → 3, -2.5 → -3); NaN gives 0 and
    // values beyond the int range give its ends.
    static int ChinaRound(float d);
    // A whole number from min to max, both ends included, from the run's generator; min when max < min.
    static int GetNumFromRange(int min, int max);
    // A new list with the items in random order (each item inserted at a position drawn from 0 to the
    // current length, both included); the input is not changed.
    template <class T>
    static std::vector<T> RandomSortList(const std::vector<T>& list) {
        std::vector<T> result;
        result.reserve(list.size());
        for (const T& item : list) {
            const int at = ShuffleDraw(static_cast<int>(result.size()));
            result.insert(result.begin() + at, item);
        }
        return result;
    }
    // Whether the moment `timeStamp` (milliseconds since 1970-01-01 00:00 UTC) falls on the current local
    // calendar date (runtime::Clock's time and local offset).
    static bool IsToday(std::int64_t timeStamp);
    // Rolls the number shown in `label` to `endNum` over `time` seconds of unscaled time (linear), showing
    // each step's value rounded down (with thousands separators when `isToStandard`), calling
    // `changeCallback` after each step and `endCallback` at the end. The start is the label's number with
    // every "," removed; a label that is not a whole number starts from 0 (logged). Nothing happens when
    // the change is 0, or, with LevelProgressVersion "1", when the number falls to 0.
    static void NumChange(engine::Text& label, int endNum, float time, std::function<void()> changeCallback,
                          bool isToStandard, std::function<void()> endCallback);
    // num with thousands separators and no decimals: 12345 → "12,345".
    static std::string NumToStandard(int num);
    // The vibration call: does nothing.
    static void DoVibrator(int time, int amplitude);
    // Milliseconds since 1970-01-01 00:00 UTC.
    static std::int64_t GetCurrentTimeMillis();
    // Whole days from start to end, the fraction dropped toward zero.
    static int DiffDays(const runtime::DateTime& start, const runtime::DateTime& end);
    // The image's alpha becomes opacityNum, unscaled.
    static void SetImgOpacity(engine::Image& image, int opacityNum);

    // Restarts both generators from `seed` (deterministic runs).
    static void SeedRandom(std::uint32_t seed);
    // Draws (and, when given, shuffles) come from these sources for the rest of the run; null puts the
    // run's own generator back.
    static void SetRandomSource(std::shared_ptr<RandomSource> draws,
                                std::shared_ptr<RandomSource> shuffles = {});

private:
    static int ShuffleDraw(int maxInclusive);
};

}  // namespace BreakMode::Other
