/*
 * Forwards prepare and show calls to the store review service and stops its exceptions here, so
 * callers need no try block.
 */
#include "ui/rating/RateCrossPlatform.h"

#include <exception>

#include "engine/Log.h"
#include "ui/rating/GoogleInAppReviewRateService.h"

namespace RateSystem {

const char* ToString(RateResult result) {
    switch (result) {
        case RateResult::HasInfo:
            return "HasInfo";
        case RateResult::NoInfo:
            return "NoInfo";
        case RateResult::Error:
            return "Error";
    }
    // Reached only by a number outside the enum, such as one made by a cast.
    return "Unknown";
}

void RateCrossPlatform::PrepareForShowRate() {
    try {
        GoogleInAppReviewRateService::PrepareForShowRate();
    } catch (...) {
        // Only logged: the caller is not told that preparing failed.
        engine::Log::Exception(std::current_exception());
    }
}

std::shared_ptr<WaitToken<RateResultData>> RateCrossPlatform::ShowRate() {
    try {
        return GoogleInAppReviewRateService::ShowRate();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return WaitToken<RateResultData>::CreateHasResulted({RateResult::Error, false, 0});
    }
}

}  // namespace RateSystem
