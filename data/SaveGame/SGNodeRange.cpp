/*
 * Walks a holder's children one step at a time while keeping the database lock for the whole walk.
 * The first step takes the lock, loads the children and notes the key version; each later step
 * moves either a map iterator or an index into the key list. The end of the children, an
 * exception, disposal and destruction all lead to the same cleanup, which drops the current child
 * and unlocks.
 */
#include "data/SaveGame/SGNodeRange.h"

#include <utility>

#include "data/SaveGame/ChildNodeHolder.h"
#include "data/SaveGame/Database.h"
#include "engine/Assert.h"
#include "runtime/CollectionModifiedException.h"

namespace Nimbo::SaveGameSystem {

SGNodeRange::SGNodeRange(std::shared_ptr<ChildNodeHolder> holder, Order order)
    : holder_(std::move(holder)), order_(order) {}

SGNodeRange::~SGNodeRange() {
    Finish();
}

SGNodeRange::iterator SGNodeRange::begin() {
    // A second walk gives an empty range.
    if (!ENGINE_CHECK(!begun_, "SGNodeRange: begin() may be called once per range")) return iterator(this);
    begun_ = true;
    if (!ENGINE_CHECK(holder_ != nullptr, "SGNodeRange: a range walks the children of a node or database")) {
        done_ = true;
        return iterator(this);
    }
    ChildNodeHolder::HeldDatabase held = holder_->HoldDatabase();
    if (!held) {
        done_ = true;
        return iterator(this);
    }
    database_ = std::move(held.database);
    lock_ = std::move(held.lock);
    try {
        holder_->LoadChildren(*database_);
    } catch (...) {
        Finish();
        throw;
    }
    // Noted after loading, so whatever loading does to the key list does not count as a change
    // during the walk.
    keysVersion_ = holder_->keysVersion_;
    Advance();
    return iterator(this);
}

void SGNodeRange::Advance() {
    if (done_) return;
    try {
        if (order_ == Order::Map) {
            const ChildMap& children = holder_->children_;
            if (!mapPosition_) {
                mapPosition_.emplace(children.begin());
            } else {
                ++*mapPosition_;  // throws when the child set changed since the walk began
            }
            if (*mapPosition_ == children.end()) {
                Finish();
                return;
            }
            current_ = (*mapPosition_)->second;
        } else {
            if (holder_->keysVersion_ != keysVersion_) throw runtime::CollectionModifiedException();
            if (keyIndex_ >= holder_->keys_.size()) {
                Finish();
                return;
            }
            // The index moves on before the child is yielded: with two keys, the third call finds
            // 2 >= 2 and finishes.
            current_ = holder_->FindChild(holder_->keys_[keyIndex_++]);
        }
    } catch (...) {
        Finish();
        throw;
    }
}

void SGNodeRange::Dispose() {
    Finish();
}

// May run repeatedly: unlocking a unique_lock that owns nothing throws, hence the ownership test.
void SGNodeRange::Finish() {
    done_ = true;
    current_.reset();
    if (lock_.owns_lock()) lock_.unlock();
}

}  // namespace Nimbo::SaveGameSystem
