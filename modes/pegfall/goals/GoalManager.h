#pragma once
// The goals of a level: the goal row of the play screen (GoalManager) and its cells (GoalUI), which count
// piece deaths of one kind (NormalPieceGoalUI) or balls made at one level (BallPieceGoalUI) from the
// board's two event streams, and the flying icons (GoalCollectEffect) that carry each counted piece from
// the board to its cell. Progress counts when the icon lands; with no collect effect in the scene it
// counts at once. An empty goal list is complete at once. Cells are built from the layout
// "UI/Layouts/Pegfall/Goal Cell" (nodes "Visual/Icon", "Visual/Number", "Required", "Completed").
// Main thread only.
#include <functional>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "engine/math/Vector3.h"
#include "framework/rx/Disposable.h"
#include "modes/pegfall/level/LevelData.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

namespace Pegfall {

class GoalUI : public engine::Component {
public:
    static constexpr const char* kLayout = "UI/Layouts/Pegfall/Goal Cell";
    static constexpr float kPunch = 0.15f;
    static constexpr float kPunchSeconds = 0.25f;

    GoalData Data;
    engine::Ref<engine::RectTransform> Visual;
    engine::Ref<engine::Text> TextRequired;
    engine::Ref<engine::SceneObject> MarkCompleted;
    engine::Ref<engine::Image> ImageIcon;
    int Progress = 0;

    bool IsFullProgress() const { return Progress >= Data.Amount; }
    void LoadFromData(const GoalData& data);
    void StartTracking() { Execute_StartTracking(); }
    void StopTracking() { Execute_StopTracking(); }
    void IncreaseProgress();
    void Complete();

    // A cell of the goal's kind built from the layout under `parent`; none (logged by the layout) when the
    // layout does not load.
    static engine::Ref<GoalUI> Build(const GoalData& goal, engine::RectTransform& parent);

protected:
    GoalUI() = default;
    virtual void Execute_LoadFromData(const GoalData& /*data*/) {}
    virtual void Execute_StartTracking() {}
    virtual void Execute_StopTracking() {}
    virtual void Execute_CompleteGoal() {}
    // An icon flies from `worldPos` to the cell; IncreaseProgress when it lands (at once without an effect).
    void Collect(engine::Vector3 scale, engine::Vector3 worldPos);
    void OnDestroy() override;

    Nimbo::RxSystem::DisposablePtr subscription_;
};

class NormalPieceGoalUI final : public GoalUI {
protected:
    void Execute_LoadFromData(const GoalData& data) override;
    void Execute_StartTracking() override;
    void Execute_StopTracking() override;
};

class BallPieceGoalUI final : public GoalUI {
public:
    static constexpr float kScalePerLevel = 0.06f;
    engine::Ref<engine::Text> TextNumber;

protected:
    void Execute_LoadFromData(const GoalData& data) override;
    void Execute_StartTracking() override;
    void Execute_StopTracking() override;
};

class GoalManager final : public engine::Component {
public:
    std::vector<GoalData> ListGoalData;
    engine::Ref<engine::RectTransform> GoalUiContainer;
    std::vector<engine::Ref<GoalUI>> listGoalUI;

    // Lays the children of `container` out in a centred row, `spacing` apart, each keeping its size.
    static void MakeRow(engine::RectTransform& container, float spacing);
    // Replaces the cells: one per goal, in order, under the container.
    void LoadFromData(const std::vector<GoalData>& listGoalData);
    void StartTracking();
    bool IsAllGoalCompleted() const;
};

// The flying goal icons, over the whole screen of the play canvas. One per scene.
class GoalCollectEffect final : public engine::Component {
public:
    static constexpr float kStartScale = 1.3333f;
    static constexpr float kFallSpeed = 1000.0f;
    static constexpr float kBendSeconds = 0.75f;
    static constexpr float kPull = 3000.0f;
    static constexpr float kSpeedUp = 4000.0f;
    static constexpr float kTurnRate = 110.0f;
    static constexpr float kTurnRateUp = 90.0f;
    static constexpr float kArriveDistance = 100.0f;
    static constexpr float kIconSize = 110.0f;

    static GoalCollectEffect* Instance();

    engine::Ref<engine::RectTransform> cellContainer;

    int CollectEffectCount() const { return count_; }
    // Flies one icon from `startWorldPos` (the board) to `endPointOnUI`; `onCompleted` runs on landing.
    void PlayEffect(engine::Vector3 objectScale, engine::SpriteRef icon, engine::Vector3 startWorldPos,
                    const engine::Ref<engine::SceneObject>& endPointOnUI, std::function<void()> onCompleted);

protected:
    void OnCreate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Fly(engine::Ref<engine::RectTransform> icon, engine::Vector3 start,
                        engine::Ref<engine::SceneObject> end, std::function<void()> onCompleted);
    engine::Vector3 LocalOfScreen(engine::Vector2 screen) const;
    void Landed();

    int count_ = 0;
};

}  // namespace Pegfall
