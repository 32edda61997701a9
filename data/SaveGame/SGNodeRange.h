#pragma once
// SGNodeRange: one walk over the children of a save database or node, under the database lock.
//
//     for (const auto& child : node->GetEnumerator()) { ... }
//
// - Making the range does nothing. begin() takes the database lock, loads the holder's children (reading
//   its document on first use) and yields the first child; the lock is held until the walk ends, and is
//   released when the range is destroyed in any case (leaving the loop early, an exception in the body), or
//   by Dispose(). begin() may be called once.
// - Order: Map walks the child map (insertion order, except that a child added after removals takes the
//   place of the most recently removed one); Exact walks the key list (true insertion order, the order of
//   the stored documents).
// - The body may use the tree freely (the lock is re-entrant), but adding or deleting a child of the walked
//   holder makes the next step throw runtime::CollectionModifiedException, after releasing the lock.
// - The yielded node stays valid for the whole step, even if the body deletes it.
// - The range belongs to the thread that calls begin(): the lock must be released on that thread.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/OrderedDictionary.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::SaveGameSystem {

class ChildNodeHolder;
class Database;
class SGNode;

class SGNodeRange {
public:
    enum class Order { Map, Exact };

    class iterator {
    public:
        using value_type = std::shared_ptr<SGNode>;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        const std::shared_ptr<SGNode>& operator*() const { return range_->current_; }
        const std::shared_ptr<SGNode>* operator->() const { return &range_->current_; }
        iterator& operator++() {
            range_->Advance();
            return *this;
        }
        void operator++(int) { range_->Advance(); }
        bool operator==(std::default_sentinel_t) const { return range_->done_; }

    private:
        friend class SGNodeRange;
        explicit iterator(SGNodeRange* range) : range_(range) {}
        SGNodeRange* range_;
    };

    SGNodeRange(std::shared_ptr<ChildNodeHolder> holder, Order order);
    SGNodeRange(const SGNodeRange&) = delete;
    SGNodeRange& operator=(const SGNodeRange&) = delete;
    ~SGNodeRange();

    iterator begin();
    std::default_sentinel_t end() const { return {}; }

    // Ends the walk now and releases the lock; later steps yield nothing. Safe to call more than once.
    void Dispose();

private:
    using ChildMap = runtime::OrderedDictionary<std::string, std::shared_ptr<SGNode>>;

    void Advance();
    void Finish();

    std::shared_ptr<ChildNodeHolder> holder_;
    Order order_;
    std::shared_ptr<Database> database_;  // keeps the lock alive while held
    std::unique_lock<runtime::RecursiveLock> lock_;
    bool begun_ = false;
    bool done_ = false;
    std::shared_ptr<SGNode> current_;
    std::optional<ChildMap::const_iterator> mapPosition_;  // Map order: the child yielded last
    std::size_t keyIndex_ = 0;                             // Exact order: the next key
    std::uint64_t keysVersion_ = 0;
};

}  // namespace Nimbo::SaveGameSystem
