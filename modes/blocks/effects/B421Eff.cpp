// The B421 offer's bubble on a block of the board (behind B421Switch, so never shown by the shipped
// tunables): one object for the scene, parented to the block it offers, at the block's middle, wiggling on
// real time until it is removed; removing it keeps it for the next use.
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/BreakModeConstant.h"

namespace BreakMode::UI {

namespace {

constexpr const char* kTweenId = "b421Eff";
constexpr float kWiggleBy = 10.0f;
constexpr float kWiggleMove = 0.2f;
constexpr float kWiggleDelay = 0.05f;
constexpr int kWiggles = 3;
constexpr float kRest = 1.5f;

}  // namespace

bool EffectController::IsB421EffShowing() const {
    const engine::SceneObject* bubble = _b421Eff.Get();
    return bubble != nullptr && bubble->ActiveInHierarchy();
}

void EffectController::AddB421Eff(BlockItem* item) {
    // While the bubble shows, a call for another block changes nothing; RemoveB421Eff has to come
    // first.
    if (item == nullptr || IsB421EffShowing()) return;
    if (_b421Eff == nullptr) {
        const engine::SceneObject* source = b421Eff.Get();
        if (source == nullptr) return;
        _b421Eff = engine::SceneObject::Clone(*source, engine::CloneOptions{});
        if (_b421Eff != nullptr) _b421Eff->SetName("B421(Clone)");
    }
    engine::SceneObject* bubble = _b421Eff.Get();
    if (bubble == nullptr) return;
    bubble->SetActive(true);
    engine::Transform& t = bubble->GetTransform();
    t.SetParent(&item->GetTransform(), false);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    // Half the block's width: length 3 with BlockWidth 100 gives 150. The wiggle returns to this
    // x, so repeated loops don't drift.
    const float x0 = static_cast<float>(item->GetLength()) * 0.5f * static_cast<float>(k.BlockWidth);
    t.SetLocalPosition({x0, static_cast<float>(k.BlockHeight) * 0.5f, 0.0f});
    // Special blocks take picture 0, others use their colour as the index. A colour past the end
    // of b421EffImgs, or a negative one, which the cast makes huge, leaves the sprite as it was.
    const size_t picture = item->GetSpecial() != 0 ? 0 : static_cast<size_t>(item->GetColor());
    if (engine::Transform* img = t.Find("img"))
        if (engine::Image* image = img->Owner().GetComponent<engine::Image>(); image != nullptr && picture < b421EffImgs.size())
            image->SetSprite(b421EffImgs[picture]);
    // One move right and back takes 2 x (0.05 + 0.2) = 0.5, so the three loops take 1.5.
    const engine::Sequence wiggle = engine::Tweens::NewSequence()
                                        .Append(engine::Tweens::LocalMoveX(t, x0 + kWiggleBy, kWiggleMove).SetDelay(kWiggleDelay))
                                        .Append(engine::Tweens::LocalMoveX(t, x0, kWiggleMove).SetDelay(kWiggleDelay))
                                        .SetLoops(kWiggles);
    // The move to x0 starts where the wiggle ended, so it acts as a pause before the next round.
    // The loop is endless, and RemoveB421Eff stops it through this id.
    engine::Tweens::NewSequence()
        .Append(wiggle)
        .Append(engine::Tweens::LocalMoveX(t, x0, kRest))
        .SetLoops(-1)
        .SetIgnoreTimeScale()
        .SetId(engine::TweenId(kTweenId));
}

void EffectController::RemoveB421Eff() {
    // Past this check _b421Eff is known to be non-null, so the pointer below is used untested.
    if (!IsB421EffShowing()) return;
    (void)engine::Tweens::Kill(engine::TweenId(kTweenId));
    engine::SceneObject* bubble = _b421Eff.Get();
    // Detached so that the kept bubble no longer depends on this block and can be parented to
    // another.
    bubble->GetTransform().SetParent(nullptr, false);
    bubble->SetActive(false);
}

}  // namespace BreakMode::UI
