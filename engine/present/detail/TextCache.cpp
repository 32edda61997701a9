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
    if (const char* font = std::getenv("NIMBO_FONT"); font != nullptr && *font != '\0') return font;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            const size_t close = text.find('>', i + 1);
            const size_t reopen = text.find('<', i + 1);
            // A tag is "<" then a name or "/" and no "<" before its ">".
            const bool tagStart = i + 1 < text.size() &&
                                  (text[i + 1] == '/' || std::isalpha(static_cast<unsigned char>(text[i + 1])));
            if (tagStart && close != std::string_view::npos && (reopen == std::string_view::npos || reopen > close)) {
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i]);
        ++i;
    }
    return out;
}

TextCache::TextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(fontFile.empty() ? DefaultFontFile() : std::move(fontFile)) {
    if (TTF_Init() != 0) {
        Log::Error(Concat({"Presenter: the font library does not start (", TTF_GetError(), "); labels are not drawn"}));
        fontFailed_ = true;
        return;
    }
    ttfStarted_ = true;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : images_)
        if (entry.image.texture != nullptr) SDL_DestroyTexture(entry.image.texture);
    for (auto& [size, font] : fonts_) TTF_CloseFont(font.font);
    if (ttfStarted_) TTF_Quit();
}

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
        fontFailed_ = true;
        return nullptr;
    }
    fonts_.emplace(pixelSize, Font{font, frame_});
    return font;
}

TextImage TextCache::Get(std::string_view text, int pixelSize, int wrapWidth, TextAlign align, SDL_Color color) {
    if (text.empty()) return {};
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    wrapWidth = std::max(wrapWidth, 0);
    const uint32_t rgba = (uint32_t{color.r} << 24) | (uint32_t{color.g} << 16) | (uint32_t{color.b} << 8) | color.a;
    std::string key = Concat({std::to_string(pixelSize), ":", std::to_string(wrapWidth), ":",
                              std::to_string(static_cast<int>(align)), ":", std::to_string(rgba), ":", text});
    auto found = images_.find(key);
    if (found != images_.end()) {
        found->second.lastUsed = frame_;
        return found->second.image;
    }
    TTF_Font* font = FontAt(pixelSize);
    if (font == nullptr) return {};
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    const std::string copy(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, copy.c_str(), color, static_cast<Uint32>(wrapWidth));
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

SDL_Point TextCache::Measure(std::string_view text, int pixelSize) {
    TTF_Font* font = FontAt(pixelSize);
    if (font == nullptr || text.empty()) return {0, 0};
    const std::string copy(text);
    int w = 0;
    int h = 0;
    if (TTF_SizeUTF8(font, copy.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

int TextCache::LineHeight(int pixelSize) {
    TTF_Font* font = FontAt(pixelSize);
    return font != nullptr ? TTF_FontLineSkip(font) : 0;
}

void TextCache::EndFrame() {
    const uint64_t now = frame_++;
    const auto stale = [now](uint64_t lastUsed) { return lastUsed + kKeepFrames < now; };
    for (auto it = images_.begin(); it != images_.end();) {
        if (stale(it->second.lastUsed)) {
            if (it->second.image.texture != nullptr) SDL_DestroyTexture(it->second.image.texture);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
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
