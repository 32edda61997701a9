#pragma once
// AdsCondition: a show condition, a component placed in the scene; a format manager shows only when every
// condition of its list answers true.
#include "engine/Component.h"

namespace Nimbo::AdsSystem {

class AdsCondition : public engine::Component {
public:
    virtual bool CanShow() = 0;
};

}  // namespace Nimbo::AdsSystem
