#pragma once
// AchievementTips: the toasts of a turn's feats ("COMBO TIMES", "KEEP SCORING", "SKILLFUL MOVES").
// Toasts show only behind AchievementSwitch, which the block-puzzle scene turns off, so a request queues
// nothing there; the toast itself is built over this layer. Main thread only.
#include <string_view>

#include "engine/Component.h"
#include "modes/blocks/model/BreakModeConstant.h"

namespace BreakMode::UI {

class AchievementTips final : public engine::Component {
public:
    void AddAchievementTip(std::string_view /*title*/, int /*num*/) {}
    static void Request(std::string_view title, int num) {
        if (AchievementTips* tips = Models::BreakModeConstant::Get().AchievementScript.Get())
            tips->AddAchievementTip(title, num);
    }
};

}  // namespace BreakMode::UI
