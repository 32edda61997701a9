/*
 * Fills a reward cell from a claim and plays its entrance, skipping an icon, label or flash that
 * is not set.
 */
#include "meta/claims/RewardItemView.h"

#include <cstdint>
#include <string>

#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/claims/RewardConfigData.h"
#include "ui/widgets/Effects.h"

void RewardItemView::UpdateUI(const ItemClaim& model, int multi) {
    if (engine::Image* image = icon.Get()) image->SetSprite(RewardConfigData::GetRewardIcon(model.Type));
    // Multiplied in 64 bits: 3 × 1,000,000,000 shows as 3000000000, which a 32-bit int cannot
    // hold.
    if (engine::Text* label = txtAmount.Get())
        label->SetText(model.Amount == 0 ? std::string()
                                         : std::to_string(static_cast<std::int64_t>(multi) * model.Amount));
}

void RewardItemView::PlayEffect() {
    Owner().SetActive(true);
    engine::Transform& transform = Owner().GetTransform();
    // Set outright, so a replay starts from 1.5 again.
    transform.SetLocalScale({1.5f, 1.5f, 1.5f});
    (void)engine::Tweens::Scale(transform, 1.0f, 0.2f);
    if (WhiteFrameEffect* flash = effect.Get()) flash->Show();
}
