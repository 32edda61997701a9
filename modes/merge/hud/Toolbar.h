#pragma once
// The merge scene's bottom toolbar: three tabs (home, store, game mode) that switch the full-screen
// panels through the HUD. The game start closes it; the return home opens it again. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/tween/Tween.h"
#include "framework/qv/SingletonBind.h"
#include "ui/panel/ButtonBase.h"

namespace engine {
class Graphic;
class RectTransform;
}  // namespace engine

enum class ToolbarType : int32_t { Home = 0, Store = 1, Skin = 2, PuzzleMode = 3 };

// A toolbar tab: recolours its graphics and raises its icon when selected.
class TabToolbar final : public ButtonBase {
public:
    static constexpr float kSelectedScale = 1.2f;
    static constexpr float kSelectedHeight = 20.0f;
    static constexpr float kUnselectedHeight = 3.0f;
    static constexpr float kSeconds = 0.2f;

    std::vector<engine::Ref<engine::Graphic>> graphic;
    engine::Ref<engine::RectTransform> mainIcon;
    engine::Color onSelectColor = engine::Color::White();
    engine::Color onUnselectColor = engine::Color::White();

    using ButtonBase::SetColor;
    // Every graphic takes the selected or unselected colour; the icon scales up or down.
    void SetColor(bool isSelect);
    // The icon's scale to 1.2 (up) or 1 (down) and its local height to 20 or 3, over 0.2 s.
    void ScaleUp();
    void ScaleDown();

private:
    void KillTweens();

    engine::Tween scale_;
    engine::Tween move_;
};

class ToolbarManager final : public Qv::SingletonBind<ToolbarManager> {
public:
    engine::Ref<TabToolbar> tabHome;
    engine::Ref<TabToolbar> tabStore;
    engine::Ref<TabToolbar> tabMode;
    ToolbarType currentTab = ToolbarType::Home;

    // Shows the toolbar; the mode tab only while "enable_mode_drop" or "enable_mode_break" is on.
    void Open();
    void Close();
    // Nothing when the tab is current; else it becomes current, the tabs recolour and its panel opens.
    void OpenHome();
    void OpenStore();
    void OpenPuzzleMode();
    void OpenSkin() { currentTab = ToolbarType::Skin; }
    void CheckTutorialOpenPuzzleMode() {}

protected:
    void OnAwake() override;
    void OnEnable() override;

private:
    void Select(ToolbarType tab);
    void ApplyModeTabRule();
};
