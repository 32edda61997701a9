#pragma once
// SplashManager: a splash fader a designer may place in a scene; no scene of the game carries it and
// nothing starts or calls it. When it starts it makes its canvas group transparent; each frame it adds
// the frame's game time × Speed to the group's alpha, and the first time the alpha reaches 1 it waits
// DelayTime seconds of game time and loads the merge scene (build index 1) directly. ShowLogoDelayTime,
// HideLogoTime and SceneName are designer values it does not use. Main thread only.
#include <string>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace Quillam::Scripts::Manager {

class SplashManager final : public engine::Component {
public:
    static constexpr int kNextBuildIndex = 1;

    float DelayTime = 1.0f;
    float ShowLogoDelayTime = 1.0f;
    float HideLogoTime = 1.0f;
    std::string SceneName;
    engine::Ref<engine::CanvasGroup> CanvasGroup;
    float Speed = 1.0f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine LoadNext();

    bool fading_ = false;
};

}  // namespace Quillam::Scripts::Manager
