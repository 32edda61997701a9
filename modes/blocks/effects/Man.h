#pragma once
// UI::Man: a second animated figure with an endless idle ("daiji2" or "daiji3" drawn each time, "daiji4" as
// the tenth idle) and reactions ("kun", "newbest", "jusang", and the excited "xinfen1", which refuses
// every other animation until it ends). Each animation plays once on track 0 of the figure's skeletal
// view; the end of one starts the next idle. Nothing in the mode drives it: StartShow is the entry point
// for a scene that places one. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Signal.h"

namespace BreakMode::UI {

class Man final : public engine::Component {
public:
    static constexpr std::string_view kExcited = "xinfen1";
    static constexpr int kRareIdleAt = 10;

    std::int32_t _daijiCount = 0;
    bool _isDoing = false;

    void StartShow();
    void ShowDaiji();
    void ShowKun() { ShowAnimByName("kun"); }
    void ShowNewBest() { ShowAnimByName("newbest"); }
    void ShowJuSang() { ShowAnimByName("jusang"); }
    void ShowXingFen();
    void ShowAnimByName(std::string_view animName);
    // The animation last started (tests, the presenter).
    const std::string& LastAnimation() const { return last_; }

protected:
    void OnDestroy() override;

private:
    engine::SubscriptionId completeSubscription_{};
    bool subscribed_ = false;
    std::string last_;
};

}  // namespace BreakMode::UI
