/*
 * Fills a native ad panel's widgets from whatever a network delivers, and shows the panel only
 * once the show has succeeded. Build creates the panel from its layout, switched off, and binds
 * the widgets. Enabling it may start a routine that waits for the ads system and then calls Show.
 * Show wraps the widgets in a NativeLayout, passes that to the native manager and keeps the panel
 * at alpha 0 until the token ends with Success. The isShowing flag spans that wait, so overlapping
 * requests are dropped.
 */
#include "ads/native/NativePanel.h"

#include <exception>
#include <string>

#include "ads/AdsManager.h"
#include "ads/overlays/KeepAdsBgAspect.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/SceneObject.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "runtime/CompositeFormat.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace Nimbo::AdsSystem {

namespace {

// The texture as a sprite of its size (the headless engine keeps no pixels: a presenter draws the
// sprite's placeholder, captioned with the texture's name).
engine::SpriteRef SpriteOf(const NativeTexture& texture) {
    // A null texture gives a null sprite, which Bind passes on to the image as it is.
    const engine::Texture* t = texture.Get();
    if (t == nullptr) return nullptr;
    engine::Sprite sprite;
    sprite.name = t->Name();
    sprite.sizePixels = {static_cast<float>(t->Width()), static_cast<float>(t->Height())};
    sprite.placeholder.caption = t->Name();
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

// A null image gives an element with no callback, so its content is stored but drawn nowhere. The
// callback holds a Ref and looks it up at each delivery, so an asset that arrives after the widget
// is gone is ignored.
NativeElement<NativeTexture> Bind(const engine::Ref<engine::Image>& image) {
    if (image.IsNull()) return {};
    return NativeElement<NativeTexture>(&image->Owner(), [image](const NativeTexture& texture) {
        if (engine::Image* target = image.Get()) target->SetSprite(SpriteOf(texture));
    });
}

NativeElement<std::string> Bind(const engine::Ref<engine::Text>& text) {
    if (text.IsNull()) return {};
    return NativeElement<std::string>(&text->Owner(), [text](const std::string& content) {
        if (engine::Text* target = text.Get()) target->SetText(content);
    });
}

}  // namespace

void NativePanel::SetAlpha(float alpha) {
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(alpha);
}

// isShowing means a request is pending, not that an ad is visible: it drops on success too, so a
// later Show blanks the panel again and asks for a new ad.
void NativePanel::Show() {
    if (isShowing) return;
    auto layout = std::make_shared<NativeLayout>();
    layout->mainIcon = Bind(imageMainIcon);
    layout->choicesIcon = Bind(imageChoicesIcon);
    layout->textHeadline = Bind(textHeadline);
    layout->textBody = Bind(textBody);
    layout->textCallToAction = Bind(textCallToAction);
    layout->textAdvertiser = Bind(textAdvertiser);
    layout->textStore = Bind(textStore);
    layout->textPrice = Bind(textPrice);
    if (engine::Text* stars = textStarRating.Get()) {
        const engine::Ref<engine::Text> label = stars;
        layout->starRating = NativeElement<float>(&stars->Owner(), [label](const float& rating) {
            // One decimal is always written: a rating of 4 shows as "4.0".
            if (engine::Text* target = label.Get()) target->SetText(runtime::Format("{0:0.0}", rating));
        });
    }
    // Added even when null, so index 0 stays the main image. With no main image and one optional
    // image, the list holds an empty element and then the optional one.
    layout->listImage.push_back(Bind(imageMainBg));
    for (const engine::Ref<engine::Image>& image : listImageOptional)
        if (image != nullptr) layout->listImage.push_back(Bind(image));
    lastLayout_ = layout;

    // Set before the request, so that a finish callback running at once has the last word on the
    // flag.
    isShowing = true;
    SetAlpha(0.0f);
    NativeAdsManager* native = AdsManager::Native();
    if (native == nullptr) {
        isShowing = false;
        return;
    }
    const engine::Ref<NativePanel> self = this;
    native->Show(layout)->OnFinish([self](const auto& token) {
        NativePanel* panel = self.Get();
        if (panel == nullptr) return;
        panel->isShowing = false;
        // A token can finish without a result, so that is checked before Result is read. On any
        // outcome but Success the panel stays at alpha 0.
        if (!token->HasResulted() || token->Result() != ShowNativeResult::Success) return;
        panel->SetAlpha(1.0f);
        engine::Log::Info("Show Native Ads Success", panel);
    });
}

void NativePanel::OnEnable() {
    if (autoShowOnEnable) AutoShow();
}

void NativePanel::AutoShow() {
    // Stops a wait still running from an earlier enable, so two routines never poll side by side.
    StopRoutine(crAutoShow_);
    crAutoShow_ = StartRoutine(AutoShowRoutine(), "NativePanel.AutoShow");
}

engine::Routine NativePanel::AutoShowRoutine() {
    SetAlpha(0.0f);
    // The first check comes before any wait, so an initialised system shows at once; otherwise it
    // is polled every 0.5 s of real time.
    const engine::WaitRealSeconds step{0.5f};
    while (!AdsManager::IsInitialized()) co_await step;
    crAutoShow_ = {};
    Show();
}

}  // namespace Nimbo::AdsSystem

void AutoSetNativeImage::OnEnable() {
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
        // With the anchors at the parent's corners, a zero size delta makes the rect exactly the
        // parent's size.
        rect->SetSizeDelta({0.0f, 0.0f});
    }
}

namespace Nimbo::AdsSystem {
namespace {

// A path that finds no widget gives a null Ref, which Bind accepts, so a layout may leave widgets
// out.
template <class T>
engine::Ref<T> Widget(engine::SceneObject& root, std::string_view path) {
    return engine::Ref<T>(UI::LayoutBuilder::Find<T>(root, path));
}

}  // namespace

// Returns null when the layout cannot be loaded. The caller has to activate the returned panel's
// object.
engine::Ref<NativePanel> NativePanel::Build(engine::RectTransform& parent) {
    const engine::Ref<UI::UiLayout> layout = UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    engine::Ref<engine::RectTransform> root = UI::LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    // Off until its screen opens; its widgets are bound by then.
    o.SetActive(false);
    engine::Ref<NativePanel> panel = o.AddComponent<NativePanel>();
    panel->canvasGroup = engine::Ref<engine::CanvasGroup>(o.GetComponent<engine::CanvasGroup>());
    panel->imageMainIcon = Widget<engine::Image>(o, "Icon");
    panel->imageChoicesIcon = Widget<engine::Image>(o, "Choices");
    panel->textHeadline = Widget<engine::Text>(o, "Headline");
    panel->textAdvertiser = Widget<engine::Text>(o, "Advertiser");
    panel->textStarRating = Widget<engine::Text>(o, "Stars");
    panel->textBody = Widget<engine::Text>(o, "Body");
    panel->textStore = Widget<engine::Text>(o, "Store");
    panel->textPrice = Widget<engine::Text>(o, "Price");
    panel->textCallToAction = Widget<engine::Text>(o, "CallToAction/Label");
    panel->imageMainBg = Widget<engine::Image>(o, "Media/Image");
    if (engine::Image* backdrop = UI::LayoutBuilder::Find<engine::Image>(o, "Media/Backdrop"))
        (void)backdrop->Owner().AddComponent<AutoSetNativeImage>();
    if (engine::Image* media = panel->imageMainBg.Get()) {
        engine::Ref<engine::AspectRatioFitter> fitter = media->Owner().AddComponent<engine::AspectRatioFitter>();
        // Fits the whole image inside its parent: at an aspect of 2, a 300 by 300 parent gives 300
        // by 150.
        fitter->SetMode(engine::AspectMode::FitInParent);
        (void)media->Owner().AddComponent<KeepAdsBgAspect>();
    }
    return panel;
}

}  // namespace Nimbo::AdsSystem
