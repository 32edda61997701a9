#pragma once
// AudioListener: the ears of the scene, and the global audio controls (volume and pause) that apply to
// every source whatever object carries the listener. The controls belong to the engine instance.
#include "engine/Component.h"

namespace engine {

class AudioListener final : public Component {
public:
    // Global gain 0..1 applied to every source (unless it ignores listener volume).
    static float Volume();
    static void SetVolume(float volume);
    // While paused no source advances (unless it ignores listener pause).
    static bool Paused();
    static void SetPaused(bool paused);
    // When true (the default, as on phones), audio holds while the app is paused: the real time the app
    // spends in the background does not count towards any clip.
    static bool PausesOnAppPause();
    static void SetPausesOnAppPause(bool pauses);
};

}  // namespace engine
