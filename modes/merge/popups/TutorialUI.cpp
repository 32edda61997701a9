/*
 * Runs the how-to-play overlay from parts that Bind looks up once by node name. Open starts two
 * tweens and one named routine, which then reveals the balls over time. Close stops all three and
 * puts back what they changed, and it is also what hides the balls and the final circle, so the
 * next Open counts on it.
 */
#include "modes/merge/popups/TutorialUI.h"

#include "modes/merge/data/MergeHudData.h"
#include "modes/merge/popups/PopupParts.h"
#include "engine/Waits.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/panel/ButtonBase.h"

using Nimbo::UI::LayoutBuilder;

engine::Ref<TutorialUI> TutorialUI::Bind(engine::Transform* node) {
    if (node == nullptr) return {};
    engine::SceneObject& o = node->Owner();
    engine::Ref<TutorialUI> overlay = o.AddComponent<TutorialUI>();
    overlay->btnClose = LayoutBuilder::Find<ButtonBase>(o, "BtnClose");
    overlay->circle = LayoutBuilder::Find<engine::Image>(o, "Circle");
    if (engine::Image* c = overlay->circle.Get()) {
        c->SetType(engine::ImageType::Filled);
        c->SetFillMethod(engine::FillMethod::Radial360);
        c->SetFillAmount(0.0f);
    }
    // A part the layout lacks leaves its reference null; Open, ShowBalls and Close test each one
    // before use.
    if (engine::Transform* a = o.GetTransform().Find("Arrow")) overlay->arrow = &a->Owner();
    if (engine::Transform* f = o.GetTransform().Find("FinalCircle")) overlay->finalCircle = &f->Owner();
    if (engine::Transform* container = o.GetTransform().Find("Balls")) {
        // Child order matters: the position here becomes the index ShowBalls passes to BallIcon.
        for (int i = 0; i < container->ChildCount(); ++i) overlay->balls.emplace_back(&container->Child(i)->Owner());
    }
    // Both timings are copied once here, so a later change of the data does not reach a bound
    // overlay.
    const MergeHudData& data = MergeHudData::Current();
    overlay->deltaShot = data.deltaShot;
    overlay->arrowSpeed = data.arrowSpeed;
    if (ButtonBase* close = overlay->btnClose.Get())
        close->AddListener(ButtonBase::Action(overlay.Get(), &TutorialUI::Close));
    return overlay;
}

void TutorialUI::Open() {
    Owner().SetActive(true);
    circleTween_.Kill(false);
    if (engine::Image* c = circle.Get()) {
        c->SetFillAmount(0.0f);
        circleTween_ = engine::Tweens::To(*c, &engine::Image::FillAmount, &engine::Image::SetFillAmount, 1.0f, kCircleSeconds)
                           .SetEase(engine::Ease::Linear);
    }
    if (engine::SceneObject* a = arrow.Get()) {
        a->SetActive(true);
        arrowTween_.Kill(false);
        engine::Tweens::Kill(engine::TweenTarget(a->GetTransform()));
        // The turn below is relative, so without this reset a reopened arrow would start from
        // where it last stopped.
        a->GetTransform().SetLocalRotation(engine::Quaternion::Identity());
        arrowTween_ = engine::Tweens::LocalRotate(a->GetTransform(), {0.0f, 0.0f, kArrowTurnDegrees}, arrowSpeed,
                                                  engine::RotateMode::FastBeyond360)
                          .SetRelative()
                          .SetEase(engine::Ease::Linear);
    }
    // Ends a sequence still running from an earlier Open, so that two never reveal balls side by
    // side.
    StopRoutines("TutorialBalls");
    (void)StartRoutine(ShowBalls(), "TutorialBalls");
}

engine::Routine TutorialUI::ShowBalls() {
    for (size_t i = 0; i < balls.size(); ++i) {
        // The wait precedes the null check, so a missing ball still uses up its slot: at 0.25 s,
        // index 2 appears after about 0.75 s either way.
        co_await engine::WaitSeconds{deltaShot};
        engine::SceneObject* ball = balls[i].Get();
        if (ball == nullptr) continue;
        ball->SetActive(true);
        if (engine::Transform* image = ball->GetTransform().Child(0)) {
            if (engine::Image* picture = image->Owner().GetComponent<engine::Image>())
                picture->SetSprite(PopupParts::BallIcon(static_cast<int>(i)));
        }
        // The yoyo returns to its starting scale, so the pulse must start from one to end there: 1
        // to 1.2 and back, 0.6 s in all.
        ball->GetTransform().SetLocalScale(engine::Vector3::One());
        (void)engine::Tweens::Scale(ball->GetTransform(), kBallPulseScale, kBallPulseSeconds)
            .SetEase(engine::Ease::Linear)
            .SetLoops(2, engine::LoopType::Yoyo);
    }
    // Follows the last ball without a further wait, or comes at once when there are no balls.
    if (engine::SceneObject* f = finalCircle.Get()) f->SetActive(true);
}

void TutorialUI::Close() {
    // Stopped before the hiding below, since a resumed routine would switch balls back on.
    StopRoutines("TutorialBalls");
    circleTween_.Kill(false);
    arrowTween_.Kill(false);
    if (engine::SceneObject* a = arrow.Get()) a->SetActive(false);
    if (engine::SceneObject* f = finalCircle.Get()) f->SetActive(false);
    if (engine::Image* c = circle.Get()) c->SetFillAmount(0.0f);
    for (const engine::Ref<engine::SceneObject>& ball : balls)
        if (engine::SceneObject* b = ball.Get()) b->SetActive(false);
    Owner().SetActive(false);
}
