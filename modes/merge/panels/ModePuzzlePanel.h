#pragma once
// ModePuzzlePanel: the merge scene's game-mode panel (the toolbar's mode tab), from which the player
// enters the drop-ball and the block-puzzle modes. Each time it opens (UpdateUI) it shows "LEVEL " and the
// drop-ball campaign's highest playable level, brings the toolbar in front, and shows each mode's card
// (the play button's parent) only while its remote switch is on ("enable_mode_drop", "enable_mode_break").
//
// Play: the campaign's selected level becomes its highest playable level, then the drop-ball scene;
// play on the block card: the same level, "modebreak_start", then the block-puzzle scene. A mode whose
// scene no mode registered (GameScenes) is not entered: the press shows the toast "<mode> is coming soon!"
// and logs "ModePuzzlePanel: the <mode> mode is not available in this build", and nothing else happens. Settings and daily reward open the HUD's popups; the
// trophy button carries the trophy league's open-league button (ButtonTrophy_OnClick itself does nothing),
// and the drop-ball card the league's time left and the trophy multiplier's button and running mark.
// Built from "UI/Layouts/Merge/Mode Puzzle Panel". Main thread only.
#include "engine/Ref.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class ButtonBase;

class ModePuzzlePanel final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Mode Puzzle Panel";
    // The modes as their cards name them, and the toast of a mode this build does not have yet.
    static constexpr const char* kDropBallTitle = "Drop Ball";
    static constexpr const char* kBlockPuzzleTitle = "Block Puzzle";
    static constexpr const char* kComingSoonFormat = "{0} is coming soon!";

    engine::Ref<ButtonBase> btnPlay;
    engine::Ref<ButtonBase> btnPlayBreak;
    engine::Ref<ButtonBase> btnTrophy;
    engine::Ref<ButtonBase> btnSetting;
    engine::Ref<ButtonBase> btnDaily;
    engine::Ref<engine::Text> txtCurrentLevel;

    // The panel under `parent`, transparent until opened; null (logged by the layout) when the layout
    // does not load.
    static engine::Ref<ModePuzzlePanel> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;

    void ButtonPlay_OnClick();
    void ButtonPlayBreak_OnClick();
    void ButtonTrophy_OnClick() {}
};
