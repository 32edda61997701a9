/*
 * Turns a loading-screen layout into a working transitioner under a given root object.
 * BuildTransitioner creates the window object as a child of the root, lets LayoutBuilder fill it,
 * then adds the SceneTransitioner to the root and points it at the parts found by name. The
 * progress bar and the loading panel are optional: when their node is absent, the matching
 * reference is simply not set. Timings and texts come from the layout's values through two small
 * readers that turn missing or mistyped entries into defaults.
 */
#include "ui/transition/TransitionerTemplates.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/progress/ProgressTargets.h"
#include "ui/progress/Progressor.h"
#include "ui/transition/LoadingPanel.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/window/Window.h"

namespace Nimbo::SceneTransitionerSystem {

namespace {

using engine::Ref;
using UI::LayoutBuilder;

// A missing values node or key gives an empty list, and items that are not strings are skipped, so
// ["a", 3, "b"] yields "a" and "b".
std::vector<std::string> Texts(const runtime::Json* values, std::string_view key) {
    std::vector<std::string> out;
    const runtime::Json* list = values != nullptr ? values->Find(key) : nullptr;
    if (list == nullptr) return out;
    for (const runtime::Json& item : list->Items())
        if (item.IsString()) out.push_back(item.Text());
    return out;
}

// The fallback covers four cases: no values node, no such key, a value that is not a number, and a
// number that TryFloat cannot deliver.
float Number(const runtime::Json* values, std::string_view key, float fallback) {
    const runtime::Json* v = values != nullptr ? values->Find(key) : nullptr;
    return v != nullptr && v->IsNumber() ? v->TryFloat().value_or(fallback) : fallback;
}

}  // namespace

void BuildTransitioner(engine::SceneObject& root, std::string_view layoutPath, bool isDefault) {
    const Ref<UI::UiLayout> layout = UI::UiLayout::Load(layoutPath);
    if (layout == nullptr) return;
    Ref<engine::SceneObject> windowObject = engine::SceneObject::Create(layout->Root().name, &root);
    if (!LayoutBuilder::BuildWindow(*layout, *windowObject)) return;
    Ref<SceneTransitioner> transitioner = root.AddComponent<SceneTransitioner>();
    transitioner->isDefault = isDefault;
    transitioner->window = windowObject->GetComponent<WindowSystem::Window>();
    transitioner->mainBackground = LayoutBuilder::Find<engine::Image>(*windowObject, "Background");
    transitioner->textHint = LayoutBuilder::Find<engine::Text>(*windowObject, "Hint");
    transitioner->minDuration = Number(layout->Values(), "minDuration", 1.0f);

    // Without a "Bar" the progressor reference stays null, which the transitioner counts as a full
    // bar, so the load can still finish.
    if (engine::Transform* bar = windowObject->GetTransform().Find("Bar")) {
        Ref<UI::ProgressSystem::Progressor> progressor = bar->Owner().AddComponent<UI::ProgressSystem::Progressor>();
        progressor->SetAnimateValueMode(UI::ProgressSystem::AnimateValueMode::Smooth);
        progressor->SetAnimateValueSpeed(Number(layout->Values("Bar"), "speed", 2.0f));
        if (engine::Transform* fill = bar->Find("Fill")) {
            Ref<UI::ProgressSystem::ProgressTargetChangeAnchor> view =
                fill->Owner().AddComponent<UI::ProgressSystem::ProgressTargetChangeAnchor>();
            view->fill = fill->Owner().GetComponent<engine::RectTransform>();
            progressor->AddProgressTarget(*view);
        }
        transitioner->progressor = progressor;
    }

    if (engine::Transform* panelNode = windowObject->GetTransform().Find("Panel")) {
        engine::SceneObject& panelObject = panelNode->Owner();
        Ref<LoadingPanel> panel = panelObject.AddComponent<LoadingPanel>();
        const runtime::Json* values = layout->Values("Panel");
        panel->Group = panelObject.GetComponent<engine::CanvasGroup>();
        panel->content = Texts(values, "content");
        panel->tips = Texts(values, "tips");
        // The panel's own initial value serves as the fallback, so a layout only overrides the
        // timings it names.
        panel->duration = Number(values, "duration", panel->duration);
        // The step is read as a float and the cast drops the fraction, so 2.9 becomes 2.
        panel->step = static_cast<int>(Number(values, "step", static_cast<float>(panel->step)));
        panel->txtLoading = LayoutBuilder::Find<engine::Text>(panelObject, "Text");
        panel->txtTips = LayoutBuilder::Find<engine::Text>(panelObject, "Tips");
        // A slot without a "Ball" child is skipped, so an index into balls can differ from the
        // slot's child index.
        if (engine::Transform* balls = panelNode->Find("Balls")) {
            for (int i = 0; i < balls->ChildCount(); ++i)
                if (engine::Transform* ball = balls->Child(i)->Find("Ball"))
                    panel->balls.push_back(ball->Owner().GetComponent<engine::RectTransform>());
        }
        transitioner->loading = panel;
    }
}

}  // namespace Nimbo::SceneTransitionerSystem
