/*
 * Registers a builder for the notice window during static initialisation and fills its text each
 * time the window opens. StaticOpen obtains the controller and hands it to Open, which stores the
 * feature and level in fields before opening. The window's open event then formats those two
 * fields into the label, so the fields are the only link between the request and the text.
 */
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"

#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/CompositeFormat.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/window/WindowTemplates.h"

namespace Shared::UI {

namespace {

[[maybe_unused]] const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupNotifyWhenFeatureWillUnlockManager::kWindowPath, "UI/Layouts/Popup Notify When Feature Will Unlock",
    [](engine::SceneObject& root) {
        engine::Ref<PopupNotifyWhenFeatureWillUnlockManager> controller =
            root.AddComponent<PopupNotifyWhenFeatureWillUnlockManager>();
        controller->textNotify = Nimbo::UI::LayoutBuilder::Find<engine::Text>(root, "Content/Text");
    });

}  // namespace

void PopupNotifyWhenFeatureWillUnlockManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    // Without this step the clone could go on writing to the label of the object it was copied
    // from.
    textNotify = map.Map(textNotify);
}

void PopupNotifyWhenFeatureWillUnlockManager::OnAwake() {
    // A button absent from the layout is skipped, so a variant with just one of the two still
    // closes.
    for (const char* path : {"Content/BtnClose", "Content/BtnOk"})
        if (auto* button = Nimbo::UI::LayoutBuilder::Find<engine::Button>(Owner(), path))
            button->OnClick().AddListener([this] { SimpleClose(); });
}

PopupNotifyWhenFeatureWillUnlockManager* PopupNotifyWhenFeatureWillUnlockManager::StaticOpen(
    const std::string& feature, int level) {
    PopupNotifyWhenFeatureWillUnlockManager* controller = GetWindow();
    if (controller != nullptr) controller->Open(feature, level);
    return controller;
}

void PopupNotifyWhenFeatureWillUnlockManager::Open(const std::string& feature, int level) {
    // Both fields must be set before SimpleOpen, because Window_OnOpen receives neither and reads
    // them to build the text.
    featureName = feature;
    levelToUnlock = level;
    SimpleOpen();
}

void PopupNotifyWhenFeatureWillUnlockManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    if (engine::Text* text = textNotify.Get()) text->SetText(runtime::Format(kTextFormat, featureName, levelToUnlock));
}

}  // namespace Shared::UI
