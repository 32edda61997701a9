// What the board tells the player: the danger frame, the grey covers of a lost board, the idle hint, the
// tutorial's next move, the refusal shake of a block that cannot move and the countdown over the queued row.
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/EffectParts.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/GuideEff.h"
#include "modes/blocks/scene/MaterPool.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;
using namespace fx;

constexpr const char* kGreyChild = "BlockItemGrayEff(Clone)";
// The tweens are stopped through these ids, so no handle to a running sequence has to be kept.
constexpr const char* kDeadWarningId = "deadWarning";
constexpr const char* kClearTipId = "clearTipEff";
constexpr float kGreyFade = 0.3f;
constexpr float kGuideLow = 0.25f;
constexpr float kGuideHigh = 0.6f;
constexpr float kGuidePulse = 0.6f;
constexpr float kDangerIn = 1.0f;
constexpr float kDangerPulse = 1.0f;
constexpr float kDangerLow = 0.5f;
constexpr float kNudge = 20.0f;
constexpr float kNudgePause = 0.05f;
constexpr float kNudgeMove = 0.2f;
constexpr int kNudges = 3;
constexpr float kNudgeRest = 1.5f;
constexpr float kCountIn = 0.5f;
constexpr float kCountHold = 0.5f;
constexpr float kCountOut = 0.2f;

}  // namespace

// ---- the danger frame ----

void EffectController::ShowDeadWarning() {
    if (Models::Blocks::IsTesting()) return;
    engine::SceneObject* layer = effGroup.Get();
    // A second call while the frame is up returns here; otherwise another fade and pulse would
    // start on the same image.
    if (layer == nullptr || IsShowingDeadWarning()) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // The frame is made once and then kept, so its size and place are set on the first warning. It
    // spans 8 by 10 cells plus 37 units each way: cells of 100 by 100 give 837 by 1037.
    if (deadWarningEff_ == nullptr) {
        const MaterPool* registry = MaterPool::Instace();
        deadWarningEff_ = Instantiate(registry != nullptr ? registry->DeadWarning : MaterPool::Template{}, *layer);
        engine::SceneObject* o = deadWarningEff_.Get();
        if (o == nullptr) return;
        SetSize(*o, {static_cast<float>(8 * k.BlockWidth + 37), static_cast<float>(10 * k.BlockHeight + 37)});
        o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        o->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    }
    engine::SceneObject* frame = deadWarningEff_.Get();
    engine::Image* image = frame != nullptr ? frame->GetComponent<engine::Image>() : nullptr;
    if (image == nullptr) return;
    frame->SetActive(true);
    // Each warning starts from invisible, since the last removal can have stopped the pulse at any
    // alpha. The frame comes up in 1 s, then swings from 1 to 0.5 and back in 2 s rounds until the
    // tweens are killed by id.
    SetImageAlpha(*image, 0.0f);
    // The fade carries the pulse's id too, so a removal during the fade stops both.
    (void)FadeImage(*image, 1.0f, kDangerIn).SetId(kDeadWarningId).OnComplete([image] {
        (void)engine::Tweens::NewSequence()
            .Append(FadeImage(*image, kDangerLow, kDangerPulse))
            .Append(FadeImage(*image, 1.0f, kDangerPulse))
            .SetLoops(-1)
            .SetIgnoreTimeScale()
            .SetId(kDeadWarningId)
            .SetTarget(engine::TweenTarget(image));
    });
}

void EffectController::RemoveDeadWarning() {
    // Besides skipping needless work, this test guarantees that the frame exists, which the direct
    // use of deadWarningEff_ below relies on.
    if (!IsShowingDeadWarning()) return;
    (void)engine::Tweens::Kill(engine::TweenId(kDeadWarningId));
    deadWarningEff_->SetActive(false);
}

bool EffectController::IsShowingDeadWarning() const {
    const engine::SceneObject* frame = deadWarningEff_.Get();
    return frame != nullptr && frame->ActiveInHierarchy();
}

// ---- the grey covers of a lost board ----

void EffectController::ShowBlockItemGrayEff(BlockItem* item) {
    if (item == nullptr) return;
    const int length = LengthIndex(*item);
    // The loaded stone frames come first and the picture is fetched by path if they do not reach
    // this length. Length 3 takes frame 2, or else the path ending in 3.
    const engine::SpriteRef sprite = static_cast<size_t>(length - 1) < specialEffStoneSpriteFrames.size()
                                         ? specialEffStoneSpriteFrames[static_cast<size_t>(length - 1)]
                                         : Sprite(Path("Break/Block/stone_", length));
    Cover(item, grayEffPool_, blockItemGrayEff, "grey cover", sprite, kGreyFade);
}

void EffectController::RemoveBlockItemGrayEff(BlockItem* item) {
    Uncover(item, grayEffPool_, kGreyChild);
}

void EffectController::Ghost(engine::Ref<engine::SceneObject>& ghost, const BlockItem& item, float x) {
    engine::SceneObject* layer = effGroup.Get();
    const engine::SceneObject* source = ghostEff.Get();
    if (layer == nullptr || source == nullptr) return;
    // Each caller passes its own slot, so the hint and the tutorial have separate outlines. The
    // first use clones the outline under the effect layer; later uses take the same object again.
    if (ghost == nullptr)
        ghost = engine::SceneObject::Clone(*source, engine::CloneOptions::Under(engine::Ref<engine::SceneObject>(layer)));
    engine::SceneObject* o = ghost.Get();
    if (o == nullptr) return;
    o->SetActive(true);
    o->GetTransform().SetAsLastSibling();
    if (engine::Image* image = o->GetComponent<engine::Image>()) image->SetSprite(item.GetSprite());
    if (engine::RectTransform* rect = o->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(item.Size());
    // The height is the block's own and only x comes from the caller, as both callers show a move
    // along the row.
    o->GetTransform().SetLocalPosition({x, item.LocalXY().y, 0.0f});
    engine::CanvasGroup* group = GroupOf(*o);
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    // Starts at the low end after the old pulse is killed, then swings between 0.25 and 0.6,
    // taking 0.6 s each way. It ignores the time scale, so it keeps going while game time is
    // slowed or stopped.
    group->SetAlpha(kGuideLow);
    (void)Fade(*group, kGuideHigh, kGuidePulse).SetLoops(-1, engine::LoopType::Yoyo).SetIgnoreTimeScale();
}

void EffectController::HideGhost(engine::Ref<engine::SceneObject>& ghost) {
    engine::SceneObject* o = ghost.Get();
    if (o == nullptr) return;
    // The pulse has no end of its own, so it is killed before the outline is hidden. The object is
    // kept for the next Ghost call.
    if (engine::CanvasGroup* group = o->GetComponent<engine::CanvasGroup>()) (void)engine::Tweens::Kill(engine::TweenTarget(group));
    o->SetActive(false);
}

// ---- the idle hint ----

void EffectController::ShowClearTip(BlockItem* item, const std::array<int, 3>& tipData) {
    if (item == nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // The arrow rides on the block; a block view that went with it leaves none.
    if (clearTipEff_ == nullptr) {
        clearTipEff_ = Instantiate(clearTipEff, item->Owner());
    } else if (engine::SceneObject* arrow = clearTipEff_.Get()) {
        // HideClearTip takes the arrow off its block and hides it, so on reuse it is hung on the
        // new block and shown again.
        arrow->GetTransform().SetParent(&item->GetTransform(), false);
        arrow->SetActive(true);
    }
    if (engine::SceneObject* arrow = clearTipEff_.Get()) {
        // tipData[0] is the move in columns, negative to the left. The arrow picture is mirrored
        // for a left move.
        arrow->GetTransform().SetLocalScale({tipData[0] > 0 ? 1.0f : -1.0f, 1.0f, 1.0f});
        arrow->GetTransform().SetLocalPosition(ImgPosition(*item));
        arrow->GetTransform().SetAsLastSibling();
        // Special blocks use frame 0 and a negative colour is raised to 0. A colour beyond the
        // loaded frames leaves the arrow's present picture in place.
        const size_t colour = item->IsSpecial() ? 0 : static_cast<size_t>(std::max(item->GetColor(), 0));
        if (engine::Image* image = arrow->GetComponent<engine::Image>(); image != nullptr && colour < clearTipEffFrame.size())
            image->SetSprite(clearTipEffFrame[colour]);
    }
    // The outline stands where the move would end: -2 puts it two block widths left of the block.
    Ghost(clearTipGhost_, *item, item->LocalXY().x + static_cast<float>(tipData[0] * k.BlockWidth));
    // The block itself nudges towards its move three times, rests, and again, until the hint hides.
    engine::Transform& t = item->GetTransform();
    // The nudges are measured from this resting x, so each one returns to the same place however
    // often the loop runs.
    const float x0 = t.LocalPosition().x;
    const float s = tipData[0] > 0 ? 1.0f : (tipData[0] < 0 ? -1.0f : 0.0f);
    engine::Sequence nudge = engine::Tweens::NewSequence();
    // One nudge takes 0.05 + 0.2 + 0.05 + 0.2 = 0.5 s, so three take 1.5 s. The last tween goes
    // from x0 to x0 and serves as a rest of 1.5 s, which makes a full round 3 s.
    for (int i = 0; i < kNudges; ++i) {
        (void)nudge.AppendInterval(kNudgePause)
            .Append(engine::Tweens::LocalMoveX(t, x0 + kNudge * s, kNudgeMove))
            .AppendInterval(kNudgePause)
            .Append(engine::Tweens::LocalMoveX(t, x0, kNudgeMove));
    }
    (void)nudge.Append(engine::Tweens::LocalMoveX(t, x0, kNudgeRest)).SetLoops(-1).SetIgnoreTimeScale().SetId(kClearTipId);
}

void EffectController::HideClearTip() {
    if (!IsShowingClearTip()) return;
    (void)engine::Tweens::Kill(engine::TweenId(kClearTipId));
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    if (engine::SceneObject* arrow = clearTipEff_.Get()) {
        if (engine::Transform* parent = arrow->GetTransform().Parent()) {
            // Killing the nudge can leave the block up to 20 units off its place. The arrow's
            // parent tells which block it was, and its x is worked out anew from its column, while
            // y and z stay as they are.
            if (BlockItem* view = parent->Owner().GetComponent<BlockItem>()) {
                const engine::Vector3 p = view->GetTransform().LocalPosition();
                view->GetTransform().SetLocalPosition(
                    {static_cast<float>(k.BlockGroupEdgeLeft + view->GetPosIndex() % Models::kLie * k.BlockWidth), p.y, p.z});
            }
        }
        arrow->SetActive(false);
        // The arrow is taken off the block so that it does not share the fate of that view and can
        // be used for the next hint.
        arrow->GetTransform().SetParent(nullptr, false);
    }
    HideGhost(clearTipGhost_);
}

bool EffectController::IsShowingClearTip() const {
    // Either part counts as showing. If the arrow has gone together with its block, the outline
    // can still be up, and HideClearTip must then get past its first test to hide it.
    if (const engine::SceneObject* arrow = clearTipEff_.Get(); arrow != nullptr && arrow->ActiveInHierarchy()) return true;
    const engine::SceneObject* ghost = clearTipGhost_.Get();
    return ghost != nullptr && ghost->ActiveInHierarchy();
}

// The tutorial's move: the guide overlay (mask, looping hand, destination frame, skip) where the scene has
// its template, else the pulsing outline where the block must land.
void EffectController::ShowGuideStepEff() {
    const std::optional<Models::GuideStep> step = Models::Player::GetGuideStepData(Models::Player::GetGuideStep());
    if (!step) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    GamePlayDialog* board = k.GamePlayScript.Get();
    // The step's first value is the cell of the block to move and the second is the cell where it
    // must land. Without a block on the first cell nothing is shown.
    BlockItem* item = board != nullptr ? board->GetBlockItemByPosIndex((*step)[0]) : nullptr;
    if (item == nullptr) return;
    engine::SceneObject* layer = effGroup.Get();
    const MaterPool* registry = MaterPool::Instace();
    // The overlay is made on the first step and reused for the following ones, until
    // RemoveGuideStepEff is called with `destroy`.
    if (guideEff_ == nullptr && layer != nullptr && registry != nullptr && registry->GuideEff != nullptr)
        guideEff_ = Instantiate(registry->GuideEff, *layer);
    if (engine::SceneObject* overlay = guideEff_.Get()) {
        // An overlay that lacks the GuideEff component is not switched on, and the outline below
        // takes over.
        if (GuideEff* guide = overlay->GetComponent<GuideEff>()) {
            overlay->SetActive(true);
            overlay->GetTransform().SetAsLastSibling();
            guide->UpdateGuidePos(*step);
            return;
        }
    }
    // Just the column of the target cell is used, since Ghost takes the height from the block.
    // With a kLie of 8, cell 13 would be column 5.
    Ghost(guideGhost_, *item, static_cast<float>(k.BlockGroupEdgeLeft + ((*step)[1] % Models::kLie) * k.BlockWidth));
}

void EffectController::RemoveGuideStepEff(bool destroy) {
    // Either form of the guide may have been used, so both are put away. The hand's tween is
    // killed by its id before the overlay is hidden.
    HideGhost(guideGhost_);
    if (engine::SceneObject* overlay = guideEff_.Get()) {
        (void)engine::Tweens::Kill(engine::TweenId(GuideEff::kHandTweenId));
        overlay->SetActive(false);
    }
    // Without `destroy` the hidden objects stay for the next step. With it the references are
    // cleared too, so the next ShowGuideStepEff makes new ones.
    if (destroy) {
        engine::Destroy(guideGhost_);
        guideGhost_ = nullptr;
        engine::Destroy(guideEff_);
        guideEff_ = nullptr;
    }
}

// ---- the refusal shake ----

void EffectController::ShowBlockShakeEff(BlockItem* item) {
    if (item == nullptr) return;
    // The id holds the block's cell, such as "itemShake12", so blocks on different cells can shake
    // at the same time while each one refuses a second start.
    const engine::TweenId id(engine::Concat({"itemShake", std::to_string(item->GetPosIndex())}));
    // A second press while it shakes does not start it again.
    if (engine::Tweens::IsTweening(id)) return;
    engine::Transform& t = item->GetTransform();
    t.SetAsLastSibling();
    const float x0 = t.LocalPosition().x;
    engine::Sequence shake = engine::Tweens::NewSequence();
    // Each offset is added to the resting x and not to the last position. From x0 = 100 the block
    // goes to 95, 110, 90, 110, 90 and back to 100, so it ends where it began.
    for (const float dx : {-5.0f, 10.0f, -10.0f, 10.0f, -10.0f, 0.0f})
        (void)shake.Append(engine::Tweens::LocalMoveX(t, x0 + dx, kRefusalStepSeconds));
    (void)shake.SetIgnoreTimeScale().SetId(id);
}

// ---- the countdown over the queued row ----

void EffectController::ShowReadyCountDownEff(int num) {
    engine::SceneObject* ready = readyGroup.Get();
    if (ready == nullptr) return;
    // A number is out for 0.5 s coming in, 0.5 s held and 0.2 s going out, 1.2 s in total. Calls
    // one second apart therefore overlap for a moment and need two copies at once.
    Other::ObjectPool* pool = PoolFor(countDownPool_, readyBgCountDownEff, 2, "countdown");
    if (pool == nullptr) return;
    const engine::Ref<engine::SceneObject> copy = pool->Get();
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return;
    engine::Transform& t = o->GetTransform();
    t.SetParent(&ready->GetTransform(), false);
    t.SetLocalPosition({0.0f, -4.0f, 0.0f});
    // The number starts at double size and shrinks to 1 while it fades in. Scale, place and text
    // are set on each use, because a pooled copy keeps those of its last run.
    t.SetLocalScale({2.0f, 2.0f, 1.0f});
    if (engine::Text* label = o->GetComponent<engine::Text>()) label->SetText(std::to_string(num));
    engine::CanvasGroup* group = GroupOf(*o);
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    // A fade left from an earlier use is killed first, so that it cannot pull against the new one.
    group->SetAlpha(0.0f);
    (void)Fade(*group, 1.0f, kCountIn);
    (void)engine::Tweens::Scale(t, 1.0f, kCountIn).SetEase(engine::Ease::OutSine).OnComplete([this, copy] {
        // The label is looked up again when the shrinking ends, since it may have been destroyed
        // with the queued row it hangs on. The copy goes back to its pool after the fade out, when
        // it is no longer visible.
        engine::SceneObject* label = copy.Get();
        if (label == nullptr) return;
        (void)Fade(*GroupOf(*label), 0.0f, kCountOut).SetDelay(kCountHold).OnComplete([this, copy] {
            PutBack(countDownPool_.pool, copy);
        });
    });
}

}  // namespace BreakMode::UI
