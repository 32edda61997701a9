#pragma once
// EmissionAndFlyEffectUI: the burst-and-fly effect of rewards on a UI canvas. A play makes up to maxCell
// cells at an emission point; each bursts out to a random point around it, then the cells fly one after
// the other to a destination (a coin counter, an item icon). The total value is split over the cells
// (each gets total / cells, the last one also the remainder), and onCellFinished receives each cell's
// share as it lands, so a counter can count up with the arrivals.
//
// A play: Play(...) returns at once; with a total or a limit of 0 it only calls onFinished (at once).
// Otherwise its routine runs on the dispatcher's persistent object (so hiding the effect's object does
// not cut a play short) and, in the same call, makes the cells under cellContainer at the emission point
// and plays emissionSfx. Each cell, on the unscaled clock: a move of emissionDuration to a burst point
// (a random direction, a distance between minEmissionRadius and maxEmissionRadius) with emissionEase; a
// pause of i × step + delayFlyFromEmission, step = totalDelayFlyBetweenCell / (cells − 1) (0 for one
// cell), so the last cell leaves totalDelayFlyBetweenCell after the first; a flight of flyDuration to the
// destination with flyEase. On landing the cell is destroyed, onCellFinished(share) runs (an exception
// it throws is logged and the play goes on) and the landing sound plays, at most once per
// cellFlyFinishedSfxRestTime of real time. From the frame after the last landing, PlayingCount drops
// and onFinished runs. A cell destroyed by someone else (its scene unloaded) no longer counts: the play
// still ends. Several plays may run at once; PlayingCount counts them.
//
// Points: an emission or destination object stands for its world position seen by the camera of its
// canvas (GetCanvasCamera); a world point with its camera is projected to the screen, then into
// cellContainer's plane through the camera of the container's canvas.
//
// Sounds go through SoundManager (one shot on the short-effect source, while the sound setting is on).
// Main thread only. Callbacks may run after the effect's object is gone: callers that hold state of
// their own check it there.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class AudioClip;
class Camera;
class RectTransform;
class Text;
}  // namespace engine

namespace Nimbo::UI {

class EmissionAndFlyEffectUI : public engine::Component {
public:
    using CellFinished = std::function<void(std::int64_t share)>;
    using Finished = std::function<void()>;

    // The cells of one play still in flight.
    struct RefInt {
        int value = 0;
    };

    EmissionAndFlyEffectUI();

    // Parent of the cells (all positions are local to it); the component's own rectangle when unset.
    engine::Ref<engine::RectTransform> cellContainer;
    engine::Ref<engine::SceneObject> cellTemplate;
    int defaultMaxCell = 15;
    float minEmissionRadius = 50.0f;
    float maxEmissionRadius = 200.0f;
    float emissionDuration = 0.5f;
    engine::AnimationCurve emissionEase;  // sine-out from (0, 0) to (1, 1)
    engine::Ref<engine::AudioClip> emissionSfx;
    float delayFlyFromEmission = 0.0f;
    float totalDelayFlyBetweenCell = 0.2f;
    float flyDuration = 0.5f;
    engine::AnimationCurve flyEase;  // sine-in from (0, 0) to (1, 1)
    engine::Ref<engine::AudioClip> cellFlyFinishedSfx;
    float cellFlyFinishedSfxRestTime = 0.075f;  // seconds of real time
    int PlayingCount = 0;
    float lastTimePlayCellFlyFinishedSfx = -999.0f;

    // The core form.
    void Play(const engine::Camera* cameraOfEmissionWorldPoint, engine::Vector3 emissionWorldPoint,
              const engine::Camera* canvasCameraOfDestFlyWorldPoint, engine::Vector3 destFlyWorldPoint,
              std::int64_t totalCellValue, int maxCell, CellFinished onCellFinished, Finished onFinished);
    void Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
              std::int64_t totalCellValue, int maxCell, CellFinished onCellFinished, Finished onFinished);
    void Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
              std::int64_t totalCellValue, CellFinished onCellFinished, Finished onFinished);
    void Play(const engine::Camera* cameraOfEmissionWorldPoint, engine::Vector3 emissionWorldPoint,
              const engine::SceneObject& destFly, std::int64_t totalCellValue, int maxCell,
              CellFinished onCellFinished, Finished onFinished);
    void Play(const engine::Camera* cameraOfEmissionWorldPoint, engine::Vector3 emissionWorldPoint,
              const engine::SceneObject& destFly, std::int64_t totalCellValue, CellFinished onCellFinished,
              Finished onFinished);
    // Counting into a label: each landing adds its share to a running value that starts at fromValue and
    // writes it in decimal, then calls onCellFinished; at the end the label shows fromValue + total.
    void Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
              std::int64_t totalCellValue, engine::Text& label, std::int64_t fromValue,
              CellFinished onCellFinished, Finished onFinished);
    void Play(const engine::SceneObject& emission, const engine::SceneObject& destFly,
              std::int64_t totalCellValue, engine::Text& label, std::int64_t fromValue);

    // The world camera of the root canvas above `object`; none for an overlay canvas (or no canvas).
    static const engine::Camera* GetCanvasCamera(const engine::SceneObject& object);
    // (x, y, 0) in cellContainer's local plane; the origin when the point cannot be projected there.
    engine::Vector3 ConvertWorldPointToLocalPointInCellContainer(const engine::Camera* camera,
                                                                 engine::Vector3 worldPoint) const;

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override;
    // A new cell: a fresh copy of cellTemplate (inactive until placed). Overrides may dress the copy.
    virtual engine::Ref<engine::SceneObject> CreateCell();

private:
    struct Flight;
    static engine::Routine PlayRoutine(std::shared_ptr<Flight> flight);
    void StartCell(const std::shared_ptr<Flight>& flight, int index, engine::Vector3 start,
                   engine::Vector3 dest);
    void PlayLandingSound();
};

}  // namespace Nimbo::UI
