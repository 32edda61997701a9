#pragma once
// MetaPanels: the merge scene's meta and home panels plugged into its HUD at scene build: the shop, the
// skins, the reward list, the new-game, settings and more-coins popups, the daily reward, the weekly
// leaderboard (with the HUD's end-of-game and browse hooks), the missions with their claim popup, the
// lucky wheel, the home panel, and the black frame behind the mission tutorial. It also installs what the
// meta layer asks of this scene:
//   - SceneLink (meta/common/SceneLink.h) over the HUD, the toolbar and the board;
//   - BallPictures (meta/common/BallPictures.h) over the ball table;
//   - ItemClaimHooks: claimed coins fly to the home panel's coin icon, a selected background and ball style
//     show at once (the background manager and the game manager of the scene);
//   - the embedded more-coins window's panel maker (MoreCoinUI);
//   - the coin notice overlay (NotificationUI, kept across loads), with the mission balls' pictures.
// The hooks and the link are functions of this run that look the scene's objects up when called, so they
// stay safe after the scene goes. Main thread only.
namespace engine {
class RectTransform;
}

class HUD;

namespace MetaPanels {

// Builds the panels under `parent` (the HUD's canvas) and sets their fields in `hud`.
void Build(HUD& hud, engine::RectTransform& parent);
// What Build installs, without the panels (tests of the meta layer over a bare scene).
void InstallSceneLinks();

}  // namespace MetaPanels
