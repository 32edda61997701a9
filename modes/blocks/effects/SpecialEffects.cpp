// The covers of bronze and gold blocks and what their clears show: the flash of a block, the bronze
// lines flying to the blocks they split, the gold lightning and the shaking of the blocks it strikes.
#include <cmath>
#include <string>
#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/EffectParts.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/MaterPool.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;
using namespace fx;

// Covers are found again by these child names when a block is uncovered, so the "(Clone)" ending
// has to match what the clones are called.
constexpr const char* kBronzeChild = "SpecialEffBronze(Clone)";
constexpr const char* kGoldChild = "SpecialEffGold(Clone)";
constexpr const char* kStoneChild = "SpecialEffStone(Clone)";
constexpr const char* kGoldState = "SpecialEffGold";
constexpr float kMaskUnit = 455.0f;  // the sparkle strips are 455 units long at scale 100
constexpr float kLineFlight = 0.1f;
// A bronze line goes back to its pool once the flash it brought is over.
constexpr float kLineRest = 0.42f;
constexpr float kLightningLength = 540.0f;
// A struck block starts its own discharge this long after its bolt appears, a third of a second.
constexpr float kStrikeToDischarge = 1.0f / 3.0f;
constexpr float kStruckScale = 1.05f;
constexpr float kStruckScaleSeconds = 0.2f;
constexpr float kShakeStep = 0.1f;
constexpr int kShakeReach = 10;
constexpr float kShineSweep = 1.2f;
constexpr float kFramePulse = 0.6f;
constexpr float kDischargePulse = 0.25f;

bool Version3() {
    return BreakModeConstant::Get().SceneVersion == "3";
}

engine::SpriteRef At(const std::vector<engine::SpriteRef>& frames, int length) {
    // Lengths count from 1 and frames from 0, so length 2 reads frames[1]. A length of 0 wraps to
    // a huge index, fails the bounds test and gives an empty sprite, as does a length beyond the
    // loaded frames.
    const size_t i = static_cast<size_t>(length - 1);
    return i < frames.size() ? frames[i] : engine::SpriteRef{};
}

void PlayState(engine::SceneObject& object, std::string_view state) {
    // The state is started from its beginning, so a reused object does not carry on in the middle
    // of an earlier run. An object without an animator or a controller is left as it is.
    if (engine::Animator* animator = object.GetComponent<engine::Animator>(); animator != nullptr && animator->HasController())
        animator->Play(state, 0, 0.0f);
}

// The cell's lower-left corner on the board.
engine::Vector3 CellCorner(int cell) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // The column counts widths from the left edge and the row counts heights from the bottom edge,
    // so the cell in column 3, row 2 starts three widths right and two heights up.
    return {static_cast<float>(k.BlockGroupEdgeLeft + Models::GetLieByPos(cell) * k.BlockWidth),
            static_cast<float>(k.BlockGroupEdgeBottom + Models::GetHangByPos(cell) * k.BlockHeight), 0.0f};
}

GamePlayDialog* Board() {
    return BreakModeConstant::Get().GamePlayScript.Get();
}

BlockItem* ViewAt(int cell) {
    GamePlayDialog* board = Board();
    // Null stands for a missing board as well as for a cell without a view, so callers need one
    // test for both.
    return board != nullptr ? board->GetBlockItemByPosIndex(cell) : nullptr;
}

// A looping sweep of a picture across a block (the bronze cover's shine).
void Sweep(engine::SceneObject& shine, float halfWidth) {
    // The sweep loops without end, so an earlier one on a reused cover is killed before the new
    // one starts. Otherwise two tweens would drive the same position. With Restart the picture
    // jumps back to the left edge after each pass instead of sweeping back.
    engine::Transform& t = shine.GetTransform();
    (void)engine::Tweens::Kill(engine::TweenTarget(t));
    t.SetLocalPosition({-halfWidth, 0.0f, 0.0f});
    (void)engine::Tweens::LocalMoveX(t, halfWidth, kShineSweep).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Restart);
}

void Pulse(engine::SceneObject& object, float low, float seconds) {
    // The old pulse is stopped and the alpha put back to 1 before the new one starts. The pulse
    // then swings between 1 and `low`; started from a half-faded value, it would swing between
    // that value and `low`.
    engine::CanvasGroup* group = GroupOf(object);
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    group->SetAlpha(1.0f);
    (void)Fade(*group, low, seconds).SetLoops(-1, engine::LoopType::Yoyo);
}

}  // namespace

// ---- covers ----

void EffectController::AddSpecialEff(BlockItem* item, int specialType, bool specialGoldSuccess) {
    // Each kind of cover has its own branch. Bronze and gold first ask for their resources, then
    // take a cover; the load's result is dropped, and whether a cover can be had is decided by
    // pool.made in `take`. Without a cover those two branches return and the block stays
    // undressed.
    if (item == nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    const int length = LengthIndex(*item);
    // A cover from its pool on the block, showing its picture for the block's length.
    const auto take = [&](Pool& pool, const std::vector<engine::SpriteRef>& sprites) -> engine::Ref<engine::SceneObject> {
        // An empty reference covers both failures, a pool that is not made yet and a pool that
        // hands out nothing, so the branches below test once.
        if (!pool.made) return {};
        const engine::Ref<engine::SceneObject> copy = pool.pool.Get();
        engine::SceneObject* o = copy.Get();
        if (o == nullptr) return {};
        PlaceOn(*o, *item);
        if (engine::Image* image = o->GetComponent<engine::Image>()) image->SetSprite(At(sprites, length));
        return copy;
    };
    if (specialType == static_cast<int>(Models::Special::Bronze)) {
        (void)LoadResAsync_effBronze();
        engine::SceneObject* o = take(bronzeEffPool_, specialEffBronzeSpriteFrames).Get();
        if (o == nullptr) return;
        if (Version3()) {
            if (engine::SceneObject* eff = ChildObject(*o, "eff")) {
                PlayState(*eff, std::to_string(length));
                // The sweep runs half the block's width to each side of the centre: a block of
                // length 2 is swept from -BlockWidth to +BlockWidth.
                Sweep(*eff, static_cast<float>(length * k.BlockWidth) * 0.5f);
            }
            // The sparkle strip is fitted to the block's width less 25 units. A block 480 units
            // wide leaves 455, which is the strip's own length and gives a scale of 100.
            if (engine::SceneObject* mask = ChildObject(*o, "par/mask"))
                mask->GetTransform().SetLocalScale(
                    {static_cast<float>(length * k.BlockWidth - 25) / kMaskUnit * 100.0f, 100.0f, 1.0f});
        }
    } else if (specialType == static_cast<int>(Models::Special::Gold)) {
        (void)LoadResAsync_effGold();
        const engine::Ref<engine::SceneObject> copy = take(goldEffPool_, specialEffGoldSpriteFrames);
        engine::SceneObject* o = copy.Get();
        if (o == nullptr) return;
        if (Version3()) {
            const float w = static_cast<float>(k.BlockWidth);
            const float lw = static_cast<float>(length) * w;
            // The same fit as for bronze, but the 25 unit margin and the height follow the screen
            // ratios. With both ratios at 1 and a block 480 units wide the scale is again 100 by
            // 100.
            if (engine::SceneObject* huangjin = ChildObject(*o, "huangjin"))
                huangjin->GetTransform().SetLocalScale({(lw - 25.0f * k.WRatio) / kMaskUnit * 100.0f, k.HRatio * 100.0f, 1.0f});
            engine::SceneObject* eff = ChildObject(*o, "eff");
            engine::SceneObject* frame = ChildObject(*o, "frame");
            if (eff != nullptr) {
                if (engine::Image* image = eff->GetComponent<engine::Image>()) image->SetSprite(At(_specialEffGoldMaterials, length));
                SetSize(*eff, {lw - 25.0f * k.WRatio, 95.0f * k.HRatio});
                // Hidden for now, like the frame below; the delayed step at the end of this branch
                // shows both. Sizes and sprites are set beforehand, so nothing changes shape once
                // it is visible.
                eff->SetActive(false);
            }
            if (frame != nullptr) {
                // The frame reaches past the block by 40 units times WRatio in total width and
                // keeps the height it came with.
                if (engine::RectTransform* rect = frame->GetComponent<engine::RectTransform>())
                    rect->SetSizeDelta({40.0f * k.WRatio + lw, rect->SizeDelta().y});
                // Sliced drawing stretches the middle of the picture and keeps its corners, so one
                // frame picture serves different block lengths.
                if (engine::Image* image = frame->GetComponent<engine::Image>()) image->SetType(engine::ImageType::Sliced);
                frame->SetActive(false);
            }
            // ShowClearSpecialEffGold switches this part on when the block clears. It is switched
            // off here so that a cover reused from the pool does not start out discharging.
            if (engine::SceneObject* spark = ChildObject(*o, "fangdianEff")) spark->SetActive(false);
            // The dress shows a moment after the cover, as the block settles.
            After(
                k.UpAnimTime,
                [copy] {
                    // The cover can be gone or back in its pool by the time the delay ends, so it
                    // is looked up again and an inactive one is left alone.
                    engine::SceneObject* cover = copy.Get();
                    if (cover == nullptr || !cover->ActiveSelf()) return;
                    for (const char* part : {"eff", "frame"}) {
                        if (engine::SceneObject* child = ChildObject(*cover, part)) {
                            child->SetActive(true);
                            Pulse(*child, 0.55f, kFramePulse);
                        }
                    }
                    PlayState(*cover, kGoldState);
                },
                "GoldReveal");
        }
        ShowSpecialGoldOtherEff(item, "daiji");
        (void)specialGoldSuccess;  // the countdown badge it would ask for is switched off
    } else if (specialType == static_cast<int>(Models::Special::Stone)) {
        // Stone goes through the same Cover helper as the grey covers of a lost board, with its
        // own pool and with 0 where those pass kGreyFade.
        Cover(item, stoneEffPool_, specialEffStone, "stone cover", At(specialEffStoneSpriteFrames, length), 0.0f);
    }
}

void EffectController::AddSpecialEffStone(BlockItem* item) {
    if (item == nullptr) return;
    // A reference is kept over the 0.8 s instead of the raw pointer. If the block has gone by
    // then, Get gives null and AddSpecialEff returns at its first test.
    const engine::Ref<BlockItem> ref(item);
    After(0.8f, [this, ref] { AddSpecialEff(ref.Get(), static_cast<int>(Models::Special::Stone), false); }, "ToStone");
}

void EffectController::RemoveSpecialEff(BlockItem* item) {
    if (item == nullptr) return;
    // The three kinds are tried in turn without asking the block for its type, so the call also
    // works when the type has changed since the cover was put on.
    Uncover(item, bronzeEffPool_, kBronzeChild);
    Uncover(item, goldEffPool_, kGoldChild);
    Uncover(item, stoneEffPool_, kStoneChild);
}

void EffectController::ShowSpecialGoldOtherEff(BlockItem* /*item*/, std::string_view /*otherEffType*/) {
    // The gold block's idle and hint dresses belong to the other layouts; this one's cover shines alone.
}

void EffectController::ShowStoneTipEff(BlockItem* /*item*/) {}

// ---- the flash of a block ----

void EffectController::ShowClearSpecialEdgeEff(BlockItem* item, float delayTime, float opacity, float fadeTime) {
    // The copy fades in over fadeTime, holds for delayTime, fades out over fadeTime and goes back
    // to its pool. delayTime is therefore the hold at full strength, not a wait before the start:
    // 0.02 with a fadeTime of 0.2 takes 0.42 s in total.
    if (item == nullptr) return;
    Other::ObjectPool* pool = PoolFor(edgeEffPool_, clearSpecialEdgeEff, 3, "block flash");
    if (pool == nullptr) return;
    const engine::Ref<engine::SceneObject> copy = pool->Get();
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return;
    PlaceOn(*o, *item);
    engine::Image* image = o->GetComponent<engine::Image>();
    if (image == nullptr) return;
    // The flash wears the block's present sprite, so it has the same shape and length. It is set
    // on each use because a pooled copy still shows the last block it flashed for.
    image->SetSprite(item->GetSprite());
    (void)engine::Tweens::Kill(engine::TweenTarget(image));
    // Starts invisible, after tweens left on this image are killed; a leftover fade would fight
    // the new sequence over the alpha.
    SetImageAlpha(*image, 0.0f);
    (void)engine::Tweens::NewSequence()
        .Append(FadeImage(*image, opacity, fadeTime))
        .AppendInterval(delayTime)
        .Append(FadeImage(*image, 0.0f, fadeTime))
        .SetTarget(engine::TweenTarget(image))
        .OnComplete([this, copy] { PutBack(edgeEffPool_.pool, copy); });
}

void EffectController::ShowClearSpecialEff(BlockItem* item) {
    // The rainbow block is switched off; its clear keeps the flash.
    ShowClearSpecialEdgeEff(item, 0.02f, 0.5f, 0.2f);
}

// ---- bronze ----

void EffectController::ShowClearSpecialEffBronze(int bronzePosIndex, const std::vector<std::array<int, 2>>& splitInfo) {
    BlockItem* bronze = ViewAt(bronzePosIndex);
    engine::SceneObject* layer = effGroup.Get();
    if (bronze == nullptr || layer == nullptr || !Version3()) return;
    const MaterPool* registry = MaterPool::Instace();
    if (registry == nullptr || registry->ClearSpecialEffBronze == nullptr) return;
    Other::ObjectPool* pool = PoolFor(bronzeLinePool_, registry->ClearSpecialEffBronzeLine, 1, "bronze line");
    if (pool == nullptr) return;
    // The start point is read once, before the lines fly, so later movement of the bronze block
    // does not bend them.
    const engine::Vector3 p = ViewPosition(*bronze);
    const float halfHeight = static_cast<float>(BreakModeConstant::Get().BlockHeight) * 0.5f;
    // In each pair, `a` is the cell whose block flashes when the line lands and `b` is the cell
    // the line flies to. They can differ, so the flash and the end of the flight need not be at
    // the same cell.
    for (const auto& [a, b] : splitInfo) {
        BlockItem* target = ViewAt(a);
        // A pair is dropped when there is no view at `a`, or when the model holds a block at
        // neither cell. The test comes before a line is taken, so a dropped pair leaves the pool
        // untouched.
        if (target == nullptr || (!Models::Blocks::HaveBlock(a) && !Models::Blocks::HaveBlock(b))) continue;
        const engine::Ref<engine::SceneObject> line = pool->Get();
        engine::SceneObject* o = line.Get();
        if (o == nullptr) continue;
        engine::Transform& t = o->GetTransform();
        t.SetParent(&layer->GetTransform(), false);
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        t.SetLocalPosition(p);
        const engine::Vector3 corner = CellCorner(b);
        // The line ends on the left edge of cell `b`, halfway up: with a BlockHeight of 100, 50
        // units above the corner. The angle from the start to this point is turned into degrees,
        // so an end straight above gives 90 and one straight to the right gives 0.
        const engine::Vector3 end{corner.x, corner.y + halfHeight, 0.0f};
        // The comet points where it flies.
        t.SetLocalEulerAngles({0.0f, 0.0f, std::atan2(end.y - p.y, end.x - p.x) * 57.29578f});
        const engine::Ref<BlockItem> view(target);
        (void)engine::Tweens::LocalMove(t, end, kLineFlight).OnComplete([this, line, view] {
            // The struck block may have been removed during the flight, so it is looked up again
            // before it flashes.
            if (BlockItem* struck = view.Get(); struck != nullptr && struck->Owner().ActiveInHierarchy())
                ShowClearSpecialEdgeEff(struck, 0.0f, 1.0f, 0.2f);
            // Counted once for each line that lands, even when the struck block is gone and no
            // flash was shown.
            ++BreakModeConstant::Get().GameStatusData.SpecialBlueSelectShake;
            // The flash started above has no hold and takes 0.2 + 0.2 = 0.4 s, so a rest of 0.42 s
            // outlasts it. The line is put back even when there was no flash.
            After(kLineRest, [this, line] { PutBack(bronzeLinePool_.pool, line); }, "BronzeLine");
        });
    }
}

// ---- gold ----

void EffectController::ShowClearSpecialEffGold(int goldPosIndex, const std::vector<int>& edgeBlocks) {
    BlockItem* gold = ViewAt(goldPosIndex);
    engine::SceneObject* layer = effGroup.Get();
    if (gold == nullptr || layer == nullptr || !Version3()) return;
    const MaterPool* registry = MaterPool::Instace();
    if (registry == nullptr || registry->ClearSpecialEffGold == nullptr || registry->ClearSpecialEffGoldLine == nullptr ||
        !gold->Owner().ActiveInHierarchy())
        return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    const int length = LengthIndex(*gold);
    // The total grows with the number of edge blocks, including those skipped below for want of a
    // visible view. At an interval of 0.1 s, three edge blocks add 0.3 s to the fixed part.
    const float end = k.SpecialGoldClearTime + k.ClearWaitTime + 0.5f +
                      k.SpecialGoldClearIntervalTime * static_cast<float>(edgeBlocks.size());
    // The gold block's own discharge, until the effect's end.
    const engine::Ref<engine::SceneObject> discharge = Instantiate(registry->ClearSpecialEffGold, gold->Owner());
    // This discharge has its own timed removal after `end`. It is not put on the lists that
    // RemoveClearSpecialEffGoldFaDianEff empties, unlike the bolts and the sparks of struck
    // blocks.
    if (engine::SceneObject* d = discharge.Get()) {
        PlaceOn(*d, *gold);
        PlayState(*d, std::to_string(length));
        Pulse(*d, 0.5f, kDischargePulse);
    }
    // The gold cover already carries a spark, hidden since AddSpecialEff; it is lit here if the
    // block still wears that cover.
    if (engine::SceneObject* cover = ChildNamed(*gold, kGoldChild))
        if (engine::SceneObject* spark = ChildObject(*cover, "fangdianEff")) spark->SetActive(true);
    After(end, [discharge] { engine::Destroy(discharge); }, "GoldDischarge");

    const engine::Vector3 g = ViewPosition(*gold);
    // Counts the blocks that get a turn, not their place in edgeBlocks, so skipped cells leave no
    // gap in the rhythm. If the second of three cells has no view, the third strikes after one
    // interval instead of two.
    int struck = 0;
    for (const int cell : edgeBlocks) {
        BlockItem* view = ViewAt(cell);
        if (view == nullptr || !view->Owner().ActiveInHierarchy()) continue;
        const float at = static_cast<float>(struck++) * k.SpecialGoldClearIntervalTime;
        const engine::Vector3 t = ViewPosition(*view);
        const float dx = t.x - g.x;
        const float dy = t.y - g.y;
        const float d = std::sqrt(dx * dx + dy * dy);
        // The angle is measured from straight up. Rounding can push dy / d just past 1, where acos
        // gives no number, hence the clamp; two points in the same place have no direction and
        // take 0.
        float theta = d < 1e-15f ? 0.0f : std::acos(std::clamp(dy / d, -1.0f, 1.0f)) * 57.29578f;
        // acos cannot tell left from right, so the sign comes from x. A target level with the gold
        // block and to its right gives 90, then -90, and with the 90 added further down the bolt
        // lies at 0. One straight above gives 0 and ends at 90.
        if (g.x < t.x) theta = -theta;
        const engine::Ref<engine::SceneObject> lightning = Instantiate(registry->ClearSpecialEffGoldLine, *layer);
        engine::SceneObject* o = lightning.Get();
        if (o == nullptr) continue;
        o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        o->GetTransform().SetLocalPosition(g);
        engine::SceneObject* lineEff = ChildObject(*o, "lineEff");
        // The bolt is stretched along its length to reach the target: 1080 units give a ratio of
        // 2. Its thickness scale is 0.8 up to a ratio of 1 and grows with the ratio from there, so
        // 2 gives 1.6.
        const float ratio = d / kLightningLength;
        float height = t.y - g.y + 100.0f;
        engine::Vector3 linePos{0.0f, 0.0f, 0.0f};
        // For a target below, the root moves down by its height and the line moves up inside it by
        // the same amount, so the bolt still starts at the gold block. With g.y at 300 and t.y at
        // 100 the height is 300, the root sits at 0 and the line at 300.
        if (t.y < g.y) {
            height = g.y - t.y + 100.0f;
            o->GetTransform().SetLocalPosition({g.x, g.y - height, 0.0f});
            linePos = {0.0f, height, 0.0f};
        }
        SetSize(*o, {2.0f * k.ScreenWidth, height});
        if (lineEff != nullptr) {
            engine::Transform& lt = lineEff->GetTransform();
            lt.SetLocalEulerAngles({0.0f, 0.0f, theta + 90.0f});
            lt.SetLocalScale({ratio, ratio > 1.0f ? ratio * 0.8f : 0.8f, 1.0f});
            lt.SetLocalPosition(linePos);
        }
        // The bolt is built now and stays hidden until its turn. It is listed at once, so a
        // cleanup that comes before the strike destroys it too, and the delayed step then finds no
        // bolt and returns.
        o->SetActive(false);
        xianEffList_.push_back(lightning);
        After(
            at,
            [lightning] {
                engine::SceneObject* bolt = lightning.Get();
                if (bolt == nullptr) return;
                bolt->SetActive(true);
                if (engine::SceneObject* line = ChildObject(*bolt, "lineEff")) {
                    PlayState(*line, "shandian2");
                    // Shown steady: a bolt's picture is drawn once for its size and turn.
                    GroupOf(*line)->SetAlpha(1.0f);
                }
            },
            "GoldStrike");
        const engine::Ref<BlockItem> target(view);
        After(
            at + kStrikeToDischarge,
            [this, target] {
                // Block and registry are looked up again, since both can be gone by the time the
                // discharge is due. A block that was cleared meanwhile gets no spark and does not
                // shake.
                BlockItem* hit = target.Get();
                const MaterPool* pool = MaterPool::Instace();
                if (hit == nullptr || !hit->Owner().ActiveInHierarchy() || pool == nullptr) return;
                const engine::Ref<engine::SceneObject> spark = Instantiate(pool->ClearSpecialEffGold, hit->Owner());
                if (engine::SceneObject* s = spark.Get()) {
                    PlaceOn(*s, *hit);
                    PlayState(*s, std::to_string(LengthIndex(*hit)));
                    if (engine::SceneObject* f = ChildObject(*s, "fangdianEff")) f->SetActive(true);
                    Pulse(*s, 0.5f, kDischargePulse);
                    // Listed for RemoveClearSpecialEffGoldFaDianEff, which ends the spark; it has
                    // no timer of its own.
                    fadianEffList_.push_back(spark);
                }
                (void)engine::Tweens::Scale(hit->GetTransform(), engine::Vector3{kStruckScale, kStruckScale, 1.0f}, kStruckScaleSeconds);
                // The enlarged, shaking block reaches over its neighbours, so it becomes the last
                // sibling and is drawn above them.
                hit->GetTransform().SetAsLastSibling();
                ShowBlockItemShakeEff(hit);
            },
            "GoldStruck");
    }
}

void EffectController::ShowBlockItemShakeEff(BlockItem* item) {
    if (item == nullptr || !item->Owner().ActiveInHierarchy()) return;
    const engine::Ref<BlockItem> ref(item);
    // A block that shakes already is left alone. A second entry would run a second chain of tweens
    // on it, and its position in mid-shake would be taken for the resting place.
    for (const Shaking& s : shaking_)
        if (s.item.Get() == item) return;
    const engine::Vector3 origin = item->GetTransform().LocalPosition();
    // The entry goes in before Shake is called, because Shake stops at once for a block that is
    // not on the list.
    shaking_.push_back({ref, origin});
    Shake(ref, origin);
}

void EffectController::Shake(const engine::Ref<BlockItem>& item, engine::Vector3 origin) {
    BlockItem* view = item.Get();
    // Being on shaking_ is what keeps the shake going: each round ends by calling Shake again, and
    // a block whose entry was removed gets no further round. For a view that is gone the search
    // compares null with null, so it finds an entry whose block has also gone, and that one is
    // erased.
    const auto it = std::find_if(shaking_.begin(), shaking_.end(), [&](const Shaking& s) { return s.item.Get() == view; });
    if (view == nullptr || !view->Owner().ActiveInHierarchy() || it == shaking_.end()) {
        if (it != shaking_.end()) shaking_.erase(it);
        return;
    }
    engine::Transform& t = view->GetTransform();
    // Each round draws a new offset from the range -10 to 10 on both axes. The block takes 0.1 s
    // to move out by that offset and 0.1 s to return to the fixed origin, so the offsets do not
    // add up over the rounds.
    const float dx = static_cast<float>(Other::Tools::GetNumFromRange(-kShakeReach, kShakeReach));
    const float dy = static_cast<float>(Other::Tools::GetNumFromRange(-kShakeReach, kShakeReach));
    (void)engine::Tweens::NewSequence()
        .Append(engine::Tweens::LocalMove(t, {dx, dy, 0.0f}, kShakeStep).SetRelative().SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::LocalMove(t, origin, kShakeStep).SetEase(engine::Ease::Linear))
        .SetId("goldShake")
        .SetTarget(engine::TweenTarget(t))
        .OnComplete([this, item, origin] { Shake(item, origin); });
}

void EffectController::EndShake(BlockItem& item, bool snap) {
    // The shake and the growth to 1.05 both run on this transform, so one kill by target ends
    // both. The scale is then put back by hand, since the growth has no way back of its own.
    engine::Transform& t = item.GetTransform();
    (void)engine::Tweens::Kill(engine::TweenTarget(t));
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    if (snap) {
        // The place comes from the block's present index and not from the origin noted when the
        // shake began, so a block that changed its cell meanwhile lands on the new one.
        const engine::Vector3 corner = CellCorner(item.GetPosIndex());
        t.SetLocalPosition({corner.x, corner.y, 0.0f});
    }
}

void EffectController::ShowClearSpecialEffGoldSplit(int /*goldPosIndex*/, const std::vector<std::vector<int>>& /*edgeToNew*/) {
    // This layout shows no gold split.
}

void EffectController::ShowClearSpecialEffGoldOnly(BlockItem* goldItem) {
    engine::SceneObject* layer = effGroup.Get();
    const MaterPool* registry = MaterPool::Instace();
    if (goldItem == nullptr || layer == nullptr || registry == nullptr) return;
    const engine::Vector3 g = ViewPosition(*goldItem);
    // The discharge hangs on the effect layer and not on the block, so it does not depend on the
    // block staying. It is destroyed after 0.6 s, before the trail starts at 0.8 s.
    const engine::Ref<engine::SceneObject> discharge = Instantiate(registry->ClearSpecialEffGold, *layer);
    if (engine::SceneObject* d = discharge.Get()) {
        d->GetTransform().SetLocalPosition(g);
        PlayState(*d, std::to_string(LengthIndex(*goldItem)));
    }
    After(0.6f, [discharge] { engine::Destroy(discharge); }, "GoldOnly");
    const engine::Ref<engine::SceneObject> trail = Instantiate(readyBgIceGenSuiEff, *layer);
    engine::SceneObject* o = trail.Get();
    if (o == nullptr) return;
    o->GetTransform().SetLocalPosition(g);
    o->SetActive(false);
    // The positions are read now and copied into the delayed step, which then does not need the
    // block or the queued row to be there. Without a queued row the trail flies to height 0.
    const engine::Vector3 q = goldItem->GetTransform().LocalPosition();
    const float yr = readyGroup != nullptr ? readyGroup->GetTransform().LocalPosition().y : 0.0f;
    After(
        0.8f,
        [trail, q, g, yr] {
            engine::SceneObject* flying = trail.Get();
            if (flying == nullptr) return;
            flying->SetActive(true);
            // The two control points lie one third and two thirds of the height difference along
            // the way. With g.y at 300 and yr at -600, h is -300, so they sit 300 and 600 below
            // q.y.
            const float h = (yr - g.y) / 3.0f;
            // A start right of the middle bends the path 600 units to the left, any other start
            // 600 to the right, so the trail swings across the board before it ends at x = 0.
            const float s = g.x > 0.0f ? -600.0f : 600.0f;
            const engine::Vector3 c1{q.x + s, q.y + h, 0.0f};
            const engine::Vector3 c2{q.x + s, q.y + 2.0f * h, 0.0f};
            const engine::Vector3 end{0.0f, yr, 0.0f};
            engine::Transform& t = flying->GetTransform();
            (void)engine::Tweens::Value(0.0f, 1.0f, 0.6f, [&t, g, c1, c2, end](const float& u) {
                const float v = 1.0f - u;
                const auto mixAxis = [&](float a, float b, float c, float d) {
                    // A cubic Bezier curve: u = 0 gives the start, u = 1 the end, and halfway the
                    // four points weigh 1/8, 3/8, 3/8 and 1/8. Both axes use the same u, which
                    // keeps them on one curve.
                    return v * v * v * a + 3.0f * v * v * u * b + 3.0f * v * u * u * c + u * u * u * d;
                };
                t.SetLocalPosition({mixAxis(g.x, c1.x, c2.x, end.x), mixAxis(g.y, c1.y, c2.y, end.y), 0.0f});
            })
                .SetTarget(engine::TweenTarget(t))
                .OnComplete([trail] { engine::Destroy(trail, 1.0f); });
        },
        "GoldTrail");
}

void EffectController::RemoveClearSpecialEffGoldFaDianEff() {
    // Bolts whose turn has not come are on the list as well and go with the rest.
    for (const engine::Ref<engine::SceneObject>& o : fadianEffList_) engine::Destroy(o);
    fadianEffList_.clear();
    for (const engine::Ref<engine::SceneObject>& o : xianEffList_) engine::Destroy(o);
    xianEffList_.clear();
    // A struck block that stayed (it lost a layer of ice) stops shaking on its cell; one that went stops too.
    std::vector<Shaking> shaking = std::move(shaking_);
    // A vector that was moved from need not be empty, so it is cleared outright. With the list
    // empty, a Shake that still gets called finds no entry and starts no new round.
    shaking_.clear();
    for (const Shaking& s : shaking) {
        BlockItem* view = s.item.Get();
        if (view == nullptr) continue;
        GamePlayDialog* board = Board();
        // The block counts as on the board when it is active and the board holds this very view at
        // its index. If another view has taken the cell, the old one is stopped and rescaled but
        // not moved there.
        const bool onBoard = view->Owner().ActiveInHierarchy() && board != nullptr &&
                             board->GetBlockItemByPosIndex(view->GetPosIndex()) == view;
        EndShake(*view, onBoard);
    }
}

}  // namespace BreakMode::UI
