/*
 * Creates string nodes and compares them by their exact bytes; equality and hash both use the text
 * alone, so equal nodes have equal hashes.
 */
#include "data/SaveGame/SGJsonString.h"

#include <functional>

namespace Nimbo::SaveGameSystem {

std::shared_ptr<SGJsonString> SGJsonString::Create(std::string text) {
    return std::make_shared<SGJsonString>(Passkey{}, std::move(text));
}

bool SGJsonString::EqualsNode(const SGJsonNode& other) const {
    if (this == &other) return true;
    // The type test comes first, as the cast is valid only for a string node.
    return other.IsString() && static_cast<const SGJsonString&>(other).data_ == data_;
}

std::size_t SGJsonString::GetHashCode() const {
    return std::hash<std::string>()(data_);
}

bool SGJsonString::EqualsPlain(const Plain& value) const {
    return value.kind == Plain::Kind::Text && value.text == data_;
}

}  // namespace Nimbo::SaveGameSystem
