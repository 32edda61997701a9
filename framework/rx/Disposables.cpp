#include "framework/rx/Disposables.h"

#include <vector>

namespace Nimbo::RxSystem {

bool Disposables::Add(const DisposablePtr& disposable) {
    if (!disposable) return false;
    runtime::Lock hold(objectLock_);
    return listDisposable_.Add(disposable);
}

bool Disposables::Remove(const DisposablePtr& disposable) {
    runtime::Lock hold(objectLock_);
    return listDisposable_.Remove(disposable);
}

bool Disposables::Contains(const DisposablePtr& disposable) const {
    runtime::Lock hold(objectLock_);
    return listDisposable_.Contains(disposable);
}

int Disposables::Count() const {
    runtime::Lock hold(objectLock_);
    return static_cast<int>(listDisposable_.Count());
}

void Disposables::Dispose() {
    runtime::Lock hold(objectLock_);
    // Walk a copy: a member's Dispose may add to or remove from this bag (the lock is re-entrant).
    const std::vector<DisposablePtr> members(listDisposable_.begin(), listDisposable_.end());
    for (const DisposablePtr& member : members) member->Dispose();
    for (const DisposablePtr& member : members) listDisposable_.Remove(member);
}

}  // namespace Nimbo::RxSystem
