#pragma once
// Raster: one image the presenter draws, in ARGB8888 with straight alpha: a picture at the size it takes
// on the screen, a label, a disc. Its pixels stay in memory (the surface is made over them), so a
// software target blits them directly, run-length encoded: opaque runs copy and clear runs skip, which
// costs a fraction of a blended blit. A texture for the renderer's scaled, tinted and turned draws is
// made from them on first need.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace engine::detail {

class Raster {
public:
    // A clear image of `width` x `height` (at least 1 x 1); null when SDL cannot make its surface.
    static std::unique_ptr<Raster> Make(int width, int height);
    // A copy of `surface` (any format); null when it cannot be converted.
    static std::unique_ptr<Raster> FromSurface(SDL_Surface* surface);
    ~Raster();
    Raster(const Raster&) = delete;
    Raster& operator=(const Raster&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    uint32_t* Pixels() { return pixels_.data(); }
    int Pitch() const { return width_ * 4; }
    // Ends writing the pixels: they are read for opacity and the image is ready to draw.
    void Finish();
    bool Opaque() const { return opaque_; }
    // Unique for the presenter's run: two draws of the same serial draw the same pixels.
    uint64_t Serial() const { return serial_; }
    // The surface for direct blits (run-length encoded, blended).
    SDL_Surface* Surface() const { return surface_; }
    // The renderer's texture of the pixels, made on first call; null when SDL cannot make it.
    SDL_Texture* TextureFor(SDL_Renderer* renderer);
    size_t PixelCount() const { return pixels_.size(); }

    uint64_t lastUsed = 0;

private:
    Raster(int width, int height);
    int width_;
    int height_;
    std::vector<uint32_t> pixels_;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    bool opaque_ = false;
    uint64_t serial_;
};

}  // namespace engine::detail
