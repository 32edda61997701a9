/*
 * Lays out one tutorial step from two cell indices and the board's measures. UpdateGuidePos splits
 * both cells into row and column, derives the block's centre at the start and at the destination,
 * and places mask, hand and frame from these; a missing node is skipped without affecting the
 * others. The skip button, linked on start, ends the guide in Player and hides this object.
 */
#include "modes/blocks/scene/GuideEff.h"

#include <cstdlib>

#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

namespace {

void SetSize(engine::SceneObject* object, engine::Vector2 size) {
    if (object == nullptr) return;
    if (engine::RectTransform* rect = object->GetComponent<engine::RectTransform>()) rect->SetSizeDelta(size);
}

}  // namespace

void GuideEff::OnStart() {
    if (ButtonBase* skip = btnSkip.Get()) skip->AddListener(ButtonBase::Action(this, &GuideEff::SkipTutorial));
}

void GuideEff::SkipTutorial() {
    Models::Player::ForceGuideEnd();
    Owner().SetActive(false);
}

void GuideEff::UpdateGuidePos(const std::array<int, 2>& guideData) {
    (void)engine::Tweens::Kill(engine::TweenId(kHandTweenId));
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    const float w = static_cast<float>(k.BlockWidth);
    const int hUnits = k.BlockHeight;
    const float h = static_cast<float>(hUnits);
    const float left = static_cast<float>(k.BlockGroupEdgeLeft);
    const float bottom = static_cast<float>(k.BlockGroupEdgeBottom);
    const int rows = Models::Blocks::GetHangNum();
    const auto [start, dst] = guideData;
    const Models::BlockRef block = Models::Blocks::GetBlockDataByIndex(start);
    // A start cell without a block is laid out as if it held one of length 1.
    const int len = block != nullptr ? block->Length : 1;
    const int r1 = start / Models::kLie, c1 = start % Models::kLie;
    const int r2 = dst / Models::kLie, c2 = dst % Models::kLie;
    const int dc = c2 - c1;

    if (engine::SceneObject* mask = guideMask.Get()) {
        SetSize(mask, {8.0f * w, h * static_cast<float>(rows)});
        mask->GetTransform().SetLocalPosition({0.0f, h * static_cast<float>(rows) * 0.5f + bottom, 0.0f});
    }
    // The centre of the whole block, not of its first cell: length 3 at column 2 with w = 100
    // gives (1.5 + 2) * 100 = 350 from `left`. With dc = -2, x1 lies 200 to the left of that.
    const float x0 = (static_cast<float>(len) * 0.5f + static_cast<float>(c1)) * w + left;
    const float handY = static_cast<float>(r1) * h + static_cast<float>(hUnits / 2) + bottom;
    const float x1 = x0 + static_cast<float>(dc) * w;
    if (engine::SceneObject* pointer = hand.Get()) {
        engine::Transform& t = pointer->GetTransform();
        t.SetLocalPosition({x0, handY, t.LocalPosition().z});
        t.SetLocalScale({dc >= 0 ? 1.0f : -1.0f, 1.0f, 1.0f});
        // Time grows with distance, so the speed stays the same: 3 columns at 0.4 each take 1.2
        // there, and 0.6 back.
        const float there = k.GuideOneBlockTime * static_cast<float>(std::abs(dc));
        engine::Tweens::NewSequence()
            .AppendInterval(k.GuideEdgeWaitTime)
            .Append(engine::Tweens::LocalMoveX(t, x1, there))
            .AppendInterval(k.GuideEdgeWaitTime)
            .Append(engine::Tweens::LocalMoveX(t, x0, there * 0.5f))
            .SetLoops(-1)
            .SetIgnoreTimeScale()
            .SetId(engine::TweenId(kHandTweenId));
    }
    if (engine::SceneObject* frame = dstTip.Get()) {
        SetSize(frame, {static_cast<float>(len) * w, h});
        // This is the destination row's centre: r1 = 3 and r2 = 1 put the frame two heights below
        // the hand.
        frame->GetTransform().SetLocalPosition({x1, handY - static_cast<float>(r1 - r2) * h, 0.0f});
    }
}

}  // namespace BreakMode::UI
