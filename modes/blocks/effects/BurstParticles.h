#pragma once
// BurstParticles: a burst of small pictures flung out from the object's centre each time it becomes
// active (the clear burst's parts "xx", "k", "k2", "boom", "boom1"): `count` pictures of `sprite`, each
// flying in its own direction at a speed within [minSpeed, maxSpeed] canvas units a second, slowing,
// shrinking from `startSize` to `endSize` and fading out over `lifetime` seconds of scaled time (its
// look). The
// directions come from the burst's own generator, seeded by `seed` and the burst's count of plays, so
// bursts repeat exactly and never draw from the game's generators. Main thread only.
#include <cstdint>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {
class Image;
}

namespace BreakMode::UI {

// How a burst looks (designer values, the scene's layout).
struct BurstLook {
    int count = 6;
    float minSpeed = 150.0f;
    float maxSpeed = 420.0f;
    float lifetime = 0.6f;
    float startSize = 40.0f;
    float endSize = 8.0f;
    float spin = 0.0f;  // of each picture over its life, degrees
};
NIMBO_RECORD(BurstLook, count, minSpeed, maxSpeed, lifetime, startSize, endSize, spin);

class BurstParticles final : public engine::Component {
public:
    engine::SpriteRef sprite;
    engine::Color color = engine::Color::White();
    BurstLook look;
    std::uint32_t seed = 1;

    BurstParticles() = default;
    BurstParticles(const BurstParticles& other);

    // Seconds since the last play; the burst is over once it passes its lifetime.
    float Age() const { return age_; }
    bool IsPlaying() const { return age_ < look.lifetime; }
    int LiveParticles() const;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    struct Particle {
        engine::Ref<engine::Image> image;
        engine::Vector2 velocity;
    };
    void Place(float t);

    std::vector<Particle> particles_;
    float age_ = 1.0e9f;
    std::uint32_t plays_ = 0;
};

}  // namespace BreakMode::UI
