/*
 * Counts down a lifetime in the update and then removes the owner in the way `hideType` selects.
 */
#include "framework/components/AutoDestroy.h"

#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/qv/PoolExtensions.h"

void AutoDestroy::StartAutoDestroy(float lifetime, HideType hide) {
    timeLife = lifetime;
    hideType = hide;
    countdowner_.StartCd(lifetime);
}

void AutoDestroy::Destroy() {
    switch (hideType) {
        case HideType::Destroy:
            engine::Destroy(&Owner());
            break;
        case HideType::Disable:
            Owner().SetActive(false);
            break;
        case HideType::Pool:
            Qv::PoolExtensions::Recycle(engine::Ref<engine::SceneObject>(&Owner()));
            break;
    }
}

void AutoDestroy::OnEnable() {
    // Without `activeOnEnable` the countdown still runs after a disable, because OnDisable has
    // already re-armed it.
    if (activeOnEnable) countdowner_.StartCd(timeLife);
}

void AutoDestroy::OnDisable() {
    countdowner_.StartCd(timeLife);
}

void AutoDestroy::OnUpdate() {
    // Leaving early when nothing is counting makes expiry fire once per arming; a lifetime of 0
    // never removes the object.
    if (!countdowner_.IsCd()) return;
    countdowner_.Cd();
    if (countdowner_.IsOut()) Destroy();
}
