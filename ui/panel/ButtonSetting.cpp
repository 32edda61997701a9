/*
 * Shows a button's state by activating and tinting other objects. In ButtonSetting both SetStatus
 * and a click change isActive and then redraw through UpdateUI, but only the click runs listeners.
 * TabButton stores no selection; its caller passes it to SetColor.
 */
#include "ui/panel/ButtonSetting.h"

#include "engine/CloneMap.h"
#include "engine/SceneObject.h"

namespace {

void Show(const engine::Ref<engine::SceneObject>& object, bool shown) {
    if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void ButtonSetting::SetStatus(bool active) {
    isActive = active;
    UpdateUI();
}

void ButtonSetting::UpdateUI() {
    Show(activeFrame, isActive);
    Show(activeIcon, isActive);
    Show(deActiveFrame, !isActive);
    Show(deActiveIcon, !isActive);
}

void ButtonSetting::InvokeOnClick() {
    // A SetStatus call made by a click listener lands before the flip below and is therefore
    // inverted by it.
    ButtonBase::InvokeOnClick();
    isActive = !isActive;
    UpdateUI();
}

// A new reference field needs its own line here.
void ButtonSetting::OnCloned(const engine::CloneMap& map) {
    activeFrame = map.Map(activeFrame);
    deActiveFrame = map.Map(deActiveFrame);
    activeIcon = map.Map(activeIcon);
    deActiveIcon = map.Map(deActiveIcon);
}

void TabButton::SetColor(bool isSelect) {
    for (const engine::Ref<engine::Graphic>& g : graphic)
        if (engine::Graphic* target = g.Get()) target->SetColor(isSelect ? onSelectColor : onUnselectColor);
    Show(objectActiveOnSelect, isSelect);
}

void TabButton::OnCloned(const engine::CloneMap& map) {
    for (engine::Ref<engine::Graphic>& g : graphic) g = map.Map(g);
    objectActiveOnSelect = map.Map(objectActiveOnSelect);
}
