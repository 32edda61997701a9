/*
 * Turns a parsed layout tree into live scene objects. BuildNode does the work for every entry
 * point that takes a layout: it sets up the node's rectangle, adds the components its optional
 * sections ask for, then recurses into the children. Build makes a new root under a parent,
 * whereas BuildInto and BuildWindow fill an object the caller already has. BuildWindow first puts
 * the window's own components on the root, and looks up the back button and the content only after
 * the tree exists. Screen canvases and windows take their scaling from the one shared theme.
 */
#include "ui/layout/LayoutBuilder.h"

#include "engine/Log.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTheme.h"
#include "ui/panel/ButtonBase.h"
#include "ui/window/Window.h"
#include "ui/window/WindowAnimTween.h"

namespace Nimbo::UI {

using engine::Ref;
using engine::SceneObject;

namespace {

void ApplyText(engine::Text& label, const LayoutText& spec) {
    label.SetText(spec.text);
    label.SetFontSize(spec.fontSize);
    label.SetColor(spec.color);
    label.SetAlignment(spec.alignment);
    label.SetAutoSize(spec.autoSize);
    // With auto size, the layout's font size is the upper limit: a spec of 40 lets the text shrink
    // to fit but not grow past 40.
    if (spec.autoSize) label.SetFontSizeMax(spec.fontSize);
    label.SetRaycastTarget(spec.raycastTarget);
    label.SetFontName(spec.font);
}

}  // namespace

void LayoutBuilder::BuildNode(const LayoutNode& node, SceneObject& object) {
    object.SetName(node.name);
    engine::RectTransform* rect = engine::RectTransform::Ensure(object);
    // Without a rectangle the node ends here, with its name set but no components and no children.
    if (rect == nullptr) return;
    rect->SetAnchors(node.anchorMin, node.anchorMax);
    rect->SetPivot(node.pivot);
    rect->SetSizeDelta(node.size);
    rect->SetAnchoredPosition(node.position);

    if (node.canvas) {
        Ref<engine::Canvas> canvas = object.AddComponent<engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(node.canvas->sortingOrder);
        canvas->SetSortingLayerName(node.canvas->sortingLayer);
        (void)object.AddComponent<engine::GraphicRaycaster>();
    }
    if (node.canvasGroup) {
        // The root of a window already has a group, added by BuildWindow and later handed to the
        // animation. Reusing it puts the layout's alpha and flags on that same group instead of a
        // second one.
        engine::CanvasGroup* group = object.GetComponent<engine::CanvasGroup>();
        if (group == nullptr) group = object.AddComponent<engine::CanvasGroup>().Get();
        group->SetAlpha(node.canvasGroup->alpha);
        group->SetBlocksRaycasts(node.canvasGroup->blocksRaycasts);
        group->SetInteractable(node.canvasGroup->interactable);
    }
    // Stays null when the node has no image section. The plain button and the input field below
    // take it as their target graphic, so the image has to be made first.
    engine::Image* image = nullptr;
    if (node.image) {
        image = object.AddComponent<engine::Image>().Get();
        image->SetColor(node.image->color);
        image->SetRaycastTarget(node.image->raycastTarget);
        image->SetPreserveAspect(node.image->preserveAspect);
        if (!node.image->sprite.empty()) {
            // A missing sprite costs a warning, not the build: the image stays, with its colour
            // and no sprite.
            engine::SpriteRef sprite = engine::Sprites::Load(node.image->sprite);
            if (sprite == nullptr)
                engine::Log::Warning("LayoutBuilder: " + node.name + ": no sprite \"" + node.image->sprite + "\"");
            // Rounded art keeps its corners at their size however the node is stretched.
            if (sprite != nullptr && sprite->border.Any()) image->SetType(engine::ImageType::Sliced);
            // The move empties sprite, so the border test has to come before it.
            image->SetSprite(std::move(sprite));
        } else if (node.image->disc) {
            // Reached only when no sprite is named: the disc is a sprite made in memory with a
            // placeholder shape, so nothing is loaded.
            engine::Sprite disc;
            disc.name = node.name;
            disc.placeholder.shape = engine::PlaceholderShape::Disc;
            image->SetSprite(std::make_shared<const engine::Sprite>(std::move(disc)));
        }
    }
    if (node.text) ApplyText(*object.AddComponent<engine::Text>(), *node.text);
    if (node.button && node.button->panelKit) {
        Ref<ButtonBase> button = object.AddComponent<ButtonBase>();
        button->buttonType = static_cast<ButtonType>(node.button->buttonType);
        button->clickScale = node.button->clickScale;
    } else if (node.button) {
        Ref<engine::Button> button = object.AddComponent<engine::Button>();
        button->SetTargetGraphic(image);
    }
    if (node.button) {
        // Both button kinds share this label. It sits on a child stretched over the button and is
        // made before the node's own children.
        if (node.button->label) {
            Ref<engine::RectTransform> label = engine::RectTransform::Create("Label", &object);
            label->Stretch();
            ApplyText(*label->Owner().AddComponent<engine::Text>(), *node.button->label);
        }
    }
    if (node.inputField) {
        Ref<engine::InputField> field = object.AddComponent<engine::InputField>();
        field->SetTargetGraphic(image);
        field->SetContentType(static_cast<engine::InputContentType>(node.inputField->contentType));
        field->SetCharacterLimit(node.inputField->characterLimit);
        // Makes a child that spans the field in height and is 48 units narrower in width: a field
        // 400 wide leaves 352 for the text.
        const auto inset = [&object](const char* name) {
            Ref<engine::RectTransform> inner = engine::RectTransform::Create(name, &object);
            inner->Stretch();
            inner->SetSizeDelta({-48.0f, 0.0f});  // the text keeps clear of the box's edges
            return inner;
        };
        Ref<engine::RectTransform> placeholder = inset("Placeholder");
        Ref<engine::Text> hint = placeholder->Owner().AddComponent<engine::Text>();
        ApplyText(*hint, node.inputField->placeholder);
        Ref<engine::RectTransform> shown = inset("Text");
        Ref<engine::Text> text = shown->Owner().AddComponent<engine::Text>();
        ApplyText(*text, node.inputField->text);
        field->SetPlaceholder(hint.Get());
        field->SetTextComponent(text.Get());
    }
    for (const LayoutNode& child : node.children) {
        Ref<engine::RectTransform> childRect = engine::RectTransform::Create(child.name, &object);
        BuildNode(child, childRect->Owner());
    }
    // Comes last, and children are built before their parent reaches this line, so components are
    // added while neither the object nor a layout node above it has been switched off here.
    if (!node.active) object.SetActive(false);
}

Ref<engine::RectTransform> LayoutBuilder::Build(const UiLayout& layout, engine::RectTransform& parent) {
    Ref<engine::RectTransform> rect = engine::RectTransform::Create(layout.Root().name, &parent.Owner());
    BuildNode(layout.Root(), rect->Owner());
    return rect;
}

// The object takes the layout root's name and rectangle settings; components it already has stay.
void LayoutBuilder::BuildInto(const UiLayout& layout, SceneObject& root) {
    BuildNode(layout.Root(), root);
}

void LayoutBuilder::FitCanvas(SceneObject& object) {
    const UiTheme& theme = UiTheme::Instance();
    engine::CanvasScaler* scaler = object.GetComponent<engine::CanvasScaler>();
    // Reusing a scaler that is already there lets this be called again on the same object without
    // adding a second one.
    if (scaler == nullptr) scaler = object.AddComponent<engine::CanvasScaler>().Get();
    scaler->SetScaleMode(engine::CanvasScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(theme.referenceResolution);
    scaler->SetScreenMatchMode(theme.screenMatch);
    scaler->SetMatchWidthOrHeight(theme.matchWidthOrHeight);
}

Ref<engine::Canvas> LayoutBuilder::CreateScreenCanvas(std::string name, int sortingOrder) {
    Ref<engine::RectTransform> rect = engine::RectTransform::Create(std::move(name));
    SceneObject& object = rect->Owner();
    FitCanvas(object);
    (void)object.AddComponent<engine::GraphicRaycaster>();
    Ref<engine::Canvas> canvas = object.AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    return canvas;
}

bool LayoutBuilder::BuildWindow(const UiLayout& layout, SceneObject& root) {
    const std::optional<LayoutWindow>& spec = layout.WindowSection();
    // Checked before anything is added, so a layout without the section leaves root untouched.
    if (!spec) {
        engine::Log::Error("LayoutBuilder: layout " + layout.Root().name + " has no \"window\" section");
        return false;
    }
    if (engine::RectTransform::Ensure(root) == nullptr) return false;
    FitCanvas(root);
    (void)root.AddComponent<engine::GraphicRaycaster>();
    // Sorts on its own also when made under a container.
    root.AddComponent<engine::Canvas>()->SetOverrideSorting(true);
    Ref<engine::CanvasGroup> group = root.AddComponent<engine::CanvasGroup>();
    Ref<WindowSystem::Window> window = root.AddComponent<WindowSystem::Window>();
    window->openDuration = spec->openDuration;
    window->closeDuration = spec->closeDuration;
    window->ignoreTimeScale = spec->ignoreTimeScale;
    window->firstAction = spec->firstAction;
    window->actionWhenClosed.actionType = spec->actionWhenClosed;
    window->sortingConfig.useWindowSorting = spec->sorting;
    window->sortingConfig.windowSortingLayerId = spec->layerId;

    // The lookups below search under root, so the tree has to be built first. An empty backButton
    // name skips the search.
    BuildNode(layout.Root(), root);
    if (!spec->backButton.empty()) window->backButton = Find<engine::Button>(root, spec->backButton);

    using A = LayoutWindow::Animation;
    Ref<engine::RectTransform> content;
    if (engine::Transform* c = root.GetTransform().Find("Content")) content = c->Owner().GetComponent<engine::RectTransform>();
    Ref<WindowSystem::WindowAnimTweenBase> anim;
    // None leaves anim null, so windowAnim is not set.
    switch (spec->animation) {
        case A::None: break;
        case A::Fade: anim = root.AddComponent<WindowSystem::WindowAnimTweenFade>(); break;
        case A::FadeAndScaleMirror: anim = root.AddComponent<WindowSystem::WindowAnimTweenFadeAndScaleMirror>(); break;
        case A::FadeAndScaleUp: anim = root.AddComponent<WindowSystem::WindowAnimTweenFadeAndScaleUp>(); break;
        case A::PingPong: anim = root.AddComponent<WindowSystem::WindowAnimTweenPingPong>(); break;
    }
    if (anim != nullptr) {
        anim->canvasGroup = group;
        anim->content = content;
        // Fade is left out of the warning because it does not scale the "Content" child. The other
        // kinds are still attached when that child is missing, with content unset.
        if (content == nullptr && spec->animation != A::Fade)
            engine::Log::Warning("LayoutBuilder: window " + layout.Root().name +
                                 " scales its child \"Content\", which it does not have");
        window->windowAnim = anim;
    }
    return true;
}

}  // namespace Nimbo::UI
