#pragma once
// LevelProgressUI: the home panel's level widget: the stored level plus one ("currentLevel", redrawn on
// event 102 and each time it becomes active) and the button that opens the weekly leaderboard in its
// browse form. Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;

class LevelProgressUI final : public engine::Component {
public:
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<ButtonBase> btnLeaderboard;

    // The widget on `node` ("BtnLeaderboard" with its "Level" label); set up at once.
    static engine::Ref<LevelProgressUI> Attach(engine::SceneObject& node);

    void Setup();
    void UpdateLevel();
    void OpenLeaderboard();

protected:
    void OnEnable() override { UpdateLevel(); }
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    bool listening_ = false;
};
