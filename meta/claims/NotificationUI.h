#pragma once
// NotificationUI: the coin notice overlay, kept across scene loads on a canvas of its own. After a payout
// it flies five small coin (or mission-ball) icons from around a point to a target on the screen; each
// bumps the target as it arrives. It is also the coin flight of PrefData::AddCashDelay, which writes the
// coins without event 101 and lets MoveCashDelay send it when the coins have arrived.
//
// Flights: icon k (0..4) is spawned from the pool (under the overlay) by a delayed call of k × 0.075 s of
// unscaled time, at a random point of a disc around the start (radius 200 around the overlay's centre, or
// 50 around `from`, a point local to the overlay), and flies as NotiItem::AnimationItem says. Before a
// flight the overlay's canvas gets the scene's main camera when it has none. Main thread only.
#include <functional>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "framework/qv/SingletonBind.h"
#include "meta/claims/NotiItem.h"

namespace engine {
class Text;
}  // namespace engine

class NotificationUI final : public Qv::SingletonBindAlive<NotificationUI> {
public:
    static constexpr int kIconCount = 5;
    static constexpr float kIconIntervalSeconds = 0.075f;
    static constexpr float kCashChangedDelaySeconds = 0.7f;
    static constexpr float kSpreadAroundCentre = 200.0f;
    static constexpr float kSpreadAroundPoint = 50.0f;
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Coin Notice Overlay";
    // Above every window: the coins fly over the popup that paid them.
    static constexpr int kSortingOrder = 500;

    // The overlay as the merge scene places it: a root screen canvas at kSortingOrder built from
    // kLayoutPath, its coin and ball templates, a hidden toast label. None (logged) when the layout does not
    // load. It is kept across scene loads like the instance it registers.
    static engine::Ref<NotificationUI> CreateOverlay();

    engine::Ref<NotiItem> itemUi;  // template of a flying coin
    engine::Ref<NotiItem> ball;    // template of a flying mission ball
    engine::Ref<engine::Text> txtToast;
    // The sprite of a mission ball of that level, in the current ball style: set by the scene that places
    // the overlay (the merge game's ball table). Without it the ball icons keep the template's sprite.
    std::function<engine::SpriteRef(int level)> ballIcon;

    void MoveCash(engine::Ref<engine::SceneObject> target);
    void MoveCash(engine::Vector3 from, engine::Ref<engine::SceneObject> target);
    // The same, then event 101 0.7 s (unscaled) later.
    void MoveCashDelay(engine::Ref<engine::SceneObject> target);
    void MoveCashDelay(engine::Vector3 from, engine::Ref<engine::SceneObject> target);
    // Five mission balls (PrefData::MissionBall's icon, read once per icon) to the mission slider.
    void MoveBallToMisisonSlider(engine::Ref<engine::SceneObject> target);
    // A floating label at `pos` (local): fades in over 0.3 s, rises 100 over 0.5 s, fades out over 0.3 s
    // after 1 s, all in game time. A running toast is cut short.
    void ShowToast(const std::string& content, engine::Vector2 pos);

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override {
        itemUi = map.Map(itemUi);
        ball = map.Map(ball);
        txtToast = map.Map(txtToast);
    }
    void HandleDestroyed() override;

private:
    void OnCoinFlight(int value, engine::Vector3 froms, engine::Ref<engine::SceneObject> target);
    void EnsureCanvasCamera();
    // Five icons of `icon` from around `centre` (local) within `radius`; `sprite` dresses each (may be
    // empty).
    void Fly(const engine::Ref<NotiItem>& icon, engine::Vector3 centre, float radius,
             engine::Ref<engine::SceneObject> target, const std::function<engine::SpriteRef()>& sprite);
    void DispatchCashChangedLater();
};
