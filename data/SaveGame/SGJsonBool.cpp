/*
 * Creates, updates, hashes and compares boolean nodes. The two text entry points differ on a text
 * that is not a boolean word: "yes" creates false, but leaves an existing node as it was.
 */
#include "data/SaveGame/SGJsonBool.h"

#include <functional>

#include "data/SaveGame/detail/TextRules.h"

namespace Nimbo::SaveGameSystem {

std::shared_ptr<SGJsonBool> SGJsonBool::Create(bool value) {
    return std::make_shared<SGJsonBool>(Passkey{}, value);
}

std::shared_ptr<SGJsonBool> SGJsonBool::CreateFromText(std::string_view text) {
    return Create(detail::ReadBooleanWord(text).value_or(false));
}

void SGJsonBool::SetValue(std::string_view value) {
    if (const auto word = detail::ReadBooleanWord(value)) data_ = *word;
}

bool SGJsonBool::EqualsNode(const SGJsonNode&) const {
    // Only a plain boolean equals a Bool node; SGJsonNode::Equals handles the same-reference case first.
    return false;
}

std::size_t SGJsonBool::GetHashCode() const {
    return std::hash<bool>()(data_);
}

bool SGJsonBool::EqualsPlain(const Plain& value) const {
    // The kind is tested first, so a plain number 1 does not equal a true node.
    return value.kind == Plain::Kind::Boolean && value.boolean == data_;
}

}  // namespace Nimbo::SaveGameSystem
