#include "sdk/adnet/Placeholder.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/detail/MainThread.h"
#include "engine/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UiBuilder.h"

namespace sdk::adnet {
namespace {

const engine::Color kShade{0.08f, 0.09f, 0.12f, 0.97f};
const engine::Color kStrip{0.93f, 0.93f, 0.90f, 1.0f};
const engine::Color kInk{0.15f, 0.15f, 0.18f, 1.0f};
const engine::Color kLight{0.95f, 0.95f, 0.95f, 1.0f};
const engine::Color kButton{0.30f, 0.32f, 0.38f, 1.0f};

// The whole of the parent.
engine::RectDef Full() {
    engine::RectDef def;
    def.anchorMin = {0.0f, 0.0f};
    def.anchorMax = {1.0f, 1.0f};
    def.size = {0.0f, 0.0f};
    return def;
}

// Centred at (x, y) from the parent's centre, w by h.
engine::RectDef At(float x, float y, float w, float h) {
    engine::RectDef def;
    def.position = {x, y};
    def.size = {w, h};
    return def;
}

// Across the parent at its bottom (y 0) or top (y 1), `height` high.
engine::RectDef Strip(float y, float height) {
    engine::RectDef def;
    def.anchorMin = {0.0f, y};
    def.anchorMax = {1.0f, y};
    // The pivot follows the anchor so the strip lies inside the parent: at y 1 a strip 100 high
    // hangs down from the top edge, whereas a pivot of 0.5 would push 50 of it off screen.
    def.pivot = {0.5f, y};
    def.size = {0.0f, height};
    return def;
}

bool CanDraw() {
    // The order matters: Instance() is reached only on the main thread and once Exists() has
    // confirmed an engine.
    return engine::detail::IsMainThread() && engine::Engine::Exists() && !engine::Engine::Instance().IsTearingDown();
}

engine::Ref<engine::Canvas> Canvas(const std::string& name) {
    engine::CanvasDef def;
    def.name = name;
    def.sortingOrder = Placeholder::kSortingOrder;
    def.scaleWithScreen = true;
    def.referenceResolution = {1080.0f, 1920.0f};
    // Scale follows the width alone, so layouts can count on 1080 units across whatever the
    // screen's height.
    def.matchWidthOrHeight = 0.0f;
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas(def);
    canvas->Owner().KeepAcrossLoads();
    return canvas;
}

void Label(engine::RectTransform& parent, const std::string& text, const engine::RectDef& at, float size,
           engine::Color color) {
    engine::Ref<engine::Text> label = engine::UiBuilder::CreateText("Label", parent, text, at);
    label->SetFontSize(size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetColor(color);
    // Labels let touches through, so a press on the word "Close" reaches the button under it.
    label->SetRaycastTarget(false);
}

}  // namespace

std::unique_ptr<Placeholder> Placeholder::FullScreen(const std::string& network, const std::string& kind,
                                                     std::function<void()> closedByPlayer) {
    if (!CanDraw()) return nullptr;
    std::unique_ptr<Placeholder> placeholder(new Placeholder());
    engine::Ref<engine::Canvas> canvas = Canvas("Ad Placeholder");
    placeholder->root_ = engine::Ref<engine::SceneObject>(&canvas->Owner());
    *placeholder->open_ = true;
    engine::RectTransform& screen = canvas->GetRectTransform();
    // The shade takes every touch, so nothing under the ad reacts while it is on screen.
    (void)engine::UiBuilder::CreateImage("Shade", screen,
                                         Full(),
                                         kShade);
    // Offsets are centre to centre, so the rows stay apart: this one spans 375 to 465, the next
    // 170 to 330, and the button -335 to -165.
    Label(screen, "TEST AD", At(0.0f, 420.0f, 900.0f, 90.0f), 48.0f, kLight);
    Label(screen, network + " test " + kind, At(0.0f, 250.0f, 960.0f, 160.0f), 72.0f,
          kLight);
    Label(screen, "The ad network's own ad would play here.", At(0.0f, 80.0f, 960.0f, 100.0f),
          40.0f, kLight);
    engine::Ref<engine::Button> close =
        engine::UiBuilder::CreateButton("BtnClose", screen, At(0.0f, -250.0f, 520.0f, 170.0f));
    if (engine::Image* image = close->Owner().GetComponent<engine::Image>()) image->SetColor(kButton);
    Label(*close->GetComponent<engine::RectTransform>(), "Close", Full(), 64.0f, kLight);
    // A press closes the ad early; the placeholder is gone by the time the network reports the close.
    std::shared_ptr<bool> open = placeholder->open_;
    // The listener captures copies of the flag and root, not the Placeholder, so it doesn't depend
    // on that object still existing.
    engine::Ref<engine::SceneObject> root = placeholder->root_;
    close->OnClick().AddListener([open, root, closedByPlayer = std::move(closedByPlayer)] {
        // Clearing the flag before the callback means a second press, or a Close() made from
        // inside the callback, finds nothing left to do.
        if (!*open) return;
        *open = false;
        if (root.IsAlive()) engine::Destroy(root);
        if (closedByPlayer) closedByPlayer();
    });
    // The button needs an event system to receive presses; an existing one is reused.
    if (engine::EventSystem::Current() == nullptr) (void)engine::EventSystem::Create();
    return placeholder;
}

std::unique_ptr<Placeholder> Placeholder::Banner(const std::string& network, const std::string& kind,
                                                 StripAnchor anchor, float height) {
    if (!CanDraw()) return nullptr;
    std::unique_ptr<Placeholder> placeholder(new Placeholder());
    engine::Ref<engine::Canvas> canvas = Canvas("Banner Placeholder");
    placeholder->root_ = engine::Ref<engine::SceneObject>(&canvas->Owner());
    *placeholder->open_ = true;
    const float y = anchor == StripAnchor::Top ? 1.0f : 0.0f;
    engine::Ref<engine::Image> strip = engine::UiBuilder::CreateImage(
        "Strip", canvas->GetRectTransform(),
        Strip(y, height), kStrip);
    Label(*strip->GetComponent<engine::RectTransform>(), "TEST AD  " + network + " test " + kind,
          Full(), 40.0f, kInk);
    return placeholder;
}

Placeholder::~Placeholder() {
    Close();
}

void Placeholder::Close() {
    if (!*open_) return;
    *open_ = false;
    // Off the main thread or during engine teardown the object is left alone and only the
    // reference is dropped.
    if (root_.IsAlive() && CanDraw()) engine::Destroy(root_);
    root_ = {};
}

bool Placeholder::IsOpen() const {
    // A press leaves root_ set, so the flag reports that case; the liveness test catches a canvas
    // destroyed by other code.
    return *open_ && root_.IsAlive();
}

}  // namespace sdk::adnet
