#pragma once
// TextCache: the presenter's font at every pixel size it was asked for, and the label images made with
// it, in their colour (software blits that tint as they go are several times slower than plain ones).
// Images live while they are drawn: EndFrame drops those no frame used for a while, so the cache holds
// about what the screen shows.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/present/detail/RichText.h"

namespace engine::detail {

enum class TextAlign { Left, Center, Right };

struct TextImage {
    SDL_Texture* texture = nullptr;  // null: nothing to draw (empty text, no font)
    int width = 0;
    int height = 0;
};

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The image of `text` in `color` at `pixelSize` (the font's em in pixels, at least 1), lines broken
    // at `wrapWidth` pixels (0: only at line breaks) and aligned within the block.
    TextImage Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align, SDL_Color color);
    // The image of `rich.text` laid out exactly as Get lays it out (same lines, same size), each run in
    // its colour (the alpha times `color`'s alpha), the runs without one in `color`.
    TextImage Get(const RichText& rich, int pixelSize, int wrapWidth, TextAlign align, SDL_Color color);
    // Width and height of `text` on one line at `pixelSize`; (0, 0) without a font.
    SDL_Point Measure(std::string_view text, int pixelSize);
    // Height of one line at `pixelSize`.
    int LineHeight(int pixelSize);
    // Ends a frame: images and font sizes unused for kKeepFrames frames are released.
    void EndFrame();

    static constexpr uint64_t kKeepFrames = 120;

private:
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    TTF_Font* FontAt(int pixelSize);
    TextImage Make(std::string key, std::string_view text, const RichText* rich, int pixelSize, int wrapWidth,
                   TextAlign align, SDL_Color color);
    // Paints the runs of `rich` over `surface`, the font library's wrapped image of `rich.text`; false
    // when its lines cannot be matched to the image (it is then left in one colour).
    bool PaintRuns(SDL_Surface* surface, TTF_Font* font, const RichText& rich, int wrapWidth, TextAlign align);

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool ttfStarted_ = false;
    bool fontFailed_ = false;
    bool warnedLayout_ = false;
    uint64_t frame_ = 1;
    std::map<int, Font> fonts_;
    std::unordered_map<std::string, Entry> images_;
};

// The font file used when none is configured: $NIMBO_FONT, else DejaVu Sans.
std::filesystem::path DefaultFontFile();

}  // namespace engine::detail
