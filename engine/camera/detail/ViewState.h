#pragma once
// Internal: per-engine state of the screen, the sorting layers and the camera registry. Created on
// first use through ViewState::Get(); destroyed with the engine instance.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineSystem.h"
#include "engine/Ref.h"
#include "engine/Signal.h"
#include "engine/camera/Screen.h"
#include "engine/math/Rect.h"

namespace engine {
class Camera;
}

namespace engine::detail {

class ViewState final : public EngineSystem {
public:
    static ViewState& Get();
    // Null when the engine or this state does not exist (e.g. during teardown).
    static ViewState* Find();

    void ScreenChanged() {
        ++screenVersion;
        screenChanged.Emit();
    }

    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = 0.0f;
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    std::optional<Rect> safeArea;
    uint64_t screenVersion = 1;
    Signal<> screenChanged;

    std::vector<Ref<Camera>> cameras;  // active and enabled, in enable order
};

}  // namespace engine::detail
