/*
 * Fills and opens the popup that presents one new element. A static initialiser registers the
 * layout together with Configure, which adds the controller to the layout's root and binds its
 * fields by path. StaticOpen then gets the window and passes the texts and icon to Open, which
 * replaces the previous content before showing it. The same window serves every opening, so each
 * one must leave nothing of the last behind.
 */
#include "modes/pegfall/tutorials/PopupNewElementManager.h"

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTemplates.h"

namespace Shared {
namespace {

using Nimbo::UI::LayoutBuilder;

// A missing node is logged and gives an empty reference, not a failure; the methods below check
// each reference and skip what is absent.
template <class T>
engine::Ref<T> Node(engine::SceneObject& root, std::string_view path) {
    T* found = LayoutBuilder::Find<T>(root, path);
    if (found == nullptr) engine::Log::Error(std::string("Popup New Element: the layout has no ") + std::string(path));
    return engine::Ref<T>(found);
}

// The paths must match the layout's node names, as nothing else ties the fields to the layout.
void Configure(engine::SceneObject& root) {
    const engine::Ref<PopupNewElementManager> popup = root.AddComponent<PopupNewElementManager>();
    popup->textElementName = Node<engine::Text>(root, "Content/Name");
    popup->textDescription = Node<engine::Text>(root, "Content/Description");
    popup->iconContainer = Node<engine::RectTransform>(root, "Content/Icon");
    popup->buttonClose = Node<engine::Button>(root, "Content/BtnClose");
}

const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(PopupNewElementManager::kWindowPath,
                                                                      std::string(PopupNewElementManager::kLayoutPath),
                                                                      &Configure);

}  // namespace

// Naming kTemplate here ties the registration to its user and keeps the constant from being
// reported as unused.
PopupNewElementManager* PopupNewElementManager::StaticOpen(const std::string& elementName, const std::string& description,
                                                           const engine::Ref<engine::SceneObject>& iconTemplate) {
    (void)kTemplate;
    PopupNewElementManager* popup = GetWindow();
    if (popup != nullptr) popup->Open(elementName, description, iconTemplate);
    return popup;
}

void PopupNewElementManager::Open(const std::string& elementName, const std::string& description,
                                  const engine::Ref<engine::SceneObject>& iconTemplate) {
    if (engine::Text* text = textElementName.Get()) text->SetText(elementName);
    if (engine::Text* text = textDescription.Get()) text->SetText(description);
    // The old copy goes even when no new template is given, so a popup without an icon does not
    // show the previous one.
    if (engine::SceneObject* icon = currentIcon.Get()) engine::Destroy(icon);
    currentIcon = nullptr;
    engine::RectTransform* container = iconContainer.Get();
    if (const engine::SceneObject* model = iconTemplate.Get(); model != nullptr && container != nullptr) {
        currentIcon = engine::SceneObject::Clone(*model, engine::CloneOptions::Under(engine::Ref<engine::SceneObject>(&container->Owner())));
        if (engine::SceneObject* icon = currentIcon.Get()) {
            // The copy fills the container whatever size the template had.
            if (auto* rect = icon->GetComponent<engine::RectTransform>()) rect->Stretch();
            icon->SetActive(true);
        }
    }
    // Opened last, so the window appears with its new content in place.
    SimpleOpen();
}

void PopupNewElementManager::OnAwake() {
    if (engine::Button* close = buttonClose.Get())
        close->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupNewElementManager::ButtonClose_OnClick));
}

// Points the references at the clone's own nodes; otherwise it would write into the template's
// texts. The icon is dropped, not mapped, so the clone begins with no copy of its own to destroy.
void PopupNewElementManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    textElementName = map.Map(textElementName);
    textDescription = map.Map(textDescription);
    iconContainer = map.Map(iconContainer);
    buttonClose = map.Map(buttonClose);
    currentIcon = nullptr;
}

void PopupNewElementManager::ButtonClose_OnClick() {
    SimpleClose();
}

}  // namespace Shared
