#pragma once
// The small pieces the effect controller's sources share: finding a template's parts, fades, a block
// view's length and its picture's place. Internal to modes/blocks/effects/. Main thread only.
#include <algorithm>
#include <string>
#include <string_view>

#include "engine/Concat.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/model/BlockData.h"
#include "modes/blocks/scene/BreakSprites.h"

namespace BreakMode::UI::fx {

inline std::string Path(std::string_view prefix, int n, std::string_view suffix = {}) {
    return engine::Concat({prefix, std::to_string(n), suffix});
}

inline engine::SpriteRef Sprite(const std::string& path) {
    return BreakSprites::Load(path);
}

inline engine::CanvasGroup* GroupOf(engine::SceneObject& object) {
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    return group != nullptr ? group : object.AddComponent<engine::CanvasGroup>().Get();
}

inline engine::Tween Fade(engine::CanvasGroup& group, float to, float seconds) {
    return engine::Tweens::To(group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, to, seconds);
}

inline float ImageAlpha(const engine::Image& image) {
    return image.GetColor().a;
}

inline void SetImageAlpha(engine::Image& image, float a) {
    engine::Color c = image.GetColor();
    c.a = std::clamp(a, 0.0f, 1.0f);
    image.SetColor(c);
}

// A fade of an image's own colour alpha.
inline engine::Tween FadeImage(engine::Image& image, float to, float seconds) {
    return engine::Tweens::To(image, &ImageAlpha, &SetImageAlpha, to, seconds);
}

inline engine::SceneObject* ChildObject(const engine::SceneObject& object, std::string_view path) {
    engine::Transform* found = object.GetTransform().Find(path);
    return found != nullptr ? &found->Owner() : nullptr;
}

template <class T>
T* Child(const engine::SceneObject& object, std::string_view path) {
    engine::SceneObject* found = ChildObject(object, path);
    return found != nullptr ? found->GetComponent<T>() : nullptr;
}

// A direct child of the view named `name` (a template's copy: its name and "(Clone)").
inline engine::SceneObject* ChildNamed(const BlockItem& item, std::string_view name) {
    const engine::Transform& t = item.GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (t.Child(i)->Owner().Name() == name) return &t.Child(i)->Owner();
    return nullptr;
}

inline int LengthIndex(const BlockItem& item) {
    return std::clamp(item.GetLength(), 1, Models::kMaxBlockLength);
}

// The local position of the view's picture "img" (its centre), where overlays sit.
inline engine::Vector3 ImgPosition(const BlockItem& item) {
    const engine::SceneObject* img = ChildObject(item.Owner(), BlockItem::kImgName);
    return img != nullptr ? img->GetTransform().LocalPosition() : engine::Vector3{};
}

// The view's place on the board plus its picture's: where its effects start and land.
inline engine::Vector3 ViewPosition(const BlockItem& item) {
    const engine::Vector3 p = item.GetTransform().LocalPosition();
    const engine::Vector3 img = ImgPosition(item);
    return {p.x + img.x, p.y + img.y, p.z + img.z};
}

inline void SetSize(engine::SceneObject& object, engine::Vector2 size) {
    if (engine::RectTransform* rect = object.GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
}

// Unit scale, no rotation, at the view's picture, the view's size: how a cover sits on its block.
inline void PlaceOn(engine::SceneObject& overlay, const BlockItem& item) {
    overlay.GetTransform().SetParent(&item.GetTransform(), false);
    overlay.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    overlay.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
    if (engine::RectTransform* rect = overlay.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(item.Size());
    }
    overlay.GetTransform().SetLocalPosition(ImgPosition(item));
}

}  // namespace BreakMode::UI::fx
