/*
 * Turns layout assets into overlay screen templates, each registered under a path with a builder
 * that fills a root object. ScreenOf registers them before it loads one, then looks for the screen
 * component on the result.
 */
#include "ads/overlays/OverlayScreens.h"

#include <string>

#include "ads/overlays/NotifyShowAdsDelay.h"
#include "ads/overlays/ShowingAdsOverlay.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/RunScope.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace Nimbo::AdsSystem::detail {

namespace {

template <class Screen>
void BuildScreen(std::string_view layoutPath, engine::SceneObject& root) {
    const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(layoutPath);
    // Leaving early means the root gets no Screen component, which ScreenOf reports as a missing
    // template.
    if (layout == nullptr || engine::RectTransform::Ensure(root) == nullptr) return;
    UI::LayoutBuilder::FitCanvas(root);
    (void)root.AddComponent<engine::GraphicRaycaster>();
    // The layout's objects are built before the Screen is added, so they exist when the screen
    // looks for its children by name.
    UI::LayoutBuilder::BuildInto(*layout, root);
    (void)root.AddComponent<Screen>();
}

struct Registered {
    bool done = false;
};

}  // namespace

void RegisterOverlayTemplates() {
    // The flag is kept per engine run; a plain static would still be set in a second run within
    // one process.
    static PerRun<Registered> registered;
    if (registered.Get().done) return;
    registered.Get().done = true;
    engine::Resources::RegisterTemplate(ShowingAdsOverlayUI::templatePath, [](engine::SceneObject& root) {
        BuildScreen<ShowingAdsOverlayUI>("UI/Layouts/Showing Ads Overlay UI", root);
    });
    engine::Resources::RegisterTemplate(
        NotifyShowAdsDelayOverlayUI::templatePath, [](engine::SceneObject& root) {
            BuildScreen<NotifyShowAdsDelayOverlayUI>("UI/Layouts/Notify Show Ads Delay Overlay UI", root);
        });
}

}  // namespace Nimbo::AdsSystem::detail
