#pragma once
// ScreenPicture: the last frame the offscreen presenter drew, kept whole, so that screenshot tests compare
// two frames of one screen (what changed between them, and where) and ask where a UI rectangle or a world
// point lies on the screen. Pixels are screen pixels, origin bottom-left, as Presenter::PixelAt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/math/Vector3.h"
#include "engine/present/Presenter.h"
#include "engine/ui/RectTransform.h"

namespace ui::test {

// A rectangle of whole pixels, both ends included; empty when left > right.
struct PixelRect {
    int left = 0;
    int bottom = 0;
    int right = -1;
    int top = -1;

    bool Empty() const { return left > right || bottom > top; }
    bool Contains(const PixelRect& other) const {
        return other.Empty() || (!Empty() && other.left >= left && other.right <= right && other.bottom >= bottom &&
                                 other.top <= top);
    }
    bool Overlaps(const PixelRect& other) const {
        return !Empty() && !other.Empty() && other.left <= right && other.right >= left && other.bottom <= top &&
               other.top >= bottom;
    }
    PixelRect Grown(int by) const { return Empty() ? *this : PixelRect{left - by, bottom - by, right + by, top + by}; }
    void Add(int x, int y) {
        if (Empty()) {
            *this = {x, y, x, y};
            return;
        }
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    }
    friend std::ostream& operator<<(std::ostream& out, const PixelRect& r) {
        if (r.Empty()) return out << "(nothing)";
        return out << "(" << r.left << ".." << r.right << " x " << r.bottom << ".." << r.top << ")";
    }
};

// Where a UI rectangle of a screen-overlay canvas lies on the screen (its world corners are screen
// points there).
inline PixelRect OnScreen(const engine::RectTransform& rect) {
    PixelRect out;
    for (const engine::Vector3& corner : rect.GetWorldCorners()) {
        out.Add(static_cast<int>(corner.x + 0.5f), static_cast<int>(corner.y + 0.5f));
    }
    return out;
}

// Where a world point lies on the screen through the main camera.
inline engine::Vector2 OnScreen(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint(world).XY() : engine::Vector2{};
}

class ScreenPicture {
public:
    // The presenter's last picture.
    static ScreenPicture Take() {
        ScreenPicture picture;
        picture.width_ = engine::Presenter::Width();
        picture.height_ = engine::Presenter::Height();
        picture.pixels_.reserve(static_cast<size_t>(picture.width_) * static_cast<size_t>(picture.height_));
        for (int y = 0; y < picture.height_; ++y)
            for (int x = 0; x < picture.width_; ++x) picture.pixels_.push_back(engine::Presenter::PixelAt(x, y));
        return picture;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    PixelRect Whole() const { return {0, 0, width_ - 1, height_ - 1}; }
    engine::Color32 At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
        return pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
    }

    // The smallest rectangle holding every pixel of `within` that differs from `other` by more than
    // `tolerance` in a channel (nothing when the two agree there).
    PixelRect ChangedFrom(const ScreenPicture& other, PixelRect within, int tolerance = 12) const {
        PixelRect changed;
        within = Clipped(within);
        for (int y = within.bottom; y <= within.top; ++y)
            for (int x = within.left; x <= within.right; ++x)
                if (Differs(At(x, y), other.At(x, y), tolerance)) changed.Add(x, y);
        return changed;
    }
    PixelRect ChangedFrom(const ScreenPicture& other, int tolerance = 12) const {
        return ChangedFrom(other, Whole(), tolerance);
    }
    // How many pixels of `within` differ from `other` by more than `tolerance` in a channel.
    int CountChanged(const ScreenPicture& other, PixelRect within, int tolerance = 12) const {
        int count = 0;
        within = Clipped(within);
        for (int y = within.bottom; y <= within.top; ++y)
            for (int x = within.left; x <= within.right; ++x) count += Differs(At(x, y), other.At(x, y), tolerance) ? 1 : 0;
        return count;
    }

    static bool Differs(engine::Color32 a, engine::Color32 b, int tolerance) {
        return std::abs(int{a.r} - int{b.r}) > tolerance || std::abs(int{a.g} - int{b.g}) > tolerance ||
               std::abs(int{a.b} - int{b.b}) > tolerance;
    }

private:
    PixelRect Clipped(PixelRect r) const {
        return {std::max(r.left, 0), std::max(r.bottom, 0), std::min(r.right, width_ - 1), std::min(r.top, height_ - 1)};
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<engine::Color32> pixels_;
};

}  // namespace ui::test
