#pragma once
// The sizes of the view formats. Plain values, compared with IsSame (never by identity).
//
// BannerSize / CollapsibleBannerSize: a smart size (made without arguments, or with isSmart true) fills the
// screen's width at the network's adaptive height; IsSame is true when both are smart, otherwise when the
// widths and the heights are equal (so a smart size also matches a fixed 0 x 0 one).
// MRecSize: 300 x 250 unless given; IsSame compares widths and heights.
#include <cstdint>

namespace Nimbo::AdsSystem {

namespace detail {

template <class Tag>
struct BannerLikeSize {
    constexpr BannerLikeSize() : isSmart(true) {}
    constexpr explicit BannerLikeSize(bool smart) : isSmart(smart) {}
    constexpr BannerLikeSize(int32_t w, int32_t h) : isSmart(false), width(w), height(h) {}

    constexpr bool IsSame(const BannerLikeSize& other) const {
        if (isSmart && other.isSmart) return true;
        return width == other.width && height == other.height;
    }

    bool isSmart = false;
    int32_t width = 0;
    int32_t height = 0;
};

struct BannerSizeTag {};
struct CollapsibleBannerSizeTag {};

}  // namespace detail

struct BannerSize : detail::BannerLikeSize<detail::BannerSizeTag> {
    using BannerLikeSize::BannerLikeSize;
    static const BannerSize Banner;           // 320 x 50
    static const BannerSize MediumRectangle;  // 300 x 250
    static const BannerSize IABBanner;        // 468 x 60
    static const BannerSize Leaderboard;      // 728 x 90
    static const BannerSize SmartBanner;      // smart
};

struct CollapsibleBannerSize : detail::BannerLikeSize<detail::CollapsibleBannerSizeTag> {
    using BannerLikeSize::BannerLikeSize;
    static const CollapsibleBannerSize CollapsibleBanner;       // 320 x 50
    static const CollapsibleBannerSize MediumRectangle;         // 300 x 250
    static const CollapsibleBannerSize IABCollapsibleBanner;    // 468 x 60
    static const CollapsibleBannerSize Leaderboard;             // 728 x 90
    static const CollapsibleBannerSize SmartCollapsibleBanner;  // smart
};

struct MRecSize {
    constexpr MRecSize() = default;
    constexpr MRecSize(int32_t w, int32_t h) : width(w), height(h) {}

    constexpr bool IsSame(const MRecSize& other) const {
        return width == other.width && height == other.height;
    }

    static const MRecSize Default;  // 300 x 250

    int32_t width = 300;
    int32_t height = 250;
};

inline constexpr BannerSize BannerSize::Banner{320, 50};
inline constexpr BannerSize BannerSize::MediumRectangle{300, 250};
inline constexpr BannerSize BannerSize::IABBanner{468, 60};
inline constexpr BannerSize BannerSize::Leaderboard{728, 90};
inline constexpr BannerSize BannerSize::SmartBanner{};
inline constexpr CollapsibleBannerSize CollapsibleBannerSize::CollapsibleBanner{320, 50};
inline constexpr CollapsibleBannerSize CollapsibleBannerSize::MediumRectangle{300, 250};
inline constexpr CollapsibleBannerSize CollapsibleBannerSize::IABCollapsibleBanner{468, 60};
inline constexpr CollapsibleBannerSize CollapsibleBannerSize::Leaderboard{728, 90};
inline constexpr CollapsibleBannerSize CollapsibleBannerSize::SmartCollapsibleBanner{};
inline constexpr MRecSize MRecSize::Default{300, 250};

}  // namespace Nimbo::AdsSystem
