#pragma once
// MenuGroup: the settings button beside the score panel. In scene version "3" "setting_open" opens the
// settings dialog (while the player may move); in the other versions it slides the score panel aside
// (0.2 s) to show a small menu, and "setting_close" slides it back. Presses are ignored while the first
// game's tutorial runs. The score cheat "addScore" (the score becomes 100000) exists in debug builds only.
// Main thread only.
#include <string_view>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class ButtonBase;

namespace BreakMode::UI {

class MenuGroup final : public engine::Component {
public:
    static constexpr float kSlideSeconds = 0.2f;
#ifndef NDEBUG
    static constexpr int kCheatScore = 100000;
#endif

    engine::Ref<engine::SceneObject> btnSettingOpen;
    engine::Ref<engine::SceneObject> btnSettingClose;
    engine::Ref<engine::SceneObject> groupScore;

    void OnBtnClk(std::string_view btnType);
    void ShowMenuGroup();
    void HideMenuGroup();
    void AutoCloseMenuGroup();
    void sendClickSettingAF();
    bool IsAnimating() const { return _isAnimating; }

protected:
    void OnStart() override;

private:
    void Slide(float x);
    void Open() { OnBtnClk("setting_open"); }
    void Shut() { OnBtnClk("setting_close"); }

    bool _isAnimating = false;
    float _originalXGroupScore = 0.0f;
};

}  // namespace BreakMode::UI
