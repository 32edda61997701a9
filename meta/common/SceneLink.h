#pragma once
// SceneLink: what the meta panels (shop, wheel, daily reward, missions, leaderboard) ask of the scene that
// shows them: its HUD's popups and input block, its toolbar, whether a game is played there, the way home.
// The HUD of the mode that builds the panels into its scene answers it (Nimbo::Seam<SceneLink>, installed
// when that scene is built: the merge scene's today); the defaults are what a scene without a HUD gets:
// input blocks go to the panel hub when there is one (ui/panel/PanelHub.h), popups do not open, no game
// is played. The pictures of the merge game's balls are a seam of their own (BallPictures.h).
//
//     Nimbo::Seam<SceneLink>::Get().OpenMoreCoinPopup();
//
// A call may open or close panels (and so run their UpdateUI) before it returns. Main thread only.
#include <vector>

#include "meta/claims/ItemClaim.h"
#include "ui/panel/PanelHub.h"

struct MissionItemData;

class SceneLink {
public:
    virtual ~SceneLink() = default;

    // Blocks (true) or restores all UI input of the scene.
    virtual void Ignore(bool status) {
        if (IPanelHub* hub = PanelHub::Current()) hub->Ignore(status);
    }
    // Back handling is held off while it is set.
    virtual void SetLockBack(bool /*status*/) {}
    // The stacked reward list over the rewards just granted.
    virtual void OpenRewardPopup(const std::vector<ItemClaim>& /*rewards*/, int /*multi*/) {}
    virtual void OpenMissionUI() {}
    // The mission claim popup for `model`.
    virtual void OpenMissionRewardPopup(const MissionItemData& /*model*/) {}
    // The black frame behind the mission bar's tutorial.
    virtual void TurnBlackFrame(bool /*status*/) {}
    virtual void OpenMoreCoinPopup() {}
    // The toolbar's store tab (it opens the shop panel).
    virtual void OpenStore() {}
    // A game of the scene's mode is being played, and setting it.
    virtual bool IsPlaying() const { return false; }
    virtual void SetPlaying(bool /*playing*/) {}
    // The game left: saved, and the home panel opened.
    virtual void ExitGame() {}
    // Time scale 1 (TimeManager::ResumeTimeScale).
    virtual void ResumeTimeScale() {}
};
