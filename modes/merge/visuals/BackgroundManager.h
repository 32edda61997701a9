#pragma once
// BackgroundManager: the merge scene's look around the board, a singleton placed in the scene: the
// camera, the background, the box and the floor fitted to the screen, and the selected background skin.
//
// Fits (S the main camera's orthographic size, w x h the screen in pixels, r its fit ratio: w / h, or 9 / 16
// on a screen wider than any tablet), run in this order when the manager becomes active:
//   FitCamera      S = (right.x - left.x - 1) x 0.5 / r: the box plus half a unit each side fills the
//                  width of an r-shaped screen;
//   FitBackground  W = 2 S w / h; background scale (2 W, 4 S, 1); box scale (2 S r x 1.15 / 10) both
//                  ways, box y = 3 - S;
//   FitBoxArround  the floor: width S x 1.5 (x scale of its unit-wide box), never narrower than the box's
//                  walls (outer face to outer face), y = 2.7 - S;
//   FitIpad        r > 0.58 (tablets): S x 1.5 and camera y = 3; the fits above keep the smaller S.
// So a 9:16 phone gets S 7.11, the floor at y -4.41; a 3:4 tablet S 8 (5.33 x 1.5) at camera y 3 with the
// floor at -2.63, as wide as the box. A screen of no phone's or tablet's shape (a square or landscape
// desktop window) gets the phone's board and view, and more of the background at its sides. A later change
// of the screen's size (a resized window, a turned device) fits the camera and the background again but
// never moves the floor or the walls, so landed balls stay where they are; where the floor then lies below
// the view the new fit gives, the view grows to hold the floor's bottom edge (with the room a phone keeps
// below it, where the booster bar sits) and `viewTop`, moving as little as it must.
//
// Skins: ChangeBackground shows the selected background's art, else its colour (PrefData::CurrentBackground,
// index into the designer list; an index outside it falls back to 0 with a log line) on `scrollImage`, and the
// seasonal background with its snow for background 5 instead. Green screen: `background` takes
// `greenColor` over everything behind the board. Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Signal.h"
#include "engine/math/Color.h"
#include "framework/qv/SingletonBind.h"

namespace engine {
class SpriteView;
}

class BackgroundManager final : public Qv::SingletonBind<BackgroundManager> {
public:
    static constexpr float kWideScreenRatio = 0.58f;
    static constexpr float kWideScreenScale = 1.5f;
    static constexpr float kWideScreenCameraY = 3.0f;
    static constexpr float kFloorWidthPerSize = 1.5f;
    static constexpr float kFloorAboveViewBottom = 2.7f;
    static constexpr float kBoxAboveViewBottom = 3.0f;
    static constexpr int kSeasonalBackground = 5;
    // What a 9:16 phone shows below the floor (7.11 - 4.91), kept when the view must grow for the floor.
    static constexpr float kRoomBelowFloor = 2.2f;
    // Up to this width / height a screen is a phone's or a tablet's (3:4 is 0.75) and fits by its own shape.
    static constexpr float kTabletRatio = 0.8f;
    // The phone the board is designed for: wider screens fit as it does.
    static constexpr float kPhoneRatio = 9.0f / 16.0f;

    // The shape the fits use for the current screen: its own up to a tablet's, the phone's beyond.
    static float FitRatio();

    engine::Ref<engine::SceneObject> bottom;
    engine::Ref<engine::SceneObject> left;
    engine::Ref<engine::SceneObject> right;
    engine::Ref<engine::SpriteView> background;
    engine::Ref<engine::SpriteView> scrollImage;
    engine::Ref<engine::SceneObject> box;
    engine::Color normalColor{1.0f, 1.0f, 1.0f, 0.0f};
    engine::Color greenColor{0.0f, 1.0f, 0.0f, 1.0f};
    engine::Ref<engine::SceneObject> xmasBackground;
    engine::Ref<engine::SceneObject> snowEffect;
    // The skins' colours by background index.
    std::vector<engine::Color> skins;
    // The highest world y the view must show (above the drop height).
    float viewTop = 6.0f;

    void FitCamera();
    void FitBackground();
    void FitBoxArround();
    void FitIpad();
    void ChangeBackground();
    void SetGreenBackground(bool status);
    void SetShowBox(bool status);
    // The snow hidden (true) or shown: what the run's HideSnow switch does while this manager answers it.
    void HideSnowEffect(bool status);

protected:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    // The camera and background again after a screen-size change (the floor stays).
    void Refit();
    // The view grows to hold the floor (when it lies below what the fit shows) and viewTop.
    void KeepBoardInView();
    // Where the floor's fit puts its centre for the current camera size.
    float FittedFloorY() const;
    float Size() const;

    engine::SubscriptionId screenChanged_{};
    bool baseYKnown_ = false;
    float baseCameraY_ = 0.0f;
};
