/*
 * Animates a plain image from the state of a skeletal view. OnLateUpdate reads the current track
 * entry, changes the picture when the animation's name changes, and sets offset, turn and scale
 * from MotionOf. Those values depend only on the name and the track time, so no movement adds up
 * between frames.
 */
#include "modes/blocks/effects/MascotFigure.h"

#include <cctype>
#include <cmath>
#include <numbers>

#include "engine/render/SkeletalAnimationView.h"
#include "engine/render/Sprites.h"
#include "engine/ui/RectTransform.h"

namespace BreakMode::UI {

namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

MascotFigure::Motion MascotFigure::MotionOf(std::string_view animation, float time) {
    Motion m;
    if (animation == "Idle") {
        // One breath takes 2 s: at 0.5 s the sine is 1, which gives a scale of 1.025 and a y of 4.
        m.scale = 1.0f + 0.025f * std::sin(kTau * time / 2.0f);
        m.y = 4.0f * std::sin(kTau * time / 2.0f);
    } else if (animation == "Dance") {
        // fabs turns both halves of the wave into upward hops, so 1.5 waves make three hops a
        // second.
        m.y = 28.0f * std::fabs(std::sin(kTau * time * 1.5f));
        m.degrees = 12.0f * std::sin(kTau * time * 0.75f);
    } else if (animation == "Scare") {
        m.x = 5.0f * std::sin(kTau * time * 9.0f);
        m.scale = 0.96f;
    } else if (animation == "Cry") {
        m.degrees = 4.0f * std::sin(kTau * time / 1.6f);
        m.y = -6.0f;
    } else if (animation == "Wow") {
        m.y = 18.0f * std::fabs(std::sin(kTau * time * 0.5f));
        m.scale = 1.05f;
    }
    return m;
}

void MascotFigure::OnLateUpdate() {
    const engine::SkeletalAnimationView* view = GetComponent<engine::SkeletalAnimationView>();
    engine::Image* image = figure.Get();
    if (view == nullptr || image == nullptr) return;
    const std::shared_ptr<engine::TrackEntry> entry = view->State().GetCurrent(0);
    if (entry == nullptr || entry->IsEmptyAnimation()) return;
    const std::string& name = entry->AnimationName();
    if (name != pose_) {
        if (const engine::SpriteRef sprite = engine::Sprites::Load(posePath + Lower(name))) image->SetSprite(sprite);
        // Recorded even when no picture loads, so a missing one is not asked for again every
        // frame.
        pose_ = name;
    }
    const Motion m = MotionOf(name, entry->TrackTime());
    engine::Transform& t = image->GetTransform();
    t.SetLocalPosition({m.x, m.y, 0.0f});
    t.SetLocalEulerAngles({0.0f, 0.0f, m.degrees});
    t.SetLocalScale({m.scale, m.scale, 1.0f});
}

}  // namespace BreakMode::UI
