/*
 * Shows the danger line, blinks it on request and reports its height. StartGame resets the line
 * and sends Height to GameManager::SetMaxPos after a delay; until then the manager keeps its
 * earlier limits.
 */
#include "modes/merge/board/HintLine.h"

#include "modes/merge/board/GameManager.h"
#include "engine/Waits.h"
#include "engine/math/Color.h"
#include "engine/render/SpriteView.h"
#include "engine/tween/Tweens.h"

float HintLine::Height() const {
    const engine::SpriteView* line = icon.Get();
    return line != nullptr ? line->GetTransform().Position().y : GetTransform().Position().y;
}

void HintLine::StartGame() {
    Owner().SetActive(true);
    TurnEffect(false);
    // A quick restart replaces the pending hand-over, so the delay counts from the latest start.
    StopRoutines("MaxPos");
    (void)StartRoutine(GiveMaxPosLater(), "MaxPos");
}

engine::Routine HintLine::GiveMaxPosLater() {
    co_await engine::WaitRealSeconds{kMaxPosDelaySeconds};
    if (GameManager* instance = GameManager::TryInstance()) instance->SetMaxPos(Height());
}

void HintLine::SetAlpha(float alpha) {
    engine::SpriteView* line = icon.Get();
    if (line == nullptr) return;
    engine::Color color = line->GetColor();
    color.a = alpha;
    line->SetColor(color);
}

void HintLine::TurnEffect(bool status) {
    // The board scan can ask for the same status at contact after contact; returning here keeps a
    // running blink from starting over each time.
    if (status == isPlayEffect) return;
    isPlayEffect = status;
    // The old tween must end before the alpha is reset, or it would write its own value over the
    // 0.
    blink_.Kill();
    SetAlpha(0.0f);
    engine::SpriteView* line = icon.Get();
    if (!status || line == nullptr) return;
    blink_ = engine::Tweens::To(
                 *line, [](const engine::SpriteView& r) { return r.GetColor().a; },
                 [](engine::SpriteView& r, float a) {
                     engine::Color color = r.GetColor();
                     color.a = a;
                     r.SetColor(color);
                 },
                 kBlinkAlpha, kBlinkSeconds)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetEase(engine::Ease::OutBack);
}
