#pragma once
// Material: a named shader plus the property values game code reads and writes (floats such as
// "_EffectAmount", colours such as "_Color", textures with offset and scale such as "_MainTex").
// Presenters map the properties they know onto their own pipeline; unknown ones are kept as data.
//
// Renderers share a material through SharedMaterial; Renderer::MaterialInstance gives a per-renderer copy.
#include <map>
#include <string>
#include <string_view>

#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Texture.h"

namespace engine {

class Material final : public DataAsset {
public:
    static constexpr std::string_view kMainTexture = "_MainTex";
    static constexpr std::string_view kColor = "_Color";

    struct TextureSlot {
        Ref<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };

    explicit Material(std::string name = "Material", std::string shader = "Sprites/Default");

    const std::string& Shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }

    // True when a float, colour or texture property of that name was set.
    bool HasProperty(std::string_view property) const;

    // Absent properties read as 0, (0, 0, 0, 0) and a null texture with offset 0 and scale 1.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Ref<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, Ref<Texture> texture);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, Vector2 offset);
    Vector2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, Vector2 scale);

    // "_MainTex" and "_Color" shorthands; the main colour reads white while unset.
    Ref<Texture> MainTexture() const { return GetTexture(kMainTexture); }
    void SetMainTexture(Ref<Texture> texture) { SetTexture(kMainTexture, std::move(texture)); }
    Vector2 MainTextureOffset() const { return GetTextureOffset(kMainTexture); }
    void SetMainTextureOffset(Vector2 offset) { SetTextureOffset(kMainTexture, offset); }
    Color MainColor() const;
    void SetMainColor(Color color) { SetColor(kColor, color); }

    // Everything set, for presenters.
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& Colors() const { return colors_; }
    const std::map<std::string, TextureSlot, std::less<>>& Textures() const { return textures_; }

private:
    TextureSlot& Slot(std::string_view property);

    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace engine
