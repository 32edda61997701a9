#pragma once
// MergeHudLink: what the meta panels of the merge scene (shop, wheel, daily reward, missions, leaderboard)
// ask of that scene's HUD, toolbar and board, which live in the merge game, a layer above this one. The
// merge game installs the implementation (Nimbo::Seam<MergeHudLink>) when it builds its scene; the
// defaults are what a scene without a HUD gets: input blocks go to the panel hub when there is one
// (ui/panel/PanelHub.h), popups do not open, no game is played, no ball pictures.
//
//     Nimbo::Seam<MergeHudLink>::Get().OpenMoreCoinPopup();
//
// A call may open or close panels (and so run their UpdateUI) before it returns. Main thread only.
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "meta/claims/ItemClaim.h"
#include "ui/panel/PanelHub.h"

struct MissionItemData;

class MergeHudLink {
public:
    virtual ~MergeHudLink() = default;

    // HUD::Ignore: blocks (true) or restores all UI input of the scene.
    virtual void Ignore(bool status) {
        if (IPanelHub* hub = PanelHub::Current()) hub->Ignore(status);
    }
    // HUD::IsLockBack: back handling is held off while it is set.
    virtual void SetLockBack(bool /*status*/) {}
    // The stacked reward list over the rewards just granted (HUD::OpenRewardPopup).
    virtual void OpenRewardPopup(const std::vector<ItemClaim>& /*rewards*/, int /*multi*/) {}
    virtual void OpenMissionUI() {}
    // The mission claim popup for `model` (HUD::OpenMissionRewardPopup).
    virtual void OpenMissionRewardPopup(const MissionItemData& /*model*/) {}
    // The black frame behind the mission bar's tutorial.
    virtual void TurnBlackFrame(bool /*status*/) {}
    virtual void OpenMoreCoinPopup() {}
    // The toolbar's store tab (it opens the shop panel).
    virtual void OpenStore() {}
    // A merge game is being played (GameManager::IsPlaying), and setting it.
    virtual bool IsPlaying() const { return false; }
    virtual void SetPlaying(bool /*playing*/) {}
    // GameManager::ExitGame: the board saved and the home panel opened.
    virtual void ExitGame() {}
    // TimeManager::ResumeTimeScale: time scale 1.
    virtual void ResumeTimeScale() {}
    // The ball of `level` in the current style (and in `style`), its name, and a random ball of the first
    // five styles.
    virtual engine::SpriteRef BallIcon(int /*level*/) const { return {}; }
    virtual engine::SpriteRef StyleIcon(int /*level*/, int /*style*/) const { return {}; }
    virtual std::string BallName(int /*level*/) const { return {}; }
    virtual engine::SpriteRef RandomBallIcon() const { return {}; }
};
