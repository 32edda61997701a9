#pragma once
// Internal: the name a resource takes from its path ("Database/Piece/Icon/box" -> "box").
#include <string>
#include <string_view>

namespace engine::detail {

inline std::string LastPathSegment(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace engine::detail
