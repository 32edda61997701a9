#pragma once
// TabButtonChangeUI: at every switch selectedUI is active exactly when the tab is selected and normalUI
// exactly when it is not.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "ui/tabs/TabButton.h"

namespace Nimbo::TabSystem {

class TabButtonChangeUI final : public TabButton {
public:
    engine::Ref<engine::SceneObject> normalUI;
    engine::Ref<engine::SceneObject> selectedUI;

    void OnTabViewSwitchTab() override;

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Nimbo::TabSystem
