#pragma once
// Ref<T>: a generation-checked handle to an engine object (scene object, component, data asset).
//
// Rules:
// - A Ref never dangles: once its object is destroyed (end-of-frame destroy: at the frame's destroy point;
//   immediate destroy: at once; asset destroy: at once) every Ref to it reads as dead for ever after, also
//   across engine resets. Comparing with nullptr tests exactly that: `ref == nullptr` is true for a null or
//   a dead Ref.
// - Two Refs compare equal when they name the same object (identity), alive or not.
// - Get() returns the object or nullptr. The pointer may be used now; do not keep it past the current
//   frame (memory of destroyed objects is freed at the frame's destroy point). Keep the Ref instead.
// - operator-> checks that the object is alive (misuse otherwise). Main thread only.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/ObjectId.h"
#include "engine/detail/HandleTable.h"

namespace engine {

class Object;

template <class T>
class Ref {
    static_assert(!std::is_reference_v<T>);

public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): a null Ref reads naturally
    // From a live object; a null pointer gives a null Ref.
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(U* object)
        : id_(object ? IdOf(object) : ObjectId{}) {}  // NOLINT(google-explicit-constructor)
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : id_(other.Id()) {}  // NOLINT(google-explicit-constructor)

    // Adopts an id known to name a T (or nothing).
    static Ref FromIdUnchecked(ObjectId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

    T* Get() const {
        // The slot's generation matches only while the object that took this id lives, and a Ref<T>
        // is only ever made from a T, so the downcast is exact.
        return static_cast<T*>(detail::Handles().Resolve(id_));
    }
    bool IsAlive() const { return Get() != nullptr; }
    explicit operator bool() const { return IsAlive(); }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    ObjectId Id() const { return id_; }
    bool IsNull() const { return id_.IsNull(); }

    template <class U>
    friend bool operator==(const Ref& a, const Ref<U>& b) {
        return a.id_ == b.Id();
    }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }

private:
    template <class U>
    static ObjectId IdOf(U* object) {
        return object->Id();
    }
    T* Checked() const;

    ObjectId id_;
};

// Ref<To> for the object of `from` when it is a To (checked with dynamic_cast), else a null Ref.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
    From* p = from.Get();
    return (p != nullptr && dynamic_cast<To*>(p) != nullptr) ? Ref<To>::FromIdUnchecked(from.Id())
                                                             : Ref<To>{};
}

namespace detail {
// Reports a dereferenced dead Ref (misuse). Never returns when checks are on.
void ReportDeadRef();
}  // namespace detail

template <class T>
T* Ref<T>::Checked() const {
    T* p = Get();
    if (p == nullptr) detail::ReportDeadRef();
    return p;
}

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept {
        return std::hash<engine::ObjectId>{}(r.Id());
    }
};
