#pragma once
// Text: a rich-text label. The text is kept exactly as set, rich-text tags included ("<color=green>",
// "<sprite=\"coin\" index=0>"); a presenter interprets them when RichText is on. Headless, so a label
// has no font metrics: it reports no preferred size to layouts.
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text final : public Graphic {
public:
    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment) { alignment_ = alignment; }
    bool RichText() const { return richText_; }
    void SetRichText(bool on) { richText_ = on; }
    // Auto-size: the presenter fits the font size between the minimum and the maximum.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on) { autoSize_ = on; }
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size) { fontSizeMin_ = size; }
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size) { fontSizeMax_ = size; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool on) { wordWrap_ = on; }

    GraphicKind Kind() const override { return GraphicKind::Text; }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    std::string fontName_;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    bool autoSize_ = false;
    float fontSizeMin_ = 18.0f;
    float fontSizeMax_ = 72.0f;
    bool wordWrap_ = true;
};

}  // namespace engine
