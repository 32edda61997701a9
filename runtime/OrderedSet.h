#pragma once
// OrderedSet: a hash set with the enumeration order and iteration contract of OrderedDictionary (see there):
// elements in the order added, an element added after removals takes the most recently freed place,
// Clear() forgets all places, and adding or removing during iteration makes the next advance throw
// CollectionModifiedException. Used for observer sets and bags of disposables, where "identity equality"
// means a set of pointers or handles. Thread-safety: none; guard shared use with a lock.
#include <cstddef>
#include <functional>
#include <iterator>
#include <utility>

#include "runtime/OrderedDictionary.h"

namespace runtime {

template <class T, class Hash = std::hash<T>, class Eq = std::equal_to<T>>
class OrderedSet {
    struct Nothing {};
    using Map = OrderedDictionary<T, Nothing, Hash, Eq>;

public:
    using value_type = T;
    using size_type = std::size_t;

    // Iterates the elements, read-only.
    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using reference = const T&;
        using pointer = const T*;

        const_iterator() = default;
        reference operator*() const { return inner_->first; }
        pointer operator->() const { return &inner_->first; }
        const_iterator& operator++() {
            ++inner_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++inner_;
            return before;
        }
        friend bool operator==(const const_iterator&, const const_iterator&) = default;

    private:
        friend class OrderedSet;
        explicit const_iterator(typename Map::const_iterator inner) : inner_(inner) {}
        typename Map::const_iterator inner_;
    };
    using iterator = const_iterator;

    OrderedSet() = default;
    explicit OrderedSet(std::size_t capacity) : map_(capacity) {}

    std::size_t Count() const noexcept { return map_.Count(); }
    bool IsEmpty() const noexcept { return map_.IsEmpty(); }
    void Reserve(std::size_t capacity) { map_.Reserve(capacity); }

    // Adds `value` when absent and returns true; false (and no change) when already present.
    bool Add(const T& value) { return map_.TryAdd(value, Nothing{}); }
    bool Add(T&& value) { return map_.TryAdd(std::move(value), Nothing{}); }

    bool Remove(const T& value) { return map_.Remove(value); }
    bool Contains(const T& value) const { return map_.ContainsKey(value); }
    void Clear() { map_.Clear(); }

    const_iterator begin() const { return const_iterator(map_.begin()); }
    const_iterator end() const { return const_iterator(map_.end()); }

private:
    Map map_;
};

}  // namespace runtime
