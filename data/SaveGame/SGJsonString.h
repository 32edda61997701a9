/*
 * Stores one owned string that Value copies out and SetValue replaces; Clone makes a separate
 * node, so later writes to either do not show in the other.
 */
#pragma once
// SGJsonString: a text (UTF-8). `Value` is the text itself.
#include <memory>
#include <string>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonString final : public SGJsonNode {
public:
    static std::shared_ptr<SGJsonString> Create(std::string text = {});
    SGJsonString(Passkey, std::string text) : data_(std::move(text)) {}

    SGJsonNodeType Tag() const override { return SGJsonNodeType::String; }
    std::string Value() const override { return data_; }
    void SetValue(std::string_view value) override { data_.assign(value); }
    void Clear() override { data_.clear(); }
    Ptr Clone() const override { return Create(data_); }

    bool EqualsNode(const SGJsonNode& other) const override;
    std::size_t GetHashCode() const override;

    // Avoids the copy that Value makes; the reference lasts as long as the node and shows later
    // writes.
    const std::string& Text() const noexcept { return data_; }

protected:
    bool EqualsPlain(const Plain& value) const override;

private:
    std::string data_;
};

}  // namespace Nimbo::SaveGameSystem
