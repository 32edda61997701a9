#pragma once
// LoadingTransition: the boot's loading window and the scene load behind it (the boot scene's scene
// transitioner): open the window, fill its bar, load a scene behind it. Reached through
// Nimbo::Seam<LoadingTransition>; the default has no window: it is open at once, has no bar, and loads the
// scene at once (engine::Scenes::Load). Main thread only.
#include <memory>
#include <string_view>

#include "engine/Scenes.h"
#include "framework/rx/WaitToken.h"

class LoadingTransition {
public:
    virtual ~LoadingTransition() = default;

    // Opens the window with its default option; the token ends when the window reports opened.
    virtual std::shared_ptr<WaitToken<>> OpenWindow() { return WaitToken<>::CreateHasResulted(); }
    // The window's bar, 0 to 1.
    virtual void SetProgress(float /*progress*/) {}
    // Loads `sceneName` behind the window, which stays up until the scene is loaded.
    virtual void LoadSceneAsync(std::string_view sceneName) { (void)engine::Scenes::Load(sceneName); }
};
