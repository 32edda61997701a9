/*
 * Picks an index at random by integer weights, under a rule kept in a per-run setting. Draw sums
 * the weights, rolls and passes the roll on; PickIndex itself uses no randomness and no shared
 * state.
 */
#include "modes/pegfall/pieces/WeightedDraw.h"

#include <cstdint>

#include "engine/Random.h"
#include "framework/common/RunScope.h"

namespace Pegfall {
namespace {

struct Setting {
    WeightedDrawForm form = WeightedDrawForm::Proportional;
};

Setting& Run() {
    static Nimbo::PerRun<Setting> setting;
    return setting.Get();
}

}  // namespace

WeightedDrawForm WeightedDraw::Form() {
    return Run().form;
}

void WeightedDraw::SetForm(WeightedDrawForm form) {
    Run().form = form;
}

int WeightedDraw::PickIndex(std::span<const int> weights, int roll, WeightedDrawForm form) {
    int64_t rest = roll;
    for (size_t i = 0; i < weights.size(); ++i) {
        const int64_t weight = weights[i];
        const bool picked = form == WeightedDrawForm::Proportional ? rest < weight : rest <= weight;
        if (picked) return static_cast<int>(i);
        // With [3, 5] and roll 4, proportional: 4 < 3 fails, 1 is left, and 1 < 5 picks index 1.
        rest -= weight;
    }
    return -1;
}

int WeightedDraw::Draw(std::span<const int> weights) {
    int64_t total = 0;
    for (const int weight : weights) total += weight;
    const int roll = total > 0 ? engine::Random::Range(0, static_cast<int>(total > INT32_MAX ? INT32_MAX : total)) : 0;
    return PickIndex(weights, roll, Form());
}

}  // namespace Pegfall
