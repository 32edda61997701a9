/*
 * Holds message texts as compile-time views of string literals, so using one allocates nothing.
 */
#pragma once
// Log and error texts of the save tree that several files share.
#include <string_view>

namespace Nimbo::SaveGameSystem::detail {

inline constexpr std::string_view kChildKeyEmpty = "Child key cannot empty";
inline constexpr std::string_view kChildKeysEmpty = "Child keys cannot empty";
// Ends in a colon and a space so that the key can follow directly.
inline constexpr std::string_view kNoChildToDelete = "Has no child with this key to delete: ";
// Vietnamese: for lack of time, this feature can currently be used only for initialization.
inline constexpr std::string_view kAlreadyInitialized =
    "Do thời gian có hạn nên tính năng này hiện tại chỉ ở mức dùng để init";
inline constexpr std::string_view kFromIndexLarger = "FromIndex cannot larger toIndex";
inline constexpr std::string_view kIndexOutOfRange =
    "Index was out of range. Must be non-negative and less than the size of the collection.";

}  // namespace Nimbo::SaveGameSystem::detail
