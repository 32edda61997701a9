#pragma once
// PopupLoadingRateManager: the controller of "Popup Loading Rate" (layout "UI/Layouts/Popup Loading Rate"),
// the small spinner shown while the store's review is asked for. While its object is active it turns
// loadingIcon about the screen's axis by rotateSpeed degrees per second of unscaled time. Main thread only.
#include <string_view>

#include "engine/Ref.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class RectTransform;
}

namespace RateSystem {

class PopupLoadingRateManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupLoadingRateManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup Loading Rate";

    engine::Ref<engine::RectTransform> loadingIcon;
    float rotateSpeed = 180.0f;  // degrees per unscaled second

    // The window's controller, made through the window manager on first use (null when missing).
    static PopupLoadingRateManager* Instance();
    void Open();
    void Close();

protected:
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    float angle_ = 0.0f;
};

}  // namespace RateSystem
