/*
 * Counts board events towards the level's goals and flies an icon to the goal cell for each
 * counted piece. GoalManager builds the cells and then has to start their tracking; a matching
 * event goes through Collect to GoalCollectEffect::PlayEffect, whose Fly routine moves the icon
 * and finally runs the callback that calls IncreaseProgress. The increase that fills a goal also
 * ends that cell's subscription. Progress therefore trails the board by the icons still in the
 * air, whose number GoalCollectEffect keeps.
 */
#include "modes/pegfall/goals/GoalManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "engine/camera/Camera.h"
#include "engine/render/SpriteView.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/rx/SubscribeExtension.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/catalog/Catalogues.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/GamePlayEvents.h"
#include "modes/pegfall/pieces/Piece.h"
#include "modes/pegfall/scene/SceneInstance.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace Pegfall {
namespace {

using Nimbo::RxSystem::SubscribeExtension;
using Nimbo::UI::LayoutBuilder;

// The ball level of a goal, or 1 when it has no piece data or data of another kind; the cast of a
// null pointer simply gives null.
int GoalBallLevel(const GoalData& goal) {
    const auto* ball = dynamic_cast<const BallPieceData*>(goal.PieceData.get());
    return ball != nullptr ? ball->Level : 1;
}

bool IsBallGoal(const GoalData& goal) {
    return goal.PieceData != nullptr && goal.PieceData->Id == PieceId::ball;
}

}  // namespace

// ---- cells ----

engine::Ref<GoalUI> GoalUI::Build(const GoalData& goal, engine::RectTransform& parent) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    const engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    engine::Ref<GoalUI> cell;
    // Both kinds share one layout. Only a ball cell uses the number node, so the other kind hides
    // it.
    if (IsBallGoal(goal)) {
        const engine::Ref<BallPieceGoalUI> ball = o.AddComponent<BallPieceGoalUI>();
        ball->TextNumber = LayoutBuilder::Find<engine::Text>(o, "Visual/Number");
        cell = ball;
    } else {
        cell = o.AddComponent<NormalPieceGoalUI>();
        if (engine::Text* number = LayoutBuilder::Find<engine::Text>(o, "Visual/Number")) number->Owner().SetActive(false);
    }
    cell->Visual = LayoutBuilder::Find<engine::RectTransform>(o, "Visual");
    cell->ImageIcon = LayoutBuilder::Find<engine::Image>(o, "Visual/Icon");
    cell->TextRequired = LayoutBuilder::Find<engine::Text>(o, "Required");
    if (engine::Transform* mark = o.GetTransform().Find("Completed")) cell->MarkCompleted = engine::Ref<engine::SceneObject>(&mark->Owner());
    // Must come after the nodes are looked up, because loading writes the amount, icon and number
    // through those references.
    cell->LoadFromData(goal);
    return cell;
}

void GoalUI::LoadFromData(const GoalData& data) {
    Data = data;
    if (engine::Text* text = TextRequired.Get()) {
        text->SetText(std::to_string(Data.Amount));
        text->Owner().SetActive(true);
    }
    // Together with showing the amount and hiding the mark, this undoes what Complete did, so a
    // finished cell can be loaded again.
    Progress = 0;
    if (engine::SceneObject* mark = MarkCompleted.Get()) mark->SetActive(false);
    Execute_LoadFromData(data);
}

void GoalUI::IncreaseProgress() {
    Progress += 1;
    // Icons already in flight still land after the goal is full. With an amount of 3, a fourth
    // landing makes Progress 4 and 3 - 4 = -1, shown as 0; Complete then runs again.
    if (engine::Text* text = TextRequired.Get()) text->SetText(std::to_string(std::max(0, Data.Amount - Progress)));
    if (engine::RectTransform* visual = Visual.Get()) {
        (void)engine::Tweens::Kill(visual->GetTransform(), true);
        (void)engine::Tweens::PunchScale(visual->GetTransform(), {kPunch, kPunch, 0.0f}, kPunchSeconds, 5, 1.0f).SetEase(engine::Ease::Linear);
    }
    if (IsFullProgress()) Complete();
}

// Ends the subscription first, so later events launch no more icons for this goal, then swaps the
// amount for the mark.
void GoalUI::Complete() {
    Execute_StopTracking();
    if (engine::SceneObject* mark = MarkCompleted.Get()) mark->SetActive(true);
    if (engine::Text* text = TextRequired.Get()) text->Owner().SetActive(false);
    Execute_CompleteGoal();
}

void GoalUI::Collect(engine::Vector3 scale, engine::Vector3 worldPos) {
    GoalCollectEffect* effect = GoalCollectEffect::Instance();
    // The callback holds a reference it checks on landing, not a bare `this`, because the row may
    // be rebuilt and this cell destroyed while the icon is in the air.
    const engine::Ref<GoalUI> self(this);
    if (effect == nullptr) {
        IncreaseProgress();
        return;
    }
    const engine::Image* icon = ImageIcon.Get();
    // Without an icon image the flight has no sprite and heads for the cell's own object.
    effect->PlayEffect(scale, icon != nullptr ? icon->GetSprite() : nullptr, worldPos,
                       engine::Ref<engine::SceneObject>(icon != nullptr ? &icon->Owner() : &Owner()),
                       [self] {
                           if (GoalUI* cell = self.Get()) cell->IncreaseProgress();
                       });
}

void GoalUI::OnDestroy() {
    if (subscription_ != nullptr) subscription_->Dispose();
    subscription_ = nullptr;
}

void NormalPieceGoalUI::Execute_LoadFromData(const GoalData& data) {
    if (engine::Image* icon = ImageIcon.Get(); icon != nullptr && data.PieceData != nullptr)
        icon->SetSprite(PieceTable::GetIcon(data.PieceData->Id));
}

void NormalPieceGoalUI::Execute_StartTracking() {
    // Drops an earlier subscription first, so that starting twice does not count each death twice.
    Execute_StopTracking();
    subscription_ = SubscribeExtension::SubscribeUntilDestroy(
        GamePlayEvents::OnPieceDeadSubject(),
        [this](const OnPieceDeadData& dead) {
            if (Data.PieceData == nullptr || dead.Id != Data.PieceData->Id) return;
            const Piece* piece = dead.Piece.Get();
            // The event's piece may already be gone; the death still counts, and the icon then
            // starts from the world origin at unit scale.
            Collect(piece != nullptr ? piece->GetTransform().LossyScale() : engine::Vector3::One(),
                    piece != nullptr ? piece->GetTransform().Position() : engine::Vector3::Zero());
        },
        engine::Ref<engine::Object>(this));
}

void NormalPieceGoalUI::Execute_StopTracking() {
    if (subscription_ != nullptr) subscription_->Dispose();
    subscription_ = nullptr;
}

void BallPieceGoalUI::Execute_LoadFromData(const GoalData& data) {
    const int level = GoalBallLevel(data);
    if (engine::Text* number = TextNumber.Get()) number->SetText(std::to_string(LevelToNumber(level)));
    engine::Image* icon = ImageIcon.Get();
    if (icon == nullptr) return;
    const std::string model = BallPieceDI::ModelIdSelected();
    const engine::Ref<BallPieceModel> ball = BallPieceModelTable::GetTemplate(model, level);
    // The icon is borrowed from the first sprite view in the selected ball model's template for
    // this level, so the cell matches the balls in play. With no template or no view the error is
    // logged and the icon is left without a sprite.
    const engine::SpriteView* view = ball != nullptr ? ball->GetComponentInChildren<engine::SpriteView>(true) : nullptr;
    if (view == nullptr) {
        engine::Log::Error(engine::Concat({"Ball Model không có sprite renderer để lấy icon -> cần tổ chức thêm: ", model,
                                           " - ", std::to_string(level)}));
        icon->SetSprite(nullptr);
        return;
    }
    icon->SetSprite(view->GetSprite());
}

void BallPieceGoalUI::Execute_StartTracking() {
    Execute_StopTracking();
    subscription_ = SubscribeExtension::SubscribeUntilDestroy(
        GamePlayEvents::OnBallLevelUpSubject(),
        [this](const OnBallLevelUpData& made) {
            const BallPiece* ball = made.BallPiece.Get();
            const int level = GoalBallLevel(Data);
            // Only a ball made at exactly the goal's level counts: for a level 3 goal, a ball
            // reaching level 4 adds nothing.
            if (ball == nullptr || ball->Level != level) return;
            // Higher balls start with a bigger icon: level 3 gives 1 + 2 * 0.06 = 1.12.
            const float scale = 1.0f + static_cast<float>(level - 1) * kScalePerLevel;
            Collect({scale, scale, scale}, ball->GetTransform().Position());
        },
        engine::Ref<engine::Object>(this));
}

void BallPieceGoalUI::Execute_StopTracking() {
    if (subscription_ != nullptr) subscription_->Dispose();
    subscription_ = nullptr;
}

// ---- the row ----

void GoalManager::MakeRow(engine::RectTransform& container, float spacing) {
    const engine::Ref<engine::HorizontalLayoutGroup> row = container.Owner().AddComponent<engine::HorizontalLayoutGroup>();
    row->SetSpacing(spacing);
    row->SetChildAlignment(engine::TextAnchor::MiddleCenter);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
}

// Destroys the old cells before building new ones, which are not tracking until StartTracking is
// called. A goal whose cell cannot be built is skipped, so listGoalUI may be shorter than
// ListGoalData and their indices need not match.
void GoalManager::LoadFromData(const std::vector<GoalData>& listGoalData) {
    for (const engine::Ref<GoalUI>& cell : listGoalUI)
        if (GoalUI* alive = cell.Get()) engine::Destroy(&alive->Owner());
    listGoalUI.clear();
    ListGoalData = listGoalData;
    engine::RectTransform* container = GoalUiContainer.Get();
    if (container == nullptr) return;
    for (const GoalData& goal : ListGoalData)
        if (engine::Ref<GoalUI> cell = GoalUI::Build(goal, *container)) listGoalUI.push_back(cell);
}

void GoalManager::StartTracking() {
    for (const engine::Ref<GoalUI>& cell : listGoalUI)
        if (GoalUI* alive = cell.Get()) alive->StartTracking();
}

bool GoalManager::IsAllGoalCompleted() const {
    return std::all_of(listGoalUI.begin(), listGoalUI.end(), [](const engine::Ref<GoalUI>& cell) {
        const GoalUI* alive = cell.Get();
        // A destroyed cell counts as complete, so it cannot hold up the level.
        return alive == nullptr || alive->IsFullProgress();
    });
}

// ---- the flight ----

GoalCollectEffect* GoalCollectEffect::Instance() {
    return SceneInstance<GoalCollectEffect>::Get();
}

void GoalCollectEffect::OnCreate() {
    (void)SceneInstance<GoalCollectEffect>::Claim(*this);
}

void GoalCollectEffect::OnDisable() {
    // A flight that never reaches Landed would otherwise leave the count above zero.
    count_ = 0;
}

void GoalCollectEffect::OnDestroy() {
    SceneInstance<GoalCollectEffect>::Release(*this);
}

// Brings a screen point into the container's local space, which Fly uses for both the icon and its
// target. Falls back to the container's origin when there is no container or the point cannot be
// converted.
engine::Vector3 GoalCollectEffect::LocalOfScreen(engine::Vector2 screen) const {
    const engine::RectTransform* container = cellContainer.Get();
    if (container == nullptr) return engine::Vector3::Zero();
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, screen, nullptr);
    return local ? engine::Vector3{local->x, local->y, 0.0f} : engine::Vector3::Zero();
}

void GoalCollectEffect::PlayEffect(engine::Vector3 objectScale, engine::SpriteRef icon, engine::Vector3 startWorldPos,
                                   const engine::Ref<engine::SceneObject>& endPointOnUI, std::function<void()> onCompleted) {
    engine::RectTransform* container = cellContainer.Get();
    if (container == nullptr) {
        // With nowhere to draw the icon, the callback runs at once so the progress is not lost.
        if (onCompleted) onCompleted();
        return;
    }
    const engine::Ref<engine::RectTransform> cell = engine::RectTransform::Create("Goal Icon", &container->Owner());
    cell->SetSizeDelta({kIconSize, kIconSize});
    const engine::Ref<engine::Image> image = cell->Owner().AddComponent<engine::Image>();
    image->SetSprite(std::move(icon));
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    // A level 3 ball's 1.12 becomes about 1.49 here; the tween below brings it to 1 over one
    // second, however long the flight lasts.
    cell->GetTransform().SetLocalScale({objectScale.x * kStartScale, objectScale.y * kStartScale, 1.0f});
    (void)engine::Tweens::Scale(cell->GetTransform(), engine::Vector3::One(), 1.0f).SetEase(engine::Ease::InSine);
    const engine::Camera* world = engine::Camera::Main();
    // The start lies in the board's world, so the main camera projects it to the screen; without a
    // camera its x and y are taken as screen coordinates.
    const engine::Vector2 screen = world != nullptr ? world->WorldToScreenPoint(startWorldPos).XY() : startWorldPos.XY();
    // Raised before the routine starts, because a flight can end in its first pass and Landed must
    // find it counted.
    count_ += 1;
    (void)StartRoutine(Fly(cell, LocalOfScreen(screen), endPointOnUI, std::move(onCompleted)), "Goal Icon");
}

void GoalCollectEffect::Landed() {
    count_ -= 1;
    if (count_ < 0) {
        // Keeps the count from staying negative, as when a flight lands after OnDisable has zeroed
        // it.
        count_ = 0;
        engine::Log::Error("Tại sao CollectEffectCount < 0");
    }
}

// Moves the icon frame by frame in two phases: at first a pull towards the target bends its
// downward start, then it speeds up and steers with a limited turn rate.
engine::Routine GoalCollectEffect::Fly(engine::Ref<engine::RectTransform> icon, engine::Vector3 start,
                                       engine::Ref<engine::SceneObject> end, std::function<void()> onCompleted) {
    engine::Vector3 position = start;
    engine::Vector3 velocity{0.0f, -kFallSpeed, 0.0f};
    float t = 0.0f;
    float turnRate = kTurnRate;
    if (engine::RectTransform* moving = icon.Get()) moving->GetTransform().SetLocalPosition(position);
    while (true) {
        const float dt = engine::Time::Delta();
        const engine::SceneObject* target = end.Get();
        // Read again each frame, so the icon follows a cell that moves. A destroyed target gives
        // the icon's own position, and the loop ends below in the same pass.
        const engine::Vector3 goal =
            target != nullptr ? LocalOfScreen(target->GetTransform().Position().XY()) : position;
        t += dt;
        const engine::Vector3 toGoal = goal - position;
        const float distance = toGoal.Magnitude();
        // Avoids dividing by a distance near zero when the icon is on its target.
        const engine::Vector3 d = distance > 1e-4f ? toGoal / distance : engine::Vector3::Zero();
        if (t < kBendSeconds) {
            // With the target straight above, the upward pull of 3000 cancels the fall of 1000
            // after about a third of a second, so the icon dips and then climbs.
            velocity = velocity + d * (kPull * dt);
        } else {
            const float speed = velocity.Magnitude() + kSpeedUp * dt;
            turnRate += kTurnRateUp * dt;
            const float heading = std::atan2(velocity.y, velocity.x);
            const float wanted = std::atan2(d.y, d.x);
            // Wraps the difference to the shorter way round: from -170 to 170 degrees it is 340,
            // which becomes -20.
            float turn = std::remainder(wanted - heading, 2.0f * 3.14159265f);
            // The most the heading may change this frame, in radians. Half a second into this
            // phase the rate is 110 + 45 = 155 degrees per second, so a 0.02 s frame allows 3.1
            // degrees.
            const float most = turnRate * dt * 3.14159265f / 180.0f;
            turn = std::clamp(turn, -most, most);
            velocity = engine::Vector3{std::cos(heading + turn), std::sin(heading + turn), 0.0f} * speed;
        }
        position = position + velocity * dt;
        if (engine::RectTransform* moving = icon.Get()) moving->GetTransform().SetLocalPosition(position);
        // Rising above the target also ends the flight, which stops an icon that misses the
        // arrival radius from circling. An icon still above its target after its first step lands
        // at once.
        if (target == nullptr || (goal - position).Magnitude() < kArriveDistance || position.y > goal.y) break;
        co_await engine::NextFrame{};
    }
    // The count drops before the callback, so code run by onCompleted no longer sees this icon as
    // flying. The callback runs even when the target or icon is gone.
    Landed();
    if (engine::RectTransform* moving = icon.Get()) engine::Destroy(&moving->Owner());
    if (onCompleted) onCompleted();
}

}  // namespace Pegfall
