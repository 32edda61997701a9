/*
 * Runs one position check from two triggers, enabling and the remove-ads event. The listener stays
 * registered from start to destroy, also while the object is disabled.
 */
#include "ads/overlays/FitPositionRemoveAds.h"

#include "data/prefs/PrefData.h"
#include "engine/ui/RectTransform.h"
#include "framework/qv/EventCodes.h"
#include "ui/panel/Constant.h"

void FitPositionRemoveAds::OnStart() {
    listener_ = Qv::EventDispatcher::SimpleCallback(this, &FitPositionRemoveAds::UpdatePosition);
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnRemoveAds, listener_);
}

void FitPositionRemoveAds::OnDestroy() {
    // Removal needs the same callback object that was added, hence the member; it is empty if
    // OnStart never ran.
    if (listener_) Qv::EventDispatcher::Instance().RemoveListener(Qv::EventCodes::OnRemoveAds, listener_);
}

void FitPositionRemoveAds::OnEnable() {
    UpdatePosition();
}

void FitPositionRemoveAds::UpdatePosition() {
    if (!PrefData::RemoveAds()) return;
    if (engine::RectTransform* rect = GetComponent<engine::RectTransform>())
        Constant::SetAnchorPositionY(*rect, static_cast<float>(positionYWithNoAds));
}
