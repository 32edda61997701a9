#pragma once
// Disposables: a thread-safe bag of disposables (usually subscription handles) that are ended together.
// Members are kept by identity, in the order added (a member added after removals takes the most recently
// freed place). Every operation is serialised on the bag's own lock.
#include <cstddef>
#include <memory>
#include <mutex>

#include "framework/rx/Disposable.h"
#include "runtime/OrderedSet.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::RxSystem {

class Disposables final : public Disposable {
public:
    Disposables() = default;
    Disposables(const Disposables&) = delete;
    Disposables& operator=(const Disposables&) = delete;

    // False for null (without taking the lock) and for a member already in the bag.
    bool Add(const DisposablePtr& disposable);
    bool Remove(const DisposablePtr& disposable);
    bool Contains(const DisposablePtr& disposable) const;
    int Count() const;

    // Disposes every member in order, then empties the bag; members added meanwhile (by a member's own
    // Dispose, say) stay for the next call. A member's exception ends the sweep, leaves the bag as it was and
    // propagates to the caller once the lock is released. The bag stays usable afterwards.
    void Dispose() override;

private:
    mutable runtime::RecursiveLock objectLock_;
    runtime::OrderedSet<DisposablePtr> listDisposable_;
};

class DisposableExtension final {
public:
    DisposableExtension() = delete;
    // Files `disposable` in `disposables` and hands it back, so a subscription is made and filed in one
    // expression: `auto handle = DisposableExtension::AddTo(subject->Subscribe(observer), bag);`.
    template <class D>
    static D AddTo(D disposable, Disposables& disposables) {
        disposables.Add(disposable);
        return disposable;
    }
};

}  // namespace Nimbo::RxSystem
