#pragma once
// PegfallTutorials: the mode's tutorial steps placed in the puzzle scene from the designer values of
// resources/Pegfall/Tutorials.json (category, then one entry per step):
//
//   {"tutorialId": "booster_hammer", "booster": "Hammer", "elementName": ..., "description": ..., "icon": ...}
//       a booster step on its button's unlock level: the hammer's and the upgrade's are guided
//       (TutorialMotor_Booster_Hammer, TutorialMotor_Booster_LevelUp), the others show the button
//       (TutorialMotor_NewElement_Booster)
//   {"tutorialId": "element_barrel", "level": 4, "elementName": ..., "description": ..., "icon": ...}
//       the new-element popup on that campaign level (TutorialMotor_NewElementSimple)
//
// "icon" is a sprite path, shown in the popup. A booster step whose button the play screen lacks is left
// out (logged). The scene also gets the tutorial engine's highlighter (kept across scenes, made once) and
// its pointer layer. A file that is missing or does not fit is logged once and places no step.
// Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "engine/Ref.h"
#include "modes/pegfall/boosters/BoosterBar.h"

namespace TutorialSystem {
class PegfallTutorialMotor;
}

namespace Pegfall {

struct TutorialStepLook {
    std::string tutorialId;
    std::string booster;  // a booster step's booster; empty: a new-element step
    int level = 0;        // a new-element step's campaign level
    std::string elementName;
    std::string description;
    std::string icon;
};
NIMBO_RECORD(TutorialStepLook, tutorialId, booster, level, elementName, description, icon);

struct TutorialLook {
    static constexpr std::string_view kPath = "Pegfall/Tutorials";

    std::string category = "pegfall";
    std::vector<TutorialStepLook> steps;

    static const TutorialLook& Current();
};
NIMBO_RECORD(TutorialLook, category, steps);

class PegfallTutorials final {
public:
    PegfallTutorials() = delete;

    // The steps of the file, bound to the scene's booster buttons and boosters.
    static std::vector<engine::Ref<::TutorialSystem::PegfallTutorialMotor>> Build(const BoosterBar::Built& boosters);
};

}  // namespace Pegfall
