#pragma once
// The integer event codes of Qv::EventDispatcher. The UI framework's shared-constants class exposes them
// by deriving from this struct (`class Constant : public Qv::EventCodes { ... }`), so senders and
// listeners write Constant::OnCashChanged.
//
// Live senders use 101, 106 and 107 only; the others are named but nothing sends them.
namespace Qv {

struct EventCodes {
    static constexpr int OnCashChanged = 101;               // no payload
    static constexpr int OnLevelUp = 102;                   // no payload
    static constexpr int OnSelectShopBallItem = 103;        // no payload
    static constexpr int OnSelectShopBackgroundItem = 104;  // no payload
    static constexpr int OnBoosterChanged = 105;            // no payload
    static constexpr int OnSpawnBall = 106;                 // payload: the ball's level (int)
    static constexpr int OnRemoveAds = 107;                 // no payload
    static constexpr int PuzzleOnMove = 200;                // no payload
    static constexpr int OnDestroyPuzzleObject = 201;       // payload: the destroyed object's target type
    static constexpr int OnMergePuzzleObject = 202;         // payload: the merged object's target type
};

}  // namespace Qv
