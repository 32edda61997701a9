#pragma once
// HTML colour texts: "#" followed by 3, 4, 6 or 8 hexadecimal digits (RGB, RGBA, RRGGBB, RRGGBBAA, either
// letter case). A short digit stands for itself twice ("#f80" is "#ff8800"); alpha is opaque when absent.
// Channels are the digit pairs divided by 255. Pure functions, any thread.
#include <optional>
#include <string_view>

#include "engine/math/Color.h"

namespace Nimbo::DataTableSystem {

class HtmlColor {
public:
    // The colour, or nothing for any other text (no "#", another digit count, a non-hex character).
    static std::optional<engine::Color> TryParse(std::string_view text);
};

}  // namespace Nimbo::DataTableSystem
