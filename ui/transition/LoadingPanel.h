#pragma once
// LoadingPanel: the animated content of the loading screen, a UIBase panel inside the transitioner's
// window. UpdateUI (run by Open) activates the panel, restarts its clock and starts:
//   - the text routine: every frame, until `current` (game time) reaches `duration`, the label shows
//     content[index], and every `step` frames the next text comes (back to the first after the last);
//     then the panel closes;
//   - the balls: each moves between its placed local position and the local origin, 1 s per leg, ease
//     in (quadratic), forever, begun 1 s in (at the origin); its first child spins 180 degrees every 3 s,
//     clockwise for even balls, anticlockwise for odd ones;
//   - the tips (with a tips label): a random tip fades in over 0.5 s; every 3 s of unscaled time it fades
//     out and another random one fades in (the fades on game time).
// A panel opened while its window is hidden (the window deactivates itself when closed) starts its text
// routine when it is next shown, so the texts cycle while a player can see them.
// Close() only stops the panel taking input (no fade; it stays visible). Main thread only.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class LoadingPanel final : public UIBase {
public:
    LoadingPanel() = default;
    LoadingPanel(const LoadingPanel& other);

    std::vector<std::string> content;
    float duration = 7.0f;
    engine::Ref<engine::Text> txtLoading;
    std::vector<engine::Ref<engine::RectTransform>> balls;
    std::vector<std::string> tips;
    engine::Ref<engine::Text> txtTips;  // may be null
    int index = 0;
    float current = 0.0f;
    int step = 5;  // frames per text, at least 1
    int currentStep = 0;

    void UpdateUI() override;
    void Close() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine TextRoutine();
    void StartAnimations();
    void StopAnimations();
    void ShowRandomTip();
    void StartText();

    std::vector<engine::TweenHandle> animations_;  // the balls, their spins and the tips' clock
    engine::TweenHandle tipFade_;
    bool textPending_ = false;  // opened while hidden: the text routine starts when shown
};
