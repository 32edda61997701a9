/*
 * Runs the loading screen's moving parts: a per-frame routine for the texts and a set of endless
 * tweens for the balls and tips. UpdateUI resets the clock and starts the routine, or leaves
 * textPending_ set for OnEnable when the panel is still hidden. The routine starts the tweens
 * itself, so both begin together. They do not end together: when the time is up the routine closes
 * the panel and returns, while the tweens run on until the next start or OnDestroy kills them.
 */
#include "ui/transition/LoadingPanel.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

constexpr float kBallLegSeconds = 1.0f;
constexpr float kSpinSeconds = 3.0f;
constexpr float kSpinDegrees = 180.0f;
constexpr float kTipFadeSeconds = 0.5f;
constexpr float kTipSeconds = 3.0f;

// Fades from the alpha the label has now, so a fade that replaces an unfinished one goes on
// without a jump. It takes the full time even for a part of the way.
engine::Tween FadeText(engine::Text& text, float alpha, float seconds) {
    return engine::Tweens::To(
        text, [](engine::Text& t) { return t.GetColor().a; }, [](engine::Text& t, float a) { t.SetAlpha(a); }, alpha,
        seconds);
}

}  // namespace

// Leaves out the tween handles and textPending_: a clone begins with nothing running and nothing
// waiting, and cannot kill the tweens of its source.
LoadingPanel::LoadingPanel(const LoadingPanel& other)
    : UIBase(other),
      content(other.content),
      duration(other.duration),
      txtLoading(other.txtLoading),
      balls(other.balls),
      tips(other.tips),
      txtTips(other.txtTips),
      index(other.index),
      current(other.current),
      step(other.step),
      currentStep(other.currentStep) {}

void LoadingPanel::OnCloned(const engine::CloneMap& map) {
    UIBase::OnCloned(map);
    txtLoading = map.Map(txtLoading);
    for (auto& ball : balls) ball = map.Map(ball);
    txtTips = map.Map(txtTips);
}

void LoadingPanel::OnDestroy() {
    StopAnimations();
    UIBase::OnDestroy();
}

void LoadingPanel::UpdateUI() {
    Owner().SetActive(true);
    current = 0.0f;
    currentStep = 0;
    // Ends the routine of an earlier opening, or one that OnEnable started during SetActive, so
    // that two routines never advance the same counters. The index is not reset, so the texts go
    // on from the last one shown.
    StopRoutines("LoadingText");
    // Activating this object is not enough when a parent is inactive, hence the check on the whole
    // hierarchy.
    textPending_ = !Owner().ActiveInHierarchy();
    if (!textPending_) StartText();
}

void LoadingPanel::OnEnable() {
    UIBase::OnEnable();
    if (!textPending_) return;
    // Cleared before the start, so that later activations do not start the text again.
    textPending_ = false;
    StartText();
}

void LoadingPanel::StartText() {
    (void)StartRoutine(TextRoutine(), "LoadingText");
}

// Does not stop the text routine: closed from outside, the texts go on until current reaches
// duration.
void LoadingPanel::Close() {
    if (engine::CanvasGroup* group = Group.Get()) group->SetBlocksRaycasts(false);
    Opening = false;
}

engine::Routine LoadingPanel::TextRoutine() {
    StartAnimations();
    // Guards the remainder below against a step of 0 or less; read once, so a changed step counts
    // from the next start.
    const int framesPerText = std::max(1, step);
    for (;;) {
        if (current >= duration) {
            Close();
            co_return;
        }
        current += engine::Time::Delta();
        if (!content.empty()) {
            // The index is public and the list may have shrunk, so it is brought back into range
            // before use.
            index = std::clamp(index, 0, static_cast<int>(content.size()) - 1);
            if (engine::Text* label = txtLoading.Get()) label->SetText(content[static_cast<size_t>(index)]);
        }
        ++currentStep;
        // With a step of 5 the fifth frame resets the counter and moves on; with 3 texts the index
        // goes 0, 1, 2, 0.
        if (currentStep % framesPerText == 0) {
            currentStep = 0;
            if (!content.empty()) index = (index + 1) % static_cast<int>(content.size());
        }
        co_await engine::NextFrame{};
    }
}

void LoadingPanel::StopAnimations() {
    for (engine::TweenHandle& t : animations_) t.Kill(false);
    animations_.clear();
    tipFade_.Kill(false);
    tipFade_ = {};
}

void LoadingPanel::StartAnimations() {
    // Clears what an earlier start left, or each reopening would add a second set of endless
    // tweens.
    StopAnimations();
    for (size_t j = 0; j < balls.size(); ++j) {
        engine::RectTransform* ball = balls[j].Get();
        if (ball == nullptr) continue;
        engine::Tween bounce = engine::Tweens::LocalMove(ball->GetTransform(), engine::Vector3{}, kBallLegSeconds)
                                   .SetEase(engine::Ease::InQuad)
                                   .SetLoops(-1, engine::LoopType::Yoyo);
        bounce.Goto(kBallLegSeconds, true);  // begun 1 s in: the ball starts at the origin
        animations_.push_back(bounce);
        if (ball->GetTransform().ChildCount() == 0) continue;
        engine::Transform& spin = *ball->GetTransform().Child(0);
        // Relative and incremental, each loop adds another half turn: ball 0 goes to -180, then
        // -360 degrees, and ball 1 to 180, then 360.
        const float degrees = j % 2 == 0 ? -kSpinDegrees : kSpinDegrees;
        animations_.push_back(engine::Tweens::LocalRotate(spin, {0.0f, 0.0f, degrees}, kSpinSeconds,
                                                          engine::RotateMode::FastBeyond360)
                                  .SetRelative()
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(-1, engine::LoopType::Incremental));
    }
    engine::Text* tipsLabel = txtTips.Get();
    if (tipsLabel == nullptr) return;
    ShowRandomTip();
    tipsLabel->SetAlpha(0.0f);
    tipFade_ = FadeText(*tipsLabel, 1.0f, kTipFadeSeconds);
    // The callbacks hold a Ref instead of the bare pointer and look up the panel and label again
    // each time, since either may be gone when they run.
    const engine::Ref<LoadingPanel> self(this);
    animations_.push_back(engine::Tweens::DelayedCall(
                              kTipSeconds,
                              [self] {
                                  LoadingPanel* panel = self.Get();
                                  engine::Text* label = panel != nullptr ? panel->txtTips.Get() : nullptr;
                                  if (label == nullptr) return;
                                  // The old fade must go first, or both would write the label's
                                  // alpha. At normal time scale the fade out starts at 3 s, the
                                  // text changes unseen at 3.5 s and the new tip is full at 4 s.
                                  panel->tipFade_.Kill(false);
                                  panel->tipFade_ = FadeText(*label, 0.0f, kTipFadeSeconds).OnComplete([self] {
                                      LoadingPanel* p = self.Get();
                                      engine::Text* l = p != nullptr ? p->txtTips.Get() : nullptr;
                                      if (l == nullptr) return;
                                      p->ShowRandomTip();
                                      p->tipFade_ = FadeText(*l, 1.0f, kTipFadeSeconds);
                                  });
                              },
                              true)
                              .SetLoops(-1));
}

// Relies on Range leaving out its upper bound: with 4 tips the index must stay within 0 to 3. The
// same tip can come twice in a row.
void LoadingPanel::ShowRandomTip() {
    engine::Text* label = txtTips.Get();
    if (label == nullptr || tips.empty()) return;
    label->SetText(tips[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(tips.size())))]);
}
