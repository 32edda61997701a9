#pragma once
// Shared::PopupNewElementManager: the window "Popup New Element", which introduces a new piece or booster
// by its name, a description and its icon (a copy of the icon template under the icon container; the copy
// of the previous opening goes). Its close button closes it. Designer values:
// resources/UI/Layouts/Pegfall/Popup New Element.json. Main thread only.
//
//     PopupNewElementManager::StaticOpen("Hammer", "Smash any object", iconTemplate);
#include <string>
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Shared {

class PopupNewElementManager final : public Nimbo::WindowSystem::WindowControllerBase<PopupNewElementManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup New Element";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Pegfall/Popup New Element";

    engine::Ref<engine::Text> textElementName;
    engine::Ref<engine::Text> textDescription;
    engine::Ref<engine::RectTransform> iconContainer;
    engine::Ref<engine::SceneObject> currentIcon;
    engine::Ref<engine::Button> buttonClose;

    std::string_view WindowPath() const override { return kWindowPath; }

    // The window's controller (made on first use), opened; null when it cannot be made (logged).
    static PopupNewElementManager* StaticOpen(const std::string& elementName, const std::string& description,
                                              const engine::Ref<engine::SceneObject>& iconTemplate);
    void Open(const std::string& elementName, const std::string& description,
              const engine::Ref<engine::SceneObject>& iconTemplate);

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void ButtonClose_OnClick();
};

}  // namespace Shared
