#pragma once
// TweenWait: lets a routine wait for a tween (`co_await tween.WaitForCompletion();`). Follows the
// routine timing rule of engine/Waits.h: asked once at the wait and then once per routine pass; the
// tween pass runs after the routine pass, so a tween that ends in frame F resumes its waiter in F+1.
#include "engine/Waits.h"
#include "engine/tween/detail/TweenRef.h"

namespace engine {

class TweenWait final : public CustomWait {
public:
    enum class Until {
        CompleteOrKill,  // the tween completed (also when kept alive with SetAutoKill(false)) or died
        Kill,            // the tween died (killed, or completed and auto-killed)
    };
    TweenWait(detail::TweenRef tween, Until until) : tween_(tween), until_(until) {}
    // A paused tween keeps its waiter waiting.
    bool KeepWaiting() override;

private:
    detail::TweenRef tween_;
    Until until_;
};

}  // namespace engine
