/*
 * Keeps a run-wide reference to the living registry, set on creation and cleared on destruction.
 */
#include "modes/blocks/scene/MaterPool.h"

#include "framework/common/RunScope.h"

namespace BreakMode {

namespace {

engine::Ref<MaterPool>& Current() {
    static Nimbo::PerRun<engine::Ref<MaterPool>> current;
    return current.Get();
}

}  // namespace

MaterPool* MaterPool::Instace() {
    return Current().Get();
}

void MaterPool::OnCreate() {
    Current() = engine::Ref<MaterPool>(this);
}

void MaterPool::OnDestroy() {
    // A newer registry may already have taken the place; the test keeps an older one from clearing
    // it.
    if (Current().Get() == this) Current() = nullptr;
}

}  // namespace BreakMode
