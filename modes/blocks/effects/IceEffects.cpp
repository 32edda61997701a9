// Ice on the board: the cover of a frozen block and its freezing flash, the shards of a layer that
// breaks, the queued row's frost cover, its freeze and thaw, and the first ice tip.
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/EffectParts.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/MaterPool.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;
using namespace fx;

constexpr const char* kIceChild = "IceEff(Clone)";
constexpr const char* kReadyIceStart = "readyIceStartEff";
constexpr float kShardLife = 1.0f;
constexpr float kFreezeFlashSeconds = 0.5f;
constexpr float kBlockBurstLife = 5.0f;
constexpr float kRowBurstLife = 2.0f;
constexpr float kReadyFreezeSeconds = 2.0f;
constexpr float kThawSeconds = 0.2f;
// Must stay longer than kThawSeconds, or the thaw object would be destroyed before its parts have
// faded.
constexpr float kThawLife = 2.0f;
constexpr float kReadyY = -4.0f;

// A freezing flash: its frost shows at once and melts away, its sparkles fly.
void Flash(engine::SceneObject& burst) {
    if (engine::SceneObject* ice = ChildObject(burst, "ice")) {
        engine::CanvasGroup* group = GroupOf(*ice);
        (void)engine::Tweens::Kill(engine::TweenTarget(group));
        // A reused burst comes back with the alpha of 0 that its last fade left, so it is set to
        // full before it fades again.
        group->SetAlpha(1.0f);
        (void)Fade(*group, 0.0f, kFreezeFlashSeconds).SetEase(engine::Ease::InQuad);
    }
    if (engine::SceneObject* par = ChildObject(burst, "par")) {
        // Off and on again gives the sparkles a fresh activation; on a reused burst they may still
        // be active, and SetActive(true) alone would then change nothing.
        par->SetActive(false);
        par->SetActive(true);
    }
}

}  // namespace

std::array<engine::SpriteRef, 5> EffectController::IceTextures() const {
    // An index past the loaded frames gives an empty sprite, not an out-of-range read: with two
    // frames loaded the five slots are empty, frame 1, empty, frame 0, frame 0.
    const auto at = [this](size_t i) { return i < _clearIceEffSpriteFrames.size() ? _clearIceEffSpriteFrames[i] : engine::SpriteRef{}; };
    return {at(3), at(1), at(2), at(0), at(0)};
}

void EffectController::AddIceEff(BlockItem* item, bool showAnim) {
    (void)LoadResAsync_iceEff();
    // A block that already has its cover is left as it is, so a repeated call neither stacks
    // covers nor replays the flash.
    if (item == nullptr || ChildNamed(*item, kIceChild) != nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    const bool v3 = k.SceneVersion == "3";
    // Counts from 1 while the arrays below start at 0: a value of 2 picks frame 1, the second
    // template and the second pool. The four templates need it to lie between 1 and 4.
    const int length = LengthIndex(*item);
    const MaterPool* registry = MaterPool::Instace();
    const engine::SpriteRef sprite = static_cast<size_t>(length - 1) < iceEffFrame.size()
                                         ? iceEffFrame[static_cast<size_t>(length - 1)]
                                         : Sprite(Path("Images3/Eff/BlockIce/ice_", length));
    Cover(item, iceEffPool_, registry != nullptr ? registry->IceEff : MaterPool::Template{}, "ice cover", sprite, 0.0f);
    if (!showAnim) return;
    if (engine::SceneObject* cover = ChildNamed(*item, kIceChild)) {
        engine::CanvasGroup* group = GroupOf(*cover);
        group->SetAlpha(0.0f);
        // Faded towards 3 in this layout: the alpha stops at 1, so the cover is opaque after a third.
        (void)Fade(*group, v3 ? 3.0f : 1.0f, k.IceTime);
    }
    if (!v3 || registry == nullptr) return;
    const std::array<MaterPool::Template, 4> sources = {registry->ToIceEff_0, registry->ToIceEff_1, registry->ToIceEff_2,
                                                        registry->ToIceEff_3};
    // One pool for each length, so a burst goes back among copies of its own template. The delayed
    // callback can hold this reference because it names an element of a member array, not a local.
    Pool& slot = toIceEffPoolArr_[static_cast<size_t>(length - 1)];
    Other::ObjectPool* pool = PoolFor(slot, sources[static_cast<size_t>(length - 1)], 1, "freezing flash");
    if (pool == nullptr) return;
    const engine::Ref<engine::SceneObject> burst = pool->Get();
    engine::SceneObject* o = burst.Get();
    if (o == nullptr) return;
    o->GetTransform().SetParent(&item->GetTransform(), false);
    o->GetTransform().SetLocalScale({k.WRatio, k.HRatio, 1.0f});
    o->GetTransform().SetLocalPosition(ImgPosition(*item));
    Flash(*o);
    After(kBlockBurstLife, [this, &slot, burst] { PutBack(slot.pool, burst); }, "IceBurst");
}

// Uses the same pool and child name as AddIceEff; if one side changed alone, the cover would be
// missed or handed to the wrong pool.
void EffectController::RemoveIceEff(BlockItem* item) {
    Uncover(item, iceEffPool_, kIceChild);
}

void EffectController::ShowClearIceEff(BlockItem* item) {
    if (item == nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    if (k.SceneVersion != "3") return;
    (void)LoadResAsync_iceEff();
    // The block stays: it stops wherever its move or scale was and sits on its cell before the shards fly.
    engine::Transform& t = item->GetTransform();
    (void)engine::Tweens::Kill(engine::TweenTarget(t));
    // The place is worked out from the cell number, not from where the tween stopped: column 2,
    // row 1 is the left edge plus two widths and the bottom edge plus one height.
    const int cell = item->GetPosIndex();
    t.SetLocalPosition({static_cast<float>(k.BlockGroupEdgeLeft + Models::GetLieByPos(cell) * k.BlockWidth),
                        static_cast<float>(k.BlockGroupEdgeBottom + Models::GetHangByPos(cell) * k.BlockHeight), 0.0f});
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    const int length = item->GetLength();
    const engine::Vector3 p = t.LocalPosition();
    // Position and length are copied now, so the shards fly from this cell even if the block has
    // moved or gone when the delay ends; the effect layer is looked up only then.
    After(
        k.ClearEffDelayTime,
        [this, p, length] {
            if (engine::SceneObject* layer = effGroup.Get()) Bursts(*layer, p, length, IceTextures(), kShardLife);
        },
        "IceShards");
}

void EffectController::AddReadyBgIceEff(engine::SceneObject* readyBg, bool showAnim) {
    if (readyBg == nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // The cover is made once, under the row object of that first call, and afterwards only hidden
    // and shown again.
    if (readyBgIceEff_ == nullptr) readyBgIceEff_ = Instantiate(readyBgIceEff, *readyBg);
    engine::SceneObject* cover = readyBgIceEff_.Get();
    if (cover == nullptr) return;
    cover->SetActive(true);
    // A fade out begun by RemoveReadyBgIceEff may still be running; left alive, it would pull
    // against the new fade and hide the cover on completion.
    engine::CanvasGroup* group = GroupOf(*cover);
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    group->SetAlpha(0.0f);
    (void)Fade(*group, 1.0f, k.IceTime);
    if (!showAnim) return;
    Other::ObjectPool* pool = PoolFor(toIceEffPool_, toIceEff, 2, "queued row's freezing flash");
    Manager::ManagerAudio::PlaySound("frozen");
    if (pool == nullptr) return;
    // Four bursts sit at odd multiples of the cell width, one for each pair of columns: with a
    // left edge of -360 and a width of 90 they land at -270, -90, 90 and 270.
    for (int pair = 0; pair < 4; ++pair) {
        const engine::Ref<engine::SceneObject> burst = pool->Get();
        engine::SceneObject* o = burst.Get();
        if (o == nullptr) continue;
        o->GetTransform().SetParent(&readyBg->GetTransform(), false);
        o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        o->GetTransform().SetLocalPosition({static_cast<float>(k.BlockGroupEdgeLeft + (2 * pair + 1) * k.BlockWidth), 0.0f, 0.0f});
        Flash(*o);
        After(kRowBurstLife, [this, burst] { PutBack(toIceEffPool_.pool, burst); }, "ReadyIceBurst");
    }
}

void EffectController::RemoveReadyBgIceEff(engine::SceneObject* readyBg, bool showAnim) {
    engine::SceneObject* cover = readyBgIceEff_.Get();
    // A cover that is missing or already hidden ends the call here, so no shards fly from a row
    // that is not frozen.
    if (cover == nullptr || !cover->ActiveSelf() || readyBg == nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    engine::CanvasGroup* group = GroupOf(*cover);
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    // The completion holds its own reference and checks it, as the cover may be destroyed during
    // the fade. The object is only hidden, ready for the next AddReadyBgIceEff.
    const engine::Ref<engine::SceneObject> ref = readyBgIceEff_;
    (void)Fade(*group, 0.0f, k.BlockRemoveTime).OnComplete([ref] {
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
    });
    if (!showAnim) return;
    (void)LoadResAsync_iceEff();
    const float y = static_cast<float>(-k.BlockHeight / 2);
    // One single-cell burst for each column, whatever blocks the row holds.
    for (int i = 0; i < Models::kLie; ++i)
        Bursts(*readyBg, {static_cast<float>(k.BlockGroupEdgeLeft + i * k.BlockWidth), y, 0.0f}, 1, IceTextures(), kShardLife);
}

void EffectController::AddReadyIceEff() {
    engine::SceneObject* ready = readyGroup.Get();
    if (ready == nullptr) return;
    const engine::Ref<engine::SceneObject> freeze = Instantiate(readyBgIceStartEff, *ready);
    if (engine::SceneObject* o = freeze.Get()) {
        o->SetName(kReadyIceStart);
        o->GetTransform().SetLocalPosition({0.0f, kReadyY, 0.0f});
        if (engine::SceneObject* ice = ChildObject(*o, "ice")) (void)Fade(*GroupOf(*ice), 1.0f, kReadyFreezeSeconds);
    }
    Manager::ManagerAudio::PlaySound("frozen");
}

// Swaps the freeze object, found by the name AddReadyIceEff gave it, for a thaw at the same
// height. The thaw plays even when there is no freeze object to remove.
void EffectController::RemoveReadyIceEff() {
    engine::SceneObject* ready = readyGroup.Get();
    if (ready == nullptr) return;
    if (engine::SceneObject* freeze = ChildObject(*ready, kReadyIceStart)) engine::Destroy(freeze);
    const engine::Ref<engine::SceneObject> thaw = Instantiate(readyBgIceClearEff, *ready);
    if (engine::SceneObject* o = thaw.Get()) {
        o->GetTransform().SetLocalPosition({0.0f, kReadyY, 0.0f});
        for (const char* part : {"ice", "iceLight"})
            if (engine::SceneObject* child = ChildObject(*o, part)) (void)Fade(*GroupOf(*child), 0.0f, kThawSeconds);
        engine::Destroy(thaw, kThawLife);
    }
    Manager::ManagerAudio::PlaySound("clear_1");
}

void EffectController::ShowIceTipEff(BlockItem* item) {
    engine::SceneObject* layer = effGroup.Get();
    const MaterPool* registry = MaterPool::Instace();
    if (item == nullptr || layer == nullptr || registry == nullptr || registry->IceTip == nullptr) return;
    // The tip places and removes itself around the block (its own component); it starts over the block.
    const engine::Ref<engine::SceneObject> tip = Instantiate(registry->IceTip, *layer);
    if (engine::SceneObject* o = tip.Get()) o->GetTransform().SetLocalPosition(ViewPosition(*item));
}

}  // namespace BreakMode::UI
