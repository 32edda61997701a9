#pragma once
// Small helpers of the meta panels' views: building a panel from its layout, finding its nodes, showing
// and hiding parts, alpha fades, and the vertical scroll views the layouts describe as a node with a
// "Viewport" child holding a "Content" child. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tween.h"
#include "ui/layout/LayoutBuilder.h"

namespace runtime {
class Json;
}

namespace engine {
class Graphic;
class RectTransform;
class ScrollRect;
}  // namespace engine

class ButtonBase;
class RewardItemView;
class RewardedAdButton;

namespace Meta::Views {

// The layout at `path` built as the last child of `parent`: its root object, or null (logged by the
// layout).
engine::SceneObject* Build(std::string_view path, engine::RectTransform& parent);

// The component T on the node at `path` under `root`, or null.
template <class T>
T* Find(const engine::SceneObject& root, std::string_view path) {
    return Nimbo::UI::LayoutBuilder::Find<T>(root, path);
}
// The object at `path` under `root`, or null.
engine::SceneObject* Node(const engine::SceneObject& root, std::string_view path);

inline void Show(engine::SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}
template <class C>
void Show(const engine::Ref<C>& part, bool shown) {
    if (C* c = part.Get()) c->Owner().SetActive(shown);
}
inline void Show(const engine::Ref<engine::SceneObject>& object, bool shown) { Show(object.Get(), shown); }
template <class C>
bool Shown(const engine::Ref<C>& part) {
    const C* c = part.Get();
    return c != nullptr && c->Owner().ActiveSelf();
}
inline bool Shown(const engine::Ref<engine::SceneObject>& object) {
    const engine::SceneObject* o = object.Get();
    return o != nullptr && o->ActiveSelf();
}

// A panel-kit button that takes clicks (drawn at full alpha) or not (drawn faded).
void SetButtonEnabled(ButtonBase* button, bool enabled);

// Keeps the colour, replaces the alpha.
void SetAlpha(engine::Graphic* graphic, float alpha);
// A tween of the graphic's alpha (game time unless the caller changes its clock).
engine::Tween FadeAlpha(engine::Graphic& graphic, float to, float duration);

// A vertical scroll view on `view`: its "Viewport" child clips (a rect mask) and scrolls its "Content"
// child. None (logged) when the layout lacks either node.
engine::Ref<engine::ScrollRect> VerticalScroll(engine::SceneObject& view);
// The "values" of the node at `nodePath` in the layout at `layoutPath` (null when none).
const runtime::Json* LayoutValues(std::string_view layoutPath, std::string_view nodePath = {});
// Members of designer values; the fallback when `values` is null or the member is missing or of
// another kind.
std::vector<int> Ints(const runtime::Json* values, std::string_view key);
std::string Text(const runtime::Json* values, std::string_view key, std::string fallback = {});
float Number(const runtime::Json* values, std::string_view key, float fallback);

// A reward cell on `node`: "Icon" (image), "Amount" (label) and, when there, "Flash" (an image
// that flashes white when the cell plays its effect).
engine::Ref<RewardItemView> AttachRewardCell(engine::SceneObject& node);

// The hand-over that ends a reward popup's reveal, awaited by the popup's own routine (the views are its
// members, read at each step): half a second after the title the cell plays its effect and the glow
// lights; half a second later the doubled claim comes in, a second later the plain claim, and half a
// second after that the HUD takes touches again.
engine::Routine HandOverReward(const engine::Ref<RewardItemView>& reward, const engine::Ref<engine::SceneObject>& glow,
                               const engine::Ref<RewardedAdButton>& claimX2, const engine::Ref<ButtonBase>& claim);

// The text shown for an amount: its decimal digits, or nothing for 0.
std::string AmountText(long long amount);

}  // namespace Meta::Views
