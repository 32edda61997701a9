#pragma once
// RewardItemView: one reward cell of the daily reward, the lucky wheel, the missions and the reward popups:
// the reward kind's icon and what it pays. Main thread only.
#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "meta/claims/ItemClaim.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class WhiteFrameEffect;

class RewardItemView : public engine::Component {
public:
    engine::Ref<engine::Text> txtAmount;
    engine::Ref<engine::Image> icon;
    engine::Ref<WhiteFrameEffect> effect;  // may be none

    // The kind's icon (RewardConfigData) and multi × Amount in decimal; no number for an Amount of 0.
    void UpdateUI(const ItemClaim& model, int multi);
    // Shows the cell: active, scale 1.5 tweened to 1 over 0.2 s (game time), and its white flash.
    void PlayEffect();

protected:
    void OnCloned(const engine::CloneMap& map) override {
        txtAmount = map.Map(txtAmount);
        icon = map.Map(icon);
        effect = map.Map(effect);
    }
};
