/*
 * Holds what the node kinds share: enumeration, the defaults for kinds without children,
 * conversions, equality and the making of nodes from plain values. The default conversions use
 * Value and SetValue as their common path, so a kind that supplies those two gets the rest, and
 * overrides a conversion only where its own data answers better. Printing, parsing and the release
 * of deep trees are handed to helpers in detail. Null-like values are recognised in one place,
 * IsNullLike, which storing, comparing and reading out rely on.
 */
#include "data/SaveGame/SGJsonNode.h"

#include <cctype>
#include <functional>

#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonBool.h"
#include "data/SaveGame/SGJsonNull.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonString.h"
#include "data/SaveGame/detail/JsonReader.h"
#include "data/SaveGame/detail/JsonWriter.h"
#include "data/SaveGame/detail/NumericConversions.h"
#include "data/SaveGame/detail/TextRules.h"
#include "data/SaveGame/detail/TreeRelease.h"
#include "runtime/NumberFormat.h"

namespace Nimbo::SaveGameSystem {

// --- Enumerator ---

SGJsonNode::Entry SGJsonNode::Enumerator::operator*() const {
    if (type_ == Type::Array) return {std::string_view(), (*list_)[index_]};
    // The key is a view into the map's own string, so it must not outlive that entry.
    return {std::string_view(it_->first), it_->second};
}

SGJsonNode::Enumerator& SGJsonNode::Enumerator::operator++() {
    if (type_ == Type::Array) {
        ++index_;
    } else if (type_ == Type::Object) {
        ++it_;
    }
    return *this;
}

// A default-made enumerator has type None and is at its end at once, so looping over a String or
// Number node runs zero times.
bool SGJsonNode::Enumerator::operator==(std::default_sentinel_t) const {
    switch (type_) {
        case Type::Array:
            return index_ >= list_->size();
        case Type::Object:
            return it_ == end_;
        case Type::None:
            break;
    }
    return true;
}

// --- Defaults shared by the kinds without children or without data ---

SGJsonNode::Ptr SGJsonNode::operator[](int) {
    // An empty Ptr, not a placeholder: only containers and placeholders can grow a missing chain.
    // Indexing further through a leaf needs a null check first.
    return nullptr;
}
void SGJsonNode::Set(int, Ptr) {}
SGJsonNode::Ptr SGJsonNode::operator[](std::string_view) {
    return nullptr;
}
void SGJsonNode::Set(std::string_view, Ptr) {}
std::string SGJsonNode::Value() const {
    return {};
}
void SGJsonNode::SetValue(std::string_view) {}
int SGJsonNode::Count() const {
    return 0;
}
bool SGJsonNode::Inline() const {
    return false;
}
void SGJsonNode::SetInline(bool) {}
void SGJsonNode::Add(std::optional<std::string_view>, Ptr) {}
void SGJsonNode::Add(Ptr) {}
SGJsonNode::Ptr SGJsonNode::Remove(std::string_view) {
    return nullptr;
}
SGJsonNode::Ptr SGJsonNode::Remove(int) {
    return nullptr;
}
SGJsonNode::Ptr SGJsonNode::Remove(const Ptr& node) {
    return node;
}
void SGJsonNode::Clear() {}
bool SGJsonNode::HasKey(std::string_view) const {
    return false;
}
SGJsonNode::Ptr SGJsonNode::GetValueOrDefault(std::string_view, Ptr fallback) const {
    return fallback;
}
SGJsonNode::Enumerator SGJsonNode::GetEnumerator() const {
    return Enumerator();
}
std::shared_ptr<SGJsonArray> SGJsonNode::AsArray() {
    return nullptr;
}
std::shared_ptr<SGJsonObject> SGJsonNode::AsObject() {
    return nullptr;
}
bool SGJsonNode::EqualsNode(const SGJsonNode& other) const {
    // Identity is the default, so two containers with the same content are not equal. The address
    // hash below matches this rule, and a kind that overrides one must override the other to
    // agree.
    return this == &other;
}
std::size_t SGJsonNode::GetHashCode() const {
    return std::hash<const void*>()(this);
}
bool SGJsonNode::EqualsPlain(const Plain&) const {
    return false;
}
void SGJsonNode::DetachChildren(List&) {}

void SGJsonNode::ReleaseIteratively(List& pending) {
    // DetachChildren is protected, so the lambda made inside this class gives the helper its
    // access. The helper gets each node's children in a flat list instead of letting destructors
    // nest.
    detail::ReleaseIteratively(pending, [](SGJsonNode& node, List& out) { node.DetachChildren(out); });
}

std::vector<SGJsonNode::Ptr> SGJsonNode::Children() const {
    std::vector<Ptr> values;
    for (const auto& [key, value] : GetEnumerator()) values.push_back(value);
    return values;
}

std::vector<std::string> SGJsonNode::Keys() const {
    std::vector<std::string> keys;
    // Copies the key text, so the result stays valid after the container changes.
    for (const auto& [key, value] : GetEnumerator()) keys.emplace_back(key);
    return keys;
}

std::vector<SGJsonNode::Entry> SGJsonNode::Linq() const {
    std::vector<Entry> entries;
    for (auto entry : GetEnumerator()) entries.push_back(std::move(entry));
    return entries;
}

// --- Text ---

std::string SGJsonNode::ToString() const {
    std::string out;
    WriteToStringBuilder(out, 0, 0, SGJsonTextMode::Compact);
    return out;
}

std::string SGJsonNode::ToString(int indentStep) const {
    std::string out;
    WriteToStringBuilder(out, 0, indentStep, SGJsonTextMode::Indent);
    return out;
}

void SGJsonNode::WriteToStringBuilder(std::string& out, int indent, int indentStep,
                                      SGJsonTextMode mode) const {
    detail::WriteJson(*this, out, indent, indentStep, mode);
}

SGJsonNode::Ptr SGJsonNode::Parse(std::string_view text) {
    return detail::ReadJson(text);
}

// --- Conversions through the Value text ---

double SGJsonNode::AsDouble() {
    // Text that does not parse gives 0, as with "abc". AsInt and AsFloat build on this and inherit
    // that result.
    return runtime::TryParseDouble(Value(), runtime::NumberStyles::Float).value_or(0.0);
}
void SGJsonNode::SetAsDouble(double value) {
    SetValue(runtime::DoubleToString(value));
}

std::int32_t SGJsonNode::AsInt() {
    // Truncates and clamps because a plain cast of an out-of-range double is undefined: "2.9"
    // gives 2 and "1e10" gives 2147483647.
    return detail::TruncateClamped<std::int32_t>(AsDouble());
}
void SGJsonNode::SetAsInt(std::int32_t value) {
    // Passing through SetAsDouble means a kind that overrides only that setter also handles int
    // and float.
    SetAsDouble(value);
}

float SGJsonNode::AsFloat() {
    return detail::NarrowToFloat(AsDouble());
}
void SGJsonNode::SetAsFloat(float value) {
    SetAsDouble(value);
}

bool SGJsonNode::AsBool() {
    const std::string text = Value();
    // The word test comes first, since "false" is not empty and would otherwise read as true. A
    // text such as "0" is no boolean word, so it reads as true.
    if (const auto word = detail::ReadBooleanWord(text)) return *word;
    return !text.empty();
}
void SGJsonNode::SetAsBool(bool value) {
    SetValue(value ? "true" : "false");
}

std::int64_t SGJsonNode::AsLong() {
    // Parses the digits directly and not through AsDouble, which would round values beyond 2^53.
    return runtime::TryParseInteger<std::int64_t>(Value()).value_or(0);
}
void SGJsonNode::SetAsLong(std::int64_t value) {
    SetValue(std::to_string(value));
}

std::uint64_t SGJsonNode::AsULong() {
    return runtime::TryParseInteger<std::uint64_t>(Value()).value_or(0);
}
void SGJsonNode::SetAsULong(std::uint64_t value) {
    SetValue(std::to_string(value));
}

runtime::Decimal SGJsonNode::AsDecimal() {
    return detail::ReadPlainDecimal(Value()).value_or(runtime::Decimal());
}
void SGJsonNode::SetAsDecimal(const runtime::Decimal& value) {
    SetValue(value.ToString());
}

// --- Equality and plain values ---

bool SGJsonNode::IsNullLike(const Ptr& node) noexcept {
    // The empty test must stay first, as the tag checks dereference the node.
    return !node || node->Tag() == SGJsonNodeType::NullValue || node->Tag() == SGJsonNodeType::None;
}

SGJsonNode::Ptr SGJsonNode::StoredValue(Ptr value) {
    // Containers pass what they store through here, so a placeholder is not kept as an element,
    // where it would hold a reference back to its container.
    if (IsNullLike(value)) return SGJsonNull::CreateOrGet();
    return value;
}

bool SGJsonNode::Equals(const Ptr& a, const Ptr& b) {
    // Needed before EqualsNode, because a Bool node rejects other nodes there, and even itself.
    if (a == b) return true;
    const bool aNull = IsNullLike(a);
    const bool bNull = IsNullLike(b);
    // Past this point neither side is null-like, so dereferencing both is valid. An empty Ptr and
    // the shared null node count as equal.
    if (aNull || bNull) return aNull && bNull;
    return a->EqualsNode(*b);
}

SGJsonNode::Ptr SGJsonNode::From(std::string_view text) {
    return SGJsonString::Create(std::string(text));
}
SGJsonNode::Ptr SGJsonNode::From(const char* text) {
    // Building a string_view from a null pointer is undefined, so null is caught before the call
    // below.
    if (text == nullptr) return SGJsonNull::CreateOrGet();
    return From(std::string_view(text));
}
SGJsonNode::Ptr SGJsonNode::From(double value) {
    return SGJsonNumber::Create(value);
}
SGJsonNode::Ptr SGJsonNode::From(float value) {
    return SGJsonNumber::Create(static_cast<double>(value));
}
SGJsonNode::Ptr SGJsonNode::From(std::int32_t value) {
    return SGJsonNumber::Create(static_cast<double>(value));
}
SGJsonNode::Ptr SGJsonNode::From(std::int64_t value) {
    if constexpr (longAsString) return From(std::to_string(value));
    // Passes the integer itself, without a cast to double, so digits beyond 2^53 reach the Number
    // node.
    return SGJsonNumber::Create(value);
}
SGJsonNode::Ptr SGJsonNode::From(std::uint64_t value) {
    if constexpr (longAsString) return From(std::to_string(value));
    return SGJsonNumber::Create(value);
}
SGJsonNode::Ptr SGJsonNode::From(bool value) {
    return SGJsonBool::Create(value);
}
SGJsonNode::Ptr SGJsonNode::From(const runtime::Decimal& value) {
    // Stored as text because a double cannot hold most decimal fractions exactly, 0.1 among them.
    return From(value.ToString());
}

std::optional<std::string> SGJsonNode::ToText(const Ptr& node) {
    // nullopt keeps a missing or null value apart from an empty string, which comes back as "".
    if (IsNullLike(node)) return std::nullopt;
    return node->Value();
}

}  // namespace Nimbo::SaveGameSystem
