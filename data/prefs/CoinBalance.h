#pragma once
// CoinBalance: the one door of the coin balance that every mode, the meta features and the cheat panel
// share (the preference "cash"). Every coin change goes through Add or TrySpend; nothing else writes the
// balance (PrefData::SetCash and the meta layer's coin account, MoneyCoin, go through it too).
//
//     CoinBalance::Add(coins);                                   // a gain: saturates at the 32-bit limit
//     if (!CoinBalance::TrySpend(price)) OpenMoreCoins();        // a price: refused below it
//     CoinBalance::Add(20, CoinBalance::Notice::Later);          // the coin flight sends event 101 on
//     landing
//
// The balance is a 32-bit whole number: a change saturates at INT32_MAX and INT32_MIN instead of wrapping.
// Each write dispatches event 101 (Qv::EventCodes::OnCashChanged, no payload) before it returns, also of an
// unchanged balance, unless the caller sends it later itself (Notice::Later: PrefData::AddCashDelay, whose
// coin flight sends it when the coins arrive). Listeners of the event read the new balance. The door
// unifies the write, not the events or the rules: each caller keeps its own timing and what it does on a
// refusal. Main thread only.
#include <cstdint>

class CoinBalance final {
public:
    enum class Notice {
        Now,    // event 101 as the balance is written
        Later,  // the caller sends event 101 itself
    };

    CoinBalance() = delete;

    static int Balance();
    // The balance + `delta` (either sign), saturated at the 32-bit range; returns the new balance.
    static int Add(std::int64_t delta, Notice notice = Notice::Now);
    // Pays `price` (0 or more): false, and nothing written or sent, while the balance is below it.
    static bool TrySpend(std::int64_t price, Notice notice = Notice::Now);
};
