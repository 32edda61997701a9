#pragma once
// StorageService_FileSplit: the storage of one save database, a folder of enciphered files under the app's
// data folder:
//     SaveGame/FileSplit/db.<id>/db.dat          the database document
//                                n.<nodeId>.dat  the document of one object node each
//                                dbp.dat         the database password, enciphered (one line of Base64)
// A document file is the AES-256-CBC-PKCS7 cipher bytes (no header) of the document's compact JSON text,
// under the database password as key and the built-in IV (SGAesEncrypt: obfuscation, not protection).
// Object nodes are read lazily, each from its own file, the first time the tree needs their children.
//
// Writing. The tree reports changes (SetDatabaseChanged, SetNodeChanged); a background writer (one task on
// the thread pool) steps every 20 ms on its own step clock, so time spent writing does not count, and
// runs a pass when the clock is more than 20 ms past the last change or at least 101 ms past the end of
// the last pass. A pass holds the database lock only to snapshot what changed (documents as SGJsonNode
// trees), releases it, then makes the text, enciphers and writes under one of two file locks (the
// database file's, the node files'). Pending changes are also written at once on the main thread when the
// app goes to the background (inside the dispatcher's pause notification, and again once every other
// pause handler has run, so that their changes do not wait) and when it quits (after the quit handlers).
//
// Durability. Every file is written whole to "<name>.tmp" beside it (created exclusively: whatever is at that
// name is removed first, a link logged and never written through), flushed to the device and renamed over
// the old file, so a crash or a full disk mid-write leaves the previous file. A pass takes both snapshots
// in one hold of the database lock and writes the node files before db.dat, so db.dat never names an
// object whose file was not written. A failed write, removal or snapshot is logged (once per run of
// failures of that file) and stays pending: the next pass tries again, and HasChangesNeedWriteToStorage()
// stays true until it succeeds. Snapshots carry sequence numbers taken under the database lock, and a file
// is written or removed only by a snapshot newer than the last one written for it: overlapping passes (the
// writer and a pause save) never leave an older state on disk. At quit the registry closes the database
// (SaveGame::CloseAll): what is pending is written and the writer ended.
//
// Damaged files:
//  - dbp.dat that is not Base64, does not decipher, or deciphers to anything but a 32-character password of
//    the password alphabet: the exception and the error "Get DB Pass Error -> Delete database and
//    re-create" are logged, the folder is moved aside whole to "db.<id>.corrupt-<UTC time>" (never read
//    again) and an empty database with a new password starts. dbp.dat missing, blank or not a file beside
//    a db.dat, or a file in place of the folder: the same move, with a warning.
//  - a document file that does not decipher, or deciphers to text that is not a document the storage
//    wrote (StorageService::DocumentCheck::AsWritten), or is not a file at all (a folder, a pipe): logged
//    and renamed to "<name>.bad" (then "<name>.bad.1", ...); that document starts empty. An empty file
//    reads as empty without a log line.
//  - node ids: at login the id sequence is raised above the highest n.<id>.dat in the folder, so a node
//    file kept beside a damaged or missing db.dat is never replaced by a new object.
//  - a file that cannot be read at all (an I/O error): the error reaches the code that touched the data.
// No document text, password or key is ever logged.
//
// Threads: reads and change reports run on the tree's thread under the database lock; the writer on a
// pool thread; the pause and quit saves on the main thread. The storage holds its database weakly and must
// itself be owned by a std::shared_ptr, which Create() makes (the writer and the notifications hold it
// weakly).
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveGame/StorageService.h"
#include "runtime/Bytes.h"
#include "runtime/OrderedSet.h"
#include "runtime/Task.h"

namespace Nimbo::RxSystem {
class Disposables;
}

namespace Nimbo::SaveGameSystem::StorageServices {

class SaveFileSystem;
class WriterStepClock;

class StorageService_FileSplit final : public StorageService,
                                       public std::enable_shared_from_this<StorageService_FileSplit> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    static constexpr std::string_view rootFolderPathFormat = "SaveGame/FileSplit/db.{0}";
    static constexpr std::string_view dbFileName = "db.dat";
    static constexpr std::string_view dbPassFileName = "dbp.dat";
    static constexpr std::string_view nodeFileNameFormat = "n.{0}.dat";
    // The writer's step, and the quiet time after the last change before a pass.
    static constexpr std::uint64_t checkPerMillisecond = 20;
    // A pass runs when the last one ended more than this long ago, even while changes keep coming.
    static constexpr std::uint64_t maxMillisecondIgnoreSave = 100;

    struct Options {
        // The app's data folder; empty: SaveGame::PersistentDataPath().
        std::filesystem::path dataFolder{};
        // null: the native file system.
        std::shared_ptr<SaveFileSystem> fileSystem{};
        // How the writer waits between steps; null: 20 ms of real time.
        std::shared_ptr<WriterStepClock> stepClock{};
        // False: no writer task; RunWriterStep() takes the writer's steps on the calling thread.
        bool startWriter = true;
        // Test seam: called on the passing thread after a part of a pass ("db.dat" or "nodes") has taken its
        // snapshot and released the database lock, before it takes the file lock.
        std::function<void(std::string_view part)> afterSnapshot{};
    };

    // A new storage, subscribed to the app's pause and quit notifications (here, outside any database lock:
    // those notifications take the database lock to save). Call it on the main thread.
    static std::shared_ptr<StorageService_FileSplit> Create();
    static std::shared_ptr<StorageService_FileSplit> Create(Options options);
    StorageService_FileSplit(Passkey, Options options);
    // Ends the writer (waits for it, unless called on the writer's own thread). Pending changes are not
    // written: the database is already gone.
    ~StorageService_FileSplit() override;

    // Under the lock: the folder and the password (the damaged-file rules above), then the writer. Errors of
    // the folder or of a second password attempt propagate.
    void OpenService(Database& database) override;
    // Once: under the lock stops the writer and writes everything pending on the calling thread; then,
    // outside the lock, ends the subscriptions, waits for the writer to end and logs its fault, if any.
    void CloseService() override;
    // On the calling thread: one pass (both snapshots under one hold of the lock, then the node files,
    // then db.dat). Does not touch the writer's clocks or HasRunningProcess().
    void SaveAllChangesImmediately() override;
    SGJsonNode::Ptr LoadDatabaseDataJson(Database& database) override;
    void SetDatabaseChanged(Database& database) override;
    SGJsonNode::Ptr LoadNodeDataJson(const SGNode& node) override;
    SGJsonNode::Ptr LoadNodeDataJsonNoLock(std::int64_t nodeId) override;
    void SetNodeChanged(const std::shared_ptr<SGNode>& node) override;
    // The highest id among the folder's node files (0 when none).
    std::int64_t HighestStoredNodeId() override;
    // Whether the writer is running a pass (a pass on another thread is not counted).
    bool HasRunningProcess() override;
    // Under the lock: whether a document is reported changed, failed and waits for a retry, or has been
    // snapshotted and is not written yet.
    bool HasChangesNeedWriteToStorage() override;

    // Paths, valid once opened.
    const std::filesystem::path& RootFolderPath() const noexcept { return rootFolderPath_; }
    const std::filesystem::path& FilePath_Database() const noexcept { return filePath_Database_; }
    const std::filesystem::path& FilePath_DatabasePass() const noexcept { return filePath_DatabasePass_; }
    std::filesystem::path GetFilePath_Node(std::int64_t nodeId) const;

    // The deciphered text of a document file: "" for an empty file and for one that does not decipher
    // (logged). No file: "". I/O errors propagate.
    std::string File_ReadAllText(const std::filesystem::path& filePath);
    // Enciphers `contents` and replaces the file atomically; true when written. A write failure is logged
    // (once per run of failures of that file) and gives false; a cipher failure propagates.
    bool File_WriteAllText(const std::filesystem::path& filePath, std::string_view contents);

    // The writer's steps. RunWriterStep runs one on the calling thread (the pass check, the pass when due,
    // then the clock advances one step), for a storage opened without the writer task.
    void RunWriterStep();
    std::uint64_t CurrentMillisecond() const noexcept { return currentMillisecond_.load(); }
    bool IsWriterRunning() const;
    bool IsServiceClosed() const noexcept { return isServiceClosed_.load(); }

private:
    struct NodeSnapshot {
        std::shared_ptr<SGNode> node;
        std::int64_t nodeId = 0;
        SGJsonNode::Ptr document;  // null for a deleted node: its file goes
    };

    std::shared_ptr<Database> BoundDatabase() const;
    void PrepareFolderAndKey(const std::string& databaseId);
    std::string ReadOrCreatePassword(const std::string& databaseId);
    void MoveFolderAside();
    void SubscribeAppLifecycle();
    void UnsubscribeAppLifecycle();

    void StartThreadUpdateToDisk();
    static void ThreadUpdateToDisk(const std::weak_ptr<StorageService_FileSplit>& weak,
                                   const std::shared_ptr<WriterStepClock>& clock);
    static void OnWriterEnded(const std::weak_ptr<StorageService_FileSplit>& weak,
                              const runtime::Task<>& task);
    struct DatabaseSnapshot {
        SGJsonNode::Ptr document;
        std::uint64_t sequence = 0;
        bool taken = false;
    };
    struct NodeSnapshots {
        std::vector<NodeSnapshot> writes;
        std::vector<NodeSnapshot> deletes;  // documents null: their files go
        std::uint64_t sequence = 0;
        bool taken = false;
    };

    // A pass of the writer takes what changed since the last snapshot. An immediate pass (`withInFlight`)
    // also takes again what another pass has snapshotted but not yet written, so it returns with all of it
    // on disk without waiting for that pass; the later write of the older snapshot is then skipped by its
    // sequence number.
    enum class PassKind { Writer, Immediate };
    void WriterCheck();
    void RunPass(PassKind kind);
    // Under the database lock.
    void SnapshotDatabase(Database& database, DatabaseSnapshot& snapshot, PassKind kind);
    void SnapshotNodes(NodeSnapshots& snapshots, PassKind kind);
    // Outside it: the file lock, then the database lock again to settle the pending state.
    void WriteDatabase(Database& database, const DatabaseSnapshot& snapshot);
    void WriteNodes(Database& database, const NodeSnapshots& snapshots);

    SGJsonNode::Ptr ReadDocument(const std::filesystem::path& path, std::mutex& fileLock);
    std::string ReadAllText(const std::filesystem::path& path, const runtime::Bytes& bytes, bool& damaged);
    void SetAside(const std::filesystem::path& path);
    void SyncFolderAfterWrites();
    // Failure runs per file, so that a failing file logs once until it succeeds again.
    bool NoteFailure(const std::string& what);
    void NoteSuccess(const std::string& what);

    const std::shared_ptr<SaveFileSystem> fileSystem_;
    const std::shared_ptr<WriterStepClock> stepClock_;
    const std::filesystem::path dataFolderOption_;
    const bool startWriter_;
    const std::function<void(std::string_view)> afterSnapshot_;

    // Set by OpenService, read-only afterwards.
    std::weak_ptr<Database> database_;
    std::filesystem::path rootFolderPath_;
    std::filesystem::path filePath_Database_;
    std::filesystem::path filePath_DatabasePass_;
    runtime::Bytes dbPassBytes_;
    std::string databaseId_;

    std::atomic<bool> isServiceClosed_{false};

    // Guarded by the database lock.
    bool databaseChanged_ = false;
    runtime::OrderedSet<std::shared_ptr<SGNode>> hashSetNodeChanged_;
    std::uint64_t snapshotSequence_ = 0;
    int snapshotsInFlight_ = 0;
    int databaseSnapshotsInFlight_ = 0;
    std::map<std::shared_ptr<SGNode>, int> nodesInFlight_;  // node -> snapshots of it not yet written

    // The writer task and its steering. The clock values only steer timing: atomics without a lock.
    std::atomic<bool> m_continueThreadUpdateToDisk_{true};
    mutable std::mutex taskMutex_;
    runtime::Task<> m_taskUpdateToDisk_;  // guarded by taskMutex_
    std::atomic<std::uint64_t> currentMillisecond_{0};
    std::atomic<std::uint64_t> lastTimeSetChanges_{0};
    std::atomic<std::uint64_t> lastTimeUpdateAllChangesToDisk_{0};
    std::atomic<bool> isUpdatingAllChangesToDisk_{false};

    // The file locks, each with the sequence number of the last snapshot written under it.
    std::mutex objLockUpdateDatabaseToDisk_;
    std::uint64_t databaseWrittenSequence_ = 0;
    std::mutex objLockUpdateNodeToDisk_;
    std::map<std::int64_t, std::uint64_t> nodeWrittenSequence_;

    std::unique_ptr<RxSystem::Disposables> disposables_;
    std::vector<std::uint64_t> appSubscriptions_;  // engine pause and quit subscriptions (main thread)

    std::mutex failureMutex_;
    std::set<std::string> failing_;  // guarded by failureMutex_
};

}  // namespace Nimbo::SaveGameSystem::StorageServices
