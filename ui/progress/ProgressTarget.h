#pragma once
// ProgressTarget: a view that redraws itself from a Progressor (a bar's fill, a label, a needle). The
// Progressor calls UpdateTarget in its redraws; a target reads the progressor's value through the
// enumerations below. Main thread only.
#include "engine/Component.h"
#include "engine/Log.h"

namespace Nimbo::UI::ProgressSystem {

class Progressor;

enum class TargetProgress { Progress = 0, AnimateProgress = 1, InverseProgress = 2, InverseAnimateProgress = 3 };
enum class TargetVariable {
    MinValue = 0,
    MaxValue = 1,
    Value = 2,
    AnimateValue = 3,
    Progress = 4,
    AnimateProgress = 5,
    InverseProgress = 6,
    InverseAnimateProgress = 7,
};

class ProgressTarget : public engine::Component {
public:
    virtual void UpdateTarget(Progressor& progressor) = 0;
    virtual void Reset() {}

protected:
    ProgressTarget() = default;
    ProgressTarget(const ProgressTarget&) = default;
};

class ProgressUtility {
public:
    ProgressUtility() = delete;
    // The named read; an unknown value logs "Not code for targetProgress: " (or "targetVariable: ") with
    // its number and reads Progress.
    static float GetTargetProgressValue(const Progressor& progressor, TargetProgress target);
    static float GetTargetVariableValue(const Progressor& progressor, TargetVariable target);
    // Entries of a discrete fill of `count` entries at progress `p` (see ProgressTargets.h).
    static int DiscreteFillCount(float p, int count);
};

}  // namespace Nimbo::UI::ProgressSystem
