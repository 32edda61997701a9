#pragma once
// ButtonSetting: an on/off ButtonBase (sound, music, vibration switches). A click runs the click listeners
// first, so they see the state before the click, then flips isActive and redraws: the active frame and
// icon show while isActive, the inactive ones while not. Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "engine/ui/Graphic.h"
#include "ui/panel/ButtonBase.h"

namespace engine {
class SceneObject;
}

class ButtonSetting : public ButtonBase {
public:
    engine::Ref<engine::SceneObject> activeFrame;
    engine::Ref<engine::SceneObject> deActiveFrame;
    engine::Ref<engine::SceneObject> activeIcon;
    engine::Ref<engine::SceneObject> deActiveIcon;
    bool isActive = false;

    void SetStatus(bool active);
    virtual void UpdateUI();
    void InvokeOnClick() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

// TabButton: a ButtonBase that tints its graphics with the select or unselect colour and shows
// objectActiveOnSelect only while selected (the skin panel's two tabs).
class TabButton : public ButtonBase {
public:
    std::vector<engine::Ref<engine::Graphic>> graphic;
    engine::Color onSelectColor = engine::Color::White();
    engine::Color onUnselectColor = engine::Color::Gray();
    engine::Ref<engine::SceneObject> objectActiveOnSelect;  // may be null

    using ButtonBase::SetColor;
    void SetColor(bool isSelect);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};
