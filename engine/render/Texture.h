#pragma once
// Texture: a named image of a known size. Headless: no pixels, only what layout and material code read.
#include <string>

#include "engine/DataAsset.h"

namespace engine {

class Texture final : public DataAsset {
public:
    explicit Texture(std::string name = "Texture", int width = 0, int height = 0);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // An in-memory resource entry: Resources::Load<Texture>(path) then yields a texture named after the
    // path's last segment with that size.
    static void Register(std::string path, int width, int height);

private:
    int width_;
    int height_;
};

}  // namespace engine
