#pragma once
// TextRenderer: a text label drawn in world space (floating score texts, coin values). Layout and glyphs
// are the presenter's; this holds what it reads. Canvas (UI) labels are a different component.
#include <string>

#include "engine/math/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class TextRenderer final : public Renderer {
public:
    enum class Alignment { Left, Center, Right };

    TextRenderer() = default;
    explicit TextRenderer(std::string text) : text_(std::move(text)) {}

    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    // Glyph height in points; world size = fontSize * CharacterSize / 10 units per line.
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment) { alignment_ = alignment; }
    // Font resource name; empty: the presenter's default font.
    const std::string& Font() const { return font_; }
    void SetFont(std::string font) { font_ = std::move(font); }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }

    bool HasContent() const override { return !text_.empty(); }

private:
    std::string text_;
    Color color_ = Color::White();
    float fontSize_ = 36.0f;
    float characterSize_ = 1.0f;
    Alignment alignment_ = Alignment::Center;
    std::string font_;
    bool richText_ = true;
};

}  // namespace engine
