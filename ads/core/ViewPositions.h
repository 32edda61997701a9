#pragma once
// Where a view ad sits on screen; the networks map these to their own anchors. Value names for log texts
// (a value outside the list prints as its number).
#include <cstdint>
#include <string>

namespace Nimbo::AdsSystem {

enum class BannerPosition : int32_t {
    TopCenter = 0,
    BottomCenter = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5
};
enum class CollapsibleBannerPosition : int32_t {
    TopCenter = 0,
    BottomCenter = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5
};
enum class MRecPosition : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Centered = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8
};

std::string ToString(BannerPosition position);
std::string ToString(CollapsibleBannerPosition position);
std::string ToString(MRecPosition position);

}  // namespace Nimbo::AdsSystem
