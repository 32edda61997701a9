#pragma once
// The grey-out family: switches a UI element to its grey look and back.
//
// GrayEffect: IsGray / SetGray store the flag and apply it (ExecuteSetGray); with m_updateOnStart the
// stored flag is applied at the first frame. GrayEffectUI adds the button (interactable while grey only
// with m_buttonInteractableWhenGray), the graphics and the labels it greys.
// The two replace variants, in this order: the button; the graphics (on the first call each one's
// material is remembered; grey: the grey material; back: the remembered one, or none); the labels (on
// the first call each one's colour is remembered; grey: m_textColorWhenGray; back: the remembered one,
// or black). Main thread only.
#include <unordered_map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/ObjectId.h"
#include "engine/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/UiMaterial.h"

namespace engine {
class Button;
class Graphic;
class Text;
}  // namespace engine

namespace Nimbo::UI {

class GrayEffect : public engine::Component {
public:
    bool IsGray() const { return m_isGray; }
    void SetGray(bool gray) {
        m_isGray = gray;
        ExecuteSetGray(gray);
    }
    bool UpdateOnStart() const { return m_updateOnStart; }
    void SetUpdateOnStart(bool on) { m_updateOnStart = on; }

    bool m_isGray = false;
    bool m_updateOnStart = false;

protected:
    GrayEffect() = default;
    GrayEffect(const GrayEffect&) = default;
    void OnStart() override {
        if (m_updateOnStart) ExecuteSetGray(m_isGray);
    }
    virtual void ExecuteSetGray(bool gray) = 0;
};

class GrayEffectUI : public GrayEffect {
public:
    engine::Ref<engine::Button> m_button;
    bool m_buttonInteractableWhenGray = false;
    std::vector<engine::Ref<engine::Graphic>> m_listGraphic;
    engine::Color m_textColorWhenGray = engine::Color::Black();
    std::vector<engine::Ref<engine::Text>> m_listText;

    bool ButtonInteractableWhenGray() const { return m_buttonInteractableWhenGray; }
    void SetButtonInteractableWhenGray(bool on);

protected:
    GrayEffectUI() = default;
    GrayEffectUI(const GrayEffectUI& other);
    void OnCloned(const engine::CloneMap& map) override;
    // The three steps with `grayMaterial` for the graphics.
    void Apply(bool gray, const engine::UiMaterialRef& grayMaterial);

private:
    bool remembered_ = false;
    std::unordered_map<engine::ObjectId, engine::UiMaterialRef> normalMaterials_;
    bool rememberedColors_ = false;
    std::unordered_map<engine::ObjectId, engine::Color> normalColors_;
};

class GrayEffectUIReplaceMaterial final : public GrayEffectUI {
public:
    engine::UiMaterialRef m_grayMaterial;
    const engine::UiMaterialRef& GrayMaterial() const { return m_grayMaterial; }
    void SetGrayMaterial(engine::UiMaterialRef material) { m_grayMaterial = std::move(material); }

protected:
    void ExecuteSetGray(bool gray) override { Apply(gray, m_grayMaterial); }
};

class GrayEffectUIReplaceMaterialWithShader final : public GrayEffectUI {
public:
    std::string m_grayShader = "UI/Grayscale";
    std::string m_grayFloatName = "_EffectAmount";
    float m_grayValue = 1.0f;
    // Made on first use from the shader, with its float set to the grey value.
    const engine::UiMaterialRef& GrayMaterial();

protected:
    void ExecuteSetGray(bool gray) override { Apply(gray, GrayMaterial()); }

private:
    engine::UiMaterialRef m_grayMaterial;
};

}  // namespace Nimbo::UI
