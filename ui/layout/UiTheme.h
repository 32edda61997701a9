#pragma once
// UiTheme: the shared look of every screen, one data asset at "UI/Theme" (resources/UI/Theme.json):
// the canvas reference resolution and how it fits the screen, the smallest touch target, named colours,
// named font sizes and named button styles. Layouts (UiLayout.h) refer to these names, so a colour or a
// size is changed in one place for the whole game.
//
//   {
//     "referenceResolution": [1080, 1920], "screenMatch": "expand",   // or "width", "height"
//     "minTouchTarget": 144,
//     "colors": {"dim": "#000000A6", "panel": "#FFF6E5", ...},       // "#RRGGBB" or "#RRGGBBAA"
//     "fontSizes": {"title": 72, "body": 48, ...},                     // canvas units
//     "buttons": {"primary": {"size": [480, 150], "color": "primary", "textColor": "textOnButton",
//                             "fontSize": "button", "sprite": "UI/Shape/Button"}, ...},
//     "shapes": {"panel": "UI/Shape/Panel", ...},     // images in these colours draw this art
//     "displayFont": ["display", "title", ...]         // texts of these sizes use the display font
//   }
// A button style's sprite draws its buttons (tinted by the style's colour); an image whose colour is a
// theme colour listed in "shapes" draws that sprite (in its colour) unless it names a sprite or a shape
// of its own. Both are the rounded art of the UI kit (resources/Art/UI/Shape).
// Loaded once per engine instance; a missing or malformed theme is logged and reads as an empty one (so
// layouts naming its entries fail to load with their own log lines). Main thread only.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/DataAsset.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/CanvasScaler.h"

namespace Nimbo::UI {

struct ButtonStyle {
    engine::Vector2 size{480.0f, 150.0f};
    engine::Color color = engine::Color::White();
    engine::Color textColor = engine::Color::Black();
    float fontSize = 52.0f;
    std::string sprite;  // empty: a plain rectangle
    bool displayFont = false;
};

class UiTheme final : public engine::DataAsset {
public:
    static constexpr const char* kResourcePath = "UI/Theme";

    static const UiTheme& Instance();
    // The theme of `json`, or null with every failure in `error`.
    static std::unique_ptr<UiTheme> FromJson(std::string_view json, std::string& error);

    engine::Vector2 referenceResolution{1080.0f, 1920.0f};
    engine::ScreenMatchMode screenMatch = engine::ScreenMatchMode::Expand;
    float matchWidthOrHeight = 0.0f;
    float minTouchTarget = 144.0f;
    std::map<std::string, engine::Color, std::less<>> colors;
    std::map<std::string, float, std::less<>> fontSizes;
    std::map<std::string, ButtonStyle, std::less<>> buttons;
    std::map<std::string, std::string, std::less<>> shapes;
    std::set<std::string, std::less<>> displayFontSizes;

    // "#RRGGBB[AA]" or the name of a theme colour.
    std::optional<engine::Color> ResolveColor(std::string_view text) const;
    std::optional<float> FontSize(std::string_view name) const;
    const ButtonStyle* Button(std::string_view name) const;
    // The sprite images of the theme colour `colorName` draw; empty: none.
    std::string_view Shape(std::string_view colorName) const;
    bool DisplayFont(std::string_view fontSizeName) const { return displayFontSizes.count(fontSizeName) != 0; }
};

}  // namespace Nimbo::UI
