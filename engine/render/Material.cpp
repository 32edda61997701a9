/*
 * Keeps floats, colours and textures in three separate maps, so one name can hold a value in each.
 * Reads never add an entry and fall back to a default, while writes create the entry when it is
 * missing.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name, std::string shader) : shader_(std::move(shader)) {
    SetName(std::move(name));
}

bool Material::HasProperty(std::string_view property) const {
    return floats_.contains(property) || colors_.contains(property) || textures_.contains(property);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    // The key string is built only for writing; lookups compare the string_view directly through
    // the maps' transparent comparator.
    floats_.insert_or_assign(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::Clear() : it->second;
}

void Material::SetColor(std::string_view property, Color value) {
    colors_.insert_or_assign(std::string(property), value);
}

// Does its own lookup because GetColor would give transparent black for an unset colour, where
// this must give white.
Color Material::MainColor() const {
    auto it = colors_.find(kColor);
    return it == colors_.end() ? Color::White() : it->second;
}

// Finds or creates the slot, so setting one field keeps the other two. Setting only an offset
// leaves a null texture and scale (1, 1), and HasProperty then reports true.
Material::TextureSlot& Material::Slot(std::string_view property) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

Ref<Texture> Material::GetTexture(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Ref<Texture>{} : it->second.texture;
}

void Material::SetTexture(std::string_view property, Ref<Texture> texture) {
    Slot(property).texture = std::move(texture);
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{0.0f, 0.0f} : it->second.offset;
}

void Material::SetTextureOffset(std::string_view property, Vector2 offset) {
    Slot(property).offset = offset;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{1.0f, 1.0f} : it->second.scale;
}

void Material::SetTextureScale(std::string_view property, Vector2 scale) {
    Slot(property).scale = scale;
}

}  // namespace engine
