/*
 * Fits the camera, background, box frame and floor to the screen, and applies the selected
 * background skin. The fits share state through the camera: FitCamera sets its size from the
 * walls, the others read that size back through Size(), and FitIpad enlarges it, so their order
 * matters. OnEnable runs the whole set and places the floor; Refit, run on screen changes, leaves
 * the floor alone and widens the view when needed. Hooks for claimed backgrounds and screen
 * changes last from OnEnable to OnDisable.
 */
#include "modes/merge/visuals/BackgroundManager.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/BoxShape.h"
#include "framework/common/Seam.h"
#include "meta/claims/ItemClaimHooks.h"
#include "shell/run/RunState.h"
#include "engine/render/SpriteView.h"
#include "engine/render/VectorArt.h"

namespace {

// The height is raised to at least 1, so a screen reported with no height does not divide by zero.
float ScreenRatio() {
    return static_cast<float>(engine::Screen::Width()) / static_cast<float>(std::max(1, engine::Screen::Height()));
}

// Half the wall's width in world units, made positive so a mirrored scale still counts; 0 without
// a box shape, which leaves just the wall's centre.
float HalfWidthOf(const engine::SceneObject& wall) {
    const engine::BoxShape* shape = wall.GetComponent<engine::BoxShape>();
    return shape != nullptr ? shape->Size().x * 0.5f * std::abs(wall.GetTransform().LossyScale().x) : 0.0f;
}

}  // namespace

// A 1920 x 1080 window has ratio 1.78, above 0.8, and is fitted as 0.5625; a 3:4 tablet keeps its
// 0.75.
float BackgroundManager::FitRatio() {
    const float ratio = ScreenRatio();
    return ratio > kTabletRatio ? kPhoneRatio : ratio;
}

// Must use the same formula as FitBoxArround, because Refit compares the placed floor with it.
float BackgroundManager::FittedFloorY() const {
    return kFloorAboveViewBottom - Size();
}

float BackgroundManager::Size() const {
    const engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->OrthographicSize() : 0.0f;
}

void BackgroundManager::FitCamera() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || left == nullptr || right == nullptr) return;
    engine::Transform& transform = camera->GetTransform();
    engine::Vector3 position = transform.Position();
    // The camera's height is remembered once, before FitIpad can move it. Later fits start again
    // from that height, so a window that stops being tablet-shaped gets its first camera height
    // back.
    if (!baseYKnown_) {
        baseCameraY_ = position.y;
        baseYKnown_ = true;
    }
    const float boxWidth = right->GetTransform().Position().x - left->GetTransform().Position().x;
    // Walls 9 apart on a 9:16 screen give (9 - 1) x 0.5 / 0.5625 = 7.11; at 3:4 they give 5.33.
    camera->SetOrthographicSize((boxWidth - 1.0f) * 0.5f / FitRatio());
    position.y = baseCameraY_;
    transform.SetPosition(position);
}

void BackgroundManager::FitBackground() {
    const float size = Size();
    const float width = 2.0f * size * ScreenRatio();
    // The view is width by 2 x size, so this scale is twice the view each way.
    if (engine::SpriteView* back = background.Get())
        back->GetTransform().SetLocalScale({2.0f * width, 2.0f * 2.0f * size, 1.0f});
    if (engine::SpriteView* skin = scrollImage.Get())
        skin->GetTransform().SetLocalScale({2.0f * width, 2.0f * 2.0f * size, 1.0f});
    if (engine::SceneObject* frame = box.Get()) {
        // As wide as the screen the fit is made for (the whole screen up to a tablet's shape).
        const float scale = 2.0f * size * FitRatio() * 1.15f / 10.0f;
        frame->GetTransform().SetLocalScale({scale, scale, 1.0f});
        engine::Vector3 at = frame->GetTransform().Position();
        at.y = kBoxAboveViewBottom - size;
        frame->GetTransform().SetPosition(at);
    }
}

void BackgroundManager::FitBoxArround() {
    engine::SceneObject* floor = bottom.Get();
    if (floor == nullptr) return;
    const float size = Size();
    engine::Vector3 scale = floor->GetTransform().LocalScale();
    // Under both walls whatever the shape: a floor narrower than the box lets balls fall past its ends.
    float boxWidth = 0.0f;
    // Centre distance plus both half widths, that is from outer face to outer face. Without both
    // walls it stays 0 and the size rule alone decides.
    if (left != nullptr && right != nullptr)
        boxWidth = right->GetTransform().Position().x + HalfWidthOf(*right) - left->GetTransform().Position().x +
                   HalfWidthOf(*left);
    // Size 7.11 gives 10.67. Size 5.33 gives only 8, less than walls whose centres are 9 apart, so
    // there the box width wins.
    scale.x = std::max(size * kFloorWidthPerSize, boxWidth);
    floor->GetTransform().SetLocalScale(scale);
    floor->GetTransform().SetPosition({0.0f, kFloorAboveViewBottom - size, 0.0f});
}

// Multiplies the current size, so it must follow a fresh FitCamera: 5.33 becomes 8, but a second
// call in a row would make it 12.
void BackgroundManager::FitIpad() {
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr || FitRatio() <= kWideScreenRatio) return;
    camera->SetOrthographicSize(camera->OrthographicSize() * kWideScreenScale);
    engine::Vector3 position = camera->GetTransform().Position();
    position.y = kWideScreenCameraY;
    camera->GetTransform().SetPosition(position);
}

void BackgroundManager::KeepBoardInView() {
    engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* floor = bottom.Get();
    if (camera == nullptr || floor == nullptr) return;
    const engine::BoxShape* shape = floor->GetComponent<engine::BoxShape>();
    // Below the floor: the room a phone's screen leaves there (the booster bar's place).
    const float low = floor->GetTransform().Position().y -
                      (shape != nullptr ? shape->Size().y * 0.5f * floor->GetTransform().LossyScale().y : 0.0f) -
                      kRoomBelowFloor;
    // The view is twice the orthographic size high, so half the span from low to viewTop is the
    // least size that shows both.
    const float size = std::max(camera->OrthographicSize(), (viewTop - low) * 0.5f);
    engine::Vector3 position = camera->GetTransform().Position();
    // Moves the camera only as far as needed to keep both edges visible. The size chosen above
    // keeps the lower bound from passing the upper one, as std::clamp requires. Example: a floor
    // placed for a phone has low at -7.11; on a tablet fit of size 8 the camera goes from y 3 to
    // 0.89.
    position.y = std::clamp(position.y, viewTop - size, low + size);
    camera->SetOrthographicSize(size);
    camera->GetTransform().SetPosition(position);
}

void BackgroundManager::Refit() {
    FitCamera();
    // The floor stays where it was placed; a view that no longer reaches it grows to.
    const bool floorBelowFit = bottom != nullptr && bottom->GetTransform().Position().y < FittedFloorY() - 1e-3f;
    FitIpad();
    if (floorBelowFit) KeepBoardInView();
    FitBackground();
}

void BackgroundManager::ChangeBackground() {
    int selected = PrefData::CurrentBackground();
    if (selected < 0 || selected >= static_cast<int>(skins.size())) {
        if (!skins.empty())
            engine::Log::Warning(engine::Concat({"BackgroundManager: no background ", std::to_string(selected),
                                                 "; showing background 0"}));
        selected = 0;
    }
    // Tests the stored value rather than the fallback, so 5 is seasonal even when skins has fewer
    // than six entries.
    const bool seasonal = PrefData::CurrentBackground() == kSeasonalBackground;
    if (engine::SceneObject* xmas = xmasBackground.Get()) xmas->SetActive(seasonal);
    if (engine::SpriteView* skin = scrollImage.Get()) {
        // The background's art ("Art/Game/Background/<index>.svg") when it has some, else its colour.
        const std::string art = engine::ArtFileFor(engine::Concat({"Game/Background/", std::to_string(selected)}));
        if (!art.empty() && skin->GetSprite() != nullptr) {
            // Changes a copy, because the sprite is shared and read-only; other holders keep their
            // texture.
            engine::Sprite sprite = *skin->GetSprite();
            sprite.texture = art;
            skin->SetSprite(std::make_shared<const engine::Sprite>(std::move(sprite)));
            // White leaves the art untinted, clearing a colour set by an earlier skin.
            skin->SetColor(engine::Color::White());
        } else if (!skins.empty()) {
            skin->SetColor(skins[static_cast<size_t>(selected)]);
        }
        // Hidden only when there is a seasonal object to take its place.
        skin->Owner().SetActive(xmasBackground == nullptr || !seasonal);
    }
}

void BackgroundManager::SetGreenBackground(bool status) {
    // The default normalColor has alpha 0, so switching green off makes this layer transparent.
    if (engine::SpriteView* back = background.Get()) back->SetColor(status ? greenColor : normalColor);
}

void BackgroundManager::SetShowBox(bool status) {
    if (engine::SceneObject* frame = box.Get()) frame->SetActive(status);
}

void BackgroundManager::OnAwake() {
    Nimbo::Seam<RunState>::Get().Answer(RunSwitch::HideSnow, *this, [this](bool on) { HideSnowEffect(on); });
}

void BackgroundManager::HideSnowEffect(bool status) {
    if (engine::SceneObject* snow = snowEffect.Get()) snow->SetActive(!status);
}

void BackgroundManager::OnEnable() {
    // The floor is placed between FitCamera and FitIpad so that it uses the size before the tablet
    // enlargement.
    FitCamera();
    FitBackground();
    FitBoxArround();
    FitIpad();
    ChangeBackground();
    // A claimed background shows at once.
    ItemClaimHooks::InstallChangeBackground(ItemClaimHooks::ChangeBackground(this, &BackgroundManager::ChangeBackground));
    screenChanged_ = engine::Screen::SubscribeChanged([this] { Refit(); });
}

void BackgroundManager::OnDisable() {
    (void)ItemClaimHooks::UninstallChangeBackground(
        ItemClaimHooks::ChangeBackground(this, &BackgroundManager::ChangeBackground));
    // The callback captures this, so it must not stay subscribed once the manager is disabled.
    engine::Screen::Unsubscribe(screenChanged_);
    screenChanged_ = {};
}
