#pragma once
#include <string>
#include <string_view>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem::detail {

// Appends the text of `root` (compact, or indented by `indentStep` spaces per level) without recursion.
void WriteJson(const SGJsonNode& root, std::string& out, int indent, int indentStep, SGJsonTextMode mode);

// Appends `text` escaped for a JSON string: \b \t \n \f \r \" \\, other control characters as \u00XX
// (upper-case hex), U+FEFF as \uFEFF (the reader skips a raw one); everything else, '/' and non-ASCII
// included, as it is.
void AppendEscaped(std::string& out, std::string_view text);

}  // namespace Nimbo::SaveGameSystem::detail
