#pragma once
#include <string>
#include <string_view>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem::detail {

// The lenient reader behind SGJson::Parse (see SGJson.h for what it accepts and refuses).
SGJsonNode::Ptr ReadJson(std::string_view text);

// The node an unquoted or quoted token stands for: quoted → String; "true"/"false"/"null" in any case →
// Bool / the null node; a number text → Number; anything else → String.
SGJsonNode::Ptr ParseElement(std::string token, bool quoted);

}  // namespace Nimbo::SaveGameSystem::detail
