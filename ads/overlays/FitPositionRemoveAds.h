#pragma once
// FitPositionRemoveAds: moves its object to positionYWithNoAds (anchored y) once the remove-ads setting is
// on: when it is enabled and whenever event 107 (remove-ads setting changed) is dispatched. It never moves
// the object back. Main thread.
#include "engine/Component.h"
#include "framework/qv/EventDispatcher.h"

class FitPositionRemoveAds final : public engine::Component {
public:
    void UpdatePosition();

    int positionYWithNoAds = 0;

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    Qv::EventDispatcher::SimpleCallback listener_;
};
