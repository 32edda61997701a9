#include "engine/render/Texture.h"

#include "engine/Resources.h"

namespace engine {

Texture::Texture(std::string name, int width, int height) : width_(width), height_(height) {
    SetName(std::move(name));
}

void Texture::Register(std::string path, int width, int height) {
    // An unnamed asset takes the last segment of its path when Resources loads it.
    Resources::RegisterAsset(std::move(path), [width, height] {
        return std::make_unique<Texture>(std::string{}, width, height);
    });
}

}  // namespace engine
