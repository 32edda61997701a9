/*
 * Turns requests for vector pictures, bitmaps and discs into rasters the cache owns, and lends raw
 * pointers to them. Get rounds a request to a key and looks it up in its path's family; on a miss
 * it either draws the image or answers with the nearest one at hand. Each use of a picture or disc
 * stamps its raster with the current frame number. EndFrame reads those stamps to release old
 * rasters, so it belongs after a frame's last use of a borrowed pointer. Bitmaps are not released
 * this way and stay for the cache's life.
 */
#include "engine/present/detail/ImageCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine::detail {
namespace {

uint32_t Rgb(SDL_Color c) {
    return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
}

uint32_t Argb(SDL_Color c) {
    return (uint32_t{c.a} << 24) | Rgb(c);
}

SDL_Color FromArgb(uint32_t argb) {
    return SDL_Color{static_cast<Uint8>(argb >> 16), static_cast<Uint8>(argb >> 8), static_cast<Uint8>(argb),
                     static_cast<Uint8>(argb >> 24)};
}

float TurnDegrees(int turn) {
    return static_cast<float>(turn) * 360.0f / static_cast<float>(ImageCache::kTurnSteps);
}

// The shorter way round the circle, in steps: turns 127 and 1 differ by 126 as numbers but are 2
// apart here, so images on either side of zero count as neighbours.
int TurnDistance(int a, int b) {
    const int d = std::abs(a - b) % ImageCache::kTurnSteps;
    return std::min(d, ImageCache::kTurnSteps - d);
}

}  // namespace

// Folds in the same fields that operator== compares. A new property that changes the image must go
// into Key, or differing requests would share one image.
size_t ImageCache::KeyHash::operator()(const Key& k) const {
    size_t h = 1469598103934665603ull;
    const auto mix = [&h](uint64_t v) { h = (h ^ v) * 1099511628211ull; };
    mix(static_cast<uint64_t>(k.width));
    mix(static_cast<uint64_t>(k.height));
    mix(static_cast<uint64_t>(k.turn));
    mix(static_cast<uint64_t>(k.flips));
    mix(k.tint);
    mix(static_cast<uint64_t>(k.borderScale));
    for (int b : k.border) mix(static_cast<uint64_t>(b));
    return h;
}

bool ImageCache::IsPicture(std::string_view texture) {
    return texture.size() >= kArtExtension.size() &&
           texture.substr(texture.size() - kArtExtension.size()) == kArtExtension;
}

Raster* ImageCache::Bitmap(const std::string& path, const std::string& spriteName) {
    if (auto found = bitmaps_.find(std::string_view(path)); found != bitmaps_.end()) return found->second.get();
    const std::filesystem::path file = Resources::Root() / path;
    std::unique_ptr<Raster> raster;
    if (SDL_Surface* surface = IMG_Load(file.c_str())) {
        raster = Raster::FromSurface(surface);
        SDL_FreeSurface(surface);
    }
    if (raster == nullptr)
        Log::Error(Concat({"Presenter: cannot read the image ", file.string(), " (", IMG_GetError(), "); sprite ",
                           spriteName, " is drawn as its placeholder"}));
    Raster* out = raster.get();
    // A null raster is stored too, so a file that failed is neither opened nor logged again.
    bitmaps_.emplace(path, std::move(raster));
    return out;
}

ImageCache::Family* ImageCache::FamilyOf(const std::string& path, const std::string& spriteName) {
    auto found = families_.find(std::string_view(path));
    if (found == families_.end()) {
        Family family;
        std::string error;
        family.picture = VectorPicture::Open(Resources::Root() / path, &error);
        if (family.picture == nullptr) {
            family.failed = true;
            Log::Error(Concat({"Presenter: cannot read the picture ", error, "; sprite ", spriteName,
                               " is drawn as its placeholder"}));
        }
        // A failed family is kept as well, which stops a retry on every request. Map nodes do not
        // move when the table grows, so the returned pointer stays good while other paths are
        // added.
        found = families_.emplace(path, std::move(family)).first;
    }
    return found->second.failed ? nullptr : &found->second;
}

// Draws the image for a key and files it in the family. Size, turn, tint and border scale are read
// back from the rounded key, so for these it does not matter which of several near-equal requests
// came first.
ImageCache::Entry* ImageCache::Draw(Family& family, const Key& key, const PictureRequest& request) {
    const float degrees = TurnDegrees(key.turn);
    const auto [w, h] = VectorPicture::TurnedBounds(static_cast<float>(key.width), static_cast<float>(key.height), degrees);
    std::unique_ptr<Raster> raster = Raster::Make(w, h);
    if (raster == nullptr) return nullptr;
    VectorPlacement placement;
    placement.width = raster->Width();
    placement.height = raster->Height();
    placement.pictureWidth = static_cast<float>(key.width);
    placement.pictureHeight = static_cast<float>(key.height);
    placement.degrees = degrees;
    placement.flipX = request.flipX;
    placement.flipY = request.flipY;
    placement.border = request.border;
    placement.borderScale = static_cast<float>(key.borderScale) / 100.0f;
    const SDL_Color tint = FromArgb(key.tint);
    placement.tint = Color{static_cast<float>(tint.r) / 255.0f, static_cast<float>(tint.g) / 255.0f,
                           static_cast<float>(tint.b) / 255.0f, static_cast<float>(tint.a) / 255.0f};
    family.picture->Draw(placement, raster->Pixels(), raster->Pitch());
    raster->Finish();
    raster->lastUsed = frame_;
    spent_ += raster->PixelCount();
    // Must rise by exactly what Evict later takes off for this raster, or the check against
    // kMaxPixels drifts.
    held_ += raster->PixelCount();
    family.asked.erase(key);
    Entry& entry = family.images[key];
    entry.raster = std::move(raster);
    entry.key = key;
    return &entry;
}

const ImageCache::Entry* ImageCache::StandIn(const Family& family, const Key& key) const {
    // The nearest in size and turn, one of the request's own tint before any other.
    const Entry* best = nullptr;
    float bestScore = 0.0f;
    for (const auto& [k, entry] : family.images) {
        // Scaling and tinting cannot make one flip or border layout into another, so only images
        // that share both may stand in.
        if (k.flips != key.flips || k.border != key.border) continue;
        const float size = std::fabs(std::log(static_cast<float>(std::max(key.width, 1)) / static_cast<float>(std::max(k.width, 1)))) +
                           std::fabs(std::log(static_cast<float>(std::max(key.height, 1)) / static_cast<float>(std::max(k.height, 1))));
        // Lower is better. An image of the same tint at twice the width and height scores 4 *
        // (0.69 + 0.69), about 5.5, and still beats one of the exact size in another tint at 10.
        // Turn adds at most 0.5, so it mostly decides between images of similar size.
        const float score = (k.tint == key.tint ? 0.0f : 10.0f) + size * 4.0f +
                            static_cast<float>(TurnDistance(k.turn, key.turn)) / static_cast<float>(kTurnSteps);
        if (best == nullptr || score < bestScore) {
            best = &entry;
            bestScore = score;
        }
    }
    return best;
}

ImageCache::Picture ImageCache::Get(const std::string& path, const std::string& spriteName,
                                    const PictureRequest& request) {
    Family* family = FamilyOf(path, spriteName);
    if (family == nullptr) return {};
    Key key;
    key.width = std::max(1, static_cast<int>(std::lround(request.size.x)));
    key.height = std::max(1, static_cast<int>(std::lround(request.size.y)));
    const float turns = request.degrees / 360.0f;
    // Subtracting the floor brings any angle into one turn, so -90 degrees becomes 0.75 and step
    // 96. An angle just under a full turn, such as 359 degrees, rounds up to 128, and the
    // remainder takes that back to step 0.
    key.turn = static_cast<int>(std::lround((turns - std::floor(turns)) * kTurnSteps)) % kTurnSteps;
    key.flips = (request.flipX ? 1 : 0) | (request.flipY ? 2 : 0);
    key.tint = Argb(request.tint);
    // Without borders both fields stay 0, so requests that differ only in an unused border scale
    // share one image. Borders are keyed in quarter pixels and their scale in hundredths.
    if (request.border.Any()) {
        key.borderScale = static_cast<int>(std::lround(request.borderScale * 100.0f));
        key.border = {static_cast<int>(std::lround(request.border.left * 4.0f)),
                      static_cast<int>(std::lround(request.border.bottom * 4.0f)),
                      static_cast<int>(std::lround(request.border.right * 4.0f)),
                      static_cast<int>(std::lround(request.border.top * 4.0f))};
    }
    const Entry* entry = nullptr;
    if (auto found = family->images.find(key); found != family->images.end()) entry = &found->second;
    if (entry == nullptr) {
        const size_t pixels = static_cast<size_t>(key.width) * static_cast<size_t>(key.height);
        auto asked = family->asked.find(key);
        // A note from frame 10 still counts in frame 11 but no longer in frame 12.
        const bool atRest = asked != family->asked.end() && asked->second + 1 >= frame_;
        // A family's first image ignores the budget, since nothing could stand in for it.
        // Otherwise, with 120,000 pixels spent, a 200 x 200 picture would bring the total to
        // 160,000, past the 150,000 allowed, and has to wait.
        if (family->images.empty() || atRest || spent_ + pixels <= kPixelsPerFrame) {
            entry = Draw(*family, key, request);
        } else {
            family->asked[key] = frame_;
        }
    }
    if (entry != nullptr) {
        entry->raster->lastUsed = frame_;
        return Picture{entry->raster.get(), {1.0f, 1.0f}, SDL_Color{255, 255, 255, 255}};
    }
    const Entry* standIn = StandIn(*family, key);
    if (standIn == nullptr) return {};
    standIn->raster->lastUsed = frame_;
    Picture picture;
    picture.raster = standIn->raster.get();
    picture.scale = {static_cast<float>(key.width) / static_cast<float>(standIn->key.width),
                     static_cast<float>(key.height) / static_cast<float>(standIn->key.height)};
    const SDL_Color own = FromArgb(standIn->key.tint);
    const auto over = [](Uint8 want, Uint8 have) {
        return static_cast<Uint8>(have == 0 ? want : std::min(255, want * 255 / have));
    };
    picture.tint = SDL_Color{over(request.tint.r, own.r), over(request.tint.g, own.g), over(request.tint.b, own.b),
                             over(request.tint.a, own.a)};
    return picture;
}

Raster* ImageCache::Disc(int diameter, SDL_Color color) {
    if (diameter > kMaxDisc || diameter < 1) return nullptr;
    const uint64_t key = (uint64_t(static_cast<uint32_t>(diameter)) << 32) | (uint64_t{color.r} << 24) |
                         (uint64_t{color.g} << 16) | (uint64_t{color.b} << 8) | color.a;
    if (auto found = discs_.find(key); found != discs_.end()) {
        found->second->lastUsed = frame_;
        return found->second.get();
    }
    std::unique_ptr<Raster> raster = Raster::Make(diameter, diameter);
    if (raster == nullptr) return nullptr;
    const float r = static_cast<float>(diameter) * 0.5f;
    uint32_t* pixels = raster->Pixels();
    for (int y = 0; y < diameter; ++y) {
        for (int x = 0; x < diameter; ++x) {
            // Distances run from the pixel's centre. For a diameter of 8, the pixel at x 0, y 3
            // lies 3.54 from the middle and gets coverage 0.96, so alpha 246 of 255; the corner
            // pixel gets 0.
            const float dx = static_cast<float>(x) + 0.5f - r;
            const float dy = static_cast<float>(y) + 0.5f - r;
            // Coverage falls from 1 to 0 across the rim's pixel.
            const float coverage = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.0f, 1.0f);
            const auto alpha = static_cast<uint32_t>(std::lround(coverage * static_cast<float>(color.a)));
            pixels[static_cast<size_t>(y) * static_cast<size_t>(diameter) + static_cast<size_t>(x)] =
                alpha == 0 ? 0u : (alpha << 24) | Rgb(color);
        }
    }
    raster->Finish();
    raster->lastUsed = frame_;
    held_ += raster->PixelCount();
    return discs_.emplace(key, std::move(raster)).first->second.get();
}

void ImageCache::Evict() {
    const uint64_t now = frame_;
    const auto stale = [now](const Raster& r) { return r.lastUsed + kKeepFrames < now; };
    for (auto& [path, family] : families_) {
        for (auto it = family.images.begin(); it != family.images.end();) {
            if (stale(*it->second.raster)) {
                held_ -= it->second.raster->PixelCount();
                it = family.images.erase(it);
            } else {
                ++it;
            }
        }
        // Drops notes that can no longer pass Get's rest test; an animation asking for a new size
        // each frame would otherwise leave them piling up.
        for (auto it = family.asked.begin(); it != family.asked.end();)
            it = it->second + 1 < now ? family.asked.erase(it) : std::next(it);
    }
    for (auto it = discs_.begin(); it != discs_.end();) {
        if (stale(*it->second)) {
            held_ -= it->second->PixelCount();
            it = discs_.erase(it);
        } else {
            ++it;
        }
    }
    if (held_ <= kMaxPixels) return;
    // Over the bound: the least recently used pictures go, never one this frame drew.
    std::vector<std::pair<uint64_t, std::pair<Family*, Key>>> order;
    // Discs count towards held_ but leave by age alone, so only pictures make room here, and the
    // total can stay over the bound when this frame used them all.
    for (auto& [path, family] : families_)
        for (auto& [key, entry] : family.images)
            if (entry.raster->lastUsed < now) order.push_back({entry.raster->lastUsed, {&family, key}});
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [used, where] : order) {
        if (held_ <= kMaxPixels) break;
        auto it = where.first->images.find(where.second);
        held_ -= it->second.raster->PixelCount();
        where.first->images.erase(it);
    }
}

// Evict has to run before the counter moves on: rasters used in this frame still have lastUsed
// equal to frame_, which keeps them out of both of its passes.
void ImageCache::EndFrame() {
    Evict();
    ++frame_;
    spent_ = 0;
}

}  // namespace engine::detail
