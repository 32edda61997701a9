/*
 * Play projects two world points into the cell container's local plane, splits the total into
 * shares and starts one tween sequence per cell. Each play owns a Flight, held jointly by its
 * waiting routine and by the completion closure of each sequence, so it outlives the call and does
 * not depend on the effect's own lifetime. Landings mark cells in the Flight, and PlayRoutine
 * waits on those marks before it lowers PlayingCount and reports the end. The remaining Play forms
 * only fill in cameras, positions, limits or label callbacks and end up in the core form.
 */
#include "ui/fly/EmissionAndFlyEffectUI.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/audio/AudioClip.h"
#include "engine/camera/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "framework/extensions/AnimationCurveExtension.h"
#include "framework/rx/NimboRx.h"
#include "services/audio/SoundManager.h"

namespace Nimbo::UI {

using engine::Vector3;

// The shared state of one play: its cells (in creation order), which of them landed, and the callbacks.
struct EmissionAndFlyEffectUI::Flight {
    engine::Ref<EmissionAndFlyEffectUI> effect;
    // Raised once for each cell that really starts and lowered at the end of its landing.
    std::shared_ptr<RefInt> inFlight = std::make_shared<RefInt>();
    // cells, landed and shares are parallel: one slot number addresses the same cell in all three.
    // shares is filled before the first cell starts, while the other two grow by one entry per
    // StartCell call.
    std::vector<engine::Ref<engine::SceneObject>> cells;
    std::vector<bool> landed;
    std::vector<std::int64_t> shares;
    CellFinished onCellFinished;
    Finished onFinished;

    // Cells that can still land: not landed and not destroyed by someone else.
    bool StillFlying() const {
        if (inFlight->value <= 0) return false;
        // The count alone is not enough: a cell destroyed from outside may never complete its
        // sequence and would hold the count above zero. An empty reference therefore counts as
        // done.
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (!landed[i] && cells[i] != nullptr) return true;
        return false;
    }
};

namespace {

// Runs a callback that may be empty. Calling an empty std::function would throw, so it is tested
// first, and whatever the callback throws is logged here and not passed on to the caller.
void Invoke(const std::function<void()>& f) {
    if (!f) return;
    try {
        f();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

// A random direction (a point of the unit disc, normalised) times a distance in [minRadius, maxRadius].
Vector3 BurstOffset(float minRadius, float maxRadius) {
    engine::Vector2 direction = engine::Random::InsideUnitCircle();
    const float length = std::sqrt(direction.x * direction.x + direction.y * direction.y);
    // Normalising puts the distance under the control of the radius alone: (0.3, 0.4) has length
    // 0.5 and becomes (0.6, 0.8), so a radius of 100 gives (60, 80, 0). A zero vector is left as
    // it is, since dividing by its length would give NaN; that cell then stays at the start during
    // its burst.
    if (length > 0.0f) direction = {direction.x / length, direction.y / length};
    const float radius = engine::Random::Range(minRadius, maxRadius);
    return {direction.x * radius, direction.y * radius, 0.0f};
}

}  // namespace

// The Flight is taken by value so that the coroutine frame holds its own share of it across the
// wait; a reference could dangle once Play returns.
engine::Routine EmissionAndFlyEffectUI::PlayRoutine(std::shared_ptr<Flight> flight) {
    // A named wait: GCC 12 destroys a lambda-holding temporary of a co_await expression twice.
    engine::WaitWhile stillFlying([flight] { return flight->StillFlying(); });
    co_await stillFlying;
    // The effect may have been destroyed during the wait, so it is looked up again. The count
    // drops before onFinished, so a callback that reads PlayingCount no longer sees this play in
    // it.
    if (EmissionAndFlyEffectUI* effect = flight->effect.Get()) effect->PlayingCount -= 1;
    Invoke(flight->onFinished);
}

EmissionAndFlyEffectUI::EmissionAndFlyEffectUI()
    : emissionEase(Nimbo::Extension::AnimationCurveExtension::OutSine(0, 0, 1, 1)),
      flyEase(Nimbo::Extension::AnimationCurveExtension::InSine(0, 0, 1, 1)) {}

void EmissionAndFlyEffectUI::OnCreate() {
    // Only an unset container is filled in, so an assigned one is kept. Should it still be null
    // later, CreateCell falls back to the owner object and point conversion yields the origin.
    if (cellContainer == nullptr) cellContainer = GetComponent<engine::RectTransform>();
}

void EmissionAndFlyEffectUI::OnCloned(const engine::CloneMap& map) {
    cellContainer = map.Map(cellContainer);
    cellTemplate = map.Map(cellTemplate);
}

engine::Ref<engine::SceneObject> EmissionAndFlyEffectUI::CreateCell() {
    const engine::SceneObject* original = cellTemplate.Get();
    // Without a template each requested cell logs an error and comes back empty. StartCell accepts
    // that, so the play still runs to its end.
    if (original == nullptr) {
        engine::Log::Error("EmissionAndFlyEffectUI: no cell template", this);
        return {};
    }
    engine::RectTransform* container = cellContainer.Get();
    return engine::SceneObject::Clone(
        *original, engine::CloneOptions::Under(container != nullptr ? &container->Owner() : &Owner()));
}

const engine::Camera* EmissionAndFlyEffectUI::GetCanvasCamera(const engine::SceneObject& object) {
    const engine::Canvas* canvas = object.GetComponentInParent<engine::Canvas>(true);
    if (canvas == nullptr) return nullptr;
    // The render mode and camera are read from the root canvas, not from the nearest one, which
    // may be nested inside it.
    const engine::Canvas* root = canvas->RootCanvas();
    if (root == nullptr || root->GetRenderMode() == engine::RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->WorldCamera();
}

// Two cameras take part: the given one projects the world point to the screen, and the container's
// own canvas camera takes the screen point back into the container. They can differ, as when the
// source is seen by another camera than the UI.
Vector3 EmissionAndFlyEffectUI::ConvertWorldPointToLocalPointInCellContainer(const engine::Camera* camera,
                                                                             Vector3 worldPoint) const {
    const engine::RectTransform* container = cellContainer.Get();
    if (container == nullptr) return {};
    const engine::Vector2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, worldPoint);
    const std::optional<engine::Vector2> local =
        engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, screen,
                                                                         GetCanvasCamera(container->Owner()));
    if (!local) return {};
    return {local->x, local->y, 0.0f};
}

void EmissionAndFlyEffectUI::Play(const engine::Camera* cameraOfEmissionWorldPoint,
                                  Vector3 emissionWorldPoint,
                                  const engine::Camera* canvasCameraOfDestFlyWorldPoint,
                                  Vector3 destFlyWorldPoint, std::int64_t totalCellValue, int maxCell,
                                  CellFinished onCellFinished, Finished onFinished) {
    // Nothing to show: the play is never counted and no sound starts. Negative values pass this
    // test but give no positive cell count below, so they start no cells and finish through the
    // routine.
    if (maxCell == 0 || totalCellValue == 0) {
        Invoke(onFinished);
        return;
    }
    auto flight = std::make_shared<Flight>();
    flight->effect = this;
    flight->onCellFinished = std::move(onCellFinished);
    flight->onFinished = std::move(onFinished);

    // Paired with the decrement in PlayRoutine, which is started at the end of this function.
    PlayingCount += 1;
    // Both points are converted once, here. Cells keep flying to this destination even if the
    // target object or the container moves later.
    const Vector3 start =
        ConvertWorldPointToLocalPointInCellContainer(cameraOfEmissionWorldPoint, emissionWorldPoint);
    const Vector3 dest =
        ConvertWorldPointToLocalPointInCellContainer(canvasCameraOfDestFlyWorldPoint, destFlyWorldPoint);
    // The minimum is taken in 64 bits so a large total is not cut before the comparison; when
    // positive, the result is at most maxCell and fits an int.
    const std::int64_t cells = std::min<std::int64_t>(totalCellValue, maxCell);
    if (cells > 0) {
        // A total of 17 with a limit of 5 gives shares 3, 3, 3, 3 and 3 + 2 = 5. A total of 3 with
        // a limit of 15 gives three cells of 1, so no cell carries zero.
        const std::int64_t share = totalCellValue / cells;
        for (std::int64_t i = 0; i < cells; ++i)
            flight->shares.push_back(i + 1 < cells ? share : share + totalCellValue % cells);
        for (int i = 0; i < static_cast<int>(cells); ++i) StartCell(flight, i, start, dest);
    }
    if (emissionSfx != nullptr && SoundManager::HasInstance())
        SoundManager::Instance()->PlayOneShot(emissionSfx);
    (void)Nimbo::RxSystem::NimboRx::RunRoutine(PlayRoutine(flight));
}

void EmissionAndFlyEffectUI::StartCell(const std::shared_ptr<Flight>& flight, int index, Vector3 start,
                                       Vector3 dest) {
    const engine::Ref<engine::SceneObject> cell = CreateCell();
    // The entry is added even when the cell is empty, which keeps the slots in line with shares.
    flight->cells.push_back(cell);
    flight->landed.push_back(false);
    engine::SceneObject* object = cell.Get();
    // Leaving before the count is raised matters: this cell has no sequence that could lower it
    // again. Its share is never reported to onCellFinished.
    if (object == nullptr) return;
    // CreateCell can be overridden and may return a cell parented elsewhere. The local position
    // and scale are set after this, because they are relative to the parent.
    if (engine::RectTransform* container = cellContainer.Get(); container != nullptr)
        object->GetTransform().SetParent(&container->Owner().GetTransform(), false);
    engine::Transform& transform = object->GetTransform();
    transform.SetLocalPosition(start);
    transform.SetLocalScale({1.0f, 1.0f, 1.0f});
    // Activated only once placed, so the cell does not appear at the template's position first.
    object->SetActive(true);

    flight->inFlight->value += 1;
    // Taken from shares, which is already complete; cells is still growing while the cells are
    // being started.
    const int cells = static_cast<int>(flight->shares.size());
    const float step = cells >= 2 ? totalDelayFlyBetweenCell / static_cast<float>(cells - 1) : 0.0f;
    const std::size_t slot = flight->cells.size() - 1;
    // The pause alone staggers the flights, as all bursts start together. With 5 cells and a total
    // delay of 0.2 the step is 0.05, so index 0 waits 0 and index 4 waits 0.2, each plus
    // delayFlyFromEmission.
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMove(
                    transform, start + BurstOffset(minEmissionRadius, maxEmissionRadius), emissionDuration)
                    .SetEase(emissionEase))
        .AppendInterval(step * static_cast<float>(index) + delayFlyFromEmission)
        .Append(engine::Tweens::LocalMove(transform, dest, flyDuration).SetEase(flyEase))
        .SetIgnoreTimeScale()
        .OnComplete([flight, slot] {
            // Marked before the callback runs, so the slot already counts as landed whatever the
            // callback does.
            flight->landed[slot] = true;
            engine::Destroy(flight->cells[slot]);
            if (flight->onCellFinished) {
                // Catching here lets the count and the landing sound below go ahead after a
                // throwing callback.
                try {
                    flight->onCellFinished(flight->shares[slot]);
                } catch (...) {
                    engine::Log::Exception(std::current_exception());
                }
            }
            flight->inFlight->value -= 1;
            // Looked up after the callback, which may itself have destroyed the effect.
            if (EmissionAndFlyEffectUI* effect = flight->effect.Get()) effect->PlayLandingSound();
        });
}

void EmissionAndFlyEffectUI::PlayLandingSound() {
    const float now = engine::Time::RealSinceStart();
    // With a rest time of 0.075, landings at 10.00, 10.05 and 10.08 sound at the first and third:
    // the skipped one does not move the stamp, so 0.08 has passed. The stamp belongs to the
    // effect, so overlapping plays share the limit.
    if (now - lastTimePlayCellFlyFinishedSfx < cellFlyFinishedSfxRestTime) return;
    lastTimePlayCellFlyFinishedSfx = now;
    if (cellFlyFinishedSfx != nullptr) SoundManager::Instance()->PlayOneShot(cellFlyFinishedSfx);
}

// ---- the other forms ----

void EmissionAndFlyEffectUI::Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
                                  std::int64_t totalCellValue, int maxCell, CellFinished onCellFinished,
                                  Finished onFinished) {
    Play(GetCanvasCamera(emission), emission.GetTransform().Position(), GetCanvasCamera(destFly),
         destFly.GetTransform().Position(), totalCellValue, maxCell, std::move(onCellFinished),
         std::move(onFinished));
}

void EmissionAndFlyEffectUI::Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
                                  std::int64_t totalCellValue, CellFinished onCellFinished,
                                  Finished onFinished) {
    Play(emission, destFly, totalCellValue, defaultMaxCell, std::move(onCellFinished), std::move(onFinished));
}

void EmissionAndFlyEffectUI::Play(const engine::Camera* cameraOfEmissionWorldPoint,
                                  Vector3 emissionWorldPoint, const engine::SceneObject& destFly,
                                  std::int64_t totalCellValue, int maxCell, CellFinished onCellFinished,
                                  Finished onFinished) {
    Play(cameraOfEmissionWorldPoint, emissionWorldPoint, GetCanvasCamera(destFly),
         destFly.GetTransform().Position(), totalCellValue, maxCell, std::move(onCellFinished),
         std::move(onFinished));
}

void EmissionAndFlyEffectUI::Play(const engine::Camera* cameraOfEmissionWorldPoint,
                                  Vector3 emissionWorldPoint, const engine::SceneObject& destFly,
                                  std::int64_t totalCellValue, CellFinished onCellFinished,
                                  Finished onFinished) {
    Play(cameraOfEmissionWorldPoint, emissionWorldPoint, destFly, totalCellValue, defaultMaxCell,
         std::move(onCellFinished), std::move(onFinished));
}

void EmissionAndFlyEffectUI::Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
                                  std::int64_t totalCellValue, engine::Text& label, std::int64_t fromValue,
                                  CellFinished onCellFinished, Finished onFinished) {
    const engine::Ref<engine::Text> text(&label);
    // The running sum sits behind a shared pointer because the closure's call operator is const
    // and std::function may copy it; all copies then add to the same number.
    auto running = std::make_shared<std::int64_t>(fromValue);
    Play(
        emission, destFly, totalCellValue,
        [text, running, onCellFinished = std::move(onCellFinished)](std::int64_t share) {
            *running += share;
            // The label is written before the caller's callback, which therefore sees the new
            // text. A destroyed label is skipped, but the sum and the callback go on.
            if (engine::Text* t = text.Get()) t->SetText(std::to_string(*running));
            if (onCellFinished) onCellFinished(share);
        },
        [text, fromValue, totalCellValue, onFinished = std::move(onFinished)] {
            // Computed from the total and not from the running sum, since cells that never landed
            // added nothing. From 100 with a total of 17, losing a cell of 3 leaves the sum at
            // 114, yet the label ends at 117.
            if (engine::Text* t = text.Get()) t->SetText(std::to_string(fromValue + totalCellValue));
            if (onFinished) onFinished();
        });
}

void EmissionAndFlyEffectUI::Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
                                  std::int64_t totalCellValue, engine::Text& label, std::int64_t fromValue) {
    Play(emission, destFly, totalCellValue, label, fromValue, nullptr, nullptr);
}

}  // namespace Nimbo::UI
