#include "services/rating/RateManager.h"

#include "engine/Log.h"
#include "framework/common/Seam.h"

namespace RateSystem {

void RateManager::ShowRate(bool withPopupRateInGame) {
    engine::Log::Info(withPopupRateInGame ? "RateManager: rating flow asked, with the in-game popup"
                                          : "RateManager: rating flow asked");
    Nimbo::Seam<RateFlow>::Get().ShowRate(withPopupRateInGame);
}

}  // namespace RateSystem
