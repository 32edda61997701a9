#pragma once
// Constant: the shared constants of the game (levels, lines, prices, durations, the event codes of
// Qv::EventDispatcher) and small UI helpers. Codes 102 to 105 and 200 to 202 are reserved: nothing sends
// them. Main thread only (the helpers touch engine objects; the text formats are pure).
#include <string>

namespace engine {
class Graphic;
class SpriteView;
class RectTransform;
class Transform;
}  // namespace engine

class Constant {
public:
    Constant() = delete;

    static constexpr int MaxLevel = 10;
    static constexpr float MaxLine = 6.15f;
    static constexpr float MaxWarningLine = 3.0f;
    static constexpr int BoosterCost = 500;
    static constexpr int FourHour = 14400;
    static constexpr int EightHour = 28800;
    static constexpr int DayToSecond = 86400;
    static constexpr int WeekToSecond = 604800;
    static constexpr int HourToSecond = 3600;

    static constexpr int OnCashChanged = 101;
    static constexpr int OnLevelUp = 102;
    static constexpr int OnSelectShopBallItem = 103;
    static constexpr int OnSelectShopBackgroundItem = 104;
    static constexpr int OnBoosterChanged = 105;
    static constexpr int OnSpawnBall = 106;  // payload: the ball's level
    static constexpr int OnRemoveAds = 107;
    static constexpr int PuzzleOnMove = 200;
    static constexpr int OnDestroyPuzzleObject = 201;
    static constexpr int OnMergePuzzleObject = 202;

    // Keeps the colour, replaces the alpha.
    static void SetAlpha(engine::Graphic& graphic, float alpha);
    static void SetAlpha(engine::SpriteView& renderer, float alpha);
    static void SetAnchorPositionX(engine::RectTransform& rect, float x);
    static void SetAnchorPositionY(engine::RectTransform& rect, float y);
    static void SetSizeDeltaY(engine::RectTransform& rect, float y);
    // Replaces the y of the local scale; returns the transform.
    static engine::Transform& SetScaleY(engine::Transform& transform, float value);

    // Countdown texts of a duration in seconds (rounded to the millisecond; 0 or less: "00:00"):
    //   TimeFormat2  "1d 5h" / "03h 07m" / "07:09"
    //   TimeFormat3  "1d 5h" / "03:07:09" / "07:09"
    //   TimeFormat4  "1d 05h 07m" / "03h 07m 09s" / "07m 09s"
    static std::string TimeFormat2(double seconds);
    static std::string TimeFormat3(double seconds);
    static std::string TimeFormat4(double seconds);
};
