#pragma once
// Disposable: something that can be ended, such as a subscription. Dispose() may be called more than
// once; what a second call does is up to the implementation (the toolkit's own are harmless).
#include "framework/rx/RxFwd.h"

namespace Nimbo::RxSystem {

class Disposable {
public:
    virtual ~Disposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Nimbo::RxSystem
