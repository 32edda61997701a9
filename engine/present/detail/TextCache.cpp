/*
 * Renders labels through SDL_ttf into SDL textures and keeps them for reuse. Both Get overloads
 * end in Make, which builds a key from everything that affects the image, returns a stored image
 * if there is one, and otherwise gets a font from FontAt, renders, and uploads the result. A label
 * with coloured runs is rendered in one colour first, and PaintRuns then recolours its pixels
 * before the upload. Images and fonts carry the number of the frame that last used them, and
 * EndFrame, called once per frame, advances that number and releases what has gone unused.
 */
#include "engine/present/detail/TextCache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <vector>

#include "engine/Concat.h"
#include "engine/Log.h"

namespace engine::detail {
namespace {

constexpr int kMaxPixelSize = 1024;

bool IsDelimiter(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The code point at `i` in UTF-8, moving `i` past it; a byte that starts no sequence is one character.
uint32_t NextChar(std::string_view text, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text is read as a single byte, so the loop below never
    // reads past the end.
    if (i + length > text.size()) length = 1;
    // The mask keeps the payload bits of the lead byte. For E2 82 AC the length is 3 and the mask
    // 0x0F, so `c` goes 2, 130, 8364, which is U+20AC.
    uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
        // A byte that is no continuation byte ends the attempt: only the lead is consumed, and the
        // bytes after it are decoded on their own.
        if ((byte(i + k) & 0xC0) != 0x80) {
            length = 1;
            c = lead;
            break;
        }
        c = (c << 6) | (byte(i + k) & 0x3Fu);
    }
    i += length;
    return c;
}

// The lines the font library breaks `text` into at `wrapWidth` (0: at line breaks only), as byte ranges
// that keep their delimiters: up to a line break, or as many characters as fit cut back to after the
// last space or tab when the text goes on (a word wider than the line is cut where it overflows).
std::vector<std::pair<size_t, size_t>> WrappedLines(TTF_Font* font, std::string_view text, int wrapWidth) {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t pos = 0;
    // The body runs at least once, and each pass over remaining text consumes at least one
    // character, so the loop ends. A line break at the very end of the text adds no empty line.
    do {
        const size_t start = pos;
        int extent = 0;
        int fits = 0;
        if (wrapWidth > 0) {
            const std::string rest(text.substr(pos));
            // `fits` receives the number of characters, not bytes, that fit the width, which is
            // why the loop below counts decoded characters. A failure returns no lines, and
            // PaintRuns then gives up.
            if (TTF_MeasureUTF8(font, rest.c_str(), wrapWidth, &extent, &fits) != 0) return {};
        }
        int count = 0;
        size_t afterDelimiter = std::string_view::npos;
        while (pos < text.size()) {
            const uint32_t c = NextChar(text, pos);
            // Byte order marks move `pos` on but are not counted against `fits`.
            if (c == 0xFEFF || c == 0xFFFE) continue;
            ++count;
            if (wrapWidth > 0 ? IsDelimiter(c) : c == '\n') {
                afterDelimiter = pos;
                if (c == '\n' || c == '\r') break;
            }
            // `count` is at least 1 here, so a `fits` of 0, as when there is no wrapping, sets no
            // limit.
            if (count == fits) break;
        }
        // With "one two three" and 9 characters fitting, `pos` stops at 9 and goes back to 8, so
        // the next line starts at "three". When the rest of the text fits, nothing is cut back.
        if (afterDelimiter != std::string_view::npos && pos < text.size()) pos = afterDelimiter;
        lines.emplace_back(start, pos);
    } while (pos < text.size());
    return lines;
}

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

std::filesystem::path DefaultFontFile() {
    // A variable that is set but empty counts as not set.
    if (const char* font = std::getenv("NIMBO_FONT"); font != nullptr && *font != '\0') return font;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(fontFile.empty() ? DefaultFontFile() : std::move(fontFile)) {
    if (TTF_Init() != 0) {
        Log::Error(Concat({"Presenter: the font library does not start (", TTF_GetError(), "); labels are not drawn"}));
        // With this set, FontAt returns null from then on, so labels come out as empty images
        // instead of failing.
        fontFailed_ = true;
        return;
    }
    ttfStarted_ = true;
}

// The textures belong to `renderer_`, which this class does not own and which frees its textures
// when it is destroyed, so the cache must be destroyed first. Fonts have to be closed before
// TTF_Quit.
TextCache::~TextCache() {
    for (auto& [key, entry] : images_)
        if (entry.image.texture != nullptr) SDL_DestroyTexture(entry.image.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font.font);
    if (ttfStarted_) TTF_Quit();
}

// Opens a size on first use and marks it as used in this frame. The cache owns the returned font,
// and EndFrame may close it later, so callers must not keep the pointer across frames.
TTF_Font* TextCache::FontAt(int pixelSize) {
    if (fontFailed_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    TTF_Font* font = TTF_OpenFont(fontFile_.c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error(Concat({"Presenter: cannot open the font ", fontFile_.string(), " (", TTF_GetError(),
                           "); labels are not drawn"}));
        // One failed open turns off every size, which also keeps the error from being logged each
        // frame. Images already stored are still returned, since Make looks them up before it asks
        // for a font.
        fontFailed_ = true;
        return nullptr;
    }
    fonts_.emplace(pixelSize, Font{font, frame_});
    return font;
}

TextImage TextCache::Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align, SDL_Color color) {
    return Make({}, text, nullptr, pixelSize, wrapWidth, align, color);
}

TextImage TextCache::Get(const RichText& rich, int pixelSize, int wrapWidth, TextAlign align, SDL_Color color) {
    // Without coloured runs the label goes the plain way and shares its image with an equal plain
    // text.
    if (!rich.HasColor()) return Get(rich.text, pixelSize, wrapWidth, align, color);
    // The runs lead the key, so a coloured label never shares an image with a plain one of its text.
    std::string runs = "runs";
    for (const RichRun& run : rich.runs) {
        const uint32_t rgba = run.color ? (uint32_t{run.color->r} << 24) | (uint32_t{run.color->g} << 16) |
                                              (uint32_t{run.color->b} << 8) | run.color->a
                                        : 0;
        // Only the ends are written, since each run begins where the one before it ends. Opaque
        // red up to 3 and then no colour up to 5 gives "runs,3=4278190335,5"; leaving out the "="
        // keeps no colour apart from a colour whose value is 0.
        runs += Concat({",", std::to_string(run.end), run.color ? "=" + std::to_string(rgba) : ""});
    }
    return Make(std::move(runs), rich.text, &rich, pixelSize, wrapWidth, align, color);
}

// `prefix` is empty for plain text and describes the runs otherwise; `rich` is null for plain
// text.
TextImage TextCache::Make(std::string prefix, std::string_view text, const RichText* rich, int pixelSize,
                          int wrapWidth, TextAlign align, SDL_Color color) {
    if (text.empty()) return {};
    // Clamping before the key is built lets requests that give the same image share one entry,
    // such as sizes 0 and 1, or a negative wrap width and 0.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const uint32_t rgba = (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | color.a;
    // The text comes last, after fields of known form, so colons inside it cannot make two
    // different requests look alike.
    std::string key = Concat({prefix, prefix.empty() ? "" : ":", std::to_string(pixelSize), ":",
                              std::to_string(wrapWidth), ":", std::to_string(static_cast<int>(align)), ":",
                              std::to_string(rgba), ":", text});
    auto found = images_.find(key);
    if (found != images_.end()) {
        found->second.lastUsed = frame_;
        return found->second.image;
    }
    TTF_Font* font = FontAt(pixelSize);
    if (font == nullptr) return {};
    // Alignment is a setting of the font, which labels of the same size share, so it is set before
    // each render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), color, static_cast<Uint32>(wrapWidth));
    // PaintRuns reads each pixel as a 32-bit value with alpha in the top byte, then red, green and
    // blue, so any other layout is converted first.
    if (surface != nullptr && rich != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    // PaintRuns is called for each new coloured image; only the warning is limited to once per
    // cache. When it returns false it has not changed a pixel, so the image is still usable in the
    // label's colour.
    if (surface != nullptr && rich != nullptr && !PaintRuns(surface, font, *rich, wrapWidth, align) &&
        !warnedLayout_) {
        warnedLayout_ = true;
        Log::Warning(Concat({"Presenter: the lines of \"", text, "\" do not match the font's; drawn in one colour"}));
    }
    TextImage image;
    if (surface != nullptr) {
        image.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        image.width = surface->w;
        image.height = surface->h;
        SDL_FreeSurface(surface);
        if (image.texture != nullptr) SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    }
    // A text the font cannot render is remembered as empty, so it is not tried every frame.
    images_.emplace(std::move(key), Entry{image, frame_});
    return image;
}

// Works out again where the font library placed each line, then recolours whole columns of pixels
// run by run. This only works while WrappedLines breaks the text where the library did, so the
// image height is checked first.
bool TextCache::PaintRuns(SDL_Surface* surface, TTF_Font* font, const RichText& rich, int wrapWidth,
                          TextAlign align) {
    const std::string_view text = rich.text;
    const std::vector<std::pair<size_t, size_t>> lines = WrappedLines(font, text, wrapWidth);
    const auto sizeOf = [font](std::string_view piece) {
        SDL_Point size{0, 0};
        if (piece.empty()) return size;
        const std::string copy(piece);
        if (TTF_SizeUTF8(font, copy.c_str(), &size.x, &size.y) != 0) return SDL_Point{0, 0};
        return size;
    };
    const auto widthOf = [&sizeOf](std::string_view piece) { return sizeOf(piece).x; };
    const int lineSkip = TTF_FontLineSkip(font);
    const int rowHeight = std::max(sizeOf(text).y, lineSkip);
    // With a row height of 24 and a line skip of 20, three lines must give 24 + 2 * 20 = 64
    // pixels. The test for no lines comes first, as `lines.size() - 1` would wrap around at zero.
    if (lines.empty() || surface->h != rowHeight + lineSkip * static_cast<int>(lines.size() - 1)) return false;
    if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return false;
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    // Recolours columns [x0, x1) of rows [y0, y1): the font library's alpha (coverage times the label's
    // alpha) times the run's alpha, in the run's colour.
    const auto paint = [&](int x0, int x1, int y0, int y1, Rgba8 c) {
        x0 = std::max(x0, 0);
        x1 = std::min(x1, surface->w);
        for (int y = std::max(y0, 0); y < std::min(y1, surface->h); ++y) {
            auto* row = reinterpret_cast<uint32_t*>(pixels + static_cast<ptrdiff_t>(y) * surface->pitch);
            for (int x = x0; x < x1; ++x) {
                // Adding 127 rounds the division: a pixel alpha of 200 under a run alpha of 128
                // gives 25727 / 255 = 100, and 255 under 255 stays 255.
                const uint32_t alpha = ((row[x] >> 24) * c.a + 127) / 255;
                row[x] = (alpha << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
            }
        }
    };
    // Only moves forward, past runs that end at or before the line's start. A run that spans
    // several lines is therefore met again on each of them.
    size_t run = 0;
    for (size_t i = 0; i < lines.size(); ++i) {
        const auto [begin, rawEnd] = lines[i];
        size_t end = rawEnd;
        // A line is aligned by its width with its spaces, without its line break; centring rounds as
        // the font library does, to within a pixel.
        while (end > begin && (text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
        const int lineWidth = widthOf(text.substr(begin, end - begin));
        int x = 0;
        if (align == TextAlign::Right) x = surface->w - lineWidth;
        if (align == TextAlign::Center) x = (surface->w - lineWidth + 1) / 2;
        x = std::max(x, 0);
        const int y0 = static_cast<int>(i) * lineSkip;
        // The last line takes all remaining rows, because the row height can be larger than the
        // line skip.
        const int y1 = i + 1 < lines.size() ? y0 + lineSkip : surface->h;
        while (run < rich.runs.size() && rich.runs[run].end <= begin) ++run;
        // Each run on the line owns the columns from its first character's left edge to the next run's;
        // the first reaches the block's left side and the last its right side.
        for (size_t r = run; r < rich.runs.size() && rich.runs[r].begin < end; ++r) {
            const RichRun& piece = rich.runs[r];
            const bool first = piece.begin <= begin;
            // `end` leaves out the line break, so a run that stops just before the break still
            // counts as the last one and reaches the right side.
            const bool last = piece.end >= end;
            // These columns already have the label's colour from the render.
            if (!piece.color) continue;
            // Widths are measured from the start of the line, not added up run by run. One run's
            // right edge and the next run's left edge come from the same measurement, so no column
            // is missed or painted twice between them.
            const int from = first ? 0 : x + widthOf(text.substr(begin, piece.begin - begin));
            const int to = last ? surface->w : x + widthOf(text.substr(begin, piece.end - begin));
            paint(from, to, y0, y1, *piece.color);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

// The result is not stored, so each call measures again; it does open the font size or mark it as
// used. A failed measurement also gives (0, 0).
SDL_Point TextCache::Measure(std::string_view text, int pixelSize) {
    TTF_Font* font = FontAt(pixelSize);
    if (font == nullptr || text.empty()) return {0, 0};
    const std::string copy(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

// Gives 0 when there is no font, so callers must not divide by it unchecked.
int TextCache::LineHeight(int pixelSize) {
    TTF_Font* font = FontAt(pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

// Destroys textures that earlier Get calls handed out, so a TextImage must be requested again each
// frame and not kept.
void TextCache::EndFrame() {
    const uint64_t now = frame_++;
    // Something last used in frame 10 survives the end of frame 130 and is released at the end of
    // frame 131.
    const auto stale = [now](uint64_t lastUsed) { return lastUsed + kKeepFrames < now; };
    for (auto it = images_.begin(); it != images_.end();) {
        if (stale(it->second.lastUsed)) {
            if (it->second.image.texture != nullptr) SDL_DestroyTexture(it->second.image.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
    // Drawing a stored image does not mark its font as used, so a font can be closed while images
    // made with it live on. They hold their own pixels, and FontAt opens the size again when a new
    // label needs it.
    for (auto it = fonts_.begin(); it != fonts_.end();) {
        if (stale(it->second.lastUsed)) {
            TTF_CloseFont(it->second.font);
            it = fonts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine::detail
