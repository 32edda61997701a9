#pragma once
// OrderedDictionary: a hash map whose enumeration order is fixed by a slot rule that stored documents and
// callers rely on.
//
// Order rule. Entries live in an array of slots. A new key takes the most recently freed slot if any (freed
// slots are reused last-freed first), else the next slot at the end. Removing a key frees its slot. Clear()
// forgets every slot, so the order starts afresh. Enumeration walks the slots by index and skips free
// ones. So: keys come in the order added, except that a key added after removals takes the place of the
// most recently removed key that no later key has taken yet. Example: add a, b, c; remove b; add d gives
// a, d, c. Overwriting the value of a present key keeps its slot.
//
// Iteration contract. Adding a new key, removing a key and Clear() are structural changes: each bumps a
// version. An iterator remembers the version it was made at; advancing or dereferencing it after a
// structural change throws CollectionModifiedException ("Collection was modified; enumeration operation may
// not execute."), also when the change happened while the loop stood on the last entry. Assigning to a value
// (through an iterator, Find, operator[] on a present key or Set on a present key) is not structural and
// is allowed while iterating. To remove while walking, collect the keys first.
//
// Complexity: ContainsKey, Find, TryGetValue, TryAdd, Set, Remove are O(1) on average. Growth copies the
// entries (keys are const); Reserve() up front avoids it.
// References and pointers to values stay valid until the key is removed or the dictionary grows (an add
// when no freed slot is left and the capacity is reached) or is cleared.
// Thread-safety: none; guard shared use with a lock. Removed values are destroyed at once.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

#include "runtime/CollectionModifiedException.h"

namespace runtime {

template <class K, class V, class Hash = std::hash<K>, class Eq = std::equal_to<K>>
class OrderedDictionary {
    struct Slot;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;

    template <bool Const>
    class Iterator {
        using Owner = std::conditional_t<Const, const OrderedDictionary, OrderedDictionary>;

    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = OrderedDictionary::value_type;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const value_type&, value_type&>;
        using pointer = std::conditional_t<Const, const value_type*, value_type*>;

        Iterator() = default;
        // Declared because the converting constructor below has the copy signature when !Const, which
        // would otherwise suppress the implicit copy.
        Iterator(const Iterator&) noexcept = default;
        Iterator& operator=(const Iterator&) noexcept = default;
        // A mutable iterator converts to a const one.
        Iterator(const Iterator<false>& other) noexcept  // NOLINT(google-explicit-constructor)
            requires(Const)
            : owner_(other.owner_), index_(other.index_), version_(other.version_) {}

        reference operator*() const {
            Check();
            assert(index_ < owner_->slots_.size() && "OrderedDictionary: dereferencing the end iterator");
            return *owner_->slots_[index_].item;
        }
        pointer operator->() const { return &**this; }

        Iterator& operator++() {
            Check();
            index_ = owner_->NextUsed(index_ + 1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++*this;
            return before;
        }

        friend bool operator==(const Iterator& a, const Iterator& b) noexcept {
            return a.owner_ == b.owner_ && a.index_ == b.index_;
        }

    private:
        friend class OrderedDictionary;
        friend class Iterator<!Const>;

        Iterator(Owner* owner, std::size_t index) noexcept
            : owner_(owner), index_(index), version_(owner->version_) {}

        void Check() const {
            assert(owner_ != nullptr && "OrderedDictionary: using a default-constructed iterator");
            if (owner_->version_ != version_) throw CollectionModifiedException();
        }

        Owner* owner_ = nullptr;
        std::size_t index_ = 0;
        std::uint64_t version_ = 0;
    };

    using iterator = Iterator<false>;
    using const_iterator = Iterator<true>;

    OrderedDictionary() = default;
    explicit OrderedDictionary(std::size_t capacity) { Reserve(capacity); }

    // A copy keeps the slots as they are, so it enumerates in the same order and reuses freed slots alike.
    OrderedDictionary(const OrderedDictionary&) = default;
    OrderedDictionary& operator=(const OrderedDictionary& other) {
        if (this != &other) {
            const std::uint64_t version = std::max(version_, other.version_) + 1;
            OrderedDictionary copy(other);
            *this = std::move(copy);
            version_ = version;
        }
        return *this;
    }
    OrderedDictionary(OrderedDictionary&& other) noexcept
        : slots_(std::move(other.slots_)),
          buckets_(std::move(other.buckets_)),
          shift_(other.shift_),
          freeList_(other.freeList_),
          freeCount_(other.freeCount_),
          version_(other.version_),
          hash_(std::move(other.hash_)),
          eq_(std::move(other.eq_)) {
        other.ResetAfterMove();
    }
    OrderedDictionary& operator=(OrderedDictionary&& other) noexcept {
        if (this != &other) {
            slots_ = std::move(other.slots_);
            buckets_ = std::move(other.buckets_);
            shift_ = other.shift_;
            freeList_ = other.freeList_;
            freeCount_ = other.freeCount_;
            // Iterators into the old contents of *this must not match the new contents.
            version_ = std::max(version_, other.version_) + 1;
            hash_ = std::move(other.hash_);
            eq_ = std::move(other.eq_);
            other.ResetAfterMove();
        }
        return *this;
    }
    ~OrderedDictionary() = default;

    std::size_t Count() const noexcept { return slots_.size() - freeCount_; }
    bool IsEmpty() const noexcept { return Count() == 0; }

    // Makes room for `capacity` entries without further growth.
    void Reserve(std::size_t capacity) {
        slots_.reserve(capacity);
        if (capacity > buckets_.size()) Rehash(capacity);
    }

    bool ContainsKey(const K& key) const { return FindSlot(key, HashOf(key)) != kNone; }

    // The value of `key`, or nullptr when absent.
    V* Find(const K& key) {
        const auto i = FindSlot(key, HashOf(key));
        return i == kNone ? nullptr : &slots_[i].item->second;
    }
    const V* Find(const K& key) const {
        const auto i = FindSlot(key, HashOf(key));
        return i == kNone ? nullptr : &slots_[i].item->second;
    }

    // Copies the value of `key` into `value` and returns true; leaves `value` untouched when absent.
    bool TryGetValue(const K& key, V& value) const {
        const V* found = Find(key);
        if (found == nullptr) return false;
        value = *found;
        return true;
    }

    // Adds `key` with `value` when absent and returns true; a present key is left as it is (false).
    template <class VV = V>
    bool TryAdd(const K& key, VV&& value) {
        return TryEmplaceImpl(key, std::forward<VV>(value)).second;
    }
    template <class VV = V>
    bool TryAdd(K&& key, VV&& value) {
        return TryEmplaceImpl(std::move(key), std::forward<VV>(value)).second;
    }

    // Adds or overwrites. Returns true when the key was new. Overwriting keeps the key's place and is not a
    // structural change.
    template <class VV = V>
    bool Set(const K& key, VV&& value) {
        return SetImpl(key, std::forward<VV>(value));
    }
    template <class VV = V>
    bool Set(K&& key, VV&& value) {
        return SetImpl(std::move(key), std::forward<VV>(value));
    }

    // The value of `key`, added value-initialised when absent (a structural change only then).
    V& operator[](const K& key) { return slots_[TryEmplaceImpl(key).first].item->second; }
    V& operator[](K&& key) { return slots_[TryEmplaceImpl(std::move(key)).first].item->second; }

    // Removes `key`; false when absent. The value is destroyed before the call returns.
    bool Remove(const K& key) { return RemoveImpl(key, nullptr); }
    // Removes `key`, moving its value into `removed` first; false (and `removed` untouched) when absent.
    bool Remove(const K& key, V& removed) { return RemoveImpl(key, &removed); }

    // Removes everything and forgets all slots: the next key added is first in order.
    void Clear() {
        slots_.clear();
        std::fill(buckets_.begin(), buckets_.end(), kNone);
        freeList_ = kNone;
        freeCount_ = 0;
        ++version_;
    }

    iterator begin() { return iterator(this, NextUsed(0)); }
    iterator end() { return iterator(this, slots_.size()); }
    const_iterator begin() const { return const_iterator(this, NextUsed(0)); }
    const_iterator end() const { return const_iterator(this, slots_.size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

private:
    static constexpr std::uint32_t kNone = UINT32_MAX;
    static constexpr std::size_t kMinBuckets = 8;

    struct Slot {
        std::optional<value_type> item;  // empty while the slot is free
        std::size_t hash = 0;
        std::uint32_t next = kNone;  // next slot of the bucket chain; for a free slot, the next free slot
    };

    std::size_t HashOf(const K& key) const { return static_cast<std::size_t>(hash_(key)); }

    // Fibonacci hashing spreads weak hashes (std::hash of integers is the identity) over the buckets.
    std::size_t BucketOf(std::size_t hash) const noexcept {
        return static_cast<std::size_t>((static_cast<std::uint64_t>(hash) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    std::uint32_t FindSlot(const K& key, std::size_t hash) const {
        if (buckets_.empty()) return kNone;
        for (auto i = buckets_[BucketOf(hash)]; i != kNone; i = slots_[i].next) {
            const Slot& slot = slots_[i];
            if (slot.hash == hash && eq_(slot.item->first, key)) return i;
        }
        return kNone;
    }

    std::size_t NextUsed(std::size_t index) const noexcept {
        while (index < slots_.size() && !slots_[index].item) ++index;
        return index;
    }

    // Rebuilds the bucket chains for at least `capacity` entries; free slots keep their free-list links.
    void Rehash(std::size_t capacity) {
        std::size_t count = kMinBuckets;
        int bits = 3;
        while (count < capacity) {
            count *= 2;
            ++bits;
        }
        std::vector<std::uint32_t> buckets(count, kNone);
        buckets_.swap(buckets);
        shift_ = 64 - bits;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (!slot.item) continue;
            auto& head = buckets_[BucketOf(slot.hash)];
            slot.next = head;
            head = static_cast<std::uint32_t>(i);
        }
    }

    // Finds `key` or adds it with a value built from `args`. Returns the slot and whether it was added.
    // Strong guarantee: if building the entry throws, nothing changed.
    template <class KK, class... A>
    std::pair<std::uint32_t, bool> TryEmplaceImpl(KK&& key, A&&... args) {
        const std::size_t hash = HashOf(key);
        if (const auto found = FindSlot(key, hash); found != kNone) return {found, false};
        std::uint32_t index = freeList_;
        if (index != kNone) {
            slots_[index].item.emplace(std::piecewise_construct, std::forward_as_tuple(std::forward<KK>(key)),
                                       std::forward_as_tuple(std::forward<A>(args)...));
            freeList_ = slots_[index].next;
            --freeCount_;
        } else {
            assert(slots_.size() < kNone && "OrderedDictionary: too many entries");
            if (slots_.size() >= buckets_.size()) Rehash(std::max(kMinBuckets, buckets_.size() * 2));
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
            try {
                slots_.back().item.emplace(std::piecewise_construct,
                                           std::forward_as_tuple(std::forward<KK>(key)),
                                           std::forward_as_tuple(std::forward<A>(args)...));
            } catch (...) {
                slots_.pop_back();
                throw;
            }
        }
        Slot& slot = slots_[index];
        slot.hash = hash;
        auto& head = buckets_[BucketOf(hash)];
        slot.next = head;
        head = index;
        ++version_;
        return {index, true};
    }

    template <class KK, class VV>
    bool SetImpl(KK&& key, VV&& value) {
        if (V* found = Find(key)) {
            *found = std::forward<VV>(value);
            return false;
        }
        return TryEmplaceImpl(std::forward<KK>(key), std::forward<VV>(value)).second;
    }

    bool RemoveImpl(const K& key, V* removed) {
        if (buckets_.empty()) return false;
        const std::size_t hash = HashOf(key);
        auto* link = &buckets_[BucketOf(hash)];
        for (auto i = *link; i != kNone; link = &slots_[i].next, i = *link) {
            Slot& slot = slots_[i];
            if (slot.hash != hash || !eq_(slot.item->first, key)) continue;
            if (removed != nullptr) *removed = std::move(slot.item->second);
            *link = slot.next;
            slot.item.reset();
            slot.next = freeList_;
            freeList_ = i;
            ++freeCount_;
            ++version_;
            return true;
        }
        return false;
    }

    void ResetAfterMove() noexcept {
        slots_.clear();
        buckets_.clear();
        shift_ = 61;
        freeList_ = kNone;
        freeCount_ = 0;
        ++version_;
    }

    std::vector<Slot> slots_;             // slots in order; size() = slots used since the last Clear()
    std::vector<std::uint32_t> buckets_;  // chain heads; size is a power of two, >= slots_.size()
    int shift_ = 61;                      // 64 - log2(buckets_.size())
    std::uint32_t freeList_ = kNone;      // most recently freed slot
    std::size_t freeCount_ = 0;
    std::uint64_t version_ = 0;
    [[no_unique_address]] Hash hash_{};
    [[no_unique_address]] Eq eq_{};
};

}  // namespace runtime
