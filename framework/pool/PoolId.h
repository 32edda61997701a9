#pragma once
// PoolId: the key of a keyed pool. A text id is lower-cased (ASCII) before every use, so "Coin" and
// "COIN" name one pool; an engine-object id (typically the model itself) compares by identity, also
// after the object died. The default id, a null text pointer and a null handle are the null id.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/ObjectId.h"
#include "engine/Ref.h"

namespace Nimbo::PoolSystem {

class PoolId {
public:
    PoolId() = default;
    PoolId(const char* text) {  // NOLINT(google-explicit-constructor): ids read as plain texts
        if (text != nullptr) value_ = Lower(text);
    }
    PoolId(std::string_view text) : value_(Lower(text)) {}    // NOLINT(google-explicit-constructor)
    PoolId(const std::string& text) : value_(Lower(text)) {}  // NOLINT(google-explicit-constructor)
    template <class T>
    PoolId(const engine::Ref<T>& object) {  // NOLINT(google-explicit-constructor)
        if (!object.IsNull()) value_ = object.Id();
    }

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    // The lower-cased text; an object's name ("null" once it is destroyed); "" for the null id.
    std::string Text() const;

    friend bool operator==(const PoolId& a, const PoolId& b) = default;
    size_t Hash() const;

private:
    static std::string Lower(std::string_view text);
    std::variant<std::monostate, std::string, engine::ObjectId> value_;
};

}  // namespace Nimbo::PoolSystem

template <>
struct std::hash<Nimbo::PoolSystem::PoolId> {
    size_t operator()(const Nimbo::PoolSystem::PoolId& id) const noexcept { return id.Hash(); }
};
