#pragma once
// Helpers shared by the merge scene's popups: building a popup panel from its layout, the ball sprites
// of the current style, the HUD and board when they exist. Main thread only.
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/Sprite.h"

namespace engine {
class RectTransform;
class SceneObject;
}  // namespace engine

class GameManager;
class GameSpawner;
class HUD;
class UIBase;

namespace PopupParts {

// The layout at `path` built under `parent` (its root object), or null (logged).
engine::SceneObject* Build(std::string_view path, engine::RectTransform& parent);
// The ball sprite and name of `level` in the current style (none / empty without ball data).
engine::SpriteRef BallIcon(int level);
std::string BallName(int level);
// The get button of the new-ball and recommended-ball popups: with a held ball, it is replaced by a held
// ball of `level` and `popup` asks to close; without one (the next is on its way), the held ball of 0.5 s
// of real time later is replaced (or one made) and the popup stays open.
void GiveBall(UIBase& popup, int level);
// The big-ball popup sound (the new-ball and recommended-ball popups).
void PlayBigBallSound();
// Coins fly from around the screen's centre to the in-game panel's coin icon (the coin notice overlay);
// nothing without the overlay or the panel.
void FlyCoinsToGamePanel();
HUD* Hud();
GameManager* Manager();
GameSpawner* Spawner();

}  // namespace PopupParts
