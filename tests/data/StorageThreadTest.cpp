// The background writer on its own thread: its steps (driven by a test clock), its restart after a fault,
// walks that hold the database lock, overlapping passes, and its end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/SaveGame/SGJson.h"
#include "runtime/ManualResetEvent.h"
#include "tests/data/StorageTestSupport.h"
#include "tests/framework/WaitFor.h"

namespace {

using namespace StorageTest;
using engine::LogKind;
using framework::test::WaitFor;
using ::testing::HasSubstr;

class WriterThread : public StorageFixture {
protected:
    std::shared_ptr<Database> OpenWithClock() {
        auto db = Open({.stepClock = clock_});
        EXPECT_TRUE(clock_->WaitUntilWaits(1)) << "the writer took its first step";
        return db;
    }
    bool Written(const std::string& fragment) const {
        return Plain("db.dat").find(fragment) != std::string::npos;
    }

    std::shared_ptr<ManualStepClock> clock_ = std::make_shared<ManualStepClock>();
};

TEST_F(WriterThread, WritesAChangeTwoStepsAfterItAndEndsWhenClosed) {
    auto db = OpenWithClock();
    (*db)["score"]->SetInt(3);
    ASSERT_TRUE(clock_->Step());
    EXPECT_EQ(Plain("db.dat"), "(none)") << "20 ms after the change is not yet quiet";
    ASSERT_TRUE(clock_->Step());
    EXPECT_TRUE(Written(R"("score":{"nType":20,"val":3})"));
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());

    (*db)["score"]->SetInt(4);
    EXPECT_TRUE(Storage(db).IsWriterRunning());
    db->CloseDatabase();  // writes what is pending and waits for the writer to end
    EXPECT_FALSE(Storage(db).IsWriterRunning());
    EXPECT_TRUE(Written(R"("val":4)"));
}

TEST_F(WriterThread, AFaultedWriterIsRestartedFromTheMainThread) {
    auto db = OpenWithClock();
    clock_->ThrowAtNextStep();
    clock_->Release(1);
    ASSERT_TRUE(WaitFor([&] {
        Step();  // runs what the writer posted to the main thread
        return log_.Contains(LogKind::Log, "Thread Update To Disk restart success");
    }));
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Thread Update To Disk error -> restart..."));
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "step clock failure (test)"));
    ASSERT_TRUE(clock_->WaitUntilWaits(2)) << "the new writer took its first step";
    EXPECT_TRUE(Storage(db).IsWriterRunning());

    (*db)["after"]->SetInt(1);
    ASSERT_TRUE(clock_->Step(2));
    EXPECT_TRUE(Written(R"("after")")) << "the restarted writer writes";
}

TEST_F(WriterThread, APassWaitsForAWalkThatHoldsTheLock) {
    auto db = OpenWithClock();
    for (const char* key : {"a", "b", "c"}) (*db)[key]->SetInt(1);
    {
        auto range = db->GetEnumerator();
        for (const auto& node : range) {
            if (node->Key() != "b") continue;
            clock_->Release(2);
            ASSERT_TRUE(WaitFor([&] { return db->IsStorageServiceHasRunningProcess(); })) << "a pass began";
            EXPECT_EQ(Plain("db.dat"), "(none)") << "its snapshot waits for the walk";
            break;
        }
    }  // the range ends: the lock goes
    ASSERT_TRUE(clock_->WaitUntilWaits(3));
    EXPECT_TRUE(Written(R"("a")") && Written(R"("c")"));
}

// A pass that snapshotted first but reaches its file lock last (here held up on another thread) must not
// put its older state over the newer one, for the database file and for node files alike.
TEST_F(WriterThread, AnOlderSnapshotNeverReplacesANewerOne) {
    const std::thread::id mainThread = std::this_thread::get_id();
    runtime::ManualResetEvent heldUp;
    runtime::ManualResetEvent goOn;
    auto db = Open({.startWriter = false, .afterSnapshot = [&](std::string_view) {
                        if (std::this_thread::get_id() == mainThread) return;
                        heldUp.Set();
                        EXPECT_TRUE(goOn.WaitFor(kGenerous));
                    }});
    const auto set = [&](bool top, int value) {
        if (top) (*db)["v"]->SetInt(value);
        (*(*db)["obj"])["v"]->SetInt(value);
    };
    set(true, 1);
    db->SaveAllChangesImmediately();

    struct Round {
        const char* file;
        bool top;  // whether the database document changes too (else only the node's)
    };
    int value = 1;
    for (const Round round : {Round{"db.dat", true}, Round{"n.101.dat", false}}) {
        SCOPED_TRACE(round.file);
        heldUp.Reset();
        goOn.Reset();
        set(round.top, ++value);
        std::thread older([&] { db->SaveAllChangesImmediately(); });
        ASSERT_TRUE(heldUp.WaitFor(kGenerous)) << "the older pass took its snapshot";
        set(round.top, ++value);
        db->SaveAllChangesImmediately();  // the newer pass writes first
        goOn.Set();
        older.join();
        EXPECT_THAT(Plain(round.file), HasSubstr("\"val\":" + std::to_string(value)));
        EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
    }
}

// What a pass in progress has snapshotted is no longer pending; an immediate save (the pause save) must still
// return with it on disk, without waiting for that pass (here held up on another thread until the end).
TEST_F(WriterThread, AnImmediateSaveWritesWhatAPassInProgressHolds) {
    const std::thread::id mainThread = std::this_thread::get_id();
    runtime::ManualResetEvent heldUp;
    runtime::ManualResetEvent goOn;
    auto db = Open({.startWriter = false, .afterSnapshot = [&](std::string_view) {
                        if (std::this_thread::get_id() == mainThread) return;
                        heldUp.Set();
                        EXPECT_TRUE(goOn.WaitFor(kGenerous));
                    }});
    (*db)["v"]->SetInt(1);
    (*(*db)["obj"])["v"]->SetInt(1);
    db->SaveAllChangesImmediately();

    (*db)["v"]->SetInt(2);
    (*(*db)["obj"])["v"]->SetInt(2);
    std::thread inProgress([&] { db->SaveAllChangesImmediately(); });
    ASSERT_TRUE(heldUp.WaitFor(kGenerous)) << "the other pass took its snapshot";
    db->SaveAllChangesImmediately();
    EXPECT_THAT(Plain("db.dat"), HasSubstr("\"val\":2"));
    EXPECT_THAT(Plain("n.101.dat"), HasSubstr("\"val\":2"));
    goOn.Set();
    inProgress.join();
    EXPECT_THAT(Plain("db.dat"), HasSubstr("\"val\":2"));
    EXPECT_THAT(Plain("n.101.dat"), HasSubstr("\"val\":2"));
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
}

// The writer and immediate saves on two more threads at once, over one document and one node: the files
// never go back to an older state, and the last state is the one that stays.
TEST_F(WriterThread, ConcurrentPassesKeepEveryFileMovingForward) {
    class FreeRunningClock final : public WriterStepClock {
    public:
        void WaitStep() override { std::this_thread::yield(); }
        void Stop() override {}
    };
    auto db = Open({.stepClock = std::make_shared<FreeRunningClock>()});
    (*(*db)["obj"])["v"]->SetInt(0);
    db->SaveAllChangesImmediately();
    const std::string password = Password(Folder());

    std::mutex mutex;
    std::vector<int> dbStates, nodeStates;
    files_->SetOnWritten([&](const std::string& name, runtime::ByteSpan bytes) {
        if (name != "db.dat" && name != "n.101.dat") return;
        const auto document =
            Nimbo::SaveGameSystem::SGJson::Parse(SGAesEncrypt::DecryptBytesToString(bytes, password));
        const int state = (*(*(*document)["childs"])["v"])["val"]->AsInt();
        std::lock_guard hold(mutex);
        (name == "db.dat" ? dbStates : nodeStates).push_back(state);
    });

    constexpr int kStates = 200;
    std::atomic<bool> done{false};
    std::thread saver([&] {
        while (!done) db->SaveAllChangesImmediately();
    });
    for (int state = 1; state <= kStates; ++state) {
        runtime::Lock hold(db->Mutex());
        (*db)["v"]->SetInt(state);
        (*(*db)["obj"])["v"]->SetInt(state);
        if (state % 3 == 0) db->SaveAllChangesImmediately();
    }
    done = true;
    saver.join();
    ASSERT_TRUE(WaitFor([&] { return !db->HasChangesNeedWriteToStorage(); }));
    db->CloseDatabase();
    files_->SetOnWritten(nullptr);

    std::lock_guard hold(mutex);
    for (const auto* states : {&dbStates, &nodeStates}) {
        ASSERT_FALSE(states->empty());
        EXPECT_TRUE(std::is_sorted(states->begin(), states->end())) << "a file went back to an older state";
        EXPECT_EQ(states->back(), kStates);
    }
}

TEST_F(WriterThread, DroppingTheDatabaseEndsItsWriterOnEitherThread) {
    // The last owner goes on this thread, while the writer waits for its next step.
    std::weak_ptr<Nimbo::SaveGameSystem::StorageService> storage;
    {
        auto db =
            Database::Create("dropped", StorageService_FileSplit::Create(StorageService_FileSplit::Options{
                                            .dataFolder = DataFolder(), .stepClock = clock_}));
        storage = db->GetStorageService();
        db->OpenDatabase();
        ASSERT_TRUE(clock_->WaitUntilWaits(1));
    }  // the destructor stops the writer and waits for it
    EXPECT_TRUE(storage.expired());

    // The last owner goes on the writer's thread, at the end of a pass: it must not wait for itself.
    runtime::ManualResetEvent inPass;
    runtime::ManualResetEvent dropped;
    auto clock = std::make_shared<ManualStepClock>();
    {
        auto db = Database::Create(
            "droppedInPass",
            StorageService_FileSplit::Create(StorageService_FileSplit::Options{
                .dataFolder = DataFolder(), .stepClock = clock, .afterSnapshot = [&](std::string_view) {
                    inPass.Set();
                    EXPECT_TRUE(dropped.WaitFor(kGenerous));
                }}));
        storage = db->GetStorageService();
        db->OpenDatabase();
        ASSERT_TRUE(clock->WaitUntilWaits(1));
        (*db)["v"]->SetInt(1);
        clock->Release(2);
        ASSERT_TRUE(inPass.WaitFor(kGenerous));
    }
    dropped.Set();
    // The storage's destructor and the writer task (with the clock it holds) both finish.
    EXPECT_TRUE(WaitFor([&] { return storage.expired() && clock.use_count() == 1; }))
        << "the writer let go of the storage and ended";
}

// The registry's databases use the real 20 ms clock.
TEST_F(WriterThread, TheDefaultDatabaseWritesInTheBackground) {
    const auto db = Login("0");
    (*db)["coins"]->SetInt(25);
    EXPECT_TRUE(WaitFor([&] { return !db->HasChangesNeedWriteToStorage(); }));
    EXPECT_TRUE(Written(R"("coins":{"nType":20,"val":25})"));
}

}  // namespace
