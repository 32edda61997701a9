/*
 * Pays a reward entry into the player's preferences, by its type adding to a count, switching a
 * setting on or unlocking and selecting a look. Booster counts are read, summed with clamping and
 * written back, while looks are saved first and announced to the scene through hooks afterwards.
 * Nothing here records that an entry was claimed, so a second call pays coins and boosters again.
 */
#include "meta/claims/ItemClaim.h"

#include <algorithm>
#include <limits>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/claims/NotificationUI.h"

namespace {

// Adds in 64 bits and clamps before narrowing: 2147483640 plus a gain of 15 gives 2147483647
// instead of wrapping to a negative count.
int SaturatedSum(int current, std::int64_t gain) {
    const std::int64_t sum = static_cast<std::int64_t>(current) + gain;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void ItemClaim::Claim(int multi, bool showNoti) {
    // One factor is widened before multiplying, since the product of two 32-bit values may not fit
    // in 32 bits.
    const std::int64_t gain = static_cast<std::int64_t>(multi) * Amount;
    switch (Type) {
        case RewardType::Coin:
            (void)CoinBalance::Add(gain);
            // The coins are already paid here, so a missing overlay or target only drops the
            // animation.
            if (showNoti) {
                const engine::Ref<engine::SceneObject> target = ItemClaimHooks::CoinTargetOrNone();
                if (NotificationUI* overlay = NotificationUI::Instance();
                    overlay != nullptr && target != nullptr)
                    overlay->MoveCash(target);
            }
            return;
        case RewardType::BoosterBomb:
            PrefData::SetBoosterDestruct(SaturatedSum(PrefData::BoosterDestruct(), gain));
            return;
        case RewardType::BoosterLevelUp:
            PrefData::SetBoosterLevelup(SaturatedSum(PrefData::BoosterLevelup(), gain));
            return;
        case RewardType::BoosterReroll:
            PrefData::SetBoosterReroll(SaturatedSum(PrefData::BoosterReroll(), gain));
            return;
        case RewardType::BoosterBigBall:
            PrefData::SetBoosterBiggest(SaturatedSum(PrefData::BoosterBiggest(), gain));
            return;
        case RewardType::RemoveAds:
            PrefData::SetRemoveAds(true);
            return;
        case RewardType::Background2:
            UnlockBackground(1);
            return;
        case RewardType::Ball3:
            UnlockBall(2);
            return;
    }
}

// This list is separate from the switch in Claim; a new booster type has to be added to both.
bool ItemClaim::IsBooster() const {
    return Type == RewardType::BoosterBomb || Type == RewardType::BoosterLevelUp ||
           Type == RewardType::BoosterReroll || Type == RewardType::BoosterBigBall;
}

void ItemClaim::UnlockBackground(int id) {
    PrefData::UnlockBackground(id);
    PrefData::SetCurrentBackground(id);
    // Comes last, so a hook that reads the preferences finds the new background already selected.
    ItemClaimHooks::OnBackgroundChanged();
}

void ItemClaim::UnlockBall(int id) {
    PrefData::UnlockBallStyle(id);
    PrefData::SetBallStyle(static_cast<BallStyle>(id));
    // The style is stored both as an enum and as an index; both come from the same id and must
    // stay in step.
    PrefData::SetBallStyleIndex(id);
    ItemClaimHooks::OnBallStyleChanged(PrefData::BallStyle());
}
