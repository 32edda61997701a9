/*
 * Builds the notice overlay from its layout and runs its three effects: coin flights, mission-ball
 * flights and the toast label. Both kinds of flight end in Fly, which queues delayed spawns of a
 * pooled template; the MoveCash overloads differ only in start point and spread. A payout comes in
 * through the coin-flight callback put into PrefData on waking, goes to MoveCashDelay, and so also
 * queues the cash-changed event. Work that runs later holds Refs and tests them again, because the
 * overlay or a template may be gone by then.
 */
#include "meta/claims/NotificationUI.h"

#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/camera/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "framework/qv/PoolExtensions.h"
#include "meta/common/IconSprites.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace {

engine::Tween Fade(engine::Graphic& graphic, float to, float duration) {
    return engine::Tweens::To(
        graphic, [](engine::Graphic& g) { return g.GetColor().a; },
        [](engine::Graphic& g, float a) { g.SetAlpha(a); }, to, duration);
}

// The unit-circle point is scaled by `radius`, so no icon starts further from `centre` than that.
// With radius 200 around the origin, a point (0.5, -0.5) gives (100, -100); z stays as it was.
engine::Vector3 Around(engine::Vector3 centre, float radius) {
    const engine::Vector2 p = engine::Random::InsideUnitCircle();
    return {centre.x + p.x * radius, centre.y + p.y * radius, centre.z};
}

constexpr std::string_view kCoinIcon = "Database/Game Item/Icon/coin";  // the coin every screen shows

// Empty when the layout has no node at `path`. The overlay is still built then, and flights of
// that kind spawn nothing.
engine::Ref<NotiItem> TemplateAt(engine::SceneObject& root, std::string_view path) {
    engine::Transform* node = root.GetTransform().Find(path);
    if (node == nullptr) return {};
    engine::Ref<NotiItem> item = node->Owner().AddComponent<NotiItem>();
    // The templates sit under an inactive node, so their own creation hooks have not run yet.
    if (NotiItem* i = item.Get()) i->imageIcon = node->Owner().GetComponent<engine::Image>();
    return item;
}

}  // namespace

engine::Ref<NotificationUI> NotificationUI::CreateOverlay() {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayoutPath);
    if (layout == nullptr) {
        engine::Log::Error(std::string("NotificationUI: no layout at ") + std::string(kLayoutPath));
        return {};
    }
    engine::Ref<engine::Canvas> canvas =
        Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Notification Canvas", kSortingOrder);
    engine::SceneObject& root = Nimbo::UI::LayoutBuilder::Build(*layout, canvas->GetRectTransform())->Owner();
    // The templates first (the overlay's wiring reads them), then the overlay itself.
    const engine::Ref<NotiItem> coin = TemplateAt(root, "Templates/FlyingCoin");
    const engine::Ref<NotiItem> ballIcon = TemplateAt(root, "Templates/FlyingBall");
    // Set on the template, so spawned coins carry this sprite already and MoveCash can pass Fly no
    // sprite function.
    if (coin != nullptr) coin->UpdateIcon(Meta::IconSprites::Load(kCoinIcon));
    engine::Ref<NotificationUI> overlay = root.AddComponent<NotificationUI>();
    if (NotificationUI* o = overlay.Get()) {
        o->itemUi = coin;
        o->ball = ballIcon;
        if (engine::Transform* toast = root.GetTransform().Find("Toast")) {
            o->txtToast = toast->Owner().GetComponent<engine::Text>();
            if (engine::Text* label = o->txtToast.Get()) label->SetAlpha(0.0f);
        }
    }
    return overlay;
}

void NotificationUI::OnAwake() {
    PrefData::InstallCoinFlight(PrefData::CoinFlight(this, &NotificationUI::OnCoinFlight));
}

void NotificationUI::HandleDestroyed() {
    // Only the registered instance takes the callback out, so a duplicate being destroyed leaves
    // the live overlay's coin flight alone. The callback is built afresh from the same object and
    // method instead of being stored.
    if (Stored() == this)
        (void)PrefData::UninstallCoinFlight(PrefData::CoinFlight(this, &NotificationUI::OnCoinFlight));
    SingletonBindAlive<NotificationUI>::HandleDestroyed();
}

// The amount plays no part in the flight: 1 coin or 1000, five icons fly.
void NotificationUI::OnCoinFlight(int /*value*/, engine::Vector3 froms,
                                  engine::Ref<engine::SceneObject> target) {
    MoveCashDelay(froms, std::move(target));
}

// The camera is set on the root canvas, and one already there is kept. Fly asks again before each
// flight, since the overlay outlives the scene whose camera it was given.
void NotificationUI::EnsureCanvasCamera() {
    engine::Canvas* canvas = GetComponentInParent<engine::Canvas>(true);
    if (canvas != nullptr) canvas = canvas->RootCanvas();
    if (canvas != nullptr && canvas->WorldCamera() == nullptr) canvas->SetWorldCamera(engine::Camera::Main());
}

void NotificationUI::Fly(const engine::Ref<NotiItem>& icon, engine::Vector3 centre, float radius,
                         engine::Ref<engine::SceneObject> target,
                         const std::function<engine::SpriteRef()>& sprite) {
    EnsureCanvasCamera();
    const engine::Ref<NotificationUI> self(this);
    // Icons leave at 0, 0.075, 0.15, 0.225 and 0.3 s. The first goes through a delayed call too,
    // so all five pass the same checks.
    for (int k = 0; k < kIconCount; ++k) {
        (void)engine::Tweens::DelayedCall(
            static_cast<float>(k) * kIconIntervalSeconds,
            [self, icon, centre, radius, target, sprite] {
                // The captures are copies, as the caller's references may have ended when this
                // runs. If the overlay or the template is gone, the icons still due are dropped
                // without a word.
                NotificationUI* overlay = self.Get();
                if (overlay == nullptr || icon == nullptr) return;
                const engine::Ref<NotiItem> item =
                    Qv::PoolExtensions::Spawn(icon, engine::Ref<engine::SceneObject>(&overlay->Owner()));
                NotiItem* flying = item.Get();
                if (flying == nullptr) return;
                // Placed after the spawn has put the item under the overlay, because `centre` is
                // local to the overlay. The position must be set before AnimationItem starts the
                // move to the target.
                flying->Owner().GetTransform().SetLocalPosition(Around(centre, radius));
                if (sprite) flying->UpdateIcon(sprite());
                flying->AnimationItem(target);
            },
            true);
    }
}

void NotificationUI::MoveCash(engine::Ref<engine::SceneObject> target) {
    Fly(itemUi, {}, kSpreadAroundCentre, std::move(target), {});
}

void NotificationUI::MoveCash(engine::Vector3 from, engine::Ref<engine::SceneObject> target) {
    Fly(itemUi, from, kSpreadAroundPoint, std::move(target), {});
}

void NotificationUI::MoveCashDelay(engine::Ref<engine::SceneObject> target) {
    MoveCash(std::move(target));
    DispatchCashChangedLater();
}

void NotificationUI::MoveCashDelay(engine::Vector3 from, engine::Ref<engine::SceneObject> target) {
    MoveCash(from, std::move(target));
    DispatchCashChangedLater();
}

// An icon takes 0.2 + 0.2 + 0.3 = 0.7 s to reach the target, so the event goes out about when the
// first coin lands; the last, spawned at 0.3 s, lands near 1.0 s.
void NotificationUI::DispatchCashChangedLater() {
    // Not tied to the overlay: the coins were written, so the counters must hear of it even if it goes.
    (void)engine::Tweens::DelayedCall(
        kCashChangedDelaySeconds,
        [] { Qv::EventDispatcher::Instance().Dispatch(Qv::EventCodes::OnCashChanged); }, true);
}

void NotificationUI::MoveBallToMisisonSlider(engine::Ref<engine::SceneObject> target) {
    // A copy, so a flight under way doesn't depend on the overlay's field. The level is read as
    // each icon spawns, so a mission ball that changes within those 0.3 s shows on the later
    // icons.
    const std::function<engine::SpriteRef(int)> icon = ballIcon;
    Fly(ball, {}, kSpreadAroundCentre, std::move(target),
        icon ? std::function<engine::SpriteRef()>([icon] { return icon(PrefData::MissionBall()); })
             : std::function<engine::SpriteRef()>());
}

void NotificationUI::ShowToast(const std::string& content, engine::Vector2 pos) {
    engine::Text* label = txtToast.Get();
    if (label == nullptr) return;
    // Tweens of the last toast must go before the label is reused: a fade-out still waiting for
    // its 1 s delay would otherwise hide the new text early.
    engine::Tweens::Kill(engine::TweenTarget(*label));
    engine::Tweens::Kill(engine::TweenTarget(label->Owner()));
    label->SetText(content);
    engine::Transform& transform = label->Owner().GetTransform();
    transform.SetLocalPosition({pos.x, pos.y, 0.0f});
    label->SetAlpha(0.0f);
    (void)Fade(*label, 1.0f, 0.3f);
    (void)engine::Tweens::LocalMoveY(transform, pos.y + 100.0f, 0.5f);
    (void)Fade(*label, 0.0f, 0.3f).SetDelay(1.0f);
}
