/*
 * Keeps its elements in one vector and turns reads and writes that miss it into appends. Elements
 * enter through StoredValue, so a slot written here holds the shared null node and not an empty
 * Ptr. Reads that miss return a placeholder tied to this array, which calls Add on its first
 * write.
 */
#include "data/SaveGame/SGJsonArray.h"

#include <utility>

#include "data/SaveGame/SGJsonLazyCreator.h"
#include "data/SaveGame/detail/JsonClone.h"

namespace Nimbo::SaveGameSystem {
std::shared_ptr<SGJsonArray> SGJsonArray::Create() {
    return std::make_shared<SGJsonArray>(Passkey{});
}

SGJsonArray::~SGJsonArray() {
    if (list_.empty()) return;
    List pending = std::move(list_);
    // Without this, destroying a nested child would run its destructor inside this one, and deep
    // nesting would use up the call stack.
    ReleaseIteratively(pending);
}

SGJsonNode::Ptr SGJsonArray::operator[](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < list_.size())
        return list_[static_cast<std::size_t>(index)];
    // The wanted index is not kept: writing through position 7 of a two-element array stores at
    // position 2.
    return SGJsonLazyCreator::Create(shared_from_this(), std::nullopt);
}

void SGJsonArray::Set(int index, Ptr value) {
    // The negative test must come first, because the cast would turn -1 into a huge unsigned
    // value.
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) {
        list_.push_back(StoredValue(std::move(value)));
    } else {
        list_[static_cast<std::size_t>(index)] = StoredValue(std::move(value));
    }
}

SGJsonNode::Ptr SGJsonArray::operator[](std::string_view) {
    return SGJsonLazyCreator::Create(shared_from_this(), std::nullopt);
}

void SGJsonArray::Set(std::string_view, Ptr value) {
    list_.push_back(StoredValue(std::move(value)));
}

void SGJsonArray::Add(std::optional<std::string_view>, Ptr item) {
    list_.push_back(StoredValue(std::move(item)));
}

void SGJsonArray::Add(Ptr item) {
    list_.push_back(StoredValue(std::move(item)));
}

SGJsonNode::Ptr SGJsonArray::Remove(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list_.size()) return nullptr;
    const auto at = list_.begin() + index;
    Ptr removed = std::move(*at);
    list_.erase(at);
    return removed;
}

SGJsonNode::Ptr SGJsonArray::Remove(const Ptr& node) {
    if (!node) return node;
    for (auto it = list_.begin(); it != list_.end(); ++it) {
        // Asks the element's own EqualsNode, without the same-node shortcut of Equals, so a Bool
        // element does not match.
        if (*it && (*it)->EqualsNode(*node)) {
            list_.erase(it);
            break;
        }
    }
    // Returned whether or not an element matched, so the result does not tell if the array
    // changed.
    return node;
}

SGJsonNode::Ptr SGJsonArray::Clone() const {
    return detail::CloneContainer(*this);
}

std::shared_ptr<SGJsonArray> SGJsonArray::AsArray() {
    return std::static_pointer_cast<SGJsonArray>(shared_from_this());
}

void SGJsonArray::DetachChildren(List& out) {
    for (auto& item : list_) out.push_back(std::move(item));
    list_.clear();
}

}  // namespace Nimbo::SaveGameSystem
