/*
 * Small setters that change one component of a colour, position, size or scale, and countdown
 * texts built from a number of seconds. The setters read the whole value, change a copy and write
 * it back, so the other components stay as they were. The time formats share Split(), which cuts
 * the duration into parts, and then pick a pattern by the largest part that is not zero.
 */
#include "ui/panel/Constant.h"

#include <cmath>
#include <cstdint>

#include "engine/Transform.h"
#include "engine/render/SpriteView.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "runtime/CompositeFormat.h"

void Constant::SetAlpha(engine::Graphic& graphic, float alpha) {
    engine::Color c = graphic.GetColor();
    c.a = alpha;
    graphic.SetColor(c);
}

void Constant::SetAlpha(engine::SpriteView& renderer, float alpha) {
    engine::Color c = renderer.GetColor();
    c.a = alpha;
    renderer.SetColor(c);
}

void Constant::SetAnchorPositionX(engine::RectTransform& rect, float x) {
    engine::Vector2 p = rect.AnchoredPosition();
    p.x = x;
    rect.SetAnchoredPosition(p);
}

void Constant::SetAnchorPositionY(engine::RectTransform& rect, float y) {
    engine::Vector2 p = rect.AnchoredPosition();
    p.y = y;
    rect.SetAnchoredPosition(p);
}

void Constant::SetSizeDeltaY(engine::RectTransform& rect, float y) {
    engine::Vector2 s = rect.SizeDelta();
    s.y = y;
    rect.SetSizeDelta(s);
}

// Returns the same transform, so calls can be chained.
engine::Transform& Constant::SetScaleY(engine::Transform& transform, float value) {
    engine::Vector3 s = transform.LocalScale();
    s.y = value;
    transform.SetLocalScale(s);
    return transform;
}

namespace {

struct Parts {
    int64_t days = 0;
    int64_t hours = 0;
    int64_t minutes = 0;
    int64_t seconds = 0;
};

// Whole parts of `seconds` rounded to the millisecond; none for 0 or less (and NaN).
bool Split(double seconds, Parts& parts) {
    // Written as a negated comparison because NaN compares false with everything and so ends here
    // too.
    if (!(seconds > 0.0)) return false;
    // Beyond about 285,000 years a duration no longer fits the millisecond count; such a countdown
    // shows that many days.
    constexpr double kMaxMilliseconds = 9.0e15;
    // Rounding first keeps a value just under a whole second from losing it: 59.9996 becomes 60000
    // ms, one minute, while 59.9 stays at 59 seconds. The cap also catches infinity before the
    // integer cast.
    const double ms = std::min(std::round(seconds * 1000.0), kMaxMilliseconds);
    const int64_t total = static_cast<int64_t>(ms) / 1000;
    // For 90061 seconds this gives 1 day, 1 hour, 1 minute and 1 second.
    parts.days = total / 86400;
    parts.hours = total / 3600 % 24;
    parts.minutes = total / 60 % 60;
    parts.seconds = total % 60;
    return true;
}

}  // namespace

// Shows the two largest units: 93784 seconds give "1d 2h", 3661 give "01h 01m" and 125 give
// "02:05".
std::string Constant::TimeFormat2(double seconds) {
    Parts p;
    if (!Split(seconds, p)) return "00:00";
    if (p.days >= 1) return runtime::Format(p.hours < 10 ? "{0:D1}d {1:D1}h" : "{0:D1}d {1:D2}h", p.days, p.hours);
    if (p.hours >= 1) return runtime::Format("{0:D2}h {1:D2}m", p.hours, p.minutes);
    return runtime::Format("{0:D2}:{1:D2}", p.minutes, p.seconds);
}

std::string Constant::TimeFormat3(double seconds) {
    Parts p;
    if (!Split(seconds, p)) return "00:00";
    // From one day on the seconds are dropped and the text is that of TimeFormat2; below that 3661
    // seconds give "01:01:01".
    if (p.days >= 1) return TimeFormat2(seconds);
    if (p.hours >= 1) return runtime::Format("{0:D2}:{1:D2}:{2:D2}", p.hours, p.minutes, p.seconds);
    return runtime::Format("{0:D2}:{1:D2}", p.minutes, p.seconds);
}

// Shows three units from an hour up: 93784 seconds give "1d 02h 03m", 3661 give "01h 01m 01s" and
// 125 give "02m 05s".
std::string Constant::TimeFormat4(double seconds) {
    Parts p;
    if (!Split(seconds, p)) return "00:00";
    if (p.days >= 1)
        return runtime::Format(p.days < 10 ? "{0:D1}d {1:D2}h {2:D2}m" : "{0:D2}d {1:D2}h {2:D2}m", p.days, p.hours,
                               p.minutes);
    if (p.hours >= 1) return runtime::Format("{0:D2}h {1:D2}m {2:D2}s", p.hours, p.minutes, p.seconds);
    return runtime::Format("{0:D2}m {1:D2}s", p.minutes, p.seconds);
}
