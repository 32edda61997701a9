/*
 * Turns the JSON document of a UI layout into a tree of nodes and an optional window description,
 * resolving colour, font size and button style names through the theme. Load takes the document
 * from the resources and FromJson from a string; both end in Compile, which walks the document
 * with a Compiler and a JsonReader that gathers the failures. The outcome is kept on the layout,
 * so the document is compiled once. Find and Values read the node tree and have something to
 * answer only after that compile; the back button check inside Compile already relies on Find.
 */
#include "ui/layout/UiLayout.h"

#include <algorithm>
#include <array>
#include <set>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "data/json/JsonReader.h"
#include "ui/layout/UiTheme.h"
#include "ui/window/WindowSorting.h"

namespace Nimbo::UI {

using engine::Vector2;
using runtime::Json;

namespace {

// One point serves as anchorMin, anchorMax and pivot together, in fractions of the parent with y
// growing upwards, so "top" has y = 1.
struct AnchorPreset {
    std::string_view name;
    Vector2 point;
};

// "stretch" has no entry because it needs two different anchor points; Rect handles it before it
// searches this table.
constexpr std::array<AnchorPreset, 9> kAnchorPoints{{
    {"center", {0.5f, 0.5f}},
    {"top", {0.5f, 1.0f}},
    {"bottom", {0.5f, 0.0f}},
    {"left", {0.0f, 0.5f}},
    {"right", {1.0f, 0.5f}},
    {"topLeft", {0.0f, 1.0f}},
    {"topRight", {1.0f, 1.0f}},
    {"bottomLeft", {0.0f, 0.0f}},
    {"bottomRight", {1.0f, 0.0f}},
}};

// Text casts the index of a match straight to engine::TextAnchor, so the order here must stay that
// of the enum. "MiddleLeft" is at index 3 and becomes the anchor with value 3.
constexpr std::array<std::string_view, 9> kAlignments{"UpperLeft",  "UpperCenter", "UpperRight",
                                                     "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                     "LowerLeft",  "LowerCenter", "LowerRight"};

// Fills the layout structs from the document. A wrong value is reported to the reader and the walk
// goes on with a fallback, so one run can report several mistakes; what it filled in counts only
// if the reader is still Ok at the end. It keeps references, so the theme and the reader must
// outlive it, and it remembers backButtonNamed_ between Window and CheckBackButton, so use one
// instance per layout.
class Compiler {
public:
    Compiler(const UiTheme& theme, JsonReader& reader) : theme_(theme), r_(reader) {}

    // A missing key quietly gives the fallback. A name the theme cannot resolve gives it too, but
    // is also reported, which makes the layout invalid.
    engine::Color Color(const Json& object, const std::string& where, std::string_view key, engine::Color fallback) {
        const std::optional<std::string> name = r_.OptionalText(object, where, key);
        if (!name) return fallback;
        if (auto c = theme_.ResolveColor(*name)) return *c;
        r_.Fail(JsonReader::Path(where, key), "unknown colour \"" + *name + "\"");
        return fallback;
    }

    // A string is looked up as a size name of the theme; anything else must be a number above 0.
    // The theme lookup comes first because OptionalFloat is meant for numbers only.
    float FontSize(const Json& object, const std::string& where, std::string_view key, float fallback) {
        const Json* v = object.Find(key);
        if (v == nullptr) return fallback;
        if (v->IsString()) {
            if (auto s = theme_.FontSize(v->Text())) return *s;
            r_.Fail(JsonReader::Path(where, key), "unknown font size \"" + v->Text() + "\"");
            return fallback;
        }
        const std::optional<float> size = r_.OptionalFloat(object, where, key);
        if (size && *size <= 0.0f) r_.Fail(JsonReader::Path(where, key), "must be positive");
        return size.value_or(fallback);
    }

    LayoutText Text(const Json& t, const std::string& where) {
        LayoutText text;
        if (!r_.Object(t, where, {"text", "size", "color", "align", "autoSize", "raycast", "font"})) return text;
        text.text = r_.OptionalText(t, where, "text").value_or("");
        // Without a "size" the theme's "body" size applies, and if the theme has none, the default
        // of LayoutText.
        text.fontSize = FontSize(t, where, "size", theme_.FontSize("body").value_or(text.fontSize));
        // A named size can bring the display font with it. A numeric size never does, since there
        // is no name to look up.
        if (const Json* size = t.Find("size"); size != nullptr && size->IsString() && theme_.DisplayFont(size->Text()))
            text.font = "display";
        // Read after the size so that an explicit font wins: a display size name together with
        // "font": "body" ends with the font cleared again.
        if (auto font = r_.OptionalText(t, where, "font")) {
            if (*font == "display") {
                text.font = "display";
            } else if (*font == "body") {
                // An empty font name stands for the body font.
                text.font.clear();
            } else {
                r_.Fail(JsonReader::Path(where, "font"), "expected \"display\" or \"body\"");
            }
        }
        text.color = Color(t, where, "color", theme_.ResolveColor("text").value_or(text.color));
        if (auto align = r_.OptionalText(t, where, "align")) {
            bool found = false;
            for (size_t i = 0; i < kAlignments.size(); ++i) {
                if (kAlignments[i] == *align) {
                    text.alignment = static_cast<engine::TextAnchor>(i);
                    found = true;
                }
            }
            if (!found) r_.Fail(JsonReader::Path(where, "align"), "unknown alignment \"" + *align + "\"");
        }
        text.autoSize = r_.OptionalBool(t, where, "autoSize").value_or(false);
        text.raycastTarget = r_.OptionalBool(t, where, "raycast").value_or(false);
        return text;
    }

    // Sets anchors, pivot, position and size of the node. A size is required when the anchors meet
    // in one point, unless sizeOptional is set, as Node does for the root and for buttons with a
    // known style.
    void Rect(const Json& rect, const std::string& where, LayoutNode& node, bool sizeOptional) {
        bool stretch = false;
        bool pointAnchor = true;
        // Node passes a null Json when there is no "rect" key. The node then keeps its default
        // anchors, pivot, position and size.
        if (rect.IsNull()) {
            if (!sizeOptional) r_.Fail(where, "a rect with a size is needed (or \"anchor\": \"stretch\")");
            return;
        }
        if (!r_.Object(rect, where, {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size"})) return;
        if (auto anchor = r_.OptionalText(rect, where, "anchor")) {
            if (*anchor == "stretch") {
                stretch = true;
                // With pointAnchor off the size may be left out and may also be negative, as the
                // parent's rect already gives the extent.
                pointAnchor = false;
                node.anchorMin = {0.0f, 0.0f};
                node.anchorMax = {1.0f, 1.0f};
                node.pivot = {0.5f, 0.5f};
            } else {
                bool found = false;
                for (const AnchorPreset& preset : kAnchorPoints) {
                    if (preset.name == *anchor) {
                        // Anchors and pivot share the point, so "topRight" sets all three to (1,
                        // 1). A "pivot" key further down can still replace the pivot alone.
                        node.anchorMin = node.anchorMax = node.pivot = preset.point;
                        found = true;
                    }
                }
                if (!found) r_.Fail(JsonReader::Path(where, "anchor"), "unknown anchor \"" + *anchor + "\"");
            }
            if (rect.Find("anchorMin") != nullptr || rect.Find("anchorMax") != nullptr)
                r_.Fail(where, "give \"anchor\" or \"anchorMin\"/\"anchorMax\", not both");
        } else if (rect.Find("anchorMin") != nullptr || rect.Find("anchorMax") != nullptr) {
            // If just one of the two keys is given, the other anchor keeps the node's default.
            node.anchorMin = r_.OptionalVector(rect, where, "anchorMin").value_or(node.anchorMin);
            node.anchorMax = r_.OptionalVector(rect, where, "anchorMax").value_or(node.anchorMax);
            // Equal anchors count as a point, as a preset does, and need a size. With anchorMin
            // (0, 0) and anchorMax (1, 0) they differ, so the size becomes optional.
            pointAnchor = node.anchorMin == node.anchorMax;
            stretch = !pointAnchor;
        }
        // Must follow the anchor handling, which may have set the pivot: a preset's pivot is the
        // fallback here, and an explicit one overrides it.
        node.pivot = r_.OptionalVector(rect, where, "pivot").value_or(node.pivot);
        node.position = r_.OptionalVector(rect, where, "pos").value_or(Vector2{});
        const std::optional<Vector2> size = r_.OptionalVector(rect, where, "size");
        if (size) {
            node.size = *size;
        } else if (!stretch && !sizeOptional) {
            r_.Fail(JsonReader::Path(where, "size"), "needed for a rect anchored to a point");
        }
        // Size (-40, 60) is reported on "center", but passes with anchors (0, 0) and (1, 0),
        // because only a rect anchored to a point is checked.
        if (pointAnchor && size && (size->x < 0.0f || size->y < 0.0f))
            r_.Fail(JsonReader::Path(where, "size"), "must not be negative");
    }

    // Fills `node` from `n` and recurses into the children. An empty parentPath marks the root,
    // which alone may hold a "window" and may go without a rect. The button is read before the
    // rect and the image because its style supplies their defaults.
    void Node(const Json& n, const std::string& parentPath, LayoutNode& node) {
        // The name is taken before the object check so that failures of this node can carry its
        // path. The IsObject test lets a child that is, say, a number reach that check with an
        // empty name.
        const std::string name = n.IsObject() && n.Find("name") != nullptr && n.Find("name")->IsString()
                                     ? n.Find("name")->Text()
                                     : std::string();
        // The path includes the root's name: "BtnClose" in "Content" under the root "Panel" is
        // reported as "Panel/Content/BtnClose". UiLayout::Find, in contrast, takes paths without
        // the root's name.
        const std::string where = parentPath.empty() ? name : engine::Concat({parentPath, "/", name});
        if (!r_.Object(n, where, {"name", "window", "active", "rect", "image", "text", "button", "buttonBase",
                                  "inputField", "canvasGroup", "canvas", "values", "children"}))
            return;
        if (name.empty()) r_.Fail(JsonReader::Path(where, "name"), "every node needs a name");
        if (!parentPath.empty() && n.Find("window") != nullptr)
            r_.Fail(JsonReader::Path(where, "window"), "only the layout's root node can be a window");
        // Find splits its path at '/', so a node with a slash in its name could never be reached.
        if (name.find('/') != std::string::npos) r_.Fail(JsonReader::Path(where, "name"), "a name cannot hold '/'");
        node.name = name;
        node.active = r_.OptionalBool(n, where, "active").value_or(true);

        const Json* plain = n.Find("button");
        const Json* base = n.Find("buttonBase");
        if (plain != nullptr && base != nullptr) r_.Fail(where, "give \"button\" or \"buttonBase\", not both");
        // With both keys present the layout is already refused; "button" is the one read on, and
        // the matching path goes into buttonAt.
        const Json* button = plain != nullptr ? plain : base;
        const std::string buttonAt = JsonReader::Path(where, plain != nullptr ? "button" : "buttonBase");
        // Set only for a button whose style the theme knows. The rect and image steps below test
        // it to decide whether style defaults apply.
        const ButtonStyle* style = nullptr;
        if (button != nullptr &&
            (plain != nullptr ? r_.Object(*button, buttonAt, {"style", "label"})
                              : r_.Object(*button, buttonAt, {"style", "label", "type", "clickScale"}))) {
            LayoutButton b;
            b.style = r_.OptionalText(*button, buttonAt, "style").value_or("primary");
            style = theme_.Button(b.style);
            if (style == nullptr) r_.Fail(JsonReader::Path(buttonAt, "style"), "unknown button style \"" + b.style + "\"");
            if (auto label = r_.OptionalText(*button, buttonAt, "label")) {
                // The label takes size, colour and font from the style. With an unknown style it
                // keeps the defaults of LayoutText.
                LayoutText text;
                text.text = *label;
                if (style != nullptr) {
                    text.fontSize = style->fontSize;
                    text.color = style->textColor;
                    if (style->displayFont) text.font = "display";
                }
                b.label = text;
            }
            if (base != nullptr) {
                // Marks a button made from "buttonBase". CheckBackButton does not accept such a
                // button as a window's back button.
                b.panelKit = true;
                if (auto type = r_.OptionalText(*button, buttonAt, "type")) {
                    const std::array<std::string_view, 4> kTypes{"Normal", "Tab", "Other", "Purchase"};
                    const auto it = std::find(kTypes.begin(), kTypes.end(), *type);
                    if (it == kTypes.end()) {
                        r_.Fail(JsonReader::Path(buttonAt, "type"), "unknown button type \"" + *type + "\"");
                    } else {
                        // The type is stored as its position in kTypes, so "Normal" is 0 and
                        // "Purchase" is 3. Reordering the list would change the stored numbers.
                        b.buttonType = static_cast<int>(it - kTypes.begin());
                    }
                }
                b.clickScale = r_.OptionalFloat(*button, buttonAt, "clickScale").value_or(0.95f);
            }
            node.button = b;
        }

        const Json* rect = n.Find("rect");
        const bool isRoot = parentPath.empty();
        Rect(rect != nullptr ? *rect : Json(), JsonReader::Path(where, "rect"), node, isRoot || style != nullptr);
        // The style's size fills in only where the rect gives none and the anchors meet in a
        // point. This has to come before the touch target check, which would otherwise measure a
        // size not yet set.
        if (style != nullptr && (rect == nullptr || rect->Find("size") == nullptr) &&
            node.anchorMin == node.anchorMax)
            node.size = style->size;
        // Either side being too short is enough: with a minimum of 48, a button of 120 by 40 is
        // refused. A button with differing anchors is not checked, as its final extent depends on
        // the parent.
        if (node.button && node.anchorMin == node.anchorMax &&
            (node.size.x < theme_.minTouchTarget || node.size.y < theme_.minTouchTarget))
            r_.Fail(JsonReader::Path(where, "rect.size"),
                    engine::Concat({"a button smaller than the touch target of ", std::to_string(static_cast<int>(theme_.minTouchTarget)),
                                    " units"}));

        if (const Json* image = n.Find("image")) {
            const std::string at = JsonReader::Path(where, "image");
            if (r_.Object(*image, at, {"color", "sprite", "shape", "raycast", "preserveAspect"})) {
                LayoutImage img;
                if (auto shape = r_.OptionalText(*image, at, "shape")) {
                    if (*shape == "disc") {
                        img.disc = true;
                    } else if (*shape != "rectangle") {
                        r_.Fail(JsonReader::Path(at, "shape"), "expected \"disc\" or \"rectangle\"");
                    }
                }
                img.color = Color(*image, at, "color", engine::Color::White());
                img.sprite = r_.OptionalText(*image, at, "sprite").value_or("");
                // A theme colour with a shape draws it, unless the image names its own sprite or shape.
                if (img.sprite.empty() && !img.disc && image->Find("shape") == nullptr) {
                    // The colour's name is read again as text because img.color holds only the
                    // resolved value, while the theme finds a shape by name.
                    if (auto colour = r_.OptionalText(*image, at, "color")) img.sprite = std::string(theme_.Shape(*colour));
                }
                // The style's sprite is the last resort, for an image that names no sprite, shape
                // or colour. Writing "shape": "rectangle" therefore keeps both the theme's and the
                // style's sprite away.
                if (img.sprite.empty() && !img.disc && style != nullptr && image->Find("shape") == nullptr &&
                    image->Find("color") == nullptr)
                    img.sprite = style->sprite;
                img.raycastTarget = r_.OptionalBool(*image, at, "raycast").value_or(true);
                img.preserveAspect = r_.OptionalBool(*image, at, "preserveAspect").value_or(false);
                node.image = img;
            }
        } else if (style != nullptr) {
            // A styled button without an "image" still gets one, with the style's colour and
            // sprite.
            LayoutImage img;
            img.color = style->color;
            img.sprite = style->sprite;
            node.image = img;
        }
        if (const Json* text = n.Find("text")) node.text = Text(*text, JsonReader::Path(where, "text"));
        if (const Json* field = n.Find("inputField")) {
            const std::string at = JsonReader::Path(where, "inputField");
            if (r_.Object(*field, at, {"contentType", "characterLimit", "placeholder", "size", "color"})) {
                LayoutInputField f;
                if (auto type = r_.OptionalText(*field, at, "contentType")) {
                    const std::array<std::string_view, 3> kTypes{"standard", "integer", "password"};
                    const auto it = std::find(kTypes.begin(), kTypes.end(), *type);
                    if (it == kTypes.end()) {
                        r_.Fail(JsonReader::Path(at, "contentType"), "unknown content type \"" + *type + "\"");
                    } else {
                        // Stored by position: "standard" is 0, "integer" 1, "password" 2.
                        f.contentType = static_cast<int>(it - kTypes.begin());
                    }
                }
                // Without the key the limit is 0, and a negative one is reported.
                f.characterLimit = r_.OptionalInt(*field, at, "characterLimit").value_or(0);
                if (f.characterLimit < 0) r_.Fail(JsonReader::Path(at, "characterLimit"), "must not be negative");
                f.text.fontSize = FontSize(*field, at, "size", theme_.FontSize("body").value_or(f.text.fontSize));
                f.text.color = Color(*field, at, "color", theme_.ResolveColor("text").value_or(f.text.color));
                f.text.alignment = engine::TextAnchor::MiddleLeft;
                // Copied once size, colour and alignment are set, so the placeholder lines up with
                // the typed text. Only its wording and colour are replaced afterwards.
                f.placeholder = f.text;
                f.placeholder.text = r_.OptionalText(*field, at, "placeholder").value_or("");
                f.placeholder.color = theme_.ResolveColor("textMuted").value_or(f.text.color);
                node.inputField = f;
            }
            // Runs after the image step, so an image supplied by a button style counts as well.
            if (!node.image) r_.Fail(at, "a text box needs the node's \"image\" (it takes the touch)");
        }
        if (const Json* group = n.Find("canvasGroup")) {
            const std::string at = JsonReader::Path(where, "canvasGroup");
            if (r_.Object(*group, at, {"alpha", "blocksRaycasts", "interactable"})) {
                LayoutCanvasGroup g;
                g.alpha = r_.OptionalFloat(*group, at, "alpha").value_or(1.0f);
                g.blocksRaycasts = r_.OptionalBool(*group, at, "blocksRaycasts").value_or(true);
                g.interactable = r_.OptionalBool(*group, at, "interactable").value_or(true);
                node.canvasGroup = g;
            }
        }
        if (const Json* canvas = n.Find("canvas")) {
            const std::string at = JsonReader::Path(where, "canvas");
            if (r_.Object(*canvas, at, {"sortingOrder", "sortingLayer"})) {
                LayoutCanvas c;
                c.sortingOrder = r_.OptionalInt(*canvas, at, "sortingOrder").value_or(0);
                c.sortingLayer = r_.OptionalText(*canvas, at, "sortingLayer").value_or("Default");
                node.canvas = c;
            }
        }
        if (const Json* values = n.Find("values")) {
            if (values->IsObject()) {
                // Kept as it stands, without looking at the keys; UiLayout::Values hands it out to
                // callers.
                node.values = *values;
            } else {
                r_.Fail(JsonReader::Path(where, "values"), "expected an object");
            }
        }
        if (const Json* children = n.Find("children")) {
            if (!children->IsArray()) {
                r_.Fail(JsonReader::Path(where, "children"), "expected a list");
            } else {
                // A new set for each parent: names must differ among siblings, so that a path
                // means one node, but may repeat elsewhere in the tree. Unnamed children are left
                // out of the comparison because they were already reported.
                std::set<std::string> names;
                for (const Json& child : children->Items()) {
                    LayoutNode c;
                    Node(child, where, c);
                    if (!c.name.empty() && !names.insert(c.name).second)
                        r_.Fail(engine::Concat({where, "/", c.name}), "two children share this name");
                    node.children.push_back(std::move(c));
                }
            }
        }
    }

    // Reads the root's "window" section. Its failures are reported under the fixed prefix "window"
    // instead of a node path. Keys left out get the defaults given here or keep those of
    // LayoutWindow.
    LayoutWindow Window(const Json& w) {
        LayoutWindow window;
        const std::string where = "window";
        if (!r_.Object(w, where, {"animation", "layer", "sorting", "openDuration", "closeDuration", "ignoreTimeScale",
                                  "firstAction", "actionWhenClosed", "backButton"}))
            return window;
        if (auto animation = r_.OptionalText(w, where, "animation")) {
            using A = LayoutWindow::Animation;
            const std::array<std::pair<std::string_view, A>, 5> kinds{{{"none", A::None},
                                                                       {"fade", A::Fade},
                                                                       {"fadeAndScaleMirror", A::FadeAndScaleMirror},
                                                                       {"fadeAndScaleUp", A::FadeAndScaleUp},
                                                                       {"pingPong", A::PingPong}}};
            bool found = false;
            for (const auto& [name, kind] : kinds) {
                if (name == *animation) {
                    window.animation = kind;
                    found = true;
                }
            }
            if (!found) r_.Fail("window.animation", "unknown animation \"" + *animation + "\"");
        }
        window.sorting = r_.OptionalBool(w, where, "sorting").value_or(true);
        const std::string layer = r_.OptionalText(w, where, "layer").value_or("Popup");
        // The layer name is resolved to an id only for a window that takes part in sorting; with
        // "sorting": false the layer is not checked and layerId keeps its default. The sorting
        // database must therefore know its layers before such a layout is compiled.
        if (window.sorting) {
            window.layerId = WindowSystem::WindowSortingDatabase::Instance().GetLayerIdByName(layer);
            // A negative id means that the database has no layer of that name.
            if (window.layerId < 0) r_.Fail("window.layer", "no sorting layer \"" + layer + "\"");
        }
        window.openDuration = r_.OptionalFloat(w, where, "openDuration").value_or(0.35f);
        window.closeDuration = r_.OptionalFloat(w, where, "closeDuration").value_or(0.35f);
        window.ignoreTimeScale = r_.OptionalBool(w, where, "ignoreTimeScale").value_or(true);
        // Without this section the whole first action keeps its defaults. Within it, "when" and
        // "action" are optional too, while fireEvent and delay are set to true and 0 if not given.
        if (const Json* first = w.Find("firstAction")) {
            using F = WindowSystem::FirstAction;
            if (r_.Object(*first, "window.firstAction", {"when", "action", "fireEvent", "delay"})) {
                if (auto when = r_.OptionalText(*first, "window.firstAction", "when")) {
                    if (*when == "created") {
                        window.firstAction.when = F::WhenType::Created;
                    } else if (*when == "firstEnable") {
                        window.firstAction.when = F::WhenType::FirstEnable;
                    } else if (*when == "firstFrame") {
                        window.firstAction.when = F::WhenType::FirstFrame;
                    } else {
                        r_.Fail("window.firstAction.when", "unknown moment \"" + *when + "\"");
                    }
                }
                if (auto action = r_.OptionalText(*first, "window.firstAction", "action")) {
                    if (*action == "open") {
                        window.firstAction.actionType = F::ActionType::Open;
                    } else if (*action == "openImmediate") {
                        window.firstAction.actionType = F::ActionType::OpenImmediate;
                    } else if (*action == "close") {
                        window.firstAction.actionType = F::ActionType::Close;
                    } else if (*action == "closeImmediate") {
                        window.firstAction.actionType = F::ActionType::CloseImmediate;
                    } else {
                        r_.Fail("window.firstAction.action", "unknown action \"" + *action + "\"");
                    }
                }
                window.firstAction.fireEvent =
                    r_.OptionalBool(*first, "window.firstAction", "fireEvent").value_or(true);
                window.firstAction.delay = r_.OptionalFloat(*first, "window.firstAction", "delay").value_or(0.0f);
            }
        }
        if (auto closed = r_.OptionalText(w, where, "actionWhenClosed")) {
            using C = WindowSystem::ActionWhenClosed::ActionType;
            if (*closed == "deactivate") {
                window.actionWhenClosed = C::DeactiveWindowObject;
            } else if (*closed == "none") {
                window.actionWhenClosed = C::None;
            } else {
                r_.Fail("window.actionWhenClosed", "expected \"deactivate\" or \"none\"");
            }
        }
        if (auto back = r_.OptionalText(w, where, "backButton")) {
            window.backButton = *back;
            // An empty string asks for no back button: the path is cleared, the flag stays false
            // and CheckBackButton returns at once.
            backButtonNamed_ = !back->empty();
        }
        return window;
    }

    // The back button named in the window section must be a button of the layout; the default path
    // counts only where the layout has that button.
    void CheckBackButton(const UiLayout& layout, LayoutWindow& window) {
        if (window.backButton.empty()) return;
        // Works only because Compile has filled the node tree before it reads the window section.
        const LayoutNode* node = layout.Find(window.backButton);
        const bool button = node != nullptr && node->button.has_value() && !node->button->panelKit;
        if (button) return;
        // A path written in the layout must lead to a button, or the layout is refused. A default
        // path that leads nowhere is just cleared, so a window without that button is still valid.
        if (backButtonNamed_) r_.Fail("window.backButton", "no button at \"" + window.backButton + "\"");
        window.backButton.clear();
    }

private:
    const UiTheme& theme_;
    JsonReader& r_;
    // Tells a path given in the window section from the default one; set by Window, read by
    // CheckBackButton.
    bool backButtonNamed_ = false;
};

}  // namespace

// Does its work once. Later calls return the first result, leave `error` untouched and ignore the
// theme they are given, so names stay resolved against the first theme.
bool UiLayout::Compile(const UiTheme& theme, std::string& error) {
    if (compiled_) return valid_;
    compiled_ = true;
    JsonReader reader;
    Compiler compiler(theme, reader);
    root_ = {};
    window_.reset();
    // The document itself is the root node, and "window" is a key of that same object. The nodes
    // come first because the back button is searched among them.
    compiler.Node(document_, "", root_);
    if (const Json* window = document_.IsObject() ? document_.Find("window") : nullptr) {
        window_ = compiler.Window(*window);
        compiler.CheckBackButton(*this, *window_);
    }
    valid_ = reader.Ok();
    if (!valid_) error = reader.Joined();
    return valid_;
}

// Parses and compiles in one step against the given theme. Null means that either step failed,
// with the reason in `error`; nothing is logged here.
std::unique_ptr<UiLayout> UiLayout::FromJson(std::string_view json, const UiTheme& theme, std::string& error) {
    std::optional<Json> doc = Json::Parse(json, &error);
    if (!doc) return nullptr;
    auto layout = std::make_unique<UiLayout>(std::move(*doc));
    if (!layout->Compile(theme, error)) return nullptr;
    return layout;
}

// Follows the path one name at a time from the root, whose own name is not part of it.
// "Content/BtnClose" looks for "Content" among the root's children, then "BtnClose" among its
// children. An empty path answers the root, a missing step null. The pointer leads into the
// layout's own tree, so it must not outlive the layout.
const LayoutNode* UiLayout::Find(std::string_view path) const {
    const LayoutNode* node = &root_;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        // Without a slash `slash` is npos, and substr then takes all that is left as the last
        // name.
        const std::string_view name = path.substr(0, slash);
        const LayoutNode* next = nullptr;
        for (const LayoutNode& child : node->children)
            if (child.name == name) next = &child;
        if (next == nullptr) return nullptr;
        node = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return node;
}

// Null both for an unknown path and for a node without "values". The result points into the node,
// so it lives no longer than the layout.
const runtime::Json* UiLayout::Values(std::string_view path) const {
    const LayoutNode* node = Find(path);
    return node != nullptr && node->values.IsObject() ? &node->values : nullptr;
}

// Answers a compiled, valid layout or null, logging the failure under the resource path. The theme
// is the global UiTheme instance, unlike in FromJson.
engine::Ref<UiLayout> UiLayout::Load(std::string_view path) {
    // The static initialiser registers the JSON loader on the first call only, and before the
    // Resources::Load below needs it.
    static const bool registered = [] {
        engine::Resources::RegisterLoader<UiLayout>({".json"}, [](std::string_view bytes) -> std::unique_ptr<UiLayout> {
            std::string error;
            std::optional<Json> doc = Json::Parse(bytes, &error);
            if (!doc) {
                engine::Log::Error("UiLayout: " + error);
                return nullptr;
            }
            // The loader only parses, as it is given bytes and no path. Compiling is left to Load,
            // which can name the layout in its error.
            return std::make_unique<UiLayout>(std::move(*doc));
        });
        return true;
    }();
    (void)registered;
    engine::Ref<UiLayout> layout = engine::Resources::Load<UiLayout>(path);
    if (layout == nullptr) {
        engine::Log::Error(engine::Concat({"UiLayout \"", path, "\": nothing loaded"}));
        return {};
    }
    // A layout that comes back already compiled is answered from its stored result. An invalid one
    // gives null again without logging its errors a second time.
    if (layout->compiled_) return layout->valid_ ? layout : engine::Ref<UiLayout>();
    std::string error;
    if (!layout->Compile(UiTheme::Instance(), error)) {
        engine::Log::Error(engine::Concat({"UiLayout \"", path, "\": ", error}));
        return {};
    }
    return layout;
}

}  // namespace Nimbo::UI
