/*
 * Gives the mode its shared rounding, random, date and label-rolling helpers. The random calls go
 * through one per-run state that holds two generators of its own and the two sources in use, so a
 * replaced source can later give way to the generator behind it. NumChange reads the label,
 * decides whether to roll at all, then leaves the work to a tween whose steps look the label up
 * again.
 */
#include "modes/blocks/scene/Tools.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "runtime/Clock.h"
#include "runtime/NumberFormat.h"

namespace BreakMode::Other {

namespace {

// The run's own generator: a Mersenne twister with the range mapping written here (rejection of the
// uneven top), so a seeded run draws the same numbers with every standard library.
class TwisterSource final : public RandomSource {
public:
    TwisterSource() : engine_(std::random_device{}()) {}
    void Seed(std::uint32_t seed) { engine_.seed(seed); }
    int Range(int minInclusive, int maxInclusive) override {
        // Computed in 64 bits because the full int range spans 2^32 values, one more than 32 bits
        // can hold.
        const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxInclusive) -
                                                              static_cast<std::int64_t>(minInclusive)) +
                                   1u;
        constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
        // For a span of 10, 2^32 leaves a remainder of 6, so the top 6 outputs are drawn again;
        // otherwise results 0 to 5 would come up slightly more often.
        const std::uint64_t limit = kOutputs - kOutputs % span;
        std::uint64_t x = engine_();
        while (x >= limit) x = engine_();
        return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                                static_cast<std::int64_t>(x % span));
    }

private:
    std::mt19937 engine_;
};

struct RandomState {
    std::shared_ptr<TwisterSource> ownDraws = std::make_shared<TwisterSource>();
    std::shared_ptr<TwisterSource> ownShuffles = std::make_shared<TwisterSource>();
    // The sources in use must be declared after the two generators, since members are initialised
    // in declaration order.
    std::shared_ptr<RandomSource> draws = ownDraws;
    std::shared_ptr<RandomSource> shuffles = ownShuffles;
};

RandomState& Random() {
    static Nimbo::PerRun<RandomState> state;
    return state.Get();
}

// "1,234" gives 1234; empty text, "12.5" and numbers beyond int give nullopt.
std::optional<int> ParseWhole(std::string text) {
    std::erase(text, ',');
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\r\n");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a minus sign but no plus sign.
    if (*begin == '+') ++begin;
    int value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

int Tools::ChinaRound(float d) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it.
    if (std::isnan(d)) return 0;
    const double rounded = std::round(static_cast<double>(d));
    // Casting a double outside the int range is undefined, so the ends, infinities included, are
    // settled first.
    if (rounded <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(rounded);
}

int Tools::GetNumFromRange(int min, int max) {
    // Returns without drawing, which keeps Range's precondition and leaves the sequence where it
    // was.
    if (max < min) return min;
    return Random().draws->Range(min, max);
}

int Tools::ShuffleDraw(int maxInclusive) {
    return Random().shuffles->Range(0, maxInclusive);
}

void Tools::SeedRandom(std::uint32_t seed) {
    RandomState& state = Random();
    state.ownDraws->Seed(seed);
    // The XOR gives the two generators different seeds, so shuffles don't replay the sequence of
    // the other draws.
    state.ownShuffles->Seed(seed ^ 0x9E3779B9u);
}

void Tools::SetRandomSource(std::shared_ptr<RandomSource> draws, std::shared_ptr<RandomSource> shuffles) {
    RandomState& state = Random();
    // The own generator kept its state while replaced, so it resumes where it stopped unless
    // SeedRandom was called meanwhile.
    state.draws = draws ? std::move(draws) : state.ownDraws;
    state.shuffles = shuffles ? std::move(shuffles) : state.ownShuffles;
}

bool Tools::IsToday(std::int64_t timeStamp) {
    constexpr std::int64_t kTicksPerMillisecond = 10'000;
    const std::int64_t lowest = -runtime::DateTime::kUnixEpochTicks / kTicksPerMillisecond;
    const std::int64_t highest =
        (runtime::DateTime::kMaxTicks - runtime::DateTime::kUnixEpochTicks) / kTicksPerMillisecond;
    // Values whose ticks DateTime cannot represent are turned away before the conversion.
    if (timeStamp < lowest || timeStamp > highest) return false;
    const runtime::DateTime moment = runtime::DateTime::FromUnixMilliseconds(timeStamp).ToLocalTime();
    const runtime::DateTime now = runtime::Clock::Now();
    return moment.Year() == now.Year() && moment.Month() == now.Month() && moment.Day() == now.Day();
}

void Tools::NumChange(engine::Text& label, int endNum, float time, std::function<void()> changeCallback,
                      bool isToStandard, std::function<void()> endCallback) {
    const std::optional<int> shown = ParseWhole(label.GetText());
    if (!shown) {
        engine::Log::Warning(engine::Concat(
            {"Tools.NumChange: the label \"", label.GetText(), "\" is not a number; it rolls from 0"}));
    }
    const int start = shown.value_or(0);
    const bool levelProgress = Models::BreakModeConstant::Get().LevelProgressVersion == "1";
    // With level progress on, a fall is judged by its target: 50 to 0 is skipped, 50 to 20 rolls.
    // The subtraction is done in 64 bits so that distant ends cannot overflow.
    const std::int64_t tested = levelProgress && endNum < start
                                    ? endNum
                                    : static_cast<std::int64_t>(endNum) - static_cast<std::int64_t>(start);
    // Neither callback runs on this path, so a caller must not wait for endCallback.
    if (tested == 0) return;
    engine::Ref<engine::Text> target(&label);
    engine::Tweens::Value(static_cast<float>(start), static_cast<float>(endNum), time,
                          [target, isToStandard, changeCallback](float value) {
                              engine::Text* text = target.Get();
                              // The label may go away during the roll; the step then also skips
                              // changeCallback.
                              if (!text) return;
                              const int whole = static_cast<int>(std::floor(value));
                              text->SetText(isToStandard ? NumToStandard(whole) : std::to_string(whole));
                              if (changeCallback) changeCallback();
                          })
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .SetTarget(engine::TweenTarget(label))
        .OnComplete(std::move(endCallback));
}

std::string Tools::NumToStandard(int num) {
    return runtime::FormatNumber(num, "N0");
}

void Tools::DoVibrator(int /*time*/, int /*amplitude*/) {}

std::int64_t Tools::GetCurrentTimeMillis() {
    return runtime::Clock::UtcNow().ToUnixMilliseconds();
}

int Tools::DiffDays(const runtime::DateTime& start, const runtime::DateTime& end) {
    // Counts elapsed time, not dates: 23:00 to 01:00 the next day is 0, and 36 hours is 1.
    return static_cast<int>((end - start).TotalDays());
}

void Tools::SetImgOpacity(engine::Image& image, int opacityNum) {
    engine::Color color = image.GetColor();
    color.a = static_cast<float>(opacityNum);
    image.SetColor(color);
}

}  // namespace BreakMode::Other
