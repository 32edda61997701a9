#pragma once
// Destroys a tree of shared nodes without recursion: a deep chain would otherwise destroy itself through
// nested destructor calls and overflow the stack.
#include <memory>
#include <utility>
#include <vector>

namespace Nimbo::SaveGameSystem::detail {

// Drops every node of `pending`. A node that only `pending` holds first hands its children to `pending`
// (`detach(node, pending)`), so it dies childless; a node held elsewhere keeps its subtree.
template <class T, class Detach>
void ReleaseIteratively(std::vector<std::shared_ptr<T>>& pending, Detach detach) {
    while (!pending.empty()) {
        std::shared_ptr<T> node = std::move(pending.back());
        pending.pop_back();
        // use_count() is exact here: with one owner no other thread can be copying the pointer.
        if (node && node.use_count() == 1) detach(*node, pending);
    }
}

}  // namespace Nimbo::SaveGameSystem::detail
