#pragma once
// MultiplierClock: a needle that swings back and forth over a row of multiplier cells (the drop-ball
// win popup's reward multiplier), its position the progress of a Progressor.
//
// When it becomes active: sign = startSign, progress = startProgress, running when autoRunWhenActive;
// inactive: not running. At its first frame each cell draws its value and its selected state. Each
// frame, while running: at an end the direction turns (moving up within float tolerance of 1: down;
// moving down near 0: up), then progress += speed x sign x the frame's delta (unscaled with
// ignoreTimeScale), clamped by the progressor. Running or not, every cell is then selected exactly while
// progress >= its fromProgress (a cell redraws only when that changes).
// GetCurrentMultiValue: the value of the first cell with fromProgress <= progress <= toProgress, else 0.
// Main thread only.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace Nimbo::UI::ProgressSystem {
class Progressor;
}

namespace Nimbo::UI::MultiplierClockSystem {

class MultiplierCell : public engine::Component {
public:
    float multiplierValue = 2.0f;
    float fromProgress = 0.0f;
    float toProgress = 0.2f;
    bool IsSelected = false;

    virtual void Reset() {}
    virtual void UpdateOnSetSelected(bool selected) = 0;
    virtual void UpdateOnSetMultiplierValue() = 0;
    void SetSelected(bool selected) {
        IsSelected = selected;
        UpdateOnSetSelected(selected);
    }
    void SetMultiplierValue(float value) {
        multiplierValue = value;
        UpdateOnSetMultiplierValue();
    }

protected:
    MultiplierCell() = default;
    MultiplierCell(const MultiplierCell&) = default;
};

// A cell with a value label ("x{0:0.#}": x2, x1.5) and a normal and a selected look.
class MultiplierCellSimple final : public MultiplierCell {
public:
    engine::Ref<engine::Text> label;  // null: the first label among its children
    std::string formatTextMultiValue = "x{0:0.#}";
    engine::Ref<engine::SceneObject> normalUI;
    engine::Ref<engine::SceneObject> selectedUI;

    void UpdateOnSetSelected(bool selected) override;
    void UpdateOnSetMultiplierValue() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class MultiplierClock final : public engine::Component {
public:
    engine::Ref<ProgressSystem::Progressor> progressor;
    float speed = 1.5f;
    float startProgress = 0.0f;
    int startSign = 1;
    bool autoRunWhenActive = true;
    bool ignoreTimeScale = true;
    std::vector<engine::Ref<MultiplierCell>> listCell;
    bool IsRunning = false;

    int Sign() const { return sign_; }
    void Run() { IsRunning = true; }
    void StopRun() { IsRunning = false; }
    float GetCurrentMultiValue() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    int sign_ = 1;
};

}  // namespace Nimbo::UI::MultiplierClockSystem
