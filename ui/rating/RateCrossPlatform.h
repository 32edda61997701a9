#pragma once
// RateCrossPlatform: the platform's review service (the store's in-app review on every platform here).
// ShowRate() never throws: an exception of the service is logged and gives a token already resolved with
// Error. Main thread only.
#include <memory>

#include "framework/rx/WaitToken.h"
#include "ui/rating/RateResultData.h"

namespace RateSystem {

class RateCrossPlatform final {
public:
    RateCrossPlatform() = delete;

    static void PrepareForShowRate();
    static std::shared_ptr<WaitToken<RateResultData>> ShowRate();
};

}  // namespace RateSystem
