/*
 * A payment runs through the same write as a gain, so the saturation and the choice of whether to
 * send the event are settled in one place.
 */
#include "data/prefs/CoinBalance.h"

#include <algorithm>
#include <limits>

#include "data/prefs/PrefData.h"
#include "engine/Preferences.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"

int CoinBalance::Balance() {
    return engine::Preferences::GetInt(PrefData::cash, 0);
}

int CoinBalance::Add(std::int64_t delta, Notice notice) {
    constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
    // A delta beyond the int64 range never comes from an int balance and an int price, but stays defined.
    const std::int64_t clamped = std::clamp(delta, kMin - kMax, kMax - kMin);
    // The balance is widened before the addition, so the sum cannot wrap: 2147483600 plus 100 is
    // held at 2147483647.
    const int balance = static_cast<int>(std::clamp(std::int64_t{Balance()} + clamped, kMin, kMax));
    engine::Preferences::SetInt(PrefData::cash, balance);
    if (notice == Notice::Now) Qv::EventDispatcher::Instance().Dispatch(Qv::EventCodes::OnCashChanged);
    return balance;
}

bool CoinBalance::TrySpend(std::int64_t price, Notice notice) {
    // The comparison is made in 64 bits, so a price above the int range is refused, not truncated.
    if (std::int64_t{Balance()} < price) return false;
    (void)Add(-price, notice);
    return true;
}
