// The save tree under its lock against other threads: walks, snapshots taken while the main thread writes,
// and the parallel preload of node documents.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

#include "data/SaveGame/SaveGameException.h"
#include "runtime/ManualResetEvent.h"
#include "runtime/RecursiveLock.h"
#include "tests/data/SaveTestSupport.h"

namespace {

using namespace SaveTest;
using namespace std::chrono_literals;
using Nimbo::SaveGameSystem::SaveGameException;
using Nimbo::SaveGameSystem::SGJsonNode;
using Nimbo::SaveGameSystem::StorageService;

// Upper bound for waiting on another thread. A wait returns as soon as its event is set, so the
// full 20 seconds are spent only when a check is about to fail.
constexpr auto kGenerous = 20s;

// Whether another thread can take the lock right now.
bool OtherThreadCanLock(runtime::RecursiveLock& lock) {
    bool locked = false;
    // The lock is recursive, so try_lock on a calling thread that already holds it would succeed
    // and prove nothing. The attempt has to come from a thread of its own.
    std::thread probe([&] {
        locked = lock.try_lock();
        // The probe gives the lock back itself, because a recursive lock belongs to the thread
        // that took it.
        if (locked) lock.unlock();
    });
    // Joining orders the probe's write before the read below, so a plain bool is enough.
    probe.join();
    return locked;
}

// Stops a walk halfway while a second thread asks for a snapshot, then checks that the snapshot
// finishes once the range is destroyed, not when the loop is left.
TEST(SaveThreads, AWalkHoldsTheLockUntilItsRangeEnds) {
    SaveFixture f;
    for (const char* key : {"a", "b", "c"}) (*f.db)[key]->SetInt(1);

    std::atomic<bool> snapshotDone{false};
    runtime::ManualResetEvent entered;
    runtime::ManualResetEvent finished;
    // Declared outside the block so that it can be joined after the range is gone. Joining inside
    // would deadlock: the writer waits for the lock that the range holds.
    std::thread writer;
    {
        // A named range outlives the loop, which separates leaving the loop from releasing the
        // lock. A temporary in the for statement would end together with the loop.
        auto range = f.db->GetEnumerator();
        for (const auto& node : range) {
            if (node->Key() != "b") continue;
            writer = std::thread([&] {
                entered.Set();
                (void)f.db->ToJson();  // waits for the walk's lock
                snapshotDone = true;
                finished.Set();
            });
            // This shows that the writer is running, not that it already waits in ToJson(). The
            // checks below hold either way, since the snapshot cannot finish while the lock is
            // held.
            EXPECT_TRUE(entered.WaitFor(kGenerous));
            EXPECT_FALSE(snapshotDone) << "the snapshot cannot pass the walk's lock";
            EXPECT_FALSE(OtherThreadCanLock(f.db->Mutex()));
            // Leaves at "b" with "c" still to come, so the walk has not reached its end and the
            // range still owns the lock.
            break;
        }
        EXPECT_FALSE(snapshotDone) << "leaving the loop early keeps the lock until the range goes";
    }
    EXPECT_TRUE(finished.WaitFor(kGenerous)) << "the range released the lock";
    writer.join();

    try {
        // Here the range is a temporary of the for statement, so unwinding destroys it and
        // releases the lock before the handler runs.
        for (const auto& node : f.db->GetEnumerableExactOrder()) throw std::runtime_error(node->Key());
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(OtherThreadCanLock(f.db->Mutex())) << "an exception in the body released the lock";
}

// One thread saves in a loop while this one adds, changes and deletes nodes. The last save must
// leave the stored texts equal to the tree in memory, so no change may be lost between a snapshot
// and its write.
TEST(SaveThreads, SnapshotsOnAnotherThreadWhileTheMainThreadWrites) {
    SaveFixture f;
    std::atomic<bool> stop{false};
    runtime::ManualResetEvent firstPass;
    std::thread writer([&] {
        while (!stop) {
            f.db->SaveAllChangesImmediately();  // snapshot under the lock, text written after it
            firstPass.Set();
        }
    });
    const auto items = f.db->AddChild("inventory");
    // The keys repeat modulo 50, so "item0" to "item49" are overwritten 40 times each and end with
    // the values 1950 to 1999.
    for (int i = 0; i < 2000; ++i) {
        (*items)["item" + std::to_string(i % 50)]->SetInt(i);
        (*f.db)["score"]->SetLong(i);
        // The "slot" child turns the bag into an object node with its own document, so nodes are
        // added and removed during the saves, not just values changed.
        if (i % 100 == 0) items->AddChild("bag" + std::to_string(i))->AddChild("slot")->SetString("x");
        // The last deletion is at i = 1800 and also removes the bag added in that same step, so
        // "bag1900" is the one bag left at the end.
        if (i % 300 == 0)
            items->DeleteAllChild(
                [](const std::shared_ptr<SGNode>& n) { return n->Key().starts_with("bag"); });
        // Halfway through, this waits until the writer has finished at least one save. Without it
        // the loop could end before the writer had started.
        if (i == 1000) {
            EXPECT_TRUE(firstPass.WaitFor(kGenerous)) << "both sides overlap";
        }
    }
    stop = true;
    // The writer must be gone before the final save, so that no older pass can still be writing
    // when the texts are compared.
    writer.join();
    f.Save();
    EXPECT_EQ(f.storage->DatabaseText(), f.db->ToJson());
    EXPECT_EQ(f.NodeText(items->NodeId()), items->ToJson());
}

// A storage over the memory storage whose lock-free load can fail or be left to the base.
class ScriptedStorage final : public StorageService {
public:
    // Forward passes the load on, FailOne throws for failingId and passes on the rest, and Base
    // calls the base class implementation, which answers with an error.
    enum class NoLock { Forward, FailOne, Base };

    explicit ScriptedStorage(std::shared_ptr<StorageService_Memory> inner) : inner_(std::move(inner)) {}

    void OpenService(Database& database) override { inner_->OpenService(database); }
    void CloseService() override { inner_->CloseService(); }
    void SaveAllChangesImmediately() override { inner_->SaveAllChangesImmediately(); }
    SGJsonNode::Ptr LoadDatabaseDataJson(Database& database) override {
        return inner_->LoadDatabaseDataJson(database);
    }
    void SetDatabaseChanged(Database& database) override { inner_->SetDatabaseChanged(database); }
    SGJsonNode::Ptr LoadNodeDataJson(const SGNode& node) override { return inner_->LoadNodeDataJson(node); }
    void SetNodeChanged(const std::shared_ptr<SGNode>& node) override { inner_->SetNodeChanged(node); }
    SGJsonNode::Ptr LoadNodeDataJsonNoLock(std::int64_t nodeId) override {
        // Counted before the mode is looked at, so failing loads count too. The counter is atomic
        // because preload workers call this at the same time.
        ++noLockLoads;
        if (mode == NoLock::Base) return StorageService::LoadNodeDataJsonNoLock(nodeId);
        if (mode == NoLock::FailOne && nodeId == failingId) throw std::runtime_error("disk error");
        return inner_->LoadNodeDataJsonNoLock(nodeId);
    }

    // mode and failingId are not atomic: set them before a preload starts, since its workers read
    // them without a lock.
    NoLock mode = NoLock::Forward;
    std::int64_t failingId = 0;
    std::atomic<int> noLockLoads{0};

private:
    std::shared_ptr<StorageService_Memory> inner_;
};

// A stored database of `count` top-level object nodes, "n0".."n<count-1>", each with one child "v" = i.
std::shared_ptr<StorageService_Memory> StoredObjects(int count) {
    // Ids start after 100 and each "n<i>" becomes an object node when its "v" is read, so "n<i>"
    // is stored under id 101 + i.
    SaveFixture f;
    for (int i = 0; i < count; ++i) (*(*f.db)["n" + std::to_string(i)])["v"]->SetInt(i);
    f.Save();
    auto copy = std::make_shared<StorageService_Memory>();
    copy->SetDatabaseText(f.storage->DatabaseText());
    for (const std::int64_t id : f.storage->NodeIds()) copy->SetNodeText(id, f.storage->NodeText(id));
    return copy;
}

TEST(SaveThreads, PreloadReadsNodeDocumentsInParallel) {
    auto storage = std::make_shared<ScriptedStorage>(StoredObjects(40));
    const auto db = Database::Create("0", storage);
    db->OpenDatabase();

    // Both bounds are inclusive, so (2, 2) loads exactly "n2".
    db->InitializeChildRange(2, 2);
    EXPECT_EQ(storage->noLockLoads.load(), 1);
    EXPECT_TRUE((*db)["n2"]->IsInitialized());
    EXPECT_FALSE((*db)["n3"]->IsInitialized());

    // "n2" is already loaded, so 39 more loads bring the count to 40.
    db->InitializeAllChild();
    EXPECT_EQ(storage->noLockLoads.load(), 40) << "loaded nodes are skipped";
    for (int i = 0; i < 40; ++i) {
        const auto node = (*db)["n" + std::to_string(i)];
        ASSERT_TRUE(node->IsInitialized());
        EXPECT_EQ((*node)["v"]->GetInt(), i);
    }
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage()) << "loading reports nothing";
}

TEST(SaveThreads, PreloadFailuresAndPreloadUnderTheLock) {
    {
        auto storage = std::make_shared<ScriptedStorage>(StoredObjects(30));
        storage->mode = ScriptedStorage::NoLock::FailOne;
        // Id 110 belongs to "n9", since "n0" has 101.
        storage->failingId = 110;
        const auto db = Database::Create("0", storage);
        db->OpenDatabase();
        EXPECT_THROW(db->InitializeAllChild(), std::runtime_error);
        EXPECT_FALSE(db->Mutex().IsHeldByCurrentThread());
        EXPECT_TRUE(OtherThreadCanLock(db->Mutex())) << "every worker has ended";
    }
    {
        auto storage = std::make_shared<ScriptedStorage>(StoredObjects(3));
        storage->mode = ScriptedStorage::NoLock::Base;
        const auto db = Database::Create("0", storage);
        db->OpenDatabase();
        try {
            db->InitializeAllChild();
            ADD_FAILURE() << "no error";
        } catch (const SaveGameException& error) {
            EXPECT_STREQ(error.what(),
                         "InitializeAllChild will use LoadNodeDataJsonNoLock, but storage service in use not "
                         "implement this method");
        }
    }
    {
        // Holding the lock, the loads run on this thread: no deadlock.
        auto storage = std::make_shared<ScriptedStorage>(StoredObjects(10));
        const auto db = Database::Create("0", storage);
        db->OpenDatabase();
        // Declared after db, so it is destroyed first and the mutex still exists when it is
        // released.
        runtime::Lock hold(db->Mutex());
        db->InitializeAllChild();
        EXPECT_EQ(storage->noLockLoads.load(), 10);
    }
}

}  // namespace
