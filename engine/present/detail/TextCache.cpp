/*
 * Turns labels into images ready to draw and keeps them, with the parsed texts and the open fonts,
 * for as long as frames go on using them. A label passes through Parse and then Get, which looks
 * it up by a key built from its style and text and renders it through Make only on a miss. Make
 * picks a font that has the glyphs, lets the font library lay out the text, recolours the coloured
 * runs and puts the outline behind. Entries are stamped with the current frame when used, and
 * EndFrame advances that count and drops the ones left unused too long. Callers borrow the
 * pointers and references they get, so these last only until EndFrame drops the entry.
 */
#include "engine/present/detail/TextCache.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/Concat.h"
#include "engine/Log.h"

namespace engine::detail {
namespace {

// FontAt, Get and Make all clamp to this, so a label asked for at 2000 shares the key, font and
// image of the same label at 1024.
constexpr int kMaxPixelSize = 1024;

bool IsDelimiter(uint32_t c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The code point at `i` in UTF-8, moving `i` past it; a byte that starts no sequence is one character.
uint32_t NextChar(std::string_view text, size_t& i) {
    // Needs `i` inside the text. For the bytes C3 A9 the lead gives length 2, C3 & 1F leaves 3,
    // and (3 << 6) | 29 makes E9.
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts as a single byte, so nothing past the end
    // is read and `i` still moves on.
    if (i + length > text.size()) length = 1;
    uint32_t c = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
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
    // An empty list means the measuring failed, which PaintRuns takes as a layout it cannot match.
    // Empty text still gives one line, (0, 0), because the loop body runs once before its test.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t pos = 0;
    do {
        const size_t start = pos;
        int extent = 0;
        int fits = 0;
        if (wrapWidth > 0) {
            const std::string rest(text.substr(pos));
            if (TTF_MeasureUTF8(font, rest.c_str(), wrapWidth, &extent, &fits) != 0) return {};
        }
        int count = 0;
        size_t afterDelimiter = std::string_view::npos;
        while (pos < text.size()) {
            const uint32_t c = NextChar(text, pos);
            // Byte-order marks are passed over without being counted, so that `count` stays
            // comparable with the library's `fits`.
            if (c == 0xFEFF || c == 0xFFFE) continue;
            ++count;
            if (wrapWidth > 0 ? IsDelimiter(c) : c == '\n') {
                afterDelimiter = pos;
                if (c == '\n' || c == '\r') break;
            }
            // Without wrapping `fits` stays 0 and `count` is at least 1 here, so only a line break
            // or the end of the text stops the line.
            if (count == fits) break;
        }
        // For "hello world" with room for 8 characters the scan stops inside "world" at 8 and goes
        // back to 6, giving (0, 6) and then (6, 11). When the scan reached the end of the text
        // nothing is cut back, as the rest fits.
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

// An unset or empty variable falls through to the fixed path. Neither path is checked here; a file
// that cannot be opened shows up in FontAt.
std::filesystem::path DefaultFontFile() {
    if (const char* font = std::getenv("NIMBO_FONT"); font != nullptr && *font != '\0') return font;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::filesystem::path DefaultDisplayFontFile() {
    if (const char* font = std::getenv("NIMBO_DISPLAY_FONT"); font != nullptr && *font != '\0') return font;
    std::filesystem::path comfortaa = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";
    // With the error code a failing file check counts as "not there" and falls back to the body
    // font's default instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(comfortaa, ec) ? comfortaa : DefaultFontFile();
}

// FontAt indexes `fontFiles_` and `fontFailed_` by the numeric value of the face, so the order
// here must follow that of FontFace.
TextCache::TextCache(std::filesystem::path bodyFont, std::filesystem::path displayFont)
    : fontFiles_{bodyFont.empty() ? DefaultFontFile() : std::move(bodyFont),
                 displayFont.empty() ? DefaultDisplayFontFile() : std::move(displayFont)} {
    if (TTF_Init() != 0) {
        Log::Error(Concat({"Presenter: the font library does not start (", TTF_GetError(), "); labels are not drawn"}));
        // With both faces marked as failed, FontAt returns null before it touches the library that
        // did not start.
        fontFailed_ = {true, true};
        return;
    }
    ttfStarted_ = true;
}

// The fonts must be closed while the library still runs, so TTF_Quit comes last, and only if
// TTF_Init succeeded.
TextCache::~TextCache() {
    images_.clear();
    for (auto& [key, font] : fonts_) TTF_CloseFont(font.font);
    if (ttfStarted_) TTF_Quit();
}

// Opens a font on first use and hands out the cached handle afterwards; the cache keeps ownership.
// Null means the face is unusable.
TTF_Font* TextCache::FontAt(FontFace face, int pixelSize, int outline) {
    const auto index = static_cast<size_t>(face);
    if (fontFailed_[index]) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    // The outline is a setting of the font handle itself, so an outlined font needs its own handle
    // beside the plain one; Make uses both for one label.
    const std::tuple<int, int, int> key{static_cast<int>(index), pixelSize, outline};
    auto found = fonts_.find(key);
    if (found != fonts_.end()) {
        found->second.lastUsed = frame_;
        return found->second.font;
    }
    TTF_Font* font = TTF_OpenFont(fontFiles_[index].c_str(), pixelSize);
    if (font == nullptr) {
        Log::Error(Concat({"Presenter: cannot open the font ", fontFiles_[index].string(), " (", TTF_GetError(),
                           "); its labels are not drawn"}));
        // One failed opening turns the face off at every size, including sizes already open, so
        // the error is logged once per face rather than for each label.
        fontFailed_[index] = true;
        return nullptr;
    }
    if (outline > 0) TTF_SetFontOutline(font, outline);
    fonts_.emplace(key, Font{font, frame_});
    return font;
}

// The same text parses differently with and without markup, hence two maps. The reference points
// into the map and lasts until EndFrame drops the entry.
const RichText& TextCache::Parse(std::string_view text, bool rich) {
    ParsedMap& map = rich ? rich_ : plain_;
    auto found = map.find(text);
    if (found == map.end())
        found = map.emplace(std::string(text), Parsed{rich ? ParseRichText(text) : PlainText(text), 0}).first;
    found->second.lastUsed = frame_;
    return found->second.rich;
}

// Null means empty text or a label that could not be rendered.
Raster* TextCache::Get(const RichText& rich, const TextStyle& style) {
    if (rich.text.empty()) return nullptr;
    // The key is built in place: a label asked for again allocates nothing.
    key_.clear();
    const auto add = [this](uint64_t v) {
        char digits[24];
        int n = 0;
        // Digits come out lowest first and are then pushed in reverse: 305 is stored as 5, 0, 3
        // and appended as "305:". The loop runs at least once so that 0 gives "0:", and 24 places
        // hold the 20 digits of the largest value.
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v != 0);
        while (n > 0) key_.push_back(digits[--n]);
        key_.push_back(':');
    };
    const auto rgba = [](SDL_Color c) {
        return (uint64_t{c.r} << 24) | (uint64_t{c.g} << 16) | (uint64_t{c.b} << 8) | c.a;
    };
    add(static_cast<uint64_t>(style.face));
    // Size, wrap width and outline are normalised as Make treats them, so a wrap width of -5 and
    // one of 0 share an image.
    add(static_cast<uint64_t>(std::clamp(style.pixelSize, 1, kMaxPixelSize)));
    add(static_cast<uint64_t>(std::max(style.wrapWidth, 0)));
    add(static_cast<uint64_t>(style.align));
    add(rgba(style.color));
    add(static_cast<uint64_t>(std::max(style.outline, 0)));
    // The outline's colour counts only when there is an outline; otherwise labels that look the
    // same would be rendered twice.
    if (style.outline > 0) add(rgba(style.outlineColor));
    // The runs lead the text, so a coloured label never shares an image with a plain one of its text.
    if (rich.HasColor()) {
        key_.push_back('r');
        for (const RichRun& run : rich.runs) {
            add(run.end);
            if (run.color) add(rgba(SDL_Color{run.color->r, run.color->g, run.color->b, run.color->a}) + 1);
        }
    }
    // The fields before it contain no '|', so the first one ends them and the text may hold any
    // characters without being mistaken for a field.
    key_.push_back('|');
    key_.append(rich.text);
    auto found = images_.find(key_);
    // A null image is stored too, so a label that failed to render is not tried again while it
    // keeps being asked for.
    if (found == images_.end()) found = images_.emplace(key_, Entry{Make(rich, style), 0}).first;
    found->second.lastUsed = frame_;
    return found->second.image.get();
}

// The body face is returned unchecked, as there is nothing further to fall back to. Measure and
// Make both go through here, so a label is measured in the face it is drawn in.
FontFace TextCache::FaceFor(std::string_view text, FontFace face, int pixelSize) {
    if (face == FontFace::Body) return face;
    TTF_Font* font = FontAt(face, pixelSize);
    if (font == nullptr) return FontFace::Body;
    // A symbol the display font lacks ("✕", "⚙") is drawn in the body font, the whole label with it.
    for (size_t i = 0; i < text.size();) {
        const uint32_t c = NextChar(text, i);
        // Spaces and control characters such as line breaks are skipped, so a missing glyph for
        // them does not change the face.
        if (c > ' ' && TTF_GlyphIsProvided32(font, c) == 0) return FontFace::Body;
    }
    return face;
}

std::unique_ptr<Raster> TextCache::Make(const RichText& rich, const TextStyle& requested) {
    TextStyle style = requested;
    const int pixelSize = std::clamp(style.pixelSize, 1, kMaxPixelSize);
    const int wrapWidth = std::max(style.wrapWidth, 0);
    style.face = FaceFor(rich.text, style.face, pixelSize);
    TTF_Font* font = FontAt(style.face, pixelSize);
    if (font == nullptr) return nullptr;
    TTF_SetFontWrappedAlign(font, WrappedAlign(style.align));
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, rich.text.c_str(), style.color, static_cast<Uint32>(wrapWidth));
    // PaintRuns reads and writes the pixels as 32-bit values with alpha in the top byte, so any
    // other format is converted first.
    if (surface != nullptr && surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(surface);
        surface = converted;
    }
    if (surface == nullptr) return nullptr;
    // The runs are painted before the outline is merged: their columns are worked out for the
    // block without an outline, and painting later would recolour the outline's pixels too. On
    // failure the surface is untouched and keeps the label's one colour.
    if (rich.HasColor() && !PaintRuns(surface, font, rich, wrapWidth, style.align) && !warnedLayout_) {
        warnedLayout_ = true;
        Log::Warning(Concat({"Presenter: the lines of \"", rich.text, "\" do not match the font's; drawn in one colour"}));
    }
    if (style.outline > 0) {
        // The outlined glyphs behind, the label over them at the outline's offset.
        if (TTF_Font* outlined = FontAt(style.face, pixelSize, style.outline)) {
            TTF_SetFontWrappedAlign(outlined, WrappedAlign(style.align));
            SDL_Surface* back = TTF_RenderUTF8_Blended_Wrapped(outlined, rich.text.c_str(), style.outlineColor,
                                                               static_cast<Uint32>(wrapWidth));
            SDL_Surface* merged = back != nullptr ? SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
            if (back != nullptr) SDL_FreeSurface(back);
            if (merged != nullptr) {
                SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
                // An outline of 2 widens the glyphs by 2 pixels on each side, so the label goes at
                // (2, 2) to sit centred in it.
                SDL_Rect at{style.outline, style.outline, surface->w, surface->h};
                SDL_BlitSurface(surface, nullptr, merged, &at);
                SDL_FreeSurface(surface);
                surface = merged;
            }
        }
    }
    std::unique_ptr<Raster> image = Raster::FromSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

// Recolours the rendered block in place by working out again where the library put each line. Each
// false return comes before the first pixel is written.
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
    // The height shows whether the lines found here match the library's: with a row of 20, a skip
    // of 18 and three lines the block must be 20 + 2 * 18 = 56 high.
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
                // Adding 127 rounds to the nearest value, and a run alpha of 255 leaves the
                // coverage as it was. The colour is replaced outright; the soft glyph edges live
                // in the alpha alone.
                const uint32_t alpha = ((row[x] >> 24) * c.a + 127) / 255;
                row[x] = (alpha << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
            }
        }
    };
    // Carries over from line to line, which relies on the runs being in text order. A run is
    // passed only once it ends at or before a line's start, so one that spans a wrap is painted on
    // both lines.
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
        // The last line takes all the rows that are left, since a row can be taller than the line
        // skip.
        const int y1 = i + 1 < lines.size() ? y0 + lineSkip : surface->h;
        while (run < rich.runs.size() && rich.runs[run].end <= begin) ++run;
        // Each run on the line owns the columns from its first character's left edge to the next run's;
        // the first reaches the block's left side and the last its right side.
        for (size_t r = run; r < rich.runs.size() && rich.runs[r].begin < end; ++r) {
            const RichRun& piece = rich.runs[r];
            const bool first = piece.begin <= begin;
            const bool last = piece.end >= end;
            if (!piece.color) continue;
            // Edges are measured from the line's start rather than by adding up the pieces, so
            // spacing between neighbouring glyphs is included. With x = 10 and prefixes 30 and 62
            // wide, a run in the middle of the line gets columns 40 to 72.
            const int from = first ? 0 : x + widthOf(text.substr(begin, piece.begin - begin));
            const int to = last ? surface->w : x + widthOf(text.substr(begin, piece.end - begin));
            paint(from, to, y0, y1, *piece.color);
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    return true;
}

// The size of the text as one unwrapped line without outline, or {0, 0} when it is empty or cannot
// be measured.
SDL_Point TextCache::Measure(std::string_view text, FontFace face, int pixelSize) {
    TTF_Font* font = FontAt(FaceFor(text, face, pixelSize), pixelSize);
    if (font == nullptr || text.empty()) return {0, 0};
    // `key_` serves as a terminated buffer for the C call and saves an allocation. Overwriting it
    // is harmless because Get clears it before building a key.
    key_.assign(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, key_.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

// Uses the face as given, without FaceFor's fallback, and gives 0 when its font cannot be opened.
int TextCache::LineHeight(FontFace face, int pixelSize) {
    TTF_Font* font = FontAt(face, pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

// Call once per frame, after the labels were asked for. What was used in the frame now ending is
// kept; an entry last used in frame 10 goes at the end of frame 11 + kKeepFrames.
void TextCache::EndFrame() {
    const uint64_t now = frame_++;
    const auto stale = [now](uint64_t lastUsed) { return lastUsed + kKeepFrames < now; };
    for (auto it = images_.begin(); it != images_.end();)
        it = stale(it->second.lastUsed) ? images_.erase(it) : std::next(it);
    for (ParsedMap* map : {&rich_, &plain_})
        for (auto it = map->begin(); it != map->end();) it = stale(it->second.lastUsed) ? map->erase(it) : std::next(it);
    // The map holds bare handles, so each is closed before its entry is erased. A label served
    // from the cache does not stamp its font, so a font can go while its images stay; FontAt opens
    // it again when needed.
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
