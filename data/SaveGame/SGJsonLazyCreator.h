#pragma once
// SGJsonLazyCreator: the placeholder that reading a missing key or position returns. It holds the container
// (or outer placeholder) it came from and the key, and attaches a node there on the first write:
// - a write by position or Add(item): attaches a new Array holding the value;
// - a write by key or Add(key, item): attaches a new Object holding the entry;
// - AsArray / AsObject: attaches and returns a new container;
// - the numeric and boolean getters attach a 0 / false node; their setters attach a node with the value;
//   SetAsDecimal attaches the decimal's text node.
// Reading Value, Count, Children or AsDecimal attaches nothing. A placeholder attaches once; a write
// through one that has already attached is misuse: it is logged and the value is dropped.
// It prints as null and counts as null-like.
#include <memory>
#include <optional>
#include <string>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonLazyCreator final : public SGJsonNode {
public:
    static std::shared_ptr<SGJsonLazyCreator> Create(Ptr parent, std::optional<std::string> key);
    SGJsonLazyCreator(Passkey, Ptr parent, std::optional<std::string> key)
        : parent_(std::move(parent)), key_(std::move(key)) {}

    SGJsonNodeType Tag() const override { return SGJsonNodeType::None; }
    using SGJsonNode::operator[];
    using SGJsonNode::Set;
    Ptr operator[](int index) override;
    void Set(int index, Ptr value) override;
    Ptr operator[](std::string_view key) override;
    void Set(std::string_view key, Ptr value) override;

    using SGJsonNode::Add;
    void Add(std::optional<std::string_view> key, Ptr item) override;
    void Add(Ptr item) override;
    Ptr Clone() const override { return Create(parent_, key_); }

    double AsDouble() override;
    void SetAsDouble(double value) override;
    std::int32_t AsInt() override;
    void SetAsInt(std::int32_t value) override;
    float AsFloat() override;
    void SetAsFloat(float value) override;
    bool AsBool() override;
    void SetAsBool(bool value) override;
    std::int64_t AsLong() override;
    void SetAsLong(std::int64_t value) override;
    std::uint64_t AsULong() override;
    void SetAsULong(std::uint64_t value) override;
    runtime::Decimal AsDecimal() override { return runtime::Decimal(); }
    void SetAsDecimal(const runtime::Decimal& value) override;
    std::shared_ptr<SGJsonArray> AsArray() override;
    std::shared_ptr<SGJsonObject> AsObject() override;

    std::size_t GetHashCode() const override { return 0; }

    // Attaches `node` at the placeholder's place and returns it.
    template <class T>
    std::shared_ptr<T> Attach(std::shared_ptr<T> node) {
        AttachNode(node);
        return node;
    }

private:
    void AttachNode(const Ptr& node);

    Ptr parent_;  // empty once attached
    std::optional<std::string> key_;
};

}  // namespace Nimbo::SaveGameSystem
