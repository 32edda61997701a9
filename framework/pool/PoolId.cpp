/*
 * Text ids are folded to lower case once, at construction, so equality and hashing work on the
 * stored value and agree with each other.
 */
#include "framework/pool/PoolId.h"

#include "engine/Object.h"

namespace Nimbo::PoolSystem {

std::string PoolId::Lower(std::string_view text) {
    std::string out(text);
    // Only A to Z change, whatever the locale; bytes of multi-byte characters pass through
    // untouched.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string PoolId::Text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* id = std::get_if<engine::ObjectId>(&value_)) {
        // The lookup yields null once the object has died.
        const engine::Object* object = engine::Ref<engine::Object>::FromIdUnchecked(*id).Get();
        return object != nullptr ? object->Name() : "null";
    }
    return {};
}

size_t PoolId::Hash() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return std::hash<std::string>{}(*text);
    if (const auto* id = std::get_if<engine::ObjectId>(&value_))
        return std::hash<engine::ObjectId>{}(*id) ^ 0x9e37u;
    return 0;
}

}  // namespace Nimbo::PoolSystem
