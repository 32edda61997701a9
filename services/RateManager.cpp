/*
 * Counts and logs requests for the rating flow; the count lives in per-run state, and
 * `withPopupRateInGame` changes only the logged text.
 */
#include "services/RateManager.h"

#include "engine/Log.h"
#include "framework/common/RunScope.h"

namespace RateSystem {
namespace {

struct RunState {
    int requests = 0;
};

Nimbo::PerRun<RunState> gRun;

}  // namespace

void RateManager::ShowRate(bool withPopupRateInGame) {
    ++gRun.Get().requests;
    engine::Log::Info(withPopupRateInGame ? "RateManager: rating flow asked, with the in-game popup"
                                          : "RateManager: rating flow asked");
}

int RateManager::ShowRateCount() {
    return gRun.Get().requests;
}

}  // namespace RateSystem
