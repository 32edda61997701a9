/*
 * Stores sprites as resource entries and unwraps them again on load.
 */
#include "engine/render/Sprites.h"

#include "engine/Resources.h"
#include "engine/render/detail/PathName.h"

namespace engine {

void Sprites::Register(std::string path, Sprite sprite) {
    // Reads path before it is moved into RegisterAsset.
    if (sprite.name.empty()) sprite.name = detail::LastPathSegment(path);
    auto shared = std::make_shared<const Sprite>(std::move(sprite));
    // The factory captures the shared pointer, so every asset it makes refers to the same Sprite.
    Resources::RegisterAsset(std::move(path), [shared] { return std::make_unique<SpriteAsset>(shared); });
}

SpriteRef Sprites::Load(std::string_view path) {
    Ref<SpriteAsset> asset = Resources::Load<SpriteAsset>(path);
    return asset ? asset->Get() : SpriteRef{};
}

std::vector<SpriteRef> Sprites::LoadAll(std::string_view folder) {
    std::vector<SpriteRef> out;
    // Entries without a sprite are skipped, so callers get no nulls.
    for (const Ref<SpriteAsset>& asset : Resources::LoadAll<SpriteAsset>(folder))
        if (asset && asset->Get()) out.push_back(asset->Get());
    return out;
}

}  // namespace engine
