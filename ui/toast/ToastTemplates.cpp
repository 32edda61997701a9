/*
 * Builds the toast presenter under a given root from its layout. BuildToastMultiple makes the
 * canvas, lets LayoutBuilder fill it, finds the built nodes by path and turns the message node
 * into a window with a fade. Last, it hands the canvas, container, message window and default look
 * to a ToastMultiple on the root. Numbers come from the layout's values through Number, with a
 * fallback for each. A missing layout or message node ends the build early, and the root then gets
 * no presenter.
 */
#include "ui/toast/ToastTemplates.h"

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/toast/ToastMultiple.h"
#include "ui/window/Window.h"
#include "ui/window/WindowAnimTween.h"

namespace Nimbo::ToastSystem {

namespace {

// A null values object, an absent key and a non-number all give the fallback, so a layout without
// "openDuration" opens its message in 0.25 s.
float Number(const runtime::Json* values, std::string_view key, float fallback) {
    const runtime::Json* v = values != nullptr ? values->Find(key) : nullptr;
    return v != nullptr && v->IsNumber() ? v->TryFloat().value_or(fallback) : fallback;
}

}  // namespace

void BuildToastMultiple(engine::SceneObject& root) {
    const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(kToastLayout);
    if (layout == nullptr) return;
    engine::Ref<engine::RectTransform> canvasRect = engine::RectTransform::Create(layout->Root().name, &root);
    engine::SceneObject& canvasObject = canvasRect->Owner();
    UI::LayoutBuilder::FitCanvas(canvasObject);
    (void)canvasObject.AddComponent<engine::GraphicRaycaster>();
    engine::Ref<engine::Canvas> canvas = canvasObject.AddComponent<engine::Canvas>();
    const runtime::Json* values = layout->Values();
    canvas->SetSortingOrder(static_cast<int>(Number(values, "sortingOrder", 110.0f)));
    UI::LayoutBuilder::BuildInto(*layout, canvasObject);

    // The path resolves only after BuildInto has made the nodes. Finding it also proves that
    // "Container" exists, which the unchecked Find for m_container relies on.
    engine::Transform* message = canvasObject.GetTransform().Find("Container/Message");
    if (message == nullptr) return;
    engine::SceneObject& model = message->Owner();
    // The fade needs a group to drive, so one is added when the layout brought none.
    engine::CanvasGroup* group = model.GetComponent<engine::CanvasGroup>();
    if (group == nullptr) group = model.AddComponent<engine::CanvasGroup>().Get();
    engine::Ref<WindowSystem::Window> window = model.AddComponent<WindowSystem::Window>();
    window->openDuration = Number(values, "openDuration", 0.25f);
    window->closeDuration = Number(values, "closeDuration", 0.25f);
    window->firstAction.actionType = WindowSystem::FirstAction::ActionType::CloseImmediate;
    window->firstAction.fireEvent = false;
    engine::Ref<WindowSystem::WindowAnimTweenFade> fade = model.AddComponent<WindowSystem::WindowAnimTweenFade>();
    fade->canvasGroup = group;
    window->windowAnim = fade;

    engine::Ref<ToastMultiple> presenter = root.AddComponent<ToastMultiple>();
    presenter->m_canvas = canvas;
    presenter->m_container = canvasObject.GetTransform().Find("Container")->Owner().GetComponent<engine::RectTransform>();
    presenter->m_messageModel = window;
    presenter->m_defaultDuration = Number(values, "defaultDuration", 2.0f);
    presenter->m_textMessage = UI::LayoutBuilder::Find<engine::Text>(model, "Text");
    presenter->m_background = model.GetComponent<engine::Image>();
    // Keeps the layout's colours as the defaults; without a label or image the presenter's own
    // initial colour stays.
    if (const engine::Text* text = presenter->m_textMessage.Get()) presenter->m_defaultTextColor = text->GetColor();
    if (const engine::Image* image = presenter->m_background.Get()) presenter->m_defaultBGColor = image->GetColor();
    // The presenter sits on the root, so hiding the canvas does not switch it off as well.
    canvasObject.SetActive(false);
}

}  // namespace Nimbo::ToastSystem
