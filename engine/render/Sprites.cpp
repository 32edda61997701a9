/*
 * Maps resource paths to shared sprites held in SpriteAsset objects. Find, Load and LoadAll ask
 * Resources for them; where Find gives up, Load turns the path's vector art into a sprite and
 * registers it.
 */
#include "engine/render/Sprites.h"

#include <memory>

#include "engine/Resources.h"
#include "engine/render/VectorArt.h"
#include "engine/render/detail/PathName.h"

namespace engine {

void Sprites::Register(std::string path, Sprite sprite) {
    if (sprite.name.empty()) sprite.name = detail::LastPathSegment(path);
    if (sprite.texture.empty()) sprite.texture = ArtFileFor(path);
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    // The factory captures the shared pointer, so each asset it makes refers to the same sprite.
    // The path is moved only here, after the name and texture defaults were derived from it.
    Resources::RegisterAsset(std::move(path), [shared] { return std::make_unique<SpriteAsset>(shared); });
}

SpriteRef Sprites::Find(std::string_view path) {
    Ref<SpriteAsset> asset = Resources::Load<SpriteAsset>(path);
    return asset ? asset->Get() : SpriteRef{};
}

SpriteRef Sprites::Load(std::string_view path) {
    if (Ref<SpriteAsset> asset = Resources::Load<SpriteAsset>(path)) return asset->Get();
    // Art with no registration of its own is a sprite of the picture's size.
    const std::string art = ArtFileFor(path);
    if (art.empty()) return {};
    const std::unique_ptr<VectorPicture> picture = VectorPicture::Open(Resources::Root() / art);
    if (picture == nullptr) return {};
    Sprite sprite;
    sprite.sizePixels = picture->Size();
    sprite.texture = art;
    sprite.border = picture->Border();
    // Registered before the second lookup, so this call and later ones get the sprite through
    // Resources.
    Register(std::string(path), std::move(sprite));
    Ref<SpriteAsset> asset = Resources::Load<SpriteAsset>(path);
    return asset ? asset->Get() : SpriteRef{};
}

std::vector<SpriteRef> Sprites::LoadAll(std::string_view folder) {
    std::vector<SpriteRef> out;
    for (const Ref<SpriteAsset>& asset : Resources::LoadAll<SpriteAsset>(folder))
        if (asset && asset->Get()) out.push_back(asset->Get());
    return out;
}

}  // namespace engine
