/*
 * Fades a canvas group in, then loads the next scene once. OnUpdate drives the fade, and without a
 * group nothing advances.
 */
#include "shell/boot/SplashManager.h"

#include <algorithm>

#include "engine/Scenes.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace Quillam::Scripts::Manager {

void SplashManager::OnStart() {
    if (engine::CanvasGroup* group = CanvasGroup.Get()) group->SetAlpha(0.0f);
    fading_ = true;
}

void SplashManager::OnUpdate() {
    engine::CanvasGroup* group = CanvasGroup.Get();
    if (group == nullptr) return;
    group->SetAlpha(std::min(1.0f, group->Alpha() + engine::Time::Delta() * Speed));
    if (!fading_ || group->Alpha() < 1.0f) return;
    // Cleared before the routine starts; the alpha stays at 1, so later frames would otherwise
    // start the load again.
    fading_ = false;
    (void)StartRoutine(LoadNext(), "LoadNext");
}

engine::Routine SplashManager::LoadNext() {
    co_await engine::WaitSeconds{DelayTime};
    (void)engine::Scenes::Load(kNextBuildIndex);
}

}  // namespace Quillam::Scripts::Manager
