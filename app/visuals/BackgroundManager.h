#pragma once
// BackgroundManager: the merge scene's box around the board, a singleton placed in the scene. The walls'
// world x bounds the held ball; the floor is the box bottom.
//
// Camera fit (the main camera, S its orthographic size, w x h the screen in pixels): S = h / w x (right.x
// - left.x - 1) x 0.5, so the box plus half a unit on each side fills the width; on a wide screen (w / h
// > 0.58, tablets) S x 1.5 with the camera raised to y = 3, else the camera keeps the height it had when
// the manager became active. Screens of no phone's or tablet's shape (square or landscape windows) would
// lose the floor or the drop height that way: the view then grows to hold the floor's bottom edge and
// `viewTop`, and moves as little as it must to show both (phone and tablet shapes never need it). The
// fit runs when the manager becomes active and again whenever the screen's size changes (a resized
// desktop window, a turned device), synchronously in that change. The walls and the floor stay where
// the board's data puts them, so a refit never moves landed balls.
//
// Main thread only.
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Signal.h"
#include "framework/qv/SingletonBind.h"

class BackgroundManager final : public Qv::SingletonBind<BackgroundManager> {
public:
    static constexpr float kWideScreenRatio = 0.58f;
    static constexpr float kWideScreenScale = 1.5f;
    static constexpr float kWideScreenCameraY = 3.0f;

    engine::Ref<engine::SceneObject> bottom;
    engine::Ref<engine::SceneObject> left;
    engine::Ref<engine::SceneObject> right;
    // The highest world y the view must show (above the drop height).
    float viewTop = 6.0f;

    // Fits the main camera to the screen as above (nothing without a main camera or the walls).
    void FitCamera();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::SubscriptionId screenChanged_{};
    bool baseYKnown_ = false;
    float baseCameraY_ = 0.0f;
};
