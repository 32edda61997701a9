#pragma once
// WeightedDraw: the one weighted pick of the mode (the shooter's next ball level, the firework's target
// type). A roll r is drawn uniformly from 0 to T - 1, T the sum of the weights (0 when T is 0 or less),
// and the entries are walked in order, r falling by each weight passed.
//
// Two forms, one switch per run (docs/decisions.md, "Drop-ball board"):
// - Proportional (the default): an entry is picked when r < its weight, so each entry's chance is its
//   weight in T and an entry of weight 0 is never picked.
// - Inclusive: an entry is picked when r <= its weight (the older rule): the first entry gets one
//   chance more than its weight and the last one fewer, and a first entry of weight 0 is still picked
//   at r = 0. With [3, 5]: rolls 0..3 pick the first, 4..7 the second.
// With no entry picked (no weights, all 0) the answer is -1. Main thread (engine::Random).
#include <span>

namespace Pegfall {

enum class WeightedDrawForm { Proportional, Inclusive };

class WeightedDraw final {
public:
    WeightedDraw() = delete;

    // The run's form.
    static WeightedDrawForm Form();
    static void SetForm(WeightedDrawForm form);

    // The index `roll` picks under `form`, or -1.
    static int PickIndex(std::span<const int> weights, int roll, WeightedDrawForm form);
    // A roll drawn with engine::Random, picked under the run's form.
    static int Draw(std::span<const int> weights);
};

}  // namespace Pegfall
