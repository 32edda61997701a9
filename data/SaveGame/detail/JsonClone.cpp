/*
 * Copies a JSON container tree with a work list instead of recursion, so deep nesting uses heap
 * rather than call stack. Each nested container gets an empty copy, is attached to its parent's
 * copy, and is queued to be filled later.
 */
#include "data/SaveGame/detail/JsonClone.h"

#include <utility>
#include <vector>

#include "data/SaveGame/SGJsonArray.h"
#include "data/SaveGame/SGJsonNull.h"
#include "data/SaveGame/SGJsonObject.h"

namespace Nimbo::SaveGameSystem::detail {
namespace {

bool IsContainer(const SGJsonNode::Ptr& node) {
    return node && (node->IsArray() || node->IsObject());
}

SGJsonNode::Ptr EmptyLike(const SGJsonNode& container) {
    SGJsonNode::Ptr copy;
    if (container.IsArray()) {
        copy = SGJsonArray::Create();
    } else {
        copy = SGJsonObject::Create();
    }
    copy->SetInline(container.Inline());
    return copy;
}

}  // namespace

SGJsonNode::Ptr CloneContainer(const SGJsonNode& root) {
    SGJsonNode::Ptr rootCopy = EmptyLike(root);
    // Containers whose children are still to be copied, with their copies.
    std::vector<std::pair<const SGJsonNode*, SGJsonNode*>> work{{&root, rootCopy.get()}};
    while (!work.empty()) {
        // The pair is copied out, not referenced, because the pop and the later emplace_back would
        // invalidate a reference.
        const auto [source, target] = work.back();
        work.pop_back();
        for (const auto& [key, value] : source->GetEnumerator()) {
            SGJsonNode::Ptr copy;
            if (IsContainer(value)) {
                copy = EmptyLike(*value);
                work.emplace_back(value.get(), copy.get());
            } else if (value) {
                copy = value->Clone();
            } else {
                // A null child pointer becomes the null node, so its key keeps its place in the
                // copy.
                copy = SGJsonNull::CreateOrGet();
            }
            target->Add(key, std::move(copy));
        }
    }
    return rootCopy;
}

}  // namespace Nimbo::SaveGameSystem::detail
