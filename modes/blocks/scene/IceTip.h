#pragma once
// UI::IceTip: the one-time explanation bubble of a frozen block (and of a stone): a frame around the block
// view, an arrow and a text, the text placed below the frame, or above it with the arrow flipped when the
// frame's centre lies below y = -100 (a block low on the board); the arrow is mirrored on the left half of
// the board. A tap anywhere on its full-screen mask removes it. Main thread only.
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class ButtonBase;

namespace BreakMode::UI {

class BlockItem;

class IceTip final : public engine::Component {
public:
    static constexpr float kLowFrameY = -100.0f;
    static constexpr float kFrameMargin = 10.0f;
    static constexpr const char* kStoneText = "The stone is too heavy to move, let it fall to clear";

    engine::Ref<engine::SceneObject> iceFrame;
    engine::Ref<engine::SceneObject> arrow;
    engine::Ref<engine::SceneObject> tip;
    engine::Ref<ButtonBase> mask;

    void UpdateTip(const BlockItem& blockItem);
    // The same layout for a block rectangle of `size` standing on its lower left corner at `position`.
    void UpdateTipAt(engine::Vector2 size, engine::Vector3 position);
    void UpdateText(std::string text);
    void OnMaskClk();

protected:
    void OnCloned(const engine::CloneMap& map) override {
        iceFrame = map.Map(iceFrame);
        arrow = map.Map(arrow);
        tip = map.Map(tip);
        mask = map.Map(mask);
    }
    void OnStart() override;
};

}  // namespace BreakMode::UI
