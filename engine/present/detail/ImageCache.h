#pragma once
// ImageCache: the images sprites are drawn with. Vector pictures (SVG art) are drawn by librsvg at the
// size, turn and tint (alpha too) they take on the screen, once, and kept while they are drawn, so a
// frame copies finished images and never draws art. Bitmaps (PNG and other files SDL_image reads) are read once.
// Discs (round placeholders) are made once per diameter and colour.
//
// Drawing a picture costs far more than copying it, so a frame draws only a bounded number of new
// pixels: past that, a request is answered with the nearest image of the same picture (its size scaled
// to the request's, its turn the nearest there is) until the request has stood for two frames (a ball
// at rest, a popup at its place); then it is drawn whatever the bound. So an animation shows the art
// scaled for its few frames, and what stays on the screen is drawn exactly.
//
// Images unused for kKeepFrames frames are released; beyond kMaxPixels in all, the least recently used
// go first. Main thread only.
#include <SDL.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/Sprite.h"
#include "engine/math/Vector2.h"
#include "engine/present/detail/Raster.h"
#include "engine/render/VectorArt.h"

namespace engine::detail {

class ImageCache {
public:
    static constexpr uint64_t kKeepFrames = 120;
    // Turns are drawn in steps of 360 / kTurnSteps degrees.
    static constexpr int kTurnSteps = 128;
    // New picture pixels a frame draws for requests that are not yet at rest.
    static constexpr size_t kPixelsPerFrame = 150'000;
    static constexpr size_t kMaxPixels = 24'000'000;

    ImageCache() = default;
    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    static bool IsPicture(std::string_view texture);

    // A bitmap by its path under the resources folder; null when it cannot be read (logged once).
    Raster* Bitmap(const std::string& path, const std::string& spriteName);

    struct PictureRequest {
        // The picture's drawn size on the screen, in pixels, and its counter-clockwise turn.
        Vector2 size;
        float degrees = 0.0f;
        bool flipX = false;
        bool flipY = false;
        SDL_Color tint{255, 255, 255, 255};
        SliceBorder border;
        float borderScale = 1.0f;  // screen pixels per sprite pixel of the borders
    };
    struct Picture {
        Raster* raster = nullptr;  // null: the file cannot be read (logged once)
        // The raster's image drawn this many times its size, centred where the picture goes (1 x 1: the
        // request's own image), tinted by `tint` (the request's tint over the raster's own).
        Vector2 scale{1.0f, 1.0f};
        SDL_Color tint{255, 255, 255, 255};
    };
    Picture Get(const std::string& path, const std::string& spriteName, const PictureRequest& request);

    // A disc `diameter` pixels across in `color` with a smoothed rim; null above kMaxDisc.
    Raster* Disc(int diameter, SDL_Color color);
    static constexpr int kMaxDisc = 1024;

    // Ends a frame: the budget starts again and unused images go.
    void EndFrame();

    size_t PixelsHeld() const { return held_; }

private:
    struct Key {
        int width = 0;
        int height = 0;
        int turn = 0;
        int flips = 0;
        uint32_t tint = 0;
        int borderScale = 0;
        std::array<int, 4> border{};
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Entry {
        std::unique_ptr<Raster> raster;
        Key key;
    };
    struct Family {
        std::unique_ptr<VectorPicture> picture;
        bool failed = false;
        std::unordered_map<Key, Entry, KeyHash> images;
        std::unordered_map<Key, uint64_t, KeyHash> asked;  // requests answered by a stand-in, by frame
    };
    struct PathHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };

    Family* FamilyOf(const std::string& path, const std::string& spriteName);
    Entry* Draw(Family& family, const Key& key, const PictureRequest& request);
    const Entry* StandIn(const Family& family, const Key& key) const;
    void Evict();

    std::unordered_map<std::string, Family, PathHash, std::equal_to<>> families_;
    std::unordered_map<std::string, std::unique_ptr<Raster>, PathHash, std::equal_to<>> bitmaps_;
    std::map<uint64_t, std::unique_ptr<Raster>> discs_;
    uint64_t frame_ = 1;
    size_t spent_ = 0;
    size_t held_ = 0;
};

}  // namespace engine::detail
