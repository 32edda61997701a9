#pragma once
// SGJsonObject: text keys to nodes, in insertion order; a key occurs once and is compared ordinally.
// - A read of a missing key gives a placeholder that adds the key when written through.
// - Positions count in key order: a read out of range gives an empty Ptr, a write out of range is ignored.
// - Writing an existing key replaces its value in place. After a removal, a new key takes the freed place
//   (most recently freed first), like every ordered dictionary of this code base.
#include <memory>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonObject final : public SGJsonNode {
public:
    static std::shared_ptr<SGJsonObject> Create();
    explicit SGJsonObject(Passkey) {}
    ~SGJsonObject() override;

    SGJsonNodeType Tag() const override { return SGJsonNodeType::Object; }
    using SGJsonNode::operator[];
    using SGJsonNode::Set;
    Ptr operator[](int index) override;
    void Set(int index, Ptr value) override;
    Ptr operator[](std::string_view key) override;
    void Set(std::string_view key, Ptr value) override;

    int Count() const override { return static_cast<int>(map_.Count()); }
    bool Inline() const override { return inline_; }
    void SetInline(bool value) override { inline_ = value; }

    using SGJsonNode::Add;
    using SGJsonNode::Remove;
    void Add(std::optional<std::string_view> key, Ptr item) override;
    void Add(Ptr item) override;
    Ptr Remove(std::string_view key) override;
    Ptr Remove(int index) override;
    Ptr Remove(const Ptr& node) override;
    void Clear() override { map_.Clear(); }
    Ptr Clone() const override;

    bool HasKey(std::string_view key) const override;
    Ptr GetValueOrDefault(std::string_view key, Ptr fallback) const override;
    Enumerator GetEnumerator() const override { return Enumerator(map_); }
    std::shared_ptr<SGJsonObject> AsObject() override;

    // The entries, for the printer and readers that walk the tree.
    const Map& Entries() const noexcept { return map_; }
    // The value of `key`, or nullptr; no placeholder, no copy of the key.
    const Ptr* Find(std::string_view key) const;

protected:
    void DetachChildren(List& out) override;

private:
    // Replaces the value of a present key in place, else appends.
    void Put(std::string key, Ptr value);

    Map map_;
    bool inline_ = false;
};

}  // namespace Nimbo::SaveGameSystem
