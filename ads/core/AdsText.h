#pragma once
// Text helpers of the ads: a placement name or key that is empty or only white space counts as absent.
#include <algorithm>
#include <cctype>
#include <string_view>

namespace Nimbo::AdsSystem {

inline bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

}  // namespace Nimbo::AdsSystem
