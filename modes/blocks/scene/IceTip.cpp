/*
 * Places the tip around one block and removes it on a tap. UpdateTip passes the block's size and
 * local position to UpdateTipAt, which sets the frame first and then derives the arrow's direction
 * and the text's place from the frame's centre. UpdateText changes just the words, so it may come
 * before or after.
 */
#include "modes/blocks/scene/IceTip.h"

#include <cmath>

#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/blocks/board/BlockItem.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

void IceTip::OnStart() {
    if (ButtonBase* button = mask.Get()) button->AddListener(ButtonBase::Action(this, &IceTip::OnMaskClk));
}

// Destroys the whole tip instead of hiding it, so the next explanation needs a new object.
void IceTip::OnMaskClk() {
    engine::Destroy(engine::Ref<engine::SceneObject>(&Owner()));
}

void IceTip::UpdateText(std::string text) {
    engine::SceneObject* label = tip.Get();
    if (label == nullptr) return;
    if (engine::Text* t = label->GetComponent<engine::Text>()) t->SetText(std::move(text));
}

void IceTip::UpdateTip(const BlockItem& blockItem) {
    const engine::RectTransform* rect = blockItem.Owner().GetComponent<engine::RectTransform>();
    const engine::Vector2 size = rect != nullptr ? rect->SizeDelta() : engine::Vector2{};
    UpdateTipAt(size, blockItem.GetTransform().LocalPosition());
}

void IceTip::UpdateTipAt(engine::Vector2 size, engine::Vector3 position) {
    engine::SceneObject* frame = iceFrame.Get();
    if (frame == nullptr) return;
    if (engine::RectTransform* rect = frame->GetComponent<engine::RectTransform>())
        rect->SetSizeDelta({size.x + kFrameMargin, size.y + kFrameMargin});
    engine::Transform& ft = frame->GetTransform();
    // Half the size leads from the corner to the centre: a corner at x = -200 and a width of 100
    // give -150, which mirrors the arrow.
    ft.SetLocalPosition({position.x + size.x * 0.5f, position.y + size.y * 0.5f, position.z});
    ft.SetLocalScale({1.0f, 1.0f, 1.0f});
    const engine::Vector3 f = ft.LocalPosition();
    engine::SceneObject* pointer = arrow.Get();
    engine::SceneObject* label = tip.Get();
    const engine::Vector3 a = pointer != nullptr ? pointer->GetTransform().LocalScale() : engine::Vector3{1, 1, 1};
    const float py = pointer != nullptr ? pointer->GetTransform().LocalPosition().y : 0.0f;
    const float ty = label != nullptr ? std::fabs(label->GetTransform().LocalPosition().y) : 0.0f;
    const bool low = f.y < kLowFrameY;
    const float ax = f.x < 0.0f ? -a.x : a.x;
    if (pointer != nullptr) {
        pointer->GetTransform().SetLocalScale({ax, low ? -a.y : a.y, a.z});
        pointer->GetTransform().SetLocalPosition({0.0f, low ? -py : py, 0.0f});
    }
    // With ty = 120, a frame at f.y = -150 is low and puts the text at -30, above it; at f.y = 50
    // the text goes to -70, below.
    if (label != nullptr) label->GetTransform().SetLocalPosition({0.0f, low ? f.y + ty : f.y - ty, 0.0f});
}

}  // namespace BreakMode::UI
