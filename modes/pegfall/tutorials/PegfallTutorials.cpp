/*
 * Turns the designer's tutorial steps into live motors for the scene being built. Build reads the
 * values once per run, makes the shared highlighter and pointer if they do not exist, then gives
 * each usable step a hidden icon and a motor on its own object. The step's data picks the motor's
 * class: no booster name gives the popup motor, and a booster name gives a guided or a plain
 * booster motor. The returned list holds the motors in the order of the steps, without those left
 * out.
 */
#include "modes/pegfall/tutorials/PegfallTutorials.h"

#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "modes/pegfall/boosters/BoosterManager.h"
#include "modes/pegfall/boosters/ButtonUseBooster.h"
#include "modes/pegfall/catalog/DesignerValues.h"
#include "modes/pegfall/tutorials/TutorialMotors.h"
#include "ui/tutorial/TutorialHighlighter.h"
#include "ui/tutorial/TutorialPointer.h"

namespace Pegfall {
namespace {

using engine::Ref;
using engine::SceneObject;
using ::TutorialSystem::PegfallTutorialMotor;

// The popup's icon: a picture of the sprite, kept hidden under `holder` for the popup to copy.
Ref<SceneObject> IconTemplate(SceneObject& holder, const TutorialStepLook& step) {
    const Ref<engine::RectTransform> rect = engine::RectTransform::Create("Icon " + step.tutorialId, &holder);
    const Ref<engine::Image> image = rect->Owner().AddComponent<engine::Image>();
    image->SetSprite(engine::Sprites::Load(step.icon));
    image->SetPreserveAspect(true);
    // The popup's copy inherits this, so the picture does not catch clicks meant for what lies
    // behind it.
    image->SetRaycastTarget(false);
    // A step without an icon path is allowed and stays silent; only a path that loads no sprite is
    // reported.
    if (!step.icon.empty() && image->GetSprite() == nullptr)
        engine::Log::Warning(engine::Concat({"PegfallTutorials: no picture \"", step.icon, "\" for ", step.tutorialId}));
    return Ref<SceneObject>(&rect->Owner());
}

// A motor of class T on its own object, its fields set by `setup` before it is created (its checks run
// then).
template <class T, class Setup>
Ref<T> Motor(const std::string& category, const TutorialStepLook& step, const Ref<SceneObject>& icon, Setup setup) {
    const Ref<SceneObject> object = SceneObject::Create("Tutorial " + step.tutorialId);
    // Switched off before the component is added, so the component does not wake with empty
    // fields.
    object->SetActive(false);
    const Ref<T> motor = object->AddComponent<T>();
    motor->category = category;
    motor->tutorialId = step.tutorialId;
    motor->elementName = step.elementName;
    motor->description = step.description;
    motor->iconTemplate = icon;
    setup(*motor);
    object->SetActive(true);
    return motor;
}

}  // namespace

const TutorialLook& TutorialLook::Current() {
    return ReadDesignerValuesOncePerRun<TutorialLook>(kPath, "PegfallTutorials", "steps", "the mode shows no tutorial");
}

std::vector<Ref<PegfallTutorialMotor>> PegfallTutorials::Build(const BoosterBar::Built& boosters) {
    std::vector<Ref<PegfallTutorialMotor>> motors;
    const TutorialLook& look = TutorialLook::Current();
    // Without steps the highlighter, the pointer and the icon holder are not made either.
    if (look.steps.empty()) return motors;
    if (Nimbo::TutorialSystem::TutorialHighlighter::Instance() == nullptr) (void)Nimbo::TutorialSystem::TutorialHighlighter::Create();
    if (Nimbo::TutorialSystem::TutorialPointer::Instance() == nullptr) (void)Nimbo::TutorialSystem::TutorialPointer::Create();
    const Ref<SceneObject> icons = SceneObject::Create("Tutorial Icons");
    // The holder being off is what hides the templates; each icon object under it stays active
    // itself.
    icons->SetActive(false);
    for (const TutorialStepLook& step : look.steps) {
        const Ref<SceneObject> icon = IconTemplate(*icons, step);
        if (step.booster.empty()) {
            // The setup runs inside Motor and is not kept, so capturing the step by reference is
            // enough here and in the branches below.
            motors.emplace_back(Motor<::TutorialSystem::TutorialMotor_NewElementSimple>(
                look.category, step, icon, [&step](::TutorialSystem::TutorialMotor_NewElementSimple& m) { m.level = step.level; }));
            continue;
        }
        BoosterType type{};
        // The type is read only after TypeOf has accepted the name; for an unknown name the button
        // is null and the step is left out below, just as when the bar lacks the button.
        ButtonUseBooster* button = BoosterLook::TypeOf(step.booster, type) ? boosters.ButtonOf(type) : nullptr;
        if (button == nullptr) {
            engine::Log::Error(engine::Concat({"PegfallTutorials: the play screen has no button for \"", step.booster,
                                               "\"; the step ", step.tutorialId, " is left out"}));
            continue;
        }
        const Ref<ButtonUseBooster> buttonRef(button);
        // The guided motors need the booster's manager as well as its button. When the manager is
        // missing, the hammer and the upgrade fall through to the plain motor, which only needs
        // the button.
        if (type == BoosterType::Hammer && boosters.hammer != nullptr) {
            motors.emplace_back(Motor<::TutorialSystem::TutorialMotor_Booster_Hammer>(
                look.category, step, icon, [&](::TutorialSystem::TutorialMotor_Booster_Hammer& m) {
                    m.buttonUseBooster = buttonRef;
                    m.boosterHammerManager = boosters.hammer;
                }));
        } else if (type == BoosterType::LevelUp && boosters.levelUp != nullptr) {
            motors.emplace_back(Motor<::TutorialSystem::TutorialMotor_Booster_LevelUp>(
                look.category, step, icon, [&](::TutorialSystem::TutorialMotor_Booster_LevelUp& m) {
                    m.buttonUseBooster = buttonRef;
                    m.boosterLevelUpManager = boosters.levelUp;
                }));
        } else {
            motors.emplace_back(Motor<::TutorialSystem::TutorialMotor_NewElement_Booster>(
                look.category, step, icon,
                [&](::TutorialSystem::TutorialMotor_NewElement_Booster& m) { m.buttonUseBooster = buttonRef; }));
        }
    }
    return motors;
}

}  // namespace Pegfall
