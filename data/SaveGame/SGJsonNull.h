#pragma once
// SGJsonNull: the JSON null, one shared immutable instance. `Value` is "null"; it reads false and ignores
// every write. Any null node equals any other.
#include <memory>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonNull final : public SGJsonNode {
public:
    // Always true: every null is the shared instance.
    static constexpr bool reuseSameInstance = true;

    static std::shared_ptr<SGJsonNull> CreateOrGet();
    explicit SGJsonNull(Passkey) {}

    SGJsonNodeType Tag() const override { return SGJsonNodeType::NullValue; }
    std::string Value() const override { return "null"; }
    bool AsBool() override { return false; }
    void SetAsBool(bool) override {}
    Ptr Clone() const override { return CreateOrGet(); }

    bool EqualsNode(const SGJsonNode& other) const override { return other.IsNull(); }
    std::size_t GetHashCode() const override { return 0; }
};

}  // namespace Nimbo::SaveGameSystem
