#pragma once
// TextCache: the presenter's fonts at every pixel size they were asked for, and the label images made
// with them, in their colour (software blits that tint as they go are several times slower than plain
// ones). Two faces: the body font of every label, and the display font of titles and numbers. A label
// may have an outline (a ball's level over its art). Images live while they are drawn: EndFrame drops
// those no frame used for a while, so the cache holds about what the screen shows. Looking a label up
// again allocates nothing, so a label costs its drawing once per change of its text or look.
#include <SDL.h>
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/present/detail/Geometry.h"
#include "engine/present/detail/Raster.h"
#include "engine/present/detail/RichText.h"

namespace engine::detail {

enum class FontFace { Body = 0, Display = 1 };

struct TextStyle {
    FontFace face = FontFace::Body;
    int pixelSize = 16;  // the font's em in pixels, at least 1
    int wrapWidth = 0;   // lines broken at this many pixels; 0: only at line breaks
    TextAlign align = TextAlign::Left;
    SDL_Color color{0, 0, 0, 255};
    // An outline this many pixels wide around the glyphs (0: none), in `outlineColor`.
    int outline = 0;
    SDL_Color outlineColor{0, 0, 0, 255};
};

class TextCache {
public:
    TextCache(std::filesystem::path bodyFont, std::filesystem::path displayFont);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The image of `rich.text` in `style`, each colour run in its colour (the alpha times the style's),
    // the runs without one in the style's colour; null when there is nothing to draw (empty text, no font).
    Raster* Get(const RichText& rich, const TextStyle& style);
    // `text` read for its tags (`rich`) or as it is, kept while it is asked for.
    const RichText& Parse(std::string_view text, bool rich);
    // Width and height of `text` on one line at `pixelSize`; (0, 0) without a font.
    SDL_Point Measure(std::string_view text, FontFace face, int pixelSize);
    // Height of one line at `pixelSize`.
    int LineHeight(FontFace face, int pixelSize);
    // Ends a frame: images, parsed texts and font sizes unused for kKeepFrames frames are released.
    void EndFrame();

    static constexpr uint64_t kKeepFrames = 120;

private:
    struct Entry {
        std::unique_ptr<Raster> image;  // null: the font cannot draw it (not tried again)
        uint64_t lastUsed = 0;
    };
    struct Font {
        TTF_Font* font = nullptr;
        uint64_t lastUsed = 0;
    };
    struct Parsed {
        RichText rich;
        uint64_t lastUsed = 0;
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using ParsedMap = std::unordered_map<std::string, Parsed, TextHash, std::equal_to<>>;

    TTF_Font* FontAt(FontFace face, int pixelSize, int outline = 0);
    // `face`, unless the display font lacks one of the text's glyphs: then the body font.
    FontFace FaceFor(std::string_view text, FontFace face, int pixelSize);
    std::unique_ptr<Raster> Make(const RichText& rich, const TextStyle& style);
    // Paints the runs of `rich` over `surface`, the font library's wrapped image of `rich.text`; false
    // when its lines cannot be matched to the image (it is then left in one colour).
    bool PaintRuns(SDL_Surface* surface, TTF_Font* font, const RichText& rich, int wrapWidth, TextAlign align);

    std::array<std::filesystem::path, 2> fontFiles_;
    bool ttfStarted_ = false;
    std::array<bool, 2> fontFailed_{};
    bool warnedLayout_ = false;
    uint64_t frame_ = 1;
    std::map<std::tuple<int, int, int>, Font> fonts_;  // by face, size and outline
    std::unordered_map<std::string, Entry> images_;
    std::string key_;  // the lookup key, built in place
    ParsedMap rich_;
    ParsedMap plain_;
};

// The font files used when none is configured: $NIMBO_FONT, else DejaVu Sans; $NIMBO_DISPLAY_FONT,
// else Comfortaa Bold, else the body font.
std::filesystem::path DefaultFontFile();
std::filesystem::path DefaultDisplayFontFile();

}  // namespace engine::detail
