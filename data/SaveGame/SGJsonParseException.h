#pragma once
// Raised by the save JSON reader (SGJson::Parse) for the few texts it refuses: too many closing brackets,
// a text that ends inside quotes, a broken escape, a value outside any container. It is a format error, so
// callers that treat every malformed text alike can catch runtime::FormatException.
#include <string>

#include "runtime/Exceptions.h"

namespace Nimbo::SaveGameSystem {

class SGJsonParseException : public runtime::FormatException {
public:
    explicit SGJsonParseException(const std::string& message) : runtime::FormatException(message) {}
};

}  // namespace Nimbo::SaveGameSystem
