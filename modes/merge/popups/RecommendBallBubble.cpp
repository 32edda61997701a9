#include "modes/merge/popups/RecommendBallBubble.h"

#include <algorithm>

#include "shell/TimeManager.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/popups/PopupParts.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "services/firebase/GameConfigLibrary.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

namespace {

constexpr int kBubbleLevels = 7;
// The crossing runs from off the box's left to off its right: its right wall's x in canvas units, plus
// a margin.
constexpr float kCanvasUnitsPerWorldUnit = 100.0f;
constexpr float kCrossingMargin = 60.0f;

}  // namespace

engine::Ref<RecommendBallBubble> RecommendBallBubble::Bind(engine::Transform* node) {
    if (node == nullptr) return {};
    engine::SceneObject& o = node->Owner();
    engine::Ref<RecommendBallBubble> bubble = o.AddComponent<RecommendBallBubble>();
    bubble->icon = LayoutBuilder::Find<engine::Image>(o, "BtnSelect/Icon");
    bubble->btnSelect = LayoutBuilder::Find<ButtonBase>(o, "BtnSelect");
    bubble->balloon = o.GetComponent<engine::RectTransform>();
    bubble->txtCooldownTime = LayoutBuilder::Find<engine::Text>(o, "Cooldown");
    if (ButtonBase* button = bubble->btnSelect.Get())
        button->AddListener(ButtonBase::Action(bubble.Get(), &RecommendBallBubble::ButtonSelect_OnClick));
    return bubble;
}

void RecommendBallBubble::OnCreate() {
    fullDuration = std::max(kMinimumDuration, GameConfigLibrary::Bubble_CappingTime());
}

void RecommendBallBubble::OnUpdate() {
    const TimeManager* time = TimeManager::Instance();
    if ((time != nullptr && time->IsPause) || !isCooldowning || isPause) return;
    waitCountDowner.Cd(engine::Time::Delta());
    if (!waitCountDowner.IsOut()) return;
    waitCountDowner.StartCd(1.0f);
    duration -= 1;
    if (duration <= 0) {
        isCooldowning = false;
        Moving();
    }
}

void RecommendBallBubble::ShowIcon() {
    if (engine::Image* image = icon.Get()) image->SetSprite(PopupParts::BallIcon(ballLevel));
}

void RecommendBallBubble::ShowBubble(int level) {
    if (isCooldowning || isMoving) return;
    ballLevel = level;
    ShowIcon();
    isCooldowning = true;
    duration = fullDuration;
}

void RecommendBallBubble::Active() {
    isCooldowning = true;
    duration = fullDuration;
}

void RecommendBallBubble::Moving() {
    ShowIcon();
    isMoving = true;
    moveTweener.Kill(false);
    scaleTweener.Kill(false);
    engine::RectTransform* rect = balloon.Get();
    if (rect == nullptr) return;
    const float rightX = BackgroundManager::Initialized() && BackgroundManager::Instance()->right.IsAlive()
                             ? BackgroundManager::Instance()->right->GetTransform().Position().x
                             : 4.5f;
    const float end = rightX * kCanvasUnitsPerWorldUnit + kCrossingMargin;
    rect->SetAnchoredPosition({-end, kCrossingHeight});
    const engine::Ref<RecommendBallBubble> self(this);
    moveTweener = engine::Tweens::To(
                      *rect, [](engine::RectTransform& r) { return r.AnchoredPosition().x; },
                      [](engine::RectTransform& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); },
                      end, kCrossingSeconds)
                      .SetEase(engine::Ease::Linear)
                      .OnUpdate([self] {
                          RecommendBallBubble* bubble = self.Get();
                          if (bubble == nullptr) return;
                          const float left =
                              kCrossingSeconds - kCrossingSeconds * bubble->moveTweener.ElapsedFraction();
                          if (engine::Text* label = bubble->txtCooldownTime.Get())
                              label->SetText(std::to_string(static_cast<int>(left)));
                      })
                      .OnComplete([self] {
                          if (RecommendBallBubble* bubble = self.Get()) bubble->EndCrossing();
                      });
    if (engine::Image* image = icon.Get()) {
        image->GetTransform().SetLocalScale(engine::Vector3::One());
        scaleTweener = engine::Tweens::Scale(image->GetTransform(), kPulseScale, kPulseSeconds)
                           .SetLoops(kPulseLoops, engine::LoopType::Yoyo);
    }
}

void RecommendBallBubble::EndCrossing() {
    if (engine::RectTransform* rect = balloon.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, kHiddenHeight});
    isMoving = false;
    isPause = false;
    ShowBubble(engine::Random::Range(0, kBubbleLevels));
}

void RecommendBallBubble::ButtonSelect_OnClick() {
    moveTweener.Kill(false);
    if (engine::RectTransform* rect = balloon.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, kHiddenHeight});
    if (HUD* hud = PopupParts::Hud()) hud->OpenRecommendBallPopup(ballLevel);
}

void RecommendBallBubble::PauseTweener() {
    isPause = true;
    moveTweener.Pause();
    scaleTweener.Pause();
}

void RecommendBallBubble::ResumeTweener() {
    if (!isPause) return;
    isPause = false;
    moveTweener.Play();
    scaleTweener.Play();
    ShowIcon();
}

void RecommendBallBubble::StopMove() {
    moveTweener.Kill(false);
    scaleTweener.Kill(false);
    isMoving = false;
    isPause = false;
    duration = fullDuration;
    if (engine::Image* image = icon.Get()) image->GetTransform().SetLocalScale(engine::Vector3::One());
    if (engine::RectTransform* rect = balloon.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, kHiddenHeight});
}

void RecommendBallBubble::SetEndMoving() {
    isMoving = false;
    isPause = false;
}
