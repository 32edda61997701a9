#pragma once
// The drop-ball mode's one-time tutorial steps, each a motor of the UI kit's tutorial engine placed in the
// puzzle scene with its category and id. A step starts by itself on its level (the campaign's selected
// level), once; completed, it is saved and never runs again.
//
//   TutorialMotor_NewElementSimple    on `level`: the new-element popup, until the player closes it
//   TutorialMotor_NewElement_Booster  on its button's unlock level: the popup and the booster button
//                                     highlighted, until the button is pressed (the press uses the booster)
//   TutorialMotor_Booster_Hammer      as above for the hammer, then a guided hit on the piece numbered 31
//   TutorialMotor_Booster_LevelUp     as above for the upgrade, then a guided upgrade of a ball of level 6
//
// Every step opens alike: (booster steps) the booster topped up to 3 when the player owns fewer (never
// lowered); all input blocked; once the level is being played and 0.5 s of real time later, input free
// and the popup open. A level not played within 30 s of real time ends the opening: input free, the step
// left for another visit (logged). The button step highlights the button over a clear overlay with a hand
// on it; the press spends a booster and starts it as usual; the hand goes and the popup closes.
//
// The guided hit (hammer) and upgrade: the target is highlighted over the dimmed board with a hand on it,
// the booster's guide brought in front, its cancel button hidden and its aim restricted to the target;
// once the booster has taken the target the highlight, the hand and the restriction go. A target that is
// not on the board (no piece 31, no alive level-6 ball without an overlay), or an aim that is not under way
// after the press, is logged: the step completes without its guided part and the aim stays open with its
// cancel button. A step whose scene goes mid-way frees what it holds of the highlighter (it outlives
// scenes) and stays uncompleted. Main thread only.
#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "modes/pegfall/tutorials/PopupNewElementManager.h"
#include "ui/tutorial/TutorialMotor.h"

namespace engine {
class Canvas;
}
namespace Nimbo::TutorialSystem {
class TutorialPointerObject;
}
namespace Pegfall {
class BoosterHammerManager;
class BoosterLevelUpManager;
class ButtonUseBooster;
}  // namespace Pegfall

namespace TutorialSystem {

// What the four steps share: the popup's content, the opening, and the highlighter state they hold.
class PegfallTutorialMotor : public Nimbo::TutorialSystem::TutorialMotor {
public:
    static constexpr float kPopupDelaySeconds = 0.5f;
    static constexpr float kPlayLimitSeconds = 30.0f;

    std::string elementName;
    std::string description;
    engine::Ref<engine::SceneObject> iconTemplate;

    // The popup of this step while it runs, or none.
    Shared::PopupNewElementManager* Popup() const { return popup_.Get(); }

protected:
    PegfallTutorialMotor() = default;
    PegfallTutorialMotor(const PegfallTutorialMotor& other);
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

    // Input blocked until the level is played and 0.5 s more, then the popup; false when the level was not
    // played in time (input free again, logged).
    engine::Routine Opening(std::shared_ptr<bool> opened);
    void Block();
    void UnBlock();
    void ClosePopup();
    void RemoveHand();
    // Completed, saved and announced; what the step holds of the highlighter freed.
    void Complete();
    // The step's work is over for this scene without being saved.
    void GiveUp();

    engine::Ref<Shared::PopupNewElementManager> popup_;
    engine::Ref<Nimbo::TutorialSystem::TutorialPointerObject> hand_;
    engine::Ref<engine::SceneObject> highlightedWorldObject_;
    bool blocking_ = false;
    bool highlightingButton_ = false;

private:
    void ReleaseHighlighter();
};

class TutorialMotor_NewElementSimple final : public PegfallTutorialMotor {
public:
    int level = 0;

protected:
    void OnStartValid() override;
    void ExecuteStartMotor() override;

private:
    engine::Routine Timeline();
};

// The booster steps: started on their button's unlock level.
class BoosterTutorialMotor : public PegfallTutorialMotor {
public:
    static constexpr int kTopUpAmount = 3;

    engine::Ref<Pegfall::ButtonUseBooster> buttonUseBooster;

protected:
    BoosterTutorialMotor() = default;
    BoosterTutorialMotor(const BoosterTutorialMotor& other);
    void OnStartValid() override;
    void ExecuteStartMotor() override;
    void OnCloned(const engine::CloneMap& map) override;

    // After the button step: the guided part (none for a plain booster).
    virtual engine::Routine Guided();

private:
    engine::Routine Timeline();
    void TopUp();
};

class TutorialMotor_NewElement_Booster final : public BoosterTutorialMotor {};

class TutorialMotor_Booster_Hammer final : public BoosterTutorialMotor {
public:
    static constexpr int kTargetNftId = 31;

    engine::Ref<Pegfall::BoosterHammerManager> boosterHammerManager;
    // The hammer's guide, brought in front of the highlighter; unset: its guide window's canvas.
    engine::Ref<engine::Canvas> popupGuide;

protected:
    void OnCloned(const engine::CloneMap& map) override;
    engine::Routine Guided() override;
};

class TutorialMotor_Booster_LevelUp final : public BoosterTutorialMotor {
public:
    static constexpr int kTargetBallLevel = 6;

    engine::Ref<Pegfall::BoosterLevelUpManager> boosterLevelUpManager;
    // The upgrade's guide; unset: its guide window's canvas.
    engine::Ref<engine::Canvas> popupGuide;

protected:
    void OnCloned(const engine::CloneMap& map) override;
    engine::Routine Guided() override;
};

}  // namespace TutorialSystem
