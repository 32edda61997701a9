#pragma once
// AchievementTips: the toast queue of a game's feats ("COMBO TIMES", "KEEP SCORING", "SKILLFUL MOVES"), on
// the board's object (BreakModeConstant::Get().AchievementScript). A toast board slides in from the left
// (0.5 s, out-back), plays "ok" and fills its bar (0.5 s), then after 1.5 s fades (0.45 s) and rises 200
// units (0.5 s); the next queued feat follows, 2.5 s per toast, in the order queued, none dropped.
//
// It works only behind AchievementSwitch (set at the scene start, in scene version "2" alone) and only with
// a toast template given to its pool, which the scene start gives outside versions "1" and "2": so no
// shipped scene version shows a toast, and a request made then queues nothing. Main thread only.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/ObjectPool.h"

namespace BreakMode::UI {

class AchievementTips final : public engine::Component {
public:
    static constexpr float kSlideIn = 0.5f;
    static constexpr float kBarFill = 0.5f;
    static constexpr float kHold = 1.5f;
    static constexpr float kFade = 0.45f;
    static constexpr float kRise = 0.5f;
    static constexpr float kRiseBy = 200.0f;

    engine::Ref<engine::SceneObject> tipBoard;

    void AddAchievementTip(std::string_view title, int num);
    static void Request(std::string_view title, int num) {
        if (AchievementTips* tips = Models::BreakModeConstant::Get().AchievementScript.Get())
            tips->AddAchievementTip(title, num);
    }

    // Queued feats, the one on screen first: [title, number].
    const std::deque<std::array<std::string, 2>>& Queue() const { return _tipDataList; }
    bool IsShowingTip() const { return _isShowingTip; }
    // The toast on screen, or null.
    engine::SceneObject* ShowingBoard() const { return showing_.Get(); }

protected:
    void OnStart() override;

private:
    void ShowTip();

    std::unique_ptr<Other::ObjectPool> _tipBoardPool;
    std::deque<std::array<std::string, 2>> _tipDataList;
    bool _isShowingTip = false;
    engine::Ref<engine::SceneObject> showing_;
};

}  // namespace BreakMode::UI
