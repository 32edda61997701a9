#pragma once
// Press feedback components for any UI object that takes pointer events. Sounds go through the sound
// facade (SoundManager), so they follow the player's sound setting. Main thread only.
//
//   ButtonClickEffect_Scale  pointer down: the running tween is killed and the object scales to
//                            pointerDownScale over scaleDuration (linear, unscaled); with a clickSfx set,
//                            the click sound plays (the facade's tap while the facade exists, else
//                            clickSfx). Pointer up: killed, back to normalScale the same way.
//   SoundEffectUI            pointer down plays m_onPointerDown's clip, a click m_onClick's, each only
//                            when that module is on.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class AudioClip;
}

namespace Nimbo::UI {

class ButtonClickEffect_Scale final : public engine::Component,
                                      public engine::PointerDownHandler,
                                      public engine::PointerUpHandler {
public:
    float normalScale = 1.0f;
    float pointerDownScale = 0.95f;
    float scaleDuration = 0.15f;
    engine::Ref<engine::AudioClip> clickSfx;

    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnPointerUp(engine::PointerEvent& eventData) override;

protected:
    void OnDestroy() override { tween_.Kill(false); }

private:
    void ScaleTo(float scale);
    engine::TweenHandle tween_;
};

class SoundEffectUI final : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::PointerClickHandler {
public:
    struct ModuleData {
        bool m_turnOn = false;
        engine::Ref<engine::AudioClip> audioAsset;
    };

    ModuleData m_onPointerDown;
    ModuleData m_onClick;

    void OnPointerDown(engine::PointerEvent& eventData) override;
    void OnPointerClick(engine::PointerEvent& eventData) override;

private:
    static void Play(const ModuleData& module);
};

}  // namespace Nimbo::UI
