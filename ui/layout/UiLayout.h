#pragma once
// UiLayout: the designer values of one screen (a window, a panel, a HUD part) as a data asset: a tree of
// named nodes with their rectangles and the few components a screen is made of. LayoutBuilder.h builds
// it by code; the code then finds nodes by path ("Content/Title") and binds behaviour to them.
//
// A layout file (resources/UI/Layouts/<name>.json) is one node, optionally with a "window" section:
//
//   {
//     "name": "Popup Pause",
//     "window": {"animation": "fadeAndScaleUp", "layer": "Popup"},
//     "children": [
//       {"name": "Dim", "rect": {"anchor": "stretch"}, "image": {"color": "dim"}},
//       {"name": "Content", "rect": {"size": [900, 1000]}, "image": {"color": "panel"},
//        "children": [
//          {"name": "Title", "rect": {"anchor": "top", "pos": [0, -60], "size": [800, 120]},
//           "text": {"text": "Paused", "size": "title", "color": "text"}},
//          {"name": "BtnContinue", "rect": {"anchor": "bottom", "pos": [0, 80]},
//           "button": {"style": "primary", "label": "Continue"}}]}]
//   }
//
// Node members (all but "name" optional):
//   name        the object's name (unique among its siblings, so paths find it)
//   active      false: built inactive
//   rect        "anchor": "center" (default), "top", "bottom", "left", "right", "topLeft", "topRight",
//               "bottomLeft", "bottomRight" (a point of the parent; the pivot defaults to the same point,
//               so "pos" is the offset from it) or "stretch" (fills the parent; "size" is then the size
//               delta, default [0, 0]); or "anchorMin"/"anchorMax": [x, y] (pivot default centre);
//               "pivot": [x, y]; "pos": [x, y]; "size": [w, h] (needed for point anchors, except
//               buttons, which take their style's size)
//   image       "color" (theme name or "#RRGGBB[AA]", default white), "sprite" (a sprite path; a sprite
//               with borders is drawn sliced), "shape": "disc" (no sprite: drawn round) or "rectangle"
//               (no sprite, not the theme colour's shape), "raycast" (default true: the image takes
//               touches), "preserveAspect"; a theme colour with a shape in the theme draws that sprite
//   text        "text", "size" (theme font size name or a number), "color" (default "text"), "align"
//               (TextAnchor name, default "MiddleCenter"), "autoSize", "raycast" (default false), "font"
//               ("display" or "body"; default: the display font for the theme's display sizes)
//   button      "style" (a theme button style: size, colour, sprite, label colour and size), "label": a
//               Button on the node's image (made in the style's colour and sprite unless the node has
//               "image"), with a child "Label" (stretched text)
//   buttonBase  the same with the panel kit's ButtonBase (ui/panel/ButtonBase.h) in place of the
//               Button, plus "type" ("Normal" click sound, default; "Purchase"; "Tab"; "Other") and
//               "clickScale" (default 0.95): the button of the merge scene's panels
//   inputField  a one-line text box (engine/ui/InputField.h) on the node's image: "contentType"
//               ("standard" default, "integer", "password"), "characterLimit" (default 0: none),
//               "placeholder" (the hint shown while empty), "size" and "color" of its text (defaults
//               "body" and "text"); children "Text" and "Placeholder" are made for it
//   canvasGroup "alpha", "blocksRaycasts", "interactable"
//   canvas      a nested canvas sorting on its own: "sortingOrder", "sortingLayer"
//   values      designer values for the code that binds the node (texts to cycle, durations): any
//               JSON object, read with UiLayout::Values(path)
//   children    nodes, drawn in order (later above earlier)
//
// The "window" section (windows only; see WindowTemplates.h):
//   animation   "fade", "fadeAndScaleMirror", "fadeAndScaleUp" (default), "pingPong" or "none"
//               (scales act on the child "Content")
//   layer       a layer name of the window sorting database (default "Popup"); "sorting": false turns
//               canvas sorting off
//   openDuration, closeDuration (default 0.35), ignoreTimeScale (default true)
//   firstAction {"when": "created"|"firstEnable"|"firstFrame", "action": "open"|"openImmediate"|"close"|
//               "closeImmediate", "fireEvent", "delay"} (default: open, one frame after activation)
//   actionWhenClosed  "deactivate" (default), "none"
//   backButton  the path of the button ("button") that the back key presses while the window is open
//               (Window::backButton); default "Content/BtnClose" when the layout has that button; "": none,
//               the open window takes the back key and does nothing (its own buttons are the only way on)
//
// Load() reads and checks the whole file against the theme once: every unknown member, wrong type,
// unknown theme name or missing size is logged with its node path, and a layout with any failure does
// not load (none returned). Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/TextAnchor.h"
#include "runtime/Json.h"
#include "ui/window/WindowTypes.h"

namespace Nimbo::UI {

class UiTheme;

struct LayoutImage {
    engine::Color color = engine::Color::White();
    std::string sprite;
    bool disc = false;  // no sprite: a round placeholder instead of the rectangle
    bool raycastTarget = true;
    bool preserveAspect = false;
};

struct LayoutText {
    std::string text;
    float fontSize = 48.0f;
    engine::Color color = engine::Color::Black();
    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
    bool autoSize = false;
    bool raycastTarget = false;
    std::string font;  // "display": the display font; empty: the body font
};

struct LayoutButton {
    std::string style;
    std::optional<LayoutText> label;
    // "buttonBase": the panel kit's ButtonBase (press shrink, sound by kind, input lock) instead of a
    // plain engine Button.
    bool panelKit = false;
    int buttonType = 0;  // ButtonType
    float clickScale = 0.95f;
};

struct LayoutInputField {
    int contentType = 0;  // engine::InputContentType
    int characterLimit = 0;
    LayoutText text;
    LayoutText placeholder;
};

struct LayoutCanvasGroup {
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool interactable = true;
};

struct LayoutCanvas {
    int sortingOrder = 0;
    std::string sortingLayer = "Default";
};

struct LayoutNode {
    std::string name;
    bool active = true;
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position;
    engine::Vector2 size;
    std::optional<LayoutImage> image;
    std::optional<LayoutText> text;
    std::optional<LayoutButton> button;
    std::optional<LayoutInputField> inputField;
    std::optional<LayoutCanvasGroup> canvasGroup;
    std::optional<LayoutCanvas> canvas;
    runtime::Json values;  // an object, or null
    std::vector<LayoutNode> children;
};

struct LayoutWindow {
    enum class Animation { None, Fade, FadeAndScaleMirror, FadeAndScaleUp, PingPong };
    Animation animation = Animation::FadeAndScaleUp;
    bool sorting = true;
    int layerId = 2;
    float openDuration = 0.35f;
    float closeDuration = 0.35f;
    bool ignoreTimeScale = true;
    WindowSystem::FirstAction firstAction;
    WindowSystem::ActionWhenClosed::ActionType actionWhenClosed =
        WindowSystem::ActionWhenClosed::ActionType::DeactiveWindowObject;
    // The button the back key presses while the window is open (Window::backButton); empty: none.
    std::string backButton = std::string(kDefaultBackButton);

    static constexpr std::string_view kDefaultBackButton = "Content/BtnClose";
};

class UiLayout final : public engine::DataAsset {
public:
    explicit UiLayout(runtime::Json document = {}) : document_(std::move(document)) {}

    // The checked layout at `path`, or none after logging why ("UiLayout \"<path>\": ...").
    static engine::Ref<UiLayout> Load(std::string_view path);
    // A layout from text (tests, tools): checked against `theme`; null with the failures in `error`.
    static std::unique_ptr<UiLayout> FromJson(std::string_view json, const UiTheme& theme, std::string& error);

    const LayoutNode& Root() const { return root_; }
    // The node at `path` under the root ("Content/Title"; empty: the root), or null.
    const LayoutNode* Find(std::string_view path) const;
    // The "values" object of the node at `path`; null when the node has none.
    const runtime::Json* Values(std::string_view path = {}) const;
    const std::optional<LayoutWindow>& WindowSection() const { return window_; }

private:
    // Reads document_ into root_ and window_; false with the failures in `error`.
    bool Compile(const UiTheme& theme, std::string& error);

    runtime::Json document_;
    bool compiled_ = false;
    bool valid_ = false;
    LayoutNode root_;
    std::optional<LayoutWindow> window_;
};

}  // namespace Nimbo::UI
