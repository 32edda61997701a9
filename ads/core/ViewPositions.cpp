/*
 * Turns view positions into the names used in log texts. The two banner enums share one template
 * because their numbering is identical, while the MRec enum orders its nine places differently and
 * has its own switch.
 */
#include "ads/core/ViewPositions.h"

namespace Nimbo::AdsSystem {

namespace {

template <class E>
std::string BannerLikeName(E position) {
    // Switching on the number serves both banner enums, so the cases must follow both
    // declarations: 2 is "TopLeft" here, but TopRight in MRecPosition.
    switch (static_cast<int32_t>(position)) {
        case 0:
            return "TopCenter";
        case 1:
            return "BottomCenter";
        case 2:
            return "TopLeft";
        case 3:
            return "TopRight";
        case 4:
            return "BottomLeft";
        case 5:
            return "BottomRight";
        default:
            return std::to_string(static_cast<int32_t>(position));
    }
}

}  // namespace

std::string ToString(BannerPosition position) {
    return BannerLikeName(position);
}
std::string ToString(CollapsibleBannerPosition position) {
    return BannerLikeName(position);
}

std::string ToString(MRecPosition position) {
    switch (position) {
        case MRecPosition::TopLeft:
            return "TopLeft";
        case MRecPosition::TopCenter:
            return "TopCenter";
        case MRecPosition::TopRight:
            return "TopRight";
        case MRecPosition::CenterLeft:
            return "CenterLeft";
        case MRecPosition::Centered:
            return "Centered";
        case MRecPosition::CenterRight:
            return "CenterRight";
        case MRecPosition::BottomLeft:
            return "BottomLeft";
        case MRecPosition::BottomCenter:
            return "BottomCenter";
        case MRecPosition::BottomRight:
            return "BottomRight";
    }
    // Reached only by a value outside the enumerators: 9 gives "9".
    return std::to_string(static_cast<int32_t>(position));
}

}  // namespace Nimbo::AdsSystem
