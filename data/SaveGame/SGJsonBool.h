#pragma once
// SGJsonBool: true or false. `Value` is "True" or "False"; it prints as true or false. A Bool node equals
// only a plain boolean of its value, never another node.
#include <memory>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonBool final : public SGJsonNode {
public:
    static std::shared_ptr<SGJsonBool> Create(bool value = false);
    // From a boolean word ("true"/"false", any case, surrounding white space); anything else gives false.
    static std::shared_ptr<SGJsonBool> CreateFromText(std::string_view text);
    SGJsonBool(Passkey, bool value) : data_(value) {}

    SGJsonNodeType Tag() const override { return SGJsonNodeType::Boolean; }
    std::string Value() const override { return data_ ? "True" : "False"; }
    // Stores a boolean word; keeps the value for any other text.
    void SetValue(std::string_view value) override;
    bool AsBool() override { return data_; }
    void SetAsBool(bool value) override { data_ = value; }
    void Clear() override { data_ = false; }
    Ptr Clone() const override { return Create(data_); }

    bool EqualsNode(const SGJsonNode& other) const override;
    std::size_t GetHashCode() const override;

    bool Data() const noexcept { return data_; }

protected:
    bool EqualsPlain(const Plain& value) const override;

private:
    bool data_;
};

}  // namespace Nimbo::SaveGameSystem
