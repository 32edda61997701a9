#pragma once
// Shared::UI::PopupNotifyWhenFeatureWillUnlockManager: the notice that tells when a locked feature opens
// ("Trophy League will unlock at level 1000!"). The window "Popup Notify When Feature Will Unlock" is
// built from "UI/Layouts/Popup Notify When Feature Will Unlock"; its close buttons close it.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Text;
}

namespace Shared::UI {

class PopupNotifyWhenFeatureWillUnlockManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupNotifyWhenFeatureWillUnlockManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Notify When Feature Will Unlock";
    static constexpr const char* kTextFormat =
        "<color=green>{0}</color> will unlock at level <color=green>{1}</color>!";

    engine::Ref<engine::Text> textNotify;
    std::string featureName;
    int levelToUnlock = 0;

    // The window's controller (made when needed) with Open(featureName, levelToUnlock); null when missing.
    static PopupNotifyWhenFeatureWillUnlockManager* StaticOpen(const std::string& feature, int level);
    void Open(const std::string& feature, int level);

protected:
    void OnAwake() override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Shared::UI
