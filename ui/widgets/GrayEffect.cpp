/*
 * Switches a button, graphics and labels between grey and normal looks. SetGray in the base stores
 * the flag and reaches Apply through ExecuteSetGray; the first Apply saves materials and colours
 * by object id, and later ones restore from those maps. The shader variant passes its lazily built
 * material as the argument to Apply.
 */
#include "ui/widgets/GrayEffect.h"

#include "engine/CloneMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Nimbo::UI {

// The remembered materials and colours are left out, as they are keyed by the original's object
// ids; the copy gathers its own at its first Apply.
GrayEffectUI::GrayEffectUI(const GrayEffectUI& other)
    : GrayEffect(other),
      m_button(other.m_button),
      m_buttonInteractableWhenGray(other.m_buttonInteractableWhenGray),
      m_listGraphic(other.m_listGraphic),
      m_textColorWhenGray(other.m_textColorWhenGray),
      m_listText(other.m_listText) {}

void GrayEffectUI::OnCloned(const engine::CloneMap& map) {
    m_button = map.Map(m_button);
    for (auto& g : m_listGraphic) g = map.Map(g);
    for (auto& t : m_listText) t = map.Map(t);
}

void GrayEffectUI::SetButtonInteractableWhenGray(bool on) {
    m_buttonInteractableWhenGray = on;
    // Takes effect at once; while not grey the button stays interactable whatever `on` is.
    if (engine::Button* button = m_button.Get()) button->SetInteractable(m_isGray ? on : true);
}

void GrayEffectUI::Apply(bool gray, const engine::UiMaterialRef& grayMaterial) {
    if (engine::Button* button = m_button.Get()) button->SetInteractable(gray ? m_buttonInteractableWhenGray : true);
    if (!m_listGraphic.empty()) {
        // Saved once and before the first change: a second grey call would otherwise record the
        // grey material as the normal one.
        if (!remembered_) {
            remembered_ = true;
            for (const auto& ref : m_listGraphic)
                if (const engine::Graphic* g = ref.Get()) normalMaterials_[ref.Id()] = g->Material();
        }
        for (const auto& ref : m_listGraphic) {
            engine::Graphic* g = ref.Get();
            if (g == nullptr) continue;
            if (gray) {
                g->SetMaterial(grayMaterial);
            } else {
                const auto it = normalMaterials_.find(ref.Id());
                g->SetMaterial(it != normalMaterials_.end() ? it->second : nullptr);
            }
        }
    }
    if (!m_listText.empty()) {
        if (!rememberedColors_) {
            rememberedColors_ = true;
            for (const auto& ref : m_listText)
                if (const engine::Text* t = ref.Get()) normalColors_[ref.Id()] = t->GetColor();
        }
        for (const auto& ref : m_listText) {
            engine::Text* t = ref.Get();
            if (t == nullptr) continue;
            if (gray) {
                t->SetColor(m_textColorWhenGray);
            } else {
                const auto it = normalColors_.find(ref.Id());
                t->SetColor(it != normalColors_.end() ? it->second : engine::Color::Black());
            }
        }
    }
}

const engine::UiMaterialRef& GrayEffectUIReplaceMaterialWithShader::GrayMaterial() {
    // Built once, so later changes to the shader, float name or value do not reach it.
    if (m_grayMaterial == nullptr) {
        m_grayMaterial = std::make_shared<engine::UiMaterial>("Gray", m_grayShader);
        m_grayMaterial->SetFloat(m_grayFloatName, m_grayValue);
    }
    return m_grayMaterial;
}

}  // namespace Nimbo::UI
