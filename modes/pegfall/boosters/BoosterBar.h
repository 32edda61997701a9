#pragma once
// BoosterBar: the play screen's booster buttons and their boosters, built into the puzzle scene from the
// designer values of resources/Pegfall/Boosters.json:
//
//   buttons   per button its booster ("Hammer", "LevelUp", "BiggestPop", "Reroll"), its slot in the play
//             screen's layout (a node holding "Button" with "Icon", "Unlocked/HasAmount/Amount",
//             "Unlocked/NoAmount" and "Locked/Level") and its unlock level
//   hammer    the picture it swings (a look sprite), the pivot's place from the hit, the break effect and
//             sound, its guide window (a layout with "Content/BtnCancel")
//   upgrade   the picture that flies to the ball, its guide window
//   biggest   the picture that flies to the ball, the break effect and sound
//
// The boosters sit on `host` (the play screen's canvas object, which lives as long as the scene); their
// pictures are world objects of the scene, hidden until they play. A file that is missing or does not fit
// is logged once and the play screen has no boosters. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/BoosterType.h"
#include "data/tables/RecordInfo.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace Pegfall {

class BoosterBiggestManager;
class BoosterHammerManager;
class BoosterLevelUpManager;
class BoosterReRollManager;
class ButtonUseBooster;
class PegfallModeManager;

struct BoosterPointLook {
    float x = 0.0f;
    float y = 0.0f;
};
NIMBO_RECORD(BoosterPointLook, x, y);

struct BoosterButtonLook {
    std::string booster;
    std::string slot;
    int unlockAtCampaignLevel = 3;
};
NIMBO_RECORD(BoosterButtonLook, booster, slot, unlockAtCampaignLevel);

struct BoosterEffectLook {
    std::string visual;     // a look sprite (resources/Pegfall/Look.json)
    BoosterPointLook pivot;  // the hammer: where it turns about, from the hit
    std::string breakEffect;
    std::string breakSound;
    std::string guide;      // the guide window's layout
};
NIMBO_RECORD(BoosterEffectLook, visual, pivot, breakEffect, breakSound, guide);

struct BoosterLook {
    static constexpr std::string_view kPath = "Pegfall/Boosters";

    std::vector<BoosterButtonLook> buttons;
    BoosterEffectLook hammer;
    BoosterEffectLook upgrade;
    BoosterEffectLook biggest;

    // This run's values, read on first use.
    static const BoosterLook& Current();
    // The booster named in the file ("Hammer"); false for any other name.
    static bool TypeOf(std::string_view name, BoosterType& type);
};
NIMBO_RECORD(BoosterLook, buttons, hammer, upgrade, biggest);

class BoosterBar final {
public:
    static constexpr std::string_view kHammerGuideWindow = "Popup Guide Hammer";
    static constexpr std::string_view kUpgradeGuideWindow = "Popup Guide Upgrade";

    BoosterBar() = delete;

    struct Built {
        std::vector<engine::Ref<ButtonUseBooster>> buttons;
        engine::Ref<BoosterHammerManager> hammer;
        engine::Ref<BoosterLevelUpManager> levelUp;
        engine::Ref<BoosterBiggestManager> biggest;
        engine::Ref<BoosterReRollManager> reRoll;

        // The button of `type`, or none.
        ButtonUseBooster* ButtonOf(BoosterType type) const;
    };

    // The buttons found under `playScreen` and their boosters on `host`.
    static Built Build(engine::SceneObject& playScreen, engine::SceneObject& host,
                       const engine::Ref<PegfallModeManager>& modeManager);
};

}  // namespace Pegfall
