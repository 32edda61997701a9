/*
 * Runs a small ball queue under the pointer. OnUpdate first turns the mouse button into moves and
 * shots, then places the drawing, so the drawing follows the position set in the same frame. A
 * ball passes through three slots: PrepareNextBall puts it in nextBall_, PrepareBall moves it to
 * loadingBall_ and starts its tweens, and the end of the move makes it currentBall_, which
 * ShootBall hands to the board. PrepareBall must run once before the first shot; ResetShooter
 * empties the slots and restarts the level sequence.
 */
#include "modes/pegfall/shooter/PieceShooter.h"

#include <algorithm>
#include <optional>

#include "engine/CloneMap.h"
#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/input/Input.h"
#include "engine/tween/Tweens.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/pieces/WeightedDraw.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "ui/panel/PanelUtilities.h"

namespace Pegfall {

BallPiece* PieceShooter::CurrentBall() const {
    return currentBall_.Get();
}

BallPiece* PieceShooter::NextBall() const {
    return nextBall_.Get();
}

void PieceShooter::OnUpdate() {
    UpdateInput();
    UpdateVisual();
}

void PieceShooter::UpdateInput() {
    const bool down = engine::Input::GetMouseButton(0);
    if (!touchValid_) {
        // A press that began while the shooter was off (a booster's aim) is not followed until it is let
        // go: its release would drop a ball.
        if (!down) {
            pressWhileOff_ = false;
            return;
        }
        if (pressWhileOff_) return;
        if (!Interactable) {
            pressWhileOff_ = true;
            return;
        }
        if (!PointerOverUIChecker::IsOverUI()) touchValid_ = true;
        return;
    }
    if (!down) {
        // Cleared before OnTouchUp, so one release is handled once even when the shooter is off
        // and the release does nothing.
        touchValid_ = false;
        OnTouchUp();
        return;
    }
    if (Interactable) UpdateMove();
}

void PieceShooter::OnTouchStay() {
    if (Interactable) UpdateMove();
}

void PieceShooter::OnTouchUp() {
    if (!Interactable) return;
    // The pointer can move between the last held frame and the release, so the shooter is placed
    // once more and the ball falls from where the press ended.
    UpdateMove();
    if (currentBall_ != nullptr) ShootBall();
}

void PieceShooter::UpdateMove() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return;
    const std::optional<engine::Vector3> pointer = camera->ScreenPointToWorldZ0(engine::Input::MousePosition());
    if (!pointer) return;
    const float low = MinPosX + Padding;
    const float high = MaxPosX - Padding;
    // std::clamp needs low <= high. With the defaults the range is -4.5 to 4.5, so a pointer at 7
    // gives 4.5. With limits 0 and 0.6 the padding crosses over (0.5 and 0.1), and the middle,
    // 0.3, is taken.
    const float x = low <= high ? std::clamp(pointer->x, low, high) : (low + high) * 0.5f;
    engine::Transform& transform = GetTransform();
    const engine::Vector3 at = transform.Position();
    transform.SetPosition({x, at.y, at.z});
}

void PieceShooter::UpdateVisual() {
    engine::SceneObject* visual = Visual.Get();
    if (visual == nullptr) return;
    engine::Transform& transform = visual->GetTransform();
    const engine::Vector3 local = transform.LocalPosition();
    // Last frame's shift is undone first; without this the drawing would stay off centre after the
    // shooter leaves the edge.
    transform.SetLocalPosition({0.0f, local.y, local.z});
    const engine::Vector3 at = transform.Position();
    // The limits apply to the drawing's edges. With the defaults half is 1.375: at x 4.5 the right
    // edge would be 5.875, so the drawing is set to 3.625 while the shooter stays at 4.5.
    const float half = VisualSizeX * 0.5f;
    if (at.x - half < MinPosX) transform.SetPosition({MinPosX + half, at.y, at.z});
    if (at.x + half > MaxPosX) transform.SetPosition({MaxPosX - half, at.y, at.z});
}

void PieceShooter::ShootBall() {
    BallPiece* ball = currentBall_.Get();
    if (ball == nullptr) return;
    LastTimeShoot = engine::Time::Now();
    PegfallGamePlay* gamePlay = PegfallGamePlay::Current();
    Board* board = gamePlay != nullptr ? gamePlay->board.Get() : nullptr;
    // The world position is kept, so the ball leaves from where it hangs; without a board it goes
    // to the scene root.
    ball->GetTransform().SetParent(board != nullptr ? &board->PieceContainer() : nullptr, true);
    ball->Alive();
    currentBall_ = nullptr;
    PrepareBall();
    // Runs over a copy, so a listener may add or remove entries in onShoot while it is called.
    // Listeners see the queue already advanced.
    for (const std::function<void()>& shot : std::vector<std::function<void()>>(onShoot)) {
        if (shot) shot();
    }
}

void PieceShooter::PrepareBall() {
    // Only a first call, or one after a reset or a failed spawn, finds no waiting ball. From a
    // reset this makes ball 0 at once and the call at the end makes ball 1.
    if (nextBall_ == nullptr) PrepareNextBall(true);
    BallPiece* ball = nextBall_.Get();
    nextBall_ = nullptr;
    if (ball != nullptr) {
        loadingBall_ = engine::Ref<BallPiece>(ball);
        engine::Transform& transform = ball->GetTransform();
        engine::SceneObject* container = ShootBallContainer.Get();
        transform.SetParent(container != nullptr ? &container->GetTransform() : &GetTransform(), true);
        (void)engine::Tweens::Kill(transform);
        const engine::Ref<BallPiece> loading = loadingBall_;
        const engine::Ref<PieceShooter> self(this);
        (void)engine::Tweens::LocalMove(transform, engine::Vector3::Zero(), kLoadSeconds)
            .SetEase(engine::Ease::Linear)
            .OnComplete([self, loading] {
                PieceShooter* shooter = self.Get();
                // ResetShooter or a newer load changes loadingBall_, and then this late completion
                // must not put its old ball in the shooting slot.
                if (shooter != nullptr && loading != nullptr && loading == shooter->loadingBall_) {
                    shooter->currentBall_ = loading;
                    shooter->loadingBall_ = nullptr;
                }
            });
        (void)engine::Tweens::Scale(transform, BallPiece::GetScaleByLevel(ball->Level), kLoadSeconds)
            .SetEase(engine::Ease::OutBack);
    }
    PrepareNextBall(false);
}

void PieceShooter::PrepareNextBall(bool immediate) {
    PieceManager* manager = PieceManager::Current();
    if (manager == nullptr) return;
    const int level = CalculateNextBallLevel(NumberBallSpawned);
    // Counted before the spawn, so each index of the level sequence is asked for once, whether or
    // not a ball comes back.
    ++NumberBallSpawned;
    engine::SceneObject* container = NextBallContainer.Get();
    const engine::Vector3 at = container != nullptr ? container->GetTransform().Position() : GetTransform().Position();
    BallPiece* ball = manager->SpawnBallPiece_ToShoot(level, at).Get();
    if (ball == nullptr) return;
    nextBall_ = engine::Ref<BallPiece>(ball);
    engine::Transform& transform = ball->GetTransform();
    transform.SetParent(container != nullptr ? &container->GetTransform() : &GetTransform(), true);
    (void)engine::Tweens::Kill(transform);
    const float scale = kNextBallScale * BallPiece::GetScaleByLevel(ball->Level);
    if (immediate) {
        transform.SetLocalScale(engine::Vector3::One() * scale);
        return;
    }
    transform.SetLocalScale(engine::Vector3::Zero());
    (void)engine::Tweens::Scale(transform, scale, kLoadSeconds).SetEase(engine::Ease::OutBack);
}

// With a manual list {3, 1} and a start level of 2, counts 0, 1 and 2 give levels 3, 1 and 2, and
// later counts are drawn. The drawn index starts at 0 and levels at 1, hence the + 1; a draw that
// finds nothing gives level 1.
int PieceShooter::CalculateNextBallLevel(int numberBallSpawned) const {
    const std::vector<int>& manual = Data.ListBallLevelManual;
    if (numberBallSpawned >= 0 && static_cast<size_t>(numberBallSpawned) < manual.size())
        return manual[static_cast<size_t>(numberBallSpawned)];
    if (static_cast<size_t>(numberBallSpawned) == manual.size()) return Data.BallLevelStart;
    const int index = WeightedDraw::Draw(Data.ListBallLevelPriority);
    return index < 0 ? 1 : index + 1;
}

void PieceShooter::ResetShooter() {
    for (engine::Ref<BallPiece>* slot : {&currentBall_, &nextBall_, &loadingBall_}) {
        if (BallPiece* ball = slot->Get()) {
            ball->GetTransform().SetParent(nullptr, true);
            ball->DestroySelf();
        }
        *slot = nullptr;
    }
    NumberBallSpawned = 0;
}

void PieceShooter::OnCloned(const engine::CloneMap& map) {
    ShootBallContainer = map.Map(ShootBallContainer);
    NextBallContainer = map.Map(NextBallContainer);
    Visual = map.Map(Visual);
}

}  // namespace Pegfall
