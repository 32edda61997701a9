/*
 * Moves the balloon through a loop of flags and two tweens: OnUpdate counts the wait down and
 * calls Moving, Moving runs the tween along CrossingLine, and EndCrossing hides the balloon and
 * has ShowBubble start the next wait. A tap leaves this loop: it kills the move tween, so
 * EndCrossing does not run, and isMoving stays set until RecommendBallUI::Close clears it.
 * ShowBubble drops its call while a wait or a crossing is flagged, so whoever ends a crossing
 * clears isMoving first. A hidden balloon is parked at kHiddenHeight, not deactivated.
 */
#include "modes/merge/popups/RecommendBallBubble.h"

#include <algorithm>
#include <optional>

#include "shell/TimeManager.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/popups/PopupParts.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "engine/Random.h"
#include "engine/camera/Camera.h"
#include "engine/physics/BoxShape.h"
#include "engine/ui/RectTransformUtility.h"
#include "modes/merge/hud/GameUI.h"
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

// Exclusive upper bound for Random::Range, which gives levels 0 to 6.
constexpr int kBubbleLevels = 7;
// The room kept between the balloon and the header or the booster bar, in canvas units.
constexpr float kCrossingMargin = 20.0f;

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
    // The remote value can lengthen the wait but not take it below the minimum: 3 becomes 5, while
    // 90 stays 90.
    fullDuration = std::max(kMinimumDuration, GameConfigLibrary::Bubble_CappingTime());
}

void RecommendBallBubble::OnUpdate() {
    const TimeManager* time = TimeManager::Instance();
    if ((time != nullptr && time->IsPause) || !isCooldowning || isPause) return;
    waitCountDowner.Cd(engine::Time::Delta());
    if (!waitCountDowner.IsOut()) return;
    // Restarted at each tick, so one update takes off one second at most, even after a long frame.
    // A wait of 5 goes 4, 3, 2, 1, 0 and the crossing starts on the 0.
    waitCountDowner.StartCd(1.0f);
    duration -= 1;
    if (duration <= 0) {
        // Cleared before Moving sets isMoving, so waiting and crossing do not overlap.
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

// Starts or restarts the wait whatever the current state, keeping the stored ballLevel; ShowBubble
// is the variant that checks the state and takes a new level.
void RecommendBallBubble::Active() {
    isCooldowning = true;
    duration = fullDuration;
}

void RecommendBallBubble::Moving() {
    ShowIcon();
    isMoving = true;
    // Tweens of an earlier crossing are dropped without completing, or two of them would write the
    // same position and scale.
    moveTweener.Kill(false);
    scaleTweener.Kill(false);
    engine::RectTransform* rect = balloon.Get();
    if (rect == nullptr) return;
    const Crossing line = CrossingLine();
    const float end = line.toX;
    rect->SetAnchoredPosition({line.fromX, line.y});
    // The callbacks go through this Ref, since the tween could still run after the bubble is
    // destroyed.
    const engine::Ref<RecommendBallBubble> self(this);
    moveTweener = engine::Tweens::To(
                      *rect, [](engine::RectTransform& r) { return r.AnchoredPosition().x; },
                      [](engine::RectTransform& r, float x) { r.SetAnchoredPosition({x, r.AnchoredPosition().y}); },
                      end, kCrossingSeconds)
                      .SetEase(engine::Ease::Linear)
                      .OnUpdate([self] {
                          RecommendBallBubble* bubble = self.Get();
                          if (bubble == nullptr) return;
                          // The cast cuts off the fraction: a quarter of the way leaves 16 - 4 =
                          // 12, and during the last second the label reads 0.
                          const float left =
                              kCrossingSeconds - kCrossingSeconds * bubble->moveTweener.ElapsedFraction();
                          if (engine::Text* label = bubble->txtCooldownTime.Get())
                              label->SetText(std::to_string(static_cast<int>(left)));
                      })
                      .OnComplete([self] {
                          if (RecommendBallBubble* bubble = self.Get()) bubble->EndCrossing();
                      });
    if (engine::Image* image = icon.Get()) {
        // A killed pulse can leave the icon enlarged, and the new one would then swing from that
        // size instead of 1.
        image->GetTransform().SetLocalScale(engine::Vector3::One());
        // 100 loops of 0.2 s make 20 s, which outlasts the 16 s crossing; the even count brings
        // the yoyo back to scale 1.
        scaleTweener = engine::Tweens::Scale(image->GetTransform(), kPulseScale, kPulseSeconds)
                           .SetLoops(kPulseLoops, engine::LoopType::Yoyo);
    }
}

// Recomputed for each crossing from the current walls, camera and board area. Each input may be
// missing: without a parent rectangle the default line comes back, without the box or camera the
// parent's width is used, and without the in-game panel the height stays at kCrossingHeight.
RecommendBallBubble::Crossing RecommendBallBubble::CrossingLine() const {
    Crossing line;
    const engine::RectTransform* rect = balloon.Get();
    const engine::RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent == nullptr) return line;
    // Screen pixels to the balloon's anchored units (its anchor is a point of the parent's rectangle).
    const engine::Rect own = parent->GetRect();
    // Local points are measured from the parent's pivot, anchored ones from the anchor. In a
    // parent running from -540 to 540, an anchor at 0.5 subtracts 0, while one at 0 subtracts
    // -540, so the left edge becomes 0.
    const engine::Vector2 anchor{own.x + own.width * rect->AnchorMin().x, own.y + own.height * rect->AnchorMin().y};
    const auto toAnchored = [&](engine::Vector2 screen) {
        const std::optional<engine::Vector2> local =
            engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*parent, screen, nullptr);
        return local ? *local - anchor : engine::Vector2{};
    };
    const engine::Vector2 half = rect->GetRect().Size() * 0.5f;
    // Across the box, between its walls' inner faces.
    const BackgroundManager* box = BackgroundManager::TryInstance();
    const engine::Camera* camera = engine::Camera::Main();
    if (box != nullptr && camera != nullptr && box->left.IsAlive() && box->right.IsAlive()) {
        // `side` points from the wall into the box, +1 for the left wall and -1 for the right. A
        // left wall at x = -4 with shape width 1 and scale 2 has a half width of 1, so its inner
        // face is at -3. Without a shape the wall's centre is used.
        const auto inner = [&](const engine::SceneObject& wall, float side) {
            const engine::BoxShape* shape = wall.GetComponent<engine::BoxShape>();
            const float halfWall = shape != nullptr ? shape->Size().x * 0.5f * wall.GetTransform().LossyScale().x : 0.0f;
            engine::Vector3 at = wall.GetTransform().Position();
            at.x += side * halfWall;
            return toAnchored(camera->WorldToScreenPoint(at).XY()).x;
        };
        // Moved in by half the balloon's width so that its edge, not its centre, meets the wall: a
        // face at -500 and a half width of 80 start it at -420.
        line.fromX = inner(*box->left, 1.0f) + half.x;
        line.toX = inner(*box->right, -1.0f) - half.x;
    } else {
        line.fromX = -own.width * 0.5f + half.x;
        line.toX = own.width * 0.5f - half.x;
    }
    // Under the header and over the booster bar.
    const HUD* hud = PopupParts::Hud();
    if (hud != nullptr && hud->Game.IsAlive()) {
        const engine::Rect area = hud->Game->BoardArea();
        const float top = toAnchored({area.Center().x, area.YMax()}).y - half.y - kCrossingMargin;
        const float bottom = toAnchored({area.Center().x, area.YMin()}).y + half.y + kCrossingMargin;
        // std::clamp needs its lower bound to be no greater than the upper. With 100 and 700 the
        // height 800 becomes 700; in an area too low for the balloon, say bottom 300 and top 200,
        // it takes the middle, 250.
        line.y = bottom <= top ? std::clamp(kCrossingHeight, bottom, top) : (top + bottom) * 0.5f;
    }
    return line;
}

void RecommendBallBubble::EndCrossing() {
    if (engine::RectTransform* rect = balloon.Get())
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, kHiddenHeight});
    // Has to precede ShowBubble, which would otherwise drop the call and leave the bubble idle.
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

// Does nothing unless PauseTweener came first. The icon is set again because the ball sprite may
// have changed while the panel was closed.
void RecommendBallBubble::ResumeTweener() {
    if (!isPause) return;
    isPause = false;
    moveTweener.Play();
    scaleTweener.Play();
    ShowIcon();
}

// Ends a crossing without starting another wait. isCooldowning is left alone, so a wait already
// running goes on from the full duration, while a stopped crossing leaves the bubble idle until
// ShowBubble or Active.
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

// Clears the flags only; the tweens and the balloon's position stay as they are.
void RecommendBallBubble::SetEndMoving() {
    isMoving = false;
    isPause = false;
}
