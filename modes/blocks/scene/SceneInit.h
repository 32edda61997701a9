#pragma once
// SceneInit: the block-puzzle scene's start-up, on the scene's canvas (beside its scaler). It runs when
// the scene's objects have been made and before any of them starts, and fills the mode's run-wide state
// in a fixed order: the frame rate (60); the tunables' saved records and the scene's controllers
// (GamePlayScript, EffCtrlScript, AchievementScript, from the object "GamePlayDialog"); the scene version;
// the player's saved data; the mode's audio (on the board's object); the dialog root (the HUD's
// container); the block size (116: versions "1" to "3"; else 120 and "Level ") and level label ("Lv. " in
// version "3", "Lv." in "1" and "2"); the drag scale for the screen's shape; the bands of empty cells in a
// generated row; the switches of the scene version. Main thread only.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace BreakMode::UI {

class SceneInit final : public engine::Component {
public:
    static constexpr int kBlockSize = 116;
    static constexpr int kFrameRate = 60;

    // The scene's values: weights of rows with 1, 2 and 3 empty cells, the layout version, and the
    // board's object (found by its name when unset).
    struct Settings {
        int emptyBlock1 = 6;
        int emptyBlock2 = 3;
        int emptyBlock3 = 2;
        std::string sceneVersion = "3";
        engine::Ref<engine::SceneObject> gamePlayDialog;
    };

    int emptyBlock1 = 6;
    int emptyBlock2 = 3;
    int emptyBlock3 = 2;
    std::string sceneVersion = "3";
    engine::Ref<engine::SceneObject> gamePlayDialog;

    SceneInit() = default;
    explicit SceneInit(Settings settings)
        : emptyBlock1(settings.emptyBlock1),
          emptyBlock2(settings.emptyBlock2),
          emptyBlock3(settings.emptyBlock3),
          sceneVersion(std::move(settings.sceneVersion)),
          gamePlayDialog(std::move(settings.gamePlayDialog)) {}

    void SetBlockGroup();
    void UpdateDragDelta();
    void SetDifficulty();
    void SetLevelText();
    void UpdateServerData() {}

protected:
    void OnCreate() override;
};

}  // namespace BreakMode::UI
