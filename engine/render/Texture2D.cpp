#include "engine/render/Texture2D.h"

#include "engine/Resources.h"

namespace engine {

Texture2D::Texture2D(std::string name, int width, int height) : width_(width), height_(height) {
    SetName(std::move(name));
}

void Texture2D::Register(std::string path, int width, int height) {
    // An unnamed asset takes the last segment of its path when Resources loads it.
    Resources::RegisterAsset(std::move(path), [width, height] {
        return std::make_unique<Texture2D>(std::string{}, width, height);
    });
}

}  // namespace engine
