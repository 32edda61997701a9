#pragma once
// ComboManager: the combo badge of the play screen. Every ball level-up counts; once 0.5 s of unscaled
// time has passed since the last one, a run of two or more shows a badge with the count, which rises and
// fades in (1 s), then shrinks and fades out (0.5 s), all in unscaled time; a single level-up shows
// nothing. Badges come from the layout "UI/Layouts/Pegfall/Combo Cell" and are kept for reuse.
// Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/Disposable.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace engine

namespace Pegfall {

class ComboCellUI : public engine::Component {
public:
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    virtual void SetCombo(int value) = 0;

protected:
    ComboCellUI() = default;
};

class ComboCellUI_RichText final : public ComboCellUI {
public:
    engine::Ref<engine::Text> textComboValue;
    void SetCombo(int value) override;
};

class ComboManager final : public engine::Component {
public:
    static constexpr const char* kCellLayout = "UI/Layouts/Pegfall/Combo Cell";
    static constexpr float kRise = 400.0f;

    engine::Ref<engine::RectTransform> comboCellUiContainer;
    engine::Ref<engine::RectTransform> comboCellUiSpawnPoint;
    float timeKeepCombo = 0.5f;
    double lastTimeBallLevelUp = -999.0;
    int comboCount = 0;

    engine::RoutineHandle ShowCombo(int count);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Routine ComboTimeline(engine::Ref<ComboCellUI> cell);
    engine::Ref<ComboCellUI> TakeCell();

    std::vector<engine::Ref<ComboCellUI>> idle_;
    Nimbo::RxSystem::DisposablePtr subscription_;
};

}  // namespace Pegfall
