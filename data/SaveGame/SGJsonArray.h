#pragma once
// SGJsonArray: an ordered list of nodes.
// - A read past either end gives a placeholder that appends when written through; a read by key gives the
//   same (arrays ignore keys).
// - A write at a position below 0 or at or past the end appends; a write by key appends.
#include <memory>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonArray final : public SGJsonNode {
public:
    static std::shared_ptr<SGJsonArray> Create();
    explicit SGJsonArray(Passkey) {}
    ~SGJsonArray() override;

    SGJsonNodeType Tag() const override { return SGJsonNodeType::Array; }
    using SGJsonNode::operator[];
    using SGJsonNode::Set;
    Ptr operator[](int index) override;
    void Set(int index, Ptr value) override;
    Ptr operator[](std::string_view key) override;
    void Set(std::string_view key, Ptr value) override;

    int Count() const override { return static_cast<int>(list_.size()); }
    bool Inline() const override { return inline_; }
    void SetInline(bool value) override { inline_ = value; }

    using SGJsonNode::Add;
    using SGJsonNode::Remove;
    void Add(std::optional<std::string_view> key, Ptr item) override;
    void Add(Ptr item) override;
    Ptr Remove(int index) override;
    Ptr Remove(const Ptr& node) override;
    void Clear() override { list_.clear(); }
    Ptr Clone() const override;

    Enumerator GetEnumerator() const override { return Enumerator(list_); }
    std::shared_ptr<SGJsonArray> AsArray() override;

    // The elements, for the printer and readers that walk the tree.
    const List& Items() const noexcept { return list_; }

protected:
    void DetachChildren(List& out) override;

private:
    List list_;
    bool inline_ = false;
};

}  // namespace Nimbo::SaveGameSystem
