#pragma once
// UiMaterial: a named material for UI graphics with named float parameters ("_EffectAmount"). Shared:
// graphics hold it by pointer, so changing a parameter changes every graphic that uses it. Headless,
// so a presenter reads the name and the parameters; nothing here compiles shaders.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Vector2.h"

namespace engine {

class UiMaterial {
public:
    explicit UiMaterial(std::string name, std::string shaderName = {})
        : name_(std::move(name)), shader_(std::move(shaderName)) {}

    const std::string& Name() const { return name_; }
    const std::string& ShaderName() const { return shader_; }
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 when the parameter was never set.
    float GetFloat(std::string_view property) const {
        auto it = floats_.find(property);
        return it == floats_.end() ? 0.0f : it->second;
    }
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }
    const std::map<std::string, float, std::less<>>& Floats() const { return floats_; }
    // Offset of the main texture's coordinates (a scrolling background), in texture widths.
    Vector2 MainTextureOffset() const { return mainTextureOffset_; }
    void SetMainTextureOffset(Vector2 offset) { mainTextureOffset_ = offset; }

private:
    std::string name_;
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    Vector2 mainTextureOffset_;
};

using UiMaterialRef = std::shared_ptr<UiMaterial>;

}  // namespace engine
