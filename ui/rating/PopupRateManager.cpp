/*
 * Builds the star popup and records the player's choice. The template step collects the buttons
 * and makes the two star sprites, OnAwake() connects the clicks, and Open() resets the state for
 * each showing. A star click sets the count and reveals the rate button; the rate and close
 * buttons set IsRated and then close the window, leaving the answer in the public fields.
 */
#include "ui/rating/PopupRateManager.h"

#include <string>

#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "runtime/Json.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTheme.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace RateSystem {
namespace {

constexpr const char* kLayoutPath = "UI/Layouts/Popup Rate";

// A star drawn as a disc in the designer's colour with the star glyph on it ("Stars" values: "normal",
// "empty", "glyph", "glyphColor").
engine::SpriteRef StarSprite(const runtime::Json* values, const char* key, const char* fallback) {
    engine::Sprite sprite;
    sprite.name = std::string("Star ") + key;
    sprite.placeholder.shape = engine::PlaceholderShape::Disc;
    const Nimbo::UI::UiTheme& theme = Nimbo::UI::UiTheme::Instance();
    const auto colour = [&](const char* name, const char* otherwise) {
        const runtime::Json* v = values != nullptr ? values->Find(name) : nullptr;
        // The fallback is a colour text too and is resolved through the theme in the same way; a
        // text the theme cannot resolve ends up white.
        const std::string text = v != nullptr && v->IsString() ? v->Text() : otherwise;
        return theme.ResolveColor(text).value_or(engine::Color::White());
    };
    sprite.placeholder.color = colour(key, fallback);
    const runtime::Json* glyph = values != nullptr ? values->Find("glyph") : nullptr;
    sprite.placeholder.caption = glyph != nullptr && glyph->IsString() ? glyph->Text() : "★";
    sprite.placeholder.captionColor = colour("glyphColor", "textOnButton");
    return std::make_shared<const engine::Sprite>(std::move(sprite));
}

[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupRateManager::kWindowPath, kLayoutPath, [](engine::SceneObject& root) {
        using Nimbo::UI::LayoutBuilder;
        engine::Ref<PopupRateManager> popup = root.AddComponent<PopupRateManager>();
        popup->buttonRate = LayoutBuilder::Find<engine::Button>(root, "Content/BtnRate");
        popup->buttonClose = LayoutBuilder::Find<engine::Button>(root, "Content/BtnClose");
        // Stars are numbered from 1 and the first missing number ends the search, so Star1, Star2
        // and Star4 would give a list of two.
        for (int i = 1;; ++i) {
            engine::Button* star = LayoutBuilder::Find<engine::Button>(root, "Content/Stars/Star" + std::to_string(i));
            if (star == nullptr) break;
            // List order is rating order: the entry at index 0 stands for one star.
            popup->listButtonStar.emplace_back(star);
        }
        const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayoutPath);
        const runtime::Json* values = layout != nullptr ? layout->Values("Content/Stars") : nullptr;
        popup->starNormal = StarSprite(values, "normal", "barFill");
        popup->starEmpty = StarSprite(values, "empty", "panelLine");
    });

}  // namespace

PopupRateManager* PopupRateManager::OpenStatic() {
    Nimbo::WindowSystem::Window* window = Nimbo::WindowSystem::WindowManager::OpenWindow(kWindowPath);
    PopupRateManager* popup = window != nullptr ? window->GetComponent<PopupRateManager>() : nullptr;
    // Reset on every call, so the answer of an earlier showing does not carry over.
    if (popup != nullptr) popup->Open();
    return popup;
}

bool PopupRateManager::IsOpeningOrOpened() {
    return Nimbo::WindowSystem::WindowManager::IsWindowOpeningOrOpened(kWindowPath);
}

void PopupRateManager::OnAwake() {
    if (engine::Button* rate = buttonRate.Get()) rate->OnClick().AddListener([this] { ButtonRate_OnClick(); });
    if (engine::Button* close = buttonClose.Get()) close->OnClick().AddListener([this] { ButtonClose_OnClick(); });
    for (size_t i = 0; i < listButtonStar.size(); ++i) {
        // The index is captured by value, so each listener keeps its own star's position after the
        // loop has moved on.
        if (engine::Button* star = listButtonStar[i].Get())
            star->OnClick().AddListener([this, i] { ButtonStar_OnClick(static_cast<int>(i)); });
    }
}

void PopupRateManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    buttonRate = map.Map(buttonRate);
    buttonClose = map.Map(buttonClose);
    // The list is remapped entry by entry, so the clone lights and listens to its own stars in the
    // same order.
    for (engine::Ref<engine::Button>& star : listButtonStar) star = map.Map(star);
}

void PopupRateManager::Open() {
    IsRated = false;
    NumberStarRated = 0;
    ShowStars(0);
    // Hidden until a star is touched, so a click on it comes with a count of at least 1.
    if (engine::Button* rate = buttonRate.Get()) rate->Owner().SetActive(false);
    if (engine::Button* close = buttonClose.Get()) close->Owner().SetActive(false);
    // A delay left from an earlier opening would show the close button too soon: reopened after
    // 1.0 s, the old 1.5 s wait would end only 0.5 s into the new showing.
    StopRoutine(closeDelay_);
    closeDelay_ = StartRoutine(ShowCloseButtonLater(activeButtonCloseDelayTime), "PopupRate.CloseDelay");
}

engine::Routine PopupRateManager::ShowCloseButtonLater(float delaySeconds) {
    co_await engine::WaitRealSeconds{delaySeconds};
    if (engine::Button* close = buttonClose.Get()) close->Owner().SetActive(true);
}

// With lit = 3, indexes 0 to 2 get the normal sprite and the rest the empty one; 0 empties them
// all. A star without an image is skipped.
void PopupRateManager::ShowStars(int lit) {
    for (size_t i = 0; i < listButtonStar.size(); ++i) {
        engine::Button* star = listButtonStar[i].Get();
        engine::Image* image = star != nullptr ? star->GetComponent<engine::Image>() : nullptr;
        if (image != nullptr) image->SetSprite(static_cast<int>(i) < lit ? starNormal : starEmpty);
    }
}

void PopupRateManager::ButtonStar_OnClick(int index) {
    // The latest touch replaces the earlier one: index 4 and then index 1 leaves a count of 2,
    // with two stars lit.
    NumberStarRated = index + 1;
    ShowStars(NumberStarRated);
    if (engine::Button* rate = buttonRate.Get()) rate->Owner().SetActive(true);
}

void PopupRateManager::ButtonRate_OnClick() {
    // Set before the close begins, because the answer is read once the window starts closing.
    IsRated = true;
    SimpleClose();
}

void PopupRateManager::ButtonClose_OnClick() {
    // NumberStarRated keeps the last touched star here, so a count above 0 does not mean the
    // player rated; IsRated decides that.
    IsRated = false;
    SimpleClose();
}

}  // namespace RateSystem
