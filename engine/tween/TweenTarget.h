#pragma once
// TweenTarget: what a tween animates, used to find its tweens again (Tweens::Kill(target), ...) and to
// end it quietly when the target dies.
//
// Two kinds:
// - an engine object (a SceneObject, a Component, a data asset; a Transform stands for its scene
//   object): held by its generation-checked id. Before every getter, setter and callback the tween
//   checks that the object still lives; once it is destroyed the tween is removed without touching it
//   and without calling any of its callbacks.
// - any other pointer: identity only. It cannot be checked, so the owner must kill its tweens before the
//   pointee dies.
// A default TweenTarget is "no target" (value tweens, delayed calls); it matches nothing.
#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/Object.h"
#include "engine/ObjectId.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "engine/detail/HandleTable.h"

namespace engine {

class TweenTarget {
public:
    constexpr TweenTarget() = default;
    TweenTarget(const Object& object) : id_(object.Id()) {}  // NOLINT(google-explicit-constructor)
    TweenTarget(const Object* object) : id_(object ? object->Id() : ObjectId{}) {}  // NOLINT
    TweenTarget(const Transform& transform);                                        // NOLINT
    TweenTarget(const Transform* transform);                                        // NOLINT
    template <class T>
    TweenTarget(const Ref<T>& ref) : id_(ref.Id()) {}  // NOLINT(google-explicit-constructor)
    // Pointer identity for anything that is not an engine object. Character pointers are refused so
    // that a text literal means a tween id (see TweenId).
    template <class T>
    requires(!std::is_base_of_v<Object, T> && !std::is_same_v<std::remove_cv_t<T>, Transform> &&
             !std::is_same_v<std::remove_cv_t<T>, char>) TweenTarget(const T* pointer)
        : pointer_(pointer) {}  // NOLINT(google-explicit-constructor)

    bool IsNull() const { return id_.IsNull() && pointer_ == nullptr; }
    bool IsObject() const { return !id_.IsNull(); }
    ObjectId Id() const { return id_; }
    const void* Pointer() const { return pointer_; }
    // False only for an engine object that has been destroyed.
    bool IsAlive() const { return id_.IsNull() || detail::Handles().Resolve(id_) != nullptr; }

    friend bool operator==(const TweenTarget& a, const TweenTarget& b) {
        return a.id_ == b.id_ && a.pointer_ == b.pointer_;
    }

private:
    ObjectId id_;
    const void* pointer_ = nullptr;
};

}  // namespace engine
