#pragma once
// NotiItem: one flying icon of the coin notice overlay (a coin, or a mission ball), pooled. The image is on
// the item's own object, so a spawn (scale one) and the flight's first step (alpha one) undo what the last
// flight left.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"

namespace engine {
class Image;
}  // namespace engine

class NotiItem : public engine::Component {
public:
    engine::Ref<engine::Image> imageIcon;

    void UpdateIcon(engine::SpriteRef sprite);
    // The flight, on the unscaled clock unless said: scale to 1.25 (0.2 s, OutBack), back to 1 (0.2 s,
    // Linear), move to the target's world position (0.3 s, InOutSine). On arrival: the coin-arrival sound,
    // the image fades out (0.25 s, game time) while the item grows to 2 (0.3 s) and then goes back to its
    // pool, and the target bumps to 1.1 and back (0.1 s each). A target that is gone gets no bump.
    void AnimationItem(engine::Ref<engine::SceneObject> target);

protected:
    void OnCreate() override;
    void OnCloned(const engine::CloneMap& map) override { imageIcon = map.Map(imageIcon); }
};
