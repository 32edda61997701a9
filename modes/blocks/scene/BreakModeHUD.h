#pragma once
// BreakModeHUD: the block-puzzle scene's HUD, a scene singleton: the container the mode's dialogs open
// under (ManagerDialog's root), the coin icon that coin flights land on, and the way home: its home
// button and the back key take the player to the merge scene's mode tab (GamePlayDialog::GoHome, refused
// while a turn resolves). BreakBoosterController is the booster bar's controller that the queued-row
// preview waits for. Main thread only.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/qv/SingletonBind.h"

class ButtonBase;

namespace BreakMode {

class BreakModeHUD final : public Qv::SingletonBind<BreakModeHUD> {
public:
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> coinIcon;
    engine::Ref<ButtonBase> btnHome;

    // A new game: the mascot idles again.
    void RestartGame();
    void OnHome();

protected:
    void OnStart() override;
    void OnUpdate() override;
};

class BreakBoosterController final : public Qv::SingletonBind<BreakBoosterController> {};

}  // namespace BreakMode
