#pragma once
// AutoDestroy: removes its own object once a lifetime of scaled time has passed — destroyed, deactivated or
// handed back to the Qv template pool.
//
// The countdown runs only while the component is active and enabled, advanced in its update by the
// frame's scaled delta; the object goes in the update where the countdown reaches 0. Enabling restarts
// the countdown at `timeLife` only with `activeOnEnable`; disabling always re-arms it at `timeLife`, so a
// pooled or re-shown object counts its whole lifetime again. Main thread only.
#include "engine/Component.h"
#include "framework/components/Countdowner.h"

class AutoDestroy final : public engine::Component {
public:
    enum class HideType { Destroy = 0, Disable = 1, Pool = 2 };

    AutoDestroy() = default;
    AutoDestroy(HideType hide, float lifetime, bool restartOnEnable)
        : hideType(hide), timeLife(lifetime), activeOnEnable(restartOnEnable) {}

    // Keeps both settings and starts the countdown at `lifetime`.
    void StartAutoDestroy(float lifetime, HideType hide);
    // Removes the object now, the way `hideType` says.
    void Destroy();

    const Countdowner& GetCountdowner() const { return countdowner_; }

    HideType hideType = HideType::Destroy;
    float timeLife = 0.0f;
    bool activeOnEnable = false;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    Countdowner countdowner_;
};
