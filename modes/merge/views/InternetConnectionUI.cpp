/*
 * Puts a no-network notice on its own canvas and polls reachability each frame. Create leaves the
 * notice inactive and adds the component to the canvas object, which stays active, so OnUpdate
 * keeps running while the notice is hidden.
 */
#include "modes/merge/views/InternetConnectionUI.h"

#include "engine/App.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

engine::Ref<InternetConnectionUI> InternetConnectionUI::Create(int sortingOrder) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayoutPath);
    if (layout == nullptr) return {};
    engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("No Internet Canvas", sortingOrder);
    engine::Ref<engine::RectTransform> notice =
        Nimbo::UI::LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    // Hidden to match isNotInternet starting as false; a device offline from the start then counts
    // as a change on the first update.
    notice->Owner().SetActive(false);
    engine::Ref<InternetConnectionUI> view = canvas->Owner().AddComponent<InternetConnectionUI>();
    view->mainGroup = &notice->Owner();
    return view;
}

void InternetConnectionUI::OnUpdate() {
    const bool notInternet = engine::App::Reachability() == engine::InternetReachability::NotReachable;
    if (notInternet == isNotInternet) return;
    isNotInternet = notInternet;
    engine::SceneObject* group = mainGroup.Get();
    if (group == nullptr) return;
    group->SetActive(notInternet);
    // Last among its siblings, so it draws over them.
    if (notInternet) group->GetTransform().SetAsLastSibling();
}
