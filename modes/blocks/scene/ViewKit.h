#pragma once
// ViewKit: the few view helpers the mode's dialogs, toasts and tips share: a child's component by path, an
// object's canvas group (added when missing), a group fade and a rectangle's size tween. Main thread only.
#include <string_view>

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace BreakMode::Other::ViewKit {

template <class T>
T* Child(const engine::SceneObject& object, std::string_view path) {
    engine::Transform* found = object.GetTransform().Find(path);
    return found != nullptr ? found->Owner().GetComponent<T>() : nullptr;
}

inline engine::SceneObject* ChildObject(const engine::SceneObject& object, std::string_view path) {
    engine::Transform* found = object.GetTransform().Find(path);
    return found != nullptr ? &found->Owner() : nullptr;
}

inline engine::CanvasGroup& GroupOf(engine::SceneObject& object) {
    engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
    return group != nullptr ? *group : *object.AddComponent<engine::CanvasGroup>();
}

inline engine::Tween Fade(engine::CanvasGroup& group, float to, float seconds) {
    return engine::Tweens::To(group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, to, seconds);
}

inline engine::Tween SizeTo(engine::RectTransform& rect, engine::Vector2 to, float seconds) {
    return engine::Tweens::To(rect, &engine::RectTransform::SizeDelta, &engine::RectTransform::SetSizeDelta, to, seconds);
}

inline engine::Vector2 SizeOf(const engine::SceneObject& object) {
    const engine::RectTransform* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? rect->SizeDelta() : engine::Vector2{};
}

}  // namespace BreakMode::Other::ViewKit
