#pragma once
// The overlay screens' templates: registered under their resource paths once per engine run, when a
// screen is first asked for, and built from layout assets (resources/UI/Layouts/). ScreenOf makes a
// component's screen on first use, as a child of the component's object.
#include <string_view>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"

namespace Nimbo::AdsSystem::detail {

// Registers the templates unless this engine run already has them.
void RegisterOverlayTemplates();

// The kept screen, or a new copy of the template at `path` under `owner`'s object; null (after logging
// `missing`) when the template is missing or has no Screen.
template <class Screen>
Screen* ScreenOf(engine::Ref<Screen>& kept, engine::Component& owner, std::string_view path,
                 std::string_view missing) {
    if (Screen* screen = kept.Get()) return screen;
    RegisterOverlayTemplates();
    const engine::Ref<engine::SceneObject> model =
        path.empty() ? nullptr : engine::Resources::LoadTemplate(path);
    if (model == nullptr || model->GetComponent<Screen>() == nullptr) {
        engine::Log::Error(missing, &owner);
        return nullptr;
    }
    const engine::Ref<engine::SceneObject> copy =
        engine::SceneObject::Clone(*model, engine::CloneOptions::Under(&owner.Owner()));
    kept = copy != nullptr ? copy->GetComponent<Screen>() : nullptr;
    return kept.Get();
}

}  // namespace Nimbo::AdsSystem::detail
