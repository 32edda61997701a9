/*
 * Wraps the engine log and the NimboRx dispatcher in small static helpers, so the cell templates
 * in the headers need not include either.
 */
#include "ads/cells/AdsCell.h"

#include <utility>

#include "engine/Log.h"
#include "framework/rx/NimboRx.h"

namespace Nimbo::AdsSystem {

bool AdsCell::IsOffMainThread() {
    return !RxSystem::NimboRx::IsMainThread();
}

void AdsCell::PostAction(std::function<void()> action) {
    RxSystem::NimboRx::RunAction(std::move(action));
}

void AdsCell::LogError(const std::string& text) {
    engine::Log::Error(text);
}

void AdsCell::LogException(const std::exception_ptr& exception) {
    engine::Log::Exception(exception);
}

}  // namespace Nimbo::AdsSystem
