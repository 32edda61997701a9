#pragma once
// Sprites: loading sprites by resource path ("Database/Piece/Icon/box_1") through engine/Resources.
// Sprites are immutable shared values (engine/Sprite.h); the resource entry that carries one is a
// SpriteAsset. The art of the sprite at path P is the vector picture "Art/<P>.svg" under the resources
// folder (engine/render/VectorArt.h): adding the file gives the sprite its picture. Registrations
// belong to the engine instance (Engine::Reset drops them). Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Sprite.h"

namespace engine {

// The resource entry of one sprite.
class SpriteAsset final : public DataAsset {
public:
    explicit SpriteAsset(SpriteRef sprite = {}) : sprite_(std::move(sprite)) {}
    const SpriteRef& Get() const { return sprite_; }

private:
    SpriteRef sprite_;
};

class Sprites {
public:
    // Registers `sprite` under `path`; an unnamed sprite takes the path's last segment as its name, and
    // one without an image file takes the art at "Art/<path>.svg" when there is a file there.
    static void Register(std::string path, Sprite sprite);
    // The sprite at `path`, the same value on every load while the engine instance lives; else, when
    // "Art/<path>.svg" is a picture, a sprite of the picture's size registered now; else null (nothing
    // is logged: callers log their own miss lines). A refused path ("..", absolute) logs an error and
    // gives null.
    [[nodiscard]] static SpriteRef Load(std::string_view path);
    // The sprite registered at `path`, or null: no art is looked for (for code that registers its own
    // sprite, with its size and label, when none is there yet).
    [[nodiscard]] static SpriteRef Find(std::string_view path);
    // Every sprite registered under `folder`, ordered by path.
    [[nodiscard]] static std::vector<SpriteRef> LoadAll(std::string_view folder);
};

}  // namespace engine
