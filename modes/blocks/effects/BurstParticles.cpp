/*
 * Flings a reused set of UI images outward each time the component is enabled. OnEnable creates
 * the images still lacking, draws a direction and speed for those in use, and resets the age.
 * OnUpdate turns the age into a progress t from 0 to 1, and Place works out position, size, turn
 * and alpha from t alone, so no motion builds up between frames. Switching the object off and on
 * restarts the burst with the current sprite.
 */
#include "modes/blocks/effects/BurstParticles.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"

namespace BreakMode::UI {

namespace {

constexpr float kStartRing = 0.2f;

// A small generator of the burst's own (xorshift32).
float NextUnit(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // 24 bits fit a float exactly, so the result stays below 1: at most 16777215 / 16777216.
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0x1000000u);
}

}  // namespace

// The image list, age and play count keep their defaults, so a copy makes its own images on its
// first enable.
BurstParticles::BurstParticles(const BurstParticles& other)
    : engine::Component(other),
      sprite(other.sprite),
      color(other.color),
      look(other.look),
      seed(other.seed) {}

int BurstParticles::LiveParticles() const {
    if (!IsPlaying()) return 0;
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(), [](const Particle& p) {
        const engine::Image* image = p.image.Get();
        return image != nullptr && image->Owner().ActiveSelf();
    }));
}

void BurstParticles::OnEnable() {
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    while (static_cast<int>(particles_.size()) < look.count) {
        engine::RectDef def;
        def.size = {look.startSize, look.startSize};
        engine::Ref<engine::Image> image = engine::UiBuilder::CreateImage("particle", *rect, def, color, sprite);
        image->SetRaycastTarget(false);
        particles_.push_back({image, {}});
    }
    std::uint32_t state = seed * 2654435761u + (++plays_) * 40503u + 1u;
    for (int i = 0; i < static_cast<int>(particles_.size()); ++i) {
        Particle& p = particles_[static_cast<size_t>(i)];
        engine::Image* image = p.image.Get();
        if (image == nullptr) continue;
        const bool used = i < look.count;
        image->Owner().SetActive(used);
        if (!used) continue;
        // Picture i draws its direction inside its own slice of the circle. With 6 pictures, i = 2
        // and a draw of 0.5 give 2.5 / 6 of a turn, 150 degrees.
        const float turn = (static_cast<float>(i) + NextUnit(state)) / static_cast<float>(look.count);
        const float angle = turn * 2.0f * std::numbers::pi_v<float>;
        const float speed = look.minSpeed + (look.maxSpeed - look.minSpeed) * NextUnit(state);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        // Images kept from an earlier play still have its sprite and faded colour.
        image->SetSprite(sprite);
        image->SetColor(color);
    }
    age_ = 0.0f;
    Place(0.0f);
}

void BurstParticles::OnUpdate() {
    if (!IsPlaying()) return;
    age_ += engine::Time::Delta();
    Place(std::min(age_ / std::max(look.lifetime, 1.0e-3f), 1.0f));
}

// With a lifetime of 0.6 and a speed of 420, a picture starts 0.6 * 0.5 * 0.2 * 420 = 25.2 units
// out and ends at 126.
void BurstParticles::Place(float t) {
    // Out fast from a small ring round the centre, slowing to a stop: the distance follows 1 - (1 - t)^2.
    const float travelled = look.lifetime * 0.5f * (kStartRing + (1.0f - kStartRing) * (1.0f - (1.0f - t) * (1.0f - t)));
    const float size = look.startSize + (look.endSize - look.startSize) * t;
    for (int i = 0; i < look.count && i < static_cast<int>(particles_.size()); ++i) {
        const Particle& p = particles_[static_cast<size_t>(i)];
        engine::Image* image = p.image.Get();
        if (image == nullptr) continue;
        if (t >= 1.0f) {
            image->Owner().SetActive(false);
            continue;
        }
        image->GetTransform().SetLocalPosition({p.velocity.x * travelled, p.velocity.y * travelled, 0.0f});
        image->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, look.spin * t});
        if (engine::RectTransform* rect = image->GetRectTransform()) rect->SetSizeDelta({size, size});
        engine::Color c = color;
        c.a = color.a * (1.0f - t * t);
        image->SetColor(c);
    }
}

}  // namespace BreakMode::UI
