/*
 * Keeps JSON members in an ordered map and routes access to it: writes by key end in Put, reads by
 * key go through Find, and positions are resolved by EntryAt. A read of a missing key changes
 * nothing here; it hands out a placeholder that is given this object and the key. On destruction
 * the children are first moved out to a list.
 */
#include "data/SaveGame/SGJsonObject.h"

#include <string>
#include <utility>

#include "data/SaveGame/SGJsonLazyCreator.h"
#include "data/SaveGame/detail/JsonClone.h"
#include "runtime/Guid.h"

namespace Nimbo::SaveGameSystem {
namespace {

// The entry at `index` in key order, or nullptr.
SGJsonNode::Map::value_type* EntryAt(SGJsonNode::Map& map, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= map.Count()) return nullptr;
    int i = 0;
    // There is no access by position, so the walk costs time in proportion to the index: index 2
    // passes two entries and returns the third.
    for (auto& entry : map) {
        if (i++ == index) return &entry;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<SGJsonObject> SGJsonObject::Create() {
    return std::make_shared<SGJsonObject>(Passkey{});
}

SGJsonObject::~SGJsonObject() {
    if (map_.IsEmpty()) return;
    // Letting the map release its nodes directly would nest destructor calls level by level, and a
    // deeply nested tree could exhaust the stack.
    List pending;
    DetachChildren(pending);
    ReleaseIteratively(pending);
}

SGJsonNode::Ptr SGJsonObject::operator[](int index) {
    const auto* entry = EntryAt(map_, index);
    return entry == nullptr ? nullptr : entry->second;
}

void SGJsonObject::Set(int index, Ptr value) {
    if (auto* entry = EntryAt(map_, index)) entry->second = StoredValue(std::move(value));
}

SGJsonNode::Ptr SGJsonObject::operator[](std::string_view key) {
    if (const Ptr* found = Find(key)) return *found;
    return SGJsonLazyCreator::Create(shared_from_this(), std::string(key));
}

void SGJsonObject::Set(std::string_view key, Ptr value) {
    Put(std::string(key), StoredValue(std::move(value)));
}

void SGJsonObject::Add(std::optional<std::string_view> key, Ptr item) {
    if (!key) {
        Put(runtime::Guid::NewGuid().ToString(), StoredValue(std::move(item)));
        return;
    }
    Put(std::string(*key), StoredValue(std::move(item)));
}

void SGJsonObject::Put(std::string key, Ptr value) {
    // Most objects of a save document are child entries of two or three members: one allocation for them.
    if (map_.IsEmpty()) map_.Reserve(4);
    if (Ptr* present = map_.Find(key)) {
        *present = std::move(value);
        return;
    }
    map_.TryAdd(std::move(key), std::move(value));
}

// An empty view is still a key: the item goes under "", not under a new GUID, and a second call
// replaces the first item.
void SGJsonObject::Add(Ptr item) {
    Add(std::string_view(), std::move(item));
}

SGJsonNode::Ptr SGJsonObject::Remove(std::string_view key) {
    Ptr removed;
    if (!map_.Remove(std::string(key), removed)) return nullptr;
    return removed;
}

SGJsonNode::Ptr SGJsonObject::Remove(int index) {
    const auto* entry = EntryAt(map_, index);
    if (entry == nullptr) return nullptr;
    // Copied because the removal destroys the entry that owns the string.
    const std::string key = entry->first;
    return Remove(std::string_view(key));
}

SGJsonNode::Ptr SGJsonObject::Remove(const Ptr& node) {
    for (const auto& [key, value] : map_) {
        // Only the first match goes, and the caller gets back the node passed in, not the equal
        // one stored. The loop must end here, as the map has changed under it.
        if (Equals(value, node)) {
            const std::string found = key;
            map_.Remove(found);
            return node;
        }
    }
    return nullptr;
}

SGJsonNode::Ptr SGJsonObject::Clone() const {
    return detail::CloneContainer(*this);
}

bool SGJsonObject::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

SGJsonNode::Ptr SGJsonObject::GetValueOrDefault(std::string_view key, Ptr fallback) const {
    if (const Ptr* found = Find(key)) return *found;
    return fallback;
}

std::shared_ptr<SGJsonObject> SGJsonObject::AsObject() {
    return std::static_pointer_cast<SGJsonObject>(shared_from_this());
}

const SGJsonNode::Ptr* SGJsonObject::Find(std::string_view key) const {
    // The dictionary looks up std::string keys; the copy is the price of one lookup.
    return map_.Find(std::string(key));
}

void SGJsonObject::DetachChildren(List& out) {
    // Moving leaves empty pointers in the entries, so the map is cleared at once.
    for (auto& entry : map_) out.push_back(std::move(entry.second));
    map_.Clear();
}

}  // namespace Nimbo::SaveGameSystem
