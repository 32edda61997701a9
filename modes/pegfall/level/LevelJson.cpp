/*
 * Reads values out of JSON nodes without a failure path: a lookup that finds nothing returns a
 * shared null node, and a number reader turns a node of the wrong kind into 0. Calls can therefore
 * be nested to any depth with no check in between. Lookups return references into the caller's
 * document or to static values, so the document has to outlive them.
 */
#include "modes/pegfall/level/LevelJson.h"

#include <cmath>
#include <limits>
#include <optional>

namespace Pegfall::LevelJson {
namespace {

const runtime::Json& Null() {
    // Static because callers receive a reference; a local value would be gone on return.
    static const runtime::Json null;
    return null;
}

// The number of the named member of an object, or item `index` of an array of numbers.
float Component(const runtime::Json& node, std::string_view key, size_t index) {
    if (node.IsObject()) return Float(Member(node, key));
    return Float(Item(node, index));
}

}  // namespace

const runtime::Json& Member(const runtime::Json& node, std::string_view key) {
    const runtime::Json* member = node.IsObject() ? node.Find(key) : nullptr;
    return member != nullptr ? *member : Null();
}

bool Has(const runtime::Json& node, std::string_view key) {
    return node.IsObject() && node.Find(key) != nullptr;
}

const runtime::Json& Item(const runtime::Json& node, size_t index) {
    // The order of the tests matters: the size is compared before the item is touched.
    return node.IsArray() && index < node.Size() ? node.Items()[index] : Null();
}

const std::vector<runtime::Json>& Items(const runtime::Json& node) {
    static const std::vector<runtime::Json> none;
    return node.IsArray() ? node.Items() : none;
}

int Int(const runtime::Json& node) {
    if (!node.IsNumber()) return 0;
    // Whole numbers in range leave here; decimals and larger numbers go on through double.
    if (const std::optional<int32_t> whole = node.TryInt32()) return *whole;
    const double value = node.TryDouble().value_or(0.0);
    if (!std::isfinite(value)) return 0;
    constexpr double kLowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<int>::max());
    // The range is checked before the cast, since casting an out-of-range double to int is
    // undefined. So 3e9 gives 2147483647, and -2.9 gives -2.
    if (value <= kLowest) return std::numeric_limits<int>::min();
    if (value >= kHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(value));
}

float Float(const runtime::Json& node) {
    if (!node.IsNumber()) return 0.0f;
    const float value = node.TryFloat().value_or(0.0f);
    // An infinite value becomes 0; it is not held at the largest float.
    return std::isfinite(value) ? value : 0.0f;
}

const std::string& Text(const runtime::Json& node) {
    return node.Text();
}

std::vector<int> IntList(const runtime::Json& node) {
    std::vector<int> out;
    // An entry that is not a number is kept as 0, so positions match the file.
    for (const runtime::Json& item : Items(node)) out.push_back(Int(item));
    return out;
}

engine::Vector3 Vector2(const runtime::Json& node) {
    if (!node.IsObject() && !node.IsArray()) return engine::Vector3::Zero();
    return {Component(node, "x", 0), Component(node, "y", 1), 0.0f};
}

engine::Quaternion Quaternion(const runtime::Json& node) {
    if (!node.IsObject() && !node.IsArray()) return {0.0f, 0.0f, 0.0f, 0.0f};
    return {Component(node, "x", 0), Component(node, "y", 1), Component(node, "z", 2), Component(node, "w", 3)};
}

}  // namespace Pegfall::LevelJson
