/*
 * Fades a list of UI images in and out in turn until a time budget is spent. Enabling the object
 * starts the routine and disabling it stops it; ForcePlay keeps at most one play running through
 * the handle play_.
 */
#include "modes/merge/views/VorlaCharacter.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

void FadeTo(engine::Image& image, float alpha, float seconds) {
    (void)engine::Tweens::To(
        image, [](engine::Image& i) { return i.GetColor().a; }, [](engine::Image& i, float a) { i.SetAlpha(a); },
        alpha, seconds);
}

}  // namespace

void VorlaCharacter::ForcePlay() {
    if (play_.IsRunning()) StopRoutine(play_);
    play_ = StartRoutine(Play(), "ForcePlay");
}

void VorlaCharacter::OnEnable() {
    ForcePlay();
}

void VorlaCharacter::OnDisable() {
    StopAllRoutines();
}

engine::Routine VorlaCharacter::Play() {
    // Counts planned waits, not measured time: lifeTime 1, deltaTime 0.25 and no extra wait give
    // four images; an extra wait of 0.25 gives two.
    float remaining = lifeTime;
    size_t index = 0;
    while (remaining > 0.0f && !icons.empty()) {
        if (index >= icons.size()) index = 0;
        const engine::Ref<engine::Image> icon = icons[index];
        if (engine::Image* image = icon.Get()) FadeTo(*image, 1.0f, deltaWaitTime);
        remaining -= deltaTime;
        co_await engine::WaitSeconds{deltaTime};
        // Looked up again because the image may be gone after the wait.
        if (engine::Image* image = icon.Get()) FadeTo(*image, 0.0f, 2.0f * deltaWaitTime);
        if (deltaWaitTime > 0.0f) {
            remaining -= deltaWaitTime;
            co_await engine::WaitSeconds{deltaWaitTime};
        }
        ++index;
    }
}
