/*
 * Turns the designer's booster values into working buttons on the play screen and booster objects
 * under a host. Build goes through the listed buttons, maps each name to a type, equips the slot
 * the entry names and, once that button exists, creates the booster bound to it. Slots and booster
 * objects are switched off while their fields are filled, so they start up complete. Guide windows
 * follow later, in an action that waits for the scene to load. An entry with an unknown name or no
 * usable slot is logged and left out, and the rest are still built.
 */
#include "modes/pegfall/boosters/BoosterBar.h"

#include <utility>

#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/TextAsset.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "modes/pegfall/boosters/BoosterManager.h"
#include "modes/pegfall/boosters/ButtonUseBooster.h"
#include "modes/pegfall/catalog/DesignerValues.h"
#include "modes/pegfall/catalog/PegfallLook.h"
#include "modes/pegfall/catalog/Templates.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/widgets/GrayEffect.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace Pegfall {
namespace {

using engine::Ref;
using engine::SceneObject;
using Nimbo::UI::LayoutBuilder;
using Nimbo::WindowSystem::Window;

// Above the balls, their labels and the shooter.
constexpr int kVisualOrder = PegfallTemplates::kEffectOrder + 5;
// Given to the outermost object of each visual; the hammer's pivot and picture keep a local z of 0
// and so lie at the same depth.
constexpr float kVisualZ = -1.0f;

// The names by which the booster values refer to a type, compared letter for letter, so "hammer"
// is unknown. A new booster needs a row here and a case in Build; with the row alone it gets a
// button that no booster is bound to.
const std::pair<std::string_view, BoosterType> kNames[] = {
    {"Hammer", BoosterType::Hammer},
    {"LevelUp", BoosterType::LevelUp},
    {"BiggestPop", BoosterType::BiggestPop},
    {"Reroll", BoosterType::Reroll},
};

template <class T>
Ref<T> Node(SceneObject& root, std::string_view path) {
    // For parts the button needs: a missing one is logged and comes back as a null reference.
    // ObjectAt below makes the same kind of search without a message and leaves it to the caller
    // to judge.
    T* found = LayoutBuilder::Find<T>(root, path);
    if (found == nullptr) engine::Log::Error(engine::Concat({"BoosterBar: the play screen has no ", path}));
    return Ref<T>(found);
}

Ref<SceneObject> ObjectAt(SceneObject& root, std::string_view path) {
    engine::Transform* found = root.GetTransform().Find(path);
    return found != nullptr ? Ref<SceneObject>(&found->Owner()) : Ref<SceneObject>();
}

// A picture of the look on the board, hidden until its booster plays it.
Ref<SceneObject> Visual(std::string_view name, std::string_view spriteId, SceneObject* parent = nullptr) {
    const Ref<SceneObject> object = SceneObject::Create(std::string(name), parent);
    // Without a sprite the object is still returned, only with nothing to draw, so callers can
    // place it and switch it on and off unchecked. It is handed back active; hiding it is up to
    // the caller.
    if (const engine::SpriteRef sprite = PegfallLook::Current().Sprite(spriteId))
        (void)object->AddComponent<engine::SpriteView>(sprite)->SetSortingOrder(kVisualOrder);
    return object;
}

// The guide window of an aiming booster (made closed, registered, kept by the scene) and its cancel button,
// given to the booster once the scene has loaded (no window is made while a scene loads).
template <class T>
void GiveGuide(const Ref<T>& booster, std::string windowName, const std::string& layout) {
    // An empty layout means the booster has no guide, so no window is registered for it.
    if (layout.empty() || booster == nullptr) return;
    (void)Nimbo::WindowSystem::WindowTemplates::AddLayout(windowName, layout);
    (void)Nimbo::WindowSystem::WindowManager::RegisterActionOnceOnSceneLoaded(
        [booster, windowName] {
            // This runs after Build has returned. The action therefore holds its own copies of the
            // reference and the window name, and first checks that the booster still exists.
            T* aiming = booster.Get();
            if (aiming == nullptr) return;
            Window* window = Nimbo::WindowSystem::WindowManager::GetWindow(windowName);
            if (window == nullptr) return;
            aiming->windowGuide = Ref<Window>(window);
            aiming->buttonCancelUse = Ref<engine::Button>(LayoutBuilder::Find<engine::Button>(window->Owner(), "Content/BtnCancel"));
            if (aiming->buttonCancelUse == nullptr)
                engine::Log::Error(engine::Concat({"BoosterBar: the window ", windowName, " has no Content/BtnCancel"}));
            // Comes last, after the window and the cancel button have been stored in the booster.
            aiming->ListenToCancel();
        },
        engine::Scenes::Active().Name());
}

// The button on the slot `look` names, its panels found by name.
Ref<ButtonUseBooster> BuildButton(SceneObject& playScreen, const BoosterButtonLook& look, BoosterType type) {
    const Ref<SceneObject> slot = ObjectAt(playScreen, look.slot);
    // A wrong slot name costs only this one button: Build skips an empty result and goes on.
    if (slot == nullptr) {
        engine::Log::Error(engine::Concat({"BoosterBar: the play screen has no slot ", look.slot, " for ", look.booster}));
        return {};
    }
    const Ref<engine::Button> button = Node<engine::Button>(*slot, "Button");
    if (button == nullptr) return {};
    // Off while the component is added and filled, so that it does not start with empty fields;
    // switching the slot on again at the end lets it start. The returns above come earlier on
    // purpose, as they would otherwise leave the slot dark.
    slot->SetActive(false);
    const Ref<ButtonUseBooster> made = slot->AddComponent<ButtonUseBooster>();
    made->boosterType = type;
    made->unlockAtCampaignLevel = look.unlockAtCampaignLevel;
    made->button = button;
    // The paths are relative to the slot and fixed by the layout of the play screen, so renaming a
    // node there breaks the link. The panels may be missing without a message, while the two texts
    // are reported.
    made->unlockedPanel = ObjectAt(*slot, "Button/Unlocked");
    made->hasAmountPanel = ObjectAt(*slot, "Button/Unlocked/HasAmount");
    made->textAmount = Node<engine::Text>(*slot, "Button/Unlocked/HasAmount/Amount");
    made->noAmountPanel = ObjectAt(*slot, "Button/Unlocked/NoAmount");
    made->lockedPanel = ObjectAt(*slot, "Button/Locked");
    made->textUnlockLevel = Node<engine::Text>(*slot, "Button/Locked/Level");
    const Ref<Nimbo::UI::GrayEffectUIReplaceMaterialWithShader> gray =
        button->Owner().AddComponent<Nimbo::UI::GrayEffectUIReplaceMaterialWithShader>();
    // Pressed while locked it still answers (with the unlock toast).
    gray->m_button = button;
    gray->SetButtonInteractableWhenGray(true);
    // The icon is optional. When there is one, its graphic is the only one listed here for
    // graying.
    if (engine::Transform* icon = button->GetTransform().Find("Icon"))
        if (auto* graphic = icon->Owner().GetComponent<engine::Graphic>()) gray->m_listGraphic.emplace_back(graphic);
    made->grayEffect = gray;
    slot->SetActive(true);
    return made;
}

// A booster of class T on its own object under `host`, bound to `button` and set up by `setup` before it
// is created.
template <class T, class Setup>
Ref<T> BuildBooster(SceneObject& host, std::string_view name, const Ref<ButtonUseBooster>& button, Setup setup) {
    const Ref<SceneObject> object = SceneObject::Create(std::string(name), &host);
    // Switched off before the component is added, for the same reason as the slot: the button and
    // all that setup fills in must be there when the booster starts.
    object->SetActive(false);
    const Ref<T> booster = object->AddComponent<T>();
    booster->buttonUseBooster = button;
    setup(*booster);
    object->SetActive(true);
    return booster;
}

}  // namespace

const BoosterLook& BoosterLook::Current() {
    return ReadDesignerValuesOncePerRun<BoosterLook>(kPath, "BoosterBar", "booster values", "the play screen has no boosters");
}

// Leaves type untouched when the name is unknown, so the caller must look at the result before
// using it.
bool BoosterLook::TypeOf(std::string_view name, BoosterType& type) {
    for (const auto& [known, value] : kNames) {
        if (known == name) {
            type = value;
            return true;
        }
    }
    return false;
}

// Gives the first button of that type in the order of the values, or null when its entry was left
// out or never listed.
ButtonUseBooster* BoosterBar::Built::ButtonOf(BoosterType type) const {
    for (const Ref<ButtonUseBooster>& button : buttons)
        if (button != nullptr && button->boosterType == type) return button.Get();
    return nullptr;
}

BoosterBar::Built BoosterBar::Build(SceneObject& playScreen, SceneObject& host, const Ref<PegfallModeManager>& modeManager) {
    Built built;
    // The setup lambdas below capture this by reference. That holds because BuildBooster calls
    // them at once, before Build returns.
    const BoosterLook& look = BoosterLook::Current();
    for (const BoosterButtonLook& entry : look.buttons) {
        BoosterType type{};
        if (!BoosterLook::TypeOf(entry.booster, type)) {
            engine::Log::Error(engine::Concat({"BoosterBar: no booster \"", entry.booster, "\"; its button is left out"}));
            continue;
        }
        const Ref<ButtonUseBooster> button = BuildButton(playScreen, entry, type);
        // No booster is made without its button, so the booster references in the result can be
        // null and users have to check them.
        if (button == nullptr) continue;
        built.buttons.push_back(button);
        switch (type) {
            case BoosterType::Hammer:
                built.hammer = BuildBooster<BoosterHammerManager>(host, "Booster Hammer", button, [&](BoosterHammerManager& b) {
                    b.pegfallModeManager = modeManager;
                    b.breakVfxTemplate = PegfallTemplates::Particles(look.hammer.breakEffect);
                    b.breakSfx = PegfallTemplates::Sound(look.hammer.breakSound);
                    // Made without a parent, so it stands at the top of the scene and not under
                    // host; hiding host does not hide it. The chain is hammer, pivot, picture:
                    // moving the hammer places the hit, turning the pivot swings the picture.
                    b.useVisual = SceneObject::Create("Hammer");
                    b.hammerPivot = SceneObject::Create("Pivot", b.useVisual.Get());
                    b.hammerPivot->GetTransform().SetLocalPosition({look.hammer.pivot.x, look.hammer.pivot.y, 0.0f});
                    const Ref<SceneObject> picture = Visual("Picture", look.hammer.visual, b.hammerPivot.Get());
                    // Upright about the pivot, so a turn of 90 degrees lays its head on the hit.
                    const float reach = std::abs(look.hammer.pivot.x);
                    // The picture's centre sits half the reach above the pivot. With a pivot at x
                    // = 1.2 and y = 0 the centre is 0.6 up and a picture 1.2 tall ends at 1.2; a
                    // quarter turn to the left brings that end to x = 0, the hammer's own origin.
                    // The absolute value keeps the picture upright for a pivot on the left as
                    // well.
                    picture->GetTransform().SetLocalPosition({0.0f, reach * 0.5f, 0.0f});
                    b.useVisual->GetTransform().SetPosition({0.0f, 0.0f, kVisualZ});
                    b.useVisual->SetActive(false);
                });
                // Needs the finished booster, since the action stores the window in it. Only the
                // hammer and the upgrade get a guide.
                GiveGuide(built.hammer, std::string(kHammerGuideWindow), look.hammer.guide);
                break;
            case BoosterType::LevelUp:
                built.levelUp = BuildBooster<BoosterLevelUpManager>(host, "Booster Upgrade", button, [&](BoosterLevelUpManager& b) {
                    b.pegfallModeManager = modeManager;
                    b.visual = Visual("Upgrade", look.upgrade.visual);
                    // Placed in world space and hidden at once, so nothing shows on the board
                    // until the booster is used.
                    b.visual->GetTransform().SetPosition({0.0f, 0.0f, kVisualZ});
                    b.visual->SetActive(false);
                });
                GiveGuide(built.levelUp, std::string(kUpgradeGuideWindow), look.upgrade.guide);
                break;
            case BoosterType::BiggestPop:
                // Unlike the two above, this one is given no mode manager and no guide, only its
                // effects and its picture.
                built.biggest = BuildBooster<BoosterBiggestManager>(host, "Booster Biggest", button, [&](BoosterBiggestManager& b) {
                    b.breakVfxTemplate = PegfallTemplates::Particles(look.biggest.breakEffect);
                    b.breakSfx = PegfallTemplates::Sound(look.biggest.breakSound);
                    b.visual = Visual("Biggest", look.biggest.visual);
                    b.visual->GetTransform().SetPosition({0.0f, 0.0f, kVisualZ});
                    b.visual->SetActive(false);
                });
                break;
            case BoosterType::Reroll:
                // Needs nothing beyond its button, so the setup is empty.
                built.reRoll = BuildBooster<BoosterReRollManager>(host, "Booster Reroll", button, [](BoosterReRollManager&) {});
                break;
            default:
                break;
        }
    }
    return built;
}

}  // namespace Pegfall
