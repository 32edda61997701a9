/*
 * Builds the native format's list helpers from its virtual operations and supplies the variant
 * that reports each call and refuses it. GetListPlacement drives the helpers, so with an empty
 * list neither IsReady nor Load is called.
 */
#include "ads/placements/NativeAdsService.h"

#include "ads/AdsService.h"
#include "ads/core/AdsErrorLogger.h"

namespace Nimbo::AdsSystem {

std::vector<std::string> NativeAdsService::GetListPlacementName() {
    std::vector<std::string> names;
    for (const AdsPlacement& placement : GetListPlacement()) names.push_back(placement.name);
    return names;
}

bool NativeAdsService::IsAnyReady() {
    for (const std::string& name : GetListPlacementName())
        if (IsReady(name)) return true;
    return false;
}

// Walks a copy of the names, so a Load that changes the placement list cannot upset the loop.
void NativeAdsService::LoadAllPlacementNotReady() {
    for (const std::string& name : GetListPlacementName())
        if (!IsReady(name)) Load(name);
}

// Without an AdsService the report carries an empty id instead of reading through a null pointer.
void NativeAdsService_NotSupport::Report() {
    AdsErrorLogger::NotSupportAdsFormat(AdsService != nullptr ? AdsService->ServiceId() : std::string(),
                                        AdsFormat::Native);
}

std::vector<AdsPlacement> NativeAdsService_NotSupport::GetListPlacement() {
    Report();
    return {};
}

bool NativeAdsService_NotSupport::AddPlacement(std::string_view, std::string_view) {
    Report();
    return false;
}

bool NativeAdsService_NotSupport::RemovePlacement(std::string_view) {
    Report();
    return false;
}

void NativeAdsService_NotSupport::ClearListPlacement() {
    Report();
}

bool NativeAdsService_NotSupport::IsReady(std::string_view) {
    Report();
    return false;
}

void NativeAdsService_NotSupport::Load(std::string_view) {
    Report();
}

// The layout is ignored and left unfilled; the token is already finished on return.
auto NativeAdsService_NotSupport::Show(std::string_view, std::shared_ptr<NativeLayout>, AdsParametersPtr)
    -> ShowToken {
    Report();
    return WaitToken<ShowNativeResult>::CreateHasResulted(ShowNativeResult::Failed);
}

}  // namespace Nimbo::AdsSystem
