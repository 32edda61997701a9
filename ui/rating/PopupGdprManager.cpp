/*
 * Registers the consent popup's template, opens the window and gives its three buttons their
 * actions. Each successful Show() returns a child of one pending acceptance kept on the
 * controller, and the accept button resolves that acceptance after storing the consent and closing
 * the window.
 */
#include "ui/rating/PopupGdprManager.h"

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "runtime/Json.h"
#include "ui/rating/GdprDI.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace GdprSystem {
namespace {

constexpr const char* kLayoutPath = "UI/Layouts/Popup Gdpr";

// Null values, a missing key and a value that is not a string all give an empty text, which
// OpenLink() later reports instead of opening.
std::string TextValue(const runtime::Json* values, const char* key) {
    const runtime::Json* v = values != nullptr ? values->Find(key) : nullptr;
    return v != nullptr && v->IsString() ? v->Text() : std::string();
}

// The flag itself is not read; its initialisation is what registers the template.
[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupGdprManager::kWindowPath, kLayoutPath, [](engine::SceneObject& root) {
        using Nimbo::UI::LayoutBuilder;
        engine::Ref<PopupGdprManager> popup = root.AddComponent<PopupGdprManager>();
        popup->buttonTerms = LayoutBuilder::Find<engine::Button>(root, "Content/Links/BtnTerms");
        popup->buttonPrivacy = LayoutBuilder::Find<engine::Button>(root, "Content/Links/BtnPrivacy");
        popup->buttonAccept = LayoutBuilder::Find<engine::Button>(root, "Content/BtnAccept");
        const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayoutPath);
        const runtime::Json* values = layout != nullptr ? layout->Values("Content/Links") : nullptr;
        popup->termsUrl = TextValue(values, "termsUrl");
        popup->privacyUrl = TextValue(values, "privacyUrl");
    });

void OpenLink(const std::string& url) {
    if (url.empty()) {
        engine::Log::Warning("PopupGdpr: no address set for this link");
        return;
    }
    (void)engine::App::OpenURL(url);
}

}  // namespace

std::shared_ptr<WaitToken<>> PopupGdprManager::Show() {
    Nimbo::WindowSystem::Window* window = Nimbo::WindowSystem::WindowManager::OpenWindow(kWindowPath);
    PopupGdprManager* popup = window != nullptr ? window->GetComponent<PopupGdprManager>() : nullptr;
    if (popup == nullptr) {
        engine::Log::Error("PopupGdpr: the window \"popup gdpr\" is missing");
        auto token = std::make_shared<WaitToken<>>();
        // Callers get a token in this case too, already canceled, so they need no null check.
        token->Cancel();
        return token;
    }
    // Created only when none is pending, so a second Show() before the player accepts joins the
    // first one's acceptance.
    if (popup->accepted_ == nullptr) popup->accepted_ = std::make_shared<WaitToken<>>();
    return popup->accepted_->CreateChild();
}

void PopupGdprManager::OnAwake() {
    if (engine::Button* terms = buttonTerms.Get()) terms->OnClick().AddListener([this] { ButtonTerms_OnClick(); });
    if (engine::Button* privacy = buttonPrivacy.Get())
        privacy->OnClick().AddListener([this] { ButtonPrivacy_OnClick(); });
    if (engine::Button* accept = buttonAccept.Get()) accept->OnClick().AddListener([this] { ButtonAccept_OnClick(); });
}

void PopupGdprManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    // The copy's references must name its own buttons, not those of the object it was cloned from.
    buttonTerms = map.Map(buttonTerms);
    buttonPrivacy = map.Map(buttonPrivacy);
    buttonAccept = map.Map(buttonAccept);
}

void PopupGdprManager::ButtonTerms_OnClick() {
    OpenLink(termsUrl);
}

void PopupGdprManager::ButtonPrivacy_OnClick() {
    OpenLink(privacyUrl);
}

void PopupGdprManager::ButtonAccept_OnClick() {
    // Stored before the token resolves, so whoever waited on it reads Authorized.
    GdprDI::SetStatus(GdprStatus::Authorized);
    SimpleClose();
    // The move empties accepted_ before the result is set. A Show() called in response therefore
    // starts a new acceptance, and a second click finds nothing to resolve.
    if (std::shared_ptr<WaitToken<>> accepted = std::move(accepted_)) accepted->SetResult();
}

}  // namespace GdprSystem
