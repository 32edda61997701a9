/*
 * Owns one image's pixels and two SDL views of them: a surface laid directly over the memory and a
 * texture copied from it on demand. Whoever writes the pixels must call Finish before drawing, as
 * it sets how the surface blends and drops a texture made from older pixels.
 */
#include "engine/present/detail/Raster.h"

#include <algorithm>
#include <cstring>

namespace engine::detail {
namespace {

// Counts from 1, which leaves 0 free to mean a draw without an image.
uint64_t NextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

}  // namespace

// Sizes below 1 are raised to 1, and the pixel count is taken from the raised values.
Raster::Raster(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0u),
      serial_(NextSerial()) {}

std::unique_ptr<Raster> Raster::Make(int width, int height) {
    std::unique_ptr<Raster> raster(new Raster(width, height));
    // SDL neither copies nor owns this memory, so pixels_ must not be resized while the surface
    // lives.
    raster->surface_ = SDL_CreateRGBSurfaceWithFormatFrom(raster->pixels_.data(), raster->width_, raster->height_, 32,
                                                          raster->Pitch(), SDL_PIXELFORMAT_ARGB8888);
    if (raster->surface_ == nullptr) return nullptr;
    return raster;
}

std::unique_ptr<Raster> Raster::FromSurface(SDL_Surface* surface) {
    if (surface == nullptr) return nullptr;
    std::unique_ptr<Raster> raster = Make(surface->w, surface->h);
    if (raster == nullptr) return nullptr;
    if (SDL_ConvertPixels(surface->w, surface->h, surface->format->format, surface->pixels, surface->pitch,
                          SDL_PIXELFORMAT_ARGB8888, raster->pixels_.data(), raster->Pitch()) != 0)
        return nullptr;
    raster->Finish();
    return raster;
}

Raster::~Raster() {
    // Both go here, before pixels_, which the surface points into, is freed with the members.
    if (texture_ != nullptr) SDL_DestroyTexture(texture_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

void Raster::Finish() {
    opaque_ = std::all_of(pixels_.begin(), pixels_.end(), [](uint32_t p) { return (p >> 24) == 0xFFu; });
    // Opaque images copy; the rest blend, run-length encoded (the pixels stay: the surface is over them).
    SDL_SetSurfaceBlendMode(surface_, opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceRLE(surface_, opaque_ ? 0 : 1);
    if (texture_ != nullptr) {
        SDL_DestroyTexture(texture_);
        texture_ = nullptr;
    }
}

SDL_Texture* Raster::TextureFor(SDL_Renderer* renderer) {
    if (texture_ != nullptr) return texture_;
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (texture_ == nullptr) return nullptr;
    SDL_UpdateTexture(texture_, nullptr, pixels_.data(), Pitch());
    // Blended even when opaque: the renderer's draws of it may fade it.
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    return texture_;
}

}  // namespace engine::detail
