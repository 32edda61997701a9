#pragma once
// SGJson::Parse: the reader of the save documents.
//
// The reader is lenient: one pass, no grammar check. It accepts unquoted keys and words (a word that is not
// a keyword or a number becomes a String), "//" line comments, missing or extra commas (`[1 2]` is the one
// element 12, `[1,,2]` two elements), mismatched bracket kinds and unclosed containers (the innermost open
// container is returned, holding what was complete in it); a later duplicate key replaces the earlier value
// in place; a value without a key inside an object goes under the empty key; raw line breaks inside quotes
// are dropped; U+FEFF is skipped everywhere; an empty text gives a String "".
//
// It throws SGJsonParseException for:
// - "JSON Parse: Too many closing brackets" (a closing bracket while no container is open);
// - "JSON Parse: Quotation marks seems to be messed up." (the text ends inside quotes);
// - a \u escape without four hexadecimal digits, or a backslash ending the text inside quotes;
// - a value ended by a comma while no container is open (`1,2`), which would otherwise be lost.
// Nothing else fails. Nesting depth is limited only by memory (the reader keeps its own stack).
#include <string_view>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJson final {
public:
    SGJson() = delete;

    static SGJsonNode::Ptr Parse(std::string_view text) { return SGJsonNode::Parse(text); }
};

}  // namespace Nimbo::SaveGameSystem
