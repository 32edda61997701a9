/*
 * Keeps a database on disk as a folder of enciphered documents, db.dat and one file for each node,
 * and writes changes from a background loop or at once on pause, quit and close. Marking a change
 * only records it under the database lock. A pass then snapshots the marked documents under that
 * lock and writes them under a file lock. Sequence numbers let passes overlap without an older
 * document replacing a newer one, and a failed write marks its document as changed again.
 * OpenService comes first, since it sets the paths, the key and the database that the rest relies
 * on.
 */
#include "data/SaveGame/StorageServices/StorageService_FileSplit.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/Security/SGAesEncrypt.h"
#include "data/SaveGame/Security/SgPassManager.h"
#include "data/SaveGame/StorageServices/SaveFileSystem.h"
#include "data/SaveGame/StorageServices/WriterStepClock.h"
#include "data/SaveGame/detail/TextRules.h"
#include "engine/App.h"
#include "engine/Assert.h"
#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "framework/rx/Disposables.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/SubscribeExtension.h"
#include "runtime/Clock.h"
#include "runtime/CompositeFormat.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::SaveGameSystem::StorageServices {
namespace {

using RxSystem::NimboRx;
using Security::SGAesEncrypt;
using Security::SgPassManager;

// The storage whose writer loop runs on this thread, if any: lets the destructor see that it runs on the
// writer itself (which must not wait for its own end).
thread_local const StorageService_FileSplit* tRunningWriter = nullptr;

// Marks the thread for as long as the writer loop runs and clears the mark on every way out,
// exceptions included, so that later work on the same thread is not taken for this writer.
class RunningWriterMark {
public:
    explicit RunningWriterMark(const StorageService_FileSplit* storage) noexcept { tRunningWriter = storage; }
    RunningWriterMark(const RunningWriterMark&) = delete;
    RunningWriterMark& operator=(const RunningWriterMark&) = delete;
    ~RunningWriterMark() { tRunningWriter = nullptr; }
};

std::string FileName(const std::filesystem::path& path) {
    return path.filename().string();
}

// Logs an exception on the main thread (the dispatcher's queue when called elsewhere).
void PostExceptionToMainThread(std::exception_ptr error) {
    // The exception_ptr keeps the exception alive until the action has run.
    NimboRx::RunAction(RxSystem::Action([error = std::move(error)] { engine::Log::Exception(error); }));
}

// A database id becomes part of one folder name: a path separator would place the folder elsewhere.
void CheckFolderNameOfId(const std::string& id) {
    // The explicit length 3 keeps the NUL in the set; without it the view would end there and only
    // the two slashes would be looked for.
    if (id.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw SaveGameException("Save database id cannot name a folder: \"" + id + "\"");
}

}  // namespace

std::shared_ptr<StorageService_FileSplit> StorageService_FileSplit::Create() {
    return Create(Options{});
}

std::shared_ptr<StorageService_FileSplit> StorageService_FileSplit::Create(Options options) {
    auto storage = std::make_shared<StorageService_FileSplit>(Passkey{}, std::move(options));
    // Subscribing uses weak_from_this, which is still empty while the constructor runs, so it has
    // to wait until the shared_ptr exists.
    storage->SubscribeAppLifecycle();
    return storage;
}

// Missing options fall back to the native file system and a real-time clock. An empty data folder
// is resolved later, in PrepareFolderAndKey.
StorageService_FileSplit::StorageService_FileSplit(Passkey, Options options)
    : fileSystem_(options.fileSystem ? std::move(options.fileSystem) : SaveFileSystem::Native()),
      stepClock_(options.stepClock ? std::move(options.stepClock) : WriterStepClock::CreateRealTime()),
      dataFolderOption_(std::move(options.dataFolder)),
      startWriter_(options.startWriter),
      afterSnapshot_(std::move(options.afterSnapshot)),
      disposables_(std::make_unique<RxSystem::Disposables>()) {}

// Stops the writer and waits for it, but writes no pending changes: that is the work of
// CloseService. The catch is needed because an exception leaving a destructor ends the process.
StorageService_FileSplit::~StorageService_FileSplit() {
    m_continueThreadUpdateToDisk_ = false;
    stepClock_->Stop();
    try {
        disposables_->Dispose();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    runtime::Task<> writer;
    {
        std::lock_guard hold(taskMutex_);
        writer = m_taskUpdateToDisk_;
    }
    // The writer holds this storage only weakly between its steps, so it ends at its next step.
    if (writer.IsValid() && tRunningWriter != this) writer.Wait();
}

// Null before the storage is opened and after the database is destroyed, since the storage holds
// it only weakly. Callers keep the returned pointer for as long as they use the database.
std::shared_ptr<Database> StorageService_FileSplit::BoundDatabase() const {
    return database_.lock();
}

// Gives a usable path only after PrepareFolderAndKey has set rootFolderPath_.
std::filesystem::path StorageService_FileSplit::GetFilePath_Node(std::int64_t nodeId) const {
    return rootFolderPath_ / runtime::Format(nodeFileNameFormat, nodeId);
}

// ---- Opening ----

void StorageService_FileSplit::OpenService(Database& database) {
    runtime::Lock hold(database.Mutex());
    // A second open keeps the first database: its files and writer stay as they are.
    if (!ENGINE_CHECK(database_.expired(), "StorageService_FileSplit: a storage serves one database, opened once"))
        return;
    database_ = database.weak_from_this();
    databaseId_ = database.DatabaseId();
    // Must finish before the writer starts, because passes read the paths and the key without
    // taking a lock for them.
    PrepareFolderAndKey(databaseId_);
    if (startWriter_) StartThreadUpdateToDisk();
}

// Ends with an existing folder and a key in dbPassBytes_, or throws. A folder that cannot be used
// is renamed aside, not deleted, and a new one takes its place.
void StorageService_FileSplit::PrepareFolderAndKey(const std::string& databaseId) {
    CheckFolderNameOfId(databaseId);
    const std::filesystem::path dataFolder =
        dataFolderOption_.empty() ? SaveGame::PersistentDataPath() : dataFolderOption_;
    rootFolderPath_ = dataFolder / runtime::Format(rootFolderPathFormat, databaseId);
    filePath_Database_ = rootFolderPath_ / dbFileName;
    filePath_DatabasePass_ = rootFolderPath_ / dbPassFileName;
    // A plain file under the folder's name would satisfy the Exists test below, and then each path
    // beneath it would fail. Moving it away lets the folder be created.
    if (fileSystem_->Exists(rootFolderPath_) && !std::filesystem::is_directory(rootFolderPath_)) {
        engine::Log::Error(engine::Concat({"Save folder \"", FileName(rootFolderPath_), "\" is not a folder"}));
        MoveFolderAside();
    }
    if (!fileSystem_->Exists(rootFolderPath_)) fileSystem_->CreateFolders(rootFolderPath_);

    try {
        dbPassBytes_ = SGAesEncrypt::GetKeyBytes(ReadOrCreatePassword(databaseId));
    } catch (const std::system_error&) {
        throw;  // the files could not be read or written: nothing says they are damaged
    } catch (const std::exception& error) {
        // Reached when the password or the key derived from it fails for a reason other than file
        // access. The old documents cannot be read without that key, so the database starts again
        // in an empty folder. The second attempt is not guarded: its exception reaches the caller
        // of OpenService.
        engine::Log::Exception(error);
        engine::Log::Error("Get DB Pass Error -> Delete database and re-create");
        MoveFolderAside();
        fileSystem_->CreateFolders(rootFolderPath_);
        dbPassBytes_ = SGAesEncrypt::GetKeyBytes(SgPassManager::GetOrCreateDbPassInFile(
            filePath_DatabasePass_.string(), databaseId, *fileSystem_));
    }
}

// Inspects the password file before SgPassManager may create one, because a password that is
// missing beside existing data has to be treated differently from a first start.
std::string StorageService_FileSplit::ReadOrCreatePassword(const std::string& databaseId) {
    std::optional<runtime::Bytes> passText;
    try {
        passText = fileSystem_->ReadFile(filePath_DatabasePass_);
    } catch (const NotAFileError&) {
        // The files cannot be deciphered without their password, as when it is missing.
        engine::Log::Warning(engine::Concat({"Save password file \"", dbPassFileName, "\" of database \"",
                                             databaseId, "\" is not a file: the old save files cannot be read"}));
        MoveFolderAside();
        fileSystem_->CreateFolders(rootFolderPath_);
    }
    // A password of nothing but white space counts as missing. After the move above, passText is
    // still empty and the new folder has no db.dat, so the folder is not moved a second time.
    const bool hasPassword = passText && !detail::TrimWhite(runtime::AsChars(*passText)).empty();
    // A first start has neither a password nor db.dat, so it skips this branch and gets its
    // password in the folder as it stands.
    if (!hasPassword && fileSystem_->Exists(filePath_Database_)) {
        // A new password would leave the old files undecipherable and the next write would replace them.
        engine::Log::Warning(
            engine::Concat({"Save password file \"", dbPassFileName, "\" of database \"", databaseId,
                            "\" is missing or blank: the old save files cannot be read"}));
        MoveFolderAside();
        fileSystem_->CreateFolders(rootFolderPath_);
    }
    return SgPassManager::GetOrCreateDbPassInFile(filePath_DatabasePass_.string(), databaseId, *fileSystem_);
}

// Leaves nothing at rootFolderPath_, so callers must create the folder again before using it.
void StorageService_FileSplit::MoveFolderAside() {
    const std::filesystem::path parent = rootFolderPath_.parent_path();
    const std::string base = engine::Concat(
        {FileName(rootFolderPath_), ".corrupt-", runtime::Clock::UtcNow().ToString("yyyyMMdd-HHmmss")});
    // The name is precise to the second. A second move within the same second finds it taken and
    // gets "-1", a third gets "-2".
    std::filesystem::path backup = parent / base;
    for (int n = 1; fileSystem_->Exists(backup); ++n)
        backup = parent / engine::Concat({base, "-", std::to_string(n)});
    fileSystem_->Rename(rootFolderPath_, backup);
    // The rename changed the entries of the parent, so the parent is the folder to flush.
    fileSystem_->SyncFolder(parent);
    engine::Log::Warning(engine::Concat({"Save folder \"", FileName(rootFolderPath_), "\" kept aside as \"",
                                         FileName(backup), "\"; it is never read again"}));
}

void StorageService_FileSplit::SubscribeAppLifecycle() {
    // The handlers hold the storage weakly, so a subscription does not keep it alive, and one that
    // fires after the close does nothing.
    const std::weak_ptr<StorageService_FileSplit> weak = weak_from_this();
    const auto saveNow = [weak] {
        if (const auto self = weak.lock(); self && !self->IsServiceClosed())
            self->SaveAllChangesImmediately();
    };
    // Inside the dispatcher's pause notification, as the game expects.
    disposables_->Add(
        RxSystem::SubscribeExtension::Subscribe(NimboRx::onApplicationPause(), [saveNow](const bool& paused) {
            if (paused) saveNow();
        }));
    // Once every pause and quit handler of the game has run, so that what they saved is not left to the
    // writer while the app sits in the background or ends.
    if (engine::Engine::Exists()) {
        // A pause can therefore save twice. The second pass takes only what was marked since the
        // first or is still being written by another pass, so it costs little when nothing
        // changed.
        appSubscriptions_.push_back(engine::App::SubscribePause([saveNow](bool paused) {
            if (paused) saveNow();
        }));
        appSubscriptions_.push_back(engine::App::SubscribeQuit(saveNow));
    }
}

void StorageService_FileSplit::UnsubscribeAppLifecycle() {
    try {
        disposables_->Dispose();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
    // Unsubscribing needs a living engine; without one the stored ids are simply dropped.
    if (engine::Engine::Exists()) {
        for (const std::uint64_t id : appSubscriptions_) engine::App::Unsubscribe(id);
    }
    appSubscriptions_.clear();
}

// Stops the writer, saves what is pending on the calling thread, ends the subscriptions and then
// waits for the writer. Only the first call gets past the exchange; a later one returns at once,
// even if the first is still waiting.
void StorageService_FileSplit::CloseService() {
    const std::shared_ptr<Database> database = BoundDatabase();
    if (database) {
        runtime::Lock hold(database->Mutex());
        // Set before the final save, so that lifecycle handlers and a writer restart turn away
        // from here on. SaveAllChangesImmediately does not test the flag, so the final save still
        // runs. The lock held around it keeps other threads from marking changes until that save
        // is done.
        if (isServiceClosed_.exchange(true)) return;
        m_continueThreadUpdateToDisk_ = false;
        stepClock_->Stop();
        SaveAllChangesImmediately();
    } else {
        if (isServiceClosed_.exchange(true)) return;
        m_continueThreadUpdateToDisk_ = false;
        stepClock_->Stop();
    }
    // Outside the database lock: a notification in progress holds its subject's lock while it saves.
    UnsubscribeAppLifecycle();

    runtime::Task<> writer;
    {
        std::lock_guard hold(taskMutex_);
        // The wait below uses a copy of the handle, so taskMutex_ is not held during it and
        // IsWriterRunning is not blocked.
        writer = m_taskUpdateToDisk_;
    }
    if (!writer.IsValid() || tRunningWriter == this) return;
    // A caller that still holds the database lock would keep a writer waiting for it from ever ending.
    if (database && database->Mutex().IsHeldByCurrentThread()) return;
    writer.Wait();
    // OnWriterEnded stays silent once the service is closed, so a failure of the writer during the
    // close is logged here.
    if (writer.IsFaulted()) engine::Log::Exception(writer.Exception());
}

// ---- Reading ----

SGJsonNode::Ptr StorageService_FileSplit::LoadDatabaseDataJson(Database& database) {
    runtime::Lock hold(database.Mutex());
    return ReadDocument(filePath_Database_, objLockUpdateDatabaseToDisk_);
}

// Throws for a node without an id, because the id names its file. Null means that the node has no
// database, or that its file is missing or damaged.
SGJsonNode::Ptr StorageService_FileSplit::LoadNodeDataJson(const SGNode& node) {
    if (!node.HasNodeId()) throw SaveGameException(std::string(kLoadWithoutNodeId));
    const std::shared_ptr<Database> database = node.GetDatabase();
    if (!database) return nullptr;
    runtime::Lock hold(database->Mutex());
    return ReadDocument(GetFilePath_Node(node.NodeId()), objLockUpdateNodeToDisk_);
}

// Takes no database lock itself. The file lock is used only if the file has to be set aside.
SGJsonNode::Ptr StorageService_FileSplit::LoadNodeDataJsonNoLock(std::int64_t nodeId) {
    return ReadDocument(GetFilePath_Node(nodeId), objLockUpdateNodeToDisk_);
}

// Gives null for a file that is missing, is not a regular file, or cannot be deciphered or parsed.
// fileLock must be the mutex under which writes to the same path run, or a file could be set aside
// in the middle of its replacement.
SGJsonNode::Ptr StorageService_FileSplit::ReadDocument(const std::filesystem::path& path,
                                                       std::mutex& fileLock) {
    std::optional<runtime::Bytes> bytes;
    try {
        // Read without the file lock: writes replace the file by rename, so an open file yields
        // either the whole old content or the whole new one.
        bytes = fileSystem_->ReadFile(path);
    } catch (const NotAFileError&) {
        // A folder (or a device) in its place: no write could replace it either.
        engine::Log::Error(engine::Concat(
            {"Save file \"", FileName(path), "\" is not a file; the document starts empty"}));
        std::lock_guard hold(fileLock);
        SetAside(path);
        return nullptr;
    }
    if (!bytes) return nullptr;
    bool damaged = false;
    const std::string text = ReadAllText(path, *bytes, damaged);
    SGJsonNode::Ptr document;
    if (!damaged) document = ParseStoredDocument(text, FileName(path), damaged, DocumentCheck::AsWritten);
    // Parsing takes the flag by reference and may raise it too, so the flag is tested again here;
    // a null document alone does not mean damage.
    if (!damaged) return document;

    // Keep the damaged bytes before a write replaces them, unless the writer replaced them meanwhile.
    std::lock_guard hold(fileLock);
    try {
        // The second read runs under the lock and is compared by content. A file replaced since
        // the first read differs, and one that has vanished reads as nullopt; both are left alone.
        if (fileSystem_->ReadFile(path) == bytes) SetAside(path);
    } catch (const std::exception& error) {
        // Failing to keep the bytes does not stop the load: the document still starts empty.
        engine::Log::Error(engine::Concat(
            {"Save file \"", FileName(path), "\" could not be kept aside (", error.what(), ")"}));
    }
    return nullptr;
}

// Looks only at file names and opens no file. Gives 0 when the folder is missing or holds no node
// file; an error during the scan ends it with the highest id found so far.
std::int64_t StorageService_FileSplit::HighestStoredNodeId() {
    std::int64_t highest = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(rootFolderPath_, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // "n.<digits>.dat"
        if (name.size() < 7 || !name.starts_with("n.") || !name.ends_with(".dat")) continue;
        // "n.42.dat" has 8 characters, so 8 - 6 = 2 are taken from position 2, giving "42". Names
        // such as "n.42.dat.bad" or "n.42.dat.tmp" have already failed the suffix test.
        const std::string_view digits = std::string_view(name).substr(2, name.size() - 6);
        std::int64_t id = 0;
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        // Parsing must consume all the digits, so "n.4x.dat" is passed over. A number too large
        // for 64 bits comes back as an error and is skipped as well.
        if (error == std::errc() && last == digits.data() + digits.size() && id > highest) highest = id;
    }
    return highest;
}

// An empty result stands for a missing, an empty and an undecipherable file alike. Unlike
// ReadDocument, it leaves a damaged file where it is.
std::string StorageService_FileSplit::File_ReadAllText(const std::filesystem::path& filePath) {
    const std::optional<runtime::Bytes> bytes = fileSystem_->ReadFile(filePath);
    if (!bytes) return {};
    bool damaged = false;
    return ReadAllText(filePath, *bytes, damaged);
}

std::string StorageService_FileSplit::ReadAllText(const std::filesystem::path& path,
                                                  const runtime::Bytes& bytes, bool& damaged) {
    damaged = false;
    // An empty file has nothing to decipher and does not count as damaged, so it is not set aside.
    if (bytes.empty()) return {};
    try {
        return SGAesEncrypt::DecryptBytesToString(bytes, runtime::ByteSpan(dbPassBytes_));
    } catch (const std::exception& error) {
        // The cipher's messages are fixed texts: no key or content reaches the log.
        damaged = true;
        engine::Log::Error(engine::Concat({"Save file \"", FileName(path), "\" could not be deciphered (",
                                           error.what(), "); it reads as empty"}));
        return {};
    }
}

// The caller holds the lock of the file, so no write of this storage comes between the search for
// a free name and the rename. "n.7.dat" becomes "n.7.dat.bad", the next one "n.7.dat.bad.1", so
// earlier copies are kept.
void StorageService_FileSplit::SetAside(const std::filesystem::path& path) {
    std::filesystem::path aside = path;
    aside += ".bad";
    for (int n = 1; fileSystem_->Exists(aside); ++n) {
        aside = path;
        aside += engine::Concat({".bad.", std::to_string(n)});
    }
    fileSystem_->Rename(path, aside);
    fileSystem_->SyncFolder(path.parent_path());
    engine::Log::Warning(
        engine::Concat({"Save file \"", FileName(path), "\" kept aside as \"", FileName(aside), "\""}));
}

// ---- Change tracking ----

void StorageService_FileSplit::SetDatabaseChanged(Database& database) {
    runtime::Lock hold(database.Mutex());
    databaseChanged_ = true;
    // Restarts the quiet period that WriterCheck waits for. currentMillisecond_ advances only with
    // writer steps, so the stamp is in writer time, not wall time.
    lastTimeSetChanges_ = currentMillisecond_.load();
}

// Throws for a null node or one without an id, since no file could be named for it. A node that
// has no database is ignored.
void StorageService_FileSplit::SetNodeChanged(const std::shared_ptr<SGNode>& node) {
    if (!node || !node->HasNodeId()) throw SaveGameException(std::string(kSetChangedWithoutNodeId));
    const std::shared_ptr<Database> database = node->GetDatabase();
    if (!database) return;
    runtime::Lock hold(database->Mutex());
    hashSetNodeChanged_.Add(node);
    lastTimeSetChanges_ = currentMillisecond_.load();
}

// True only during a pass of the writer: immediate saves do not set the flag.
bool StorageService_FileSplit::HasRunningProcess() {
    return isUpdatingAllChangesToDisk_.load();
}

bool StorageService_FileSplit::HasChangesNeedWriteToStorage() {
    const std::shared_ptr<Database> database = BoundDatabase();
    if (!database) return false;
    runtime::Lock hold(database->Mutex());
    // A snapshot still being written counts as a pending change, because its write may yet fail
    // and mark the document again.
    return databaseChanged_ || !hashSetNodeChanged_.IsEmpty() || snapshotsInFlight_ > 0;
}

// ---- Writer ----

void StorageService_FileSplit::StartThreadUpdateToDisk() {
    m_continueThreadUpdateToDisk_ = true;
    const std::weak_ptr<StorageService_FileSplit> weak = weak_from_this();
    // The task owns the clock but not the storage: it still waits on the clock after the storage
    // may have gone.
    runtime::Task<> task([weak, clock = stepClock_] { ThreadUpdateToDisk(weak, clock); });
    (void)task.ContinueWith([weak](const runtime::Task<>& ended) { OnWriterEnded(weak, ended); });
    {
        std::lock_guard hold(taskMutex_);
        m_taskUpdateToDisk_ = task;
    }
    // Started last, so that the continuation is attached and the handle stored before the loop can
    // end.
    task.Start();
}

// Each turn checks for work, waits one step and then advances the writer's time. An exception from
// a pass leaves the loop and ends the task as faulted, which OnWriterEnded answers with a restart.
void StorageService_FileSplit::ThreadUpdateToDisk(const std::weak_ptr<StorageService_FileSplit>& weak,
                                                  const std::shared_ptr<WriterStepClock>& clock) {
    // The storage is held only during a step, never while waiting: dropping the last owner elsewhere ends
    // the loop at the next step. When the last owner goes here, the destructor runs on this thread; the mark
    // (kept for the whole loop) tells it not to wait for its own writer.
    const StorageService_FileSplit* storage = nullptr;
    // The raw pointer serves only as an identity for the mark and is not dereferenced.
    if (const auto self = weak.lock()) storage = self.get();
    if (storage == nullptr) return;
    const RunningWriterMark mark(storage);
    for (;;) {
        {
            const std::shared_ptr<StorageService_FileSplit> self = weak.lock();
            if (!self || !self->m_continueThreadUpdateToDisk_) return;
            self->WriterCheck();
        }
        clock->WaitStep();
        const std::shared_ptr<StorageService_FileSplit> self = weak.lock();
        if (!self) return;
        // The time grows by a fixed amount for each step, so the length of a slow write is not
        // counted.
        self->currentMillisecond_ += checkPerMillisecond;
        if (!self->m_continueThreadUpdateToDisk_) return;
    }
}

// Restarts a loop that ended with an exception; a normal end leaves it stopped. The action holds
// the storage weakly and tests for closing again, because the storage may be closed or destroyed
// before the main thread runs it.
void StorageService_FileSplit::OnWriterEnded(const std::weak_ptr<StorageService_FileSplit>& weak,
                                             const runtime::Task<>& task) {
    if (!task.IsFaulted()) return;
    {
        const std::shared_ptr<StorageService_FileSplit> self = weak.lock();
        if (!self || self->IsServiceClosed()) return;
    }
    PostExceptionToMainThread(task.Exception());
    NimboRx::RunAction(RxSystem::Action([weak] {
        const std::shared_ptr<StorageService_FileSplit> self = weak.lock();
        if (!self || self->IsServiceClosed()) return;
        engine::Log::Error("Thread Update To Disk error -> restart...");
        self->StartThreadUpdateToDisk();
        engine::Log::Info("Thread Update To Disk restart success");
    }));
}

bool StorageService_FileSplit::IsWriterRunning() const {
    std::lock_guard hold(taskMutex_);
    // Before the first start the handle is not valid, which counts as not running.
    return m_taskUpdateToDisk_.IsValid() && !m_taskUpdateToDisk_.IsCompleted();
}

// One turn of the loop on the calling thread without the wait, in the same order as
// ThreadUpdateToDisk: check first, then advance the time.
void StorageService_FileSplit::RunWriterStep() {
    WriterCheck();
    currentMillisecond_ += checkPerMillisecond;
}

void StorageService_FileSplit::WriterCheck() {
    const std::uint64_t now = currentMillisecond_.load();
    // Holds back while changes keep coming, but no longer than maxMillisecondIgnoreSave after the
    // last pass. In units of checkPerMillisecond, a change at time 3 is skipped at 3 (difference
    // 0) and at 4 (difference 1) and written at 5 (difference 2), unless the longer limit is
    // passed first. When nothing has changed, the pass still runs but takes no snapshot.
    if (now - lastTimeSetChanges_.load() <= checkPerMillisecond &&
        now - lastTimeUpdateAllChangesToDisk_.load() <= maxMillisecondIgnoreSave) {
        return;
    }
    isUpdatingAllChangesToDisk_ = true;
    // Clears the flag even when the pass throws; otherwise HasRunningProcess would go on answering
    // true after the loop had ended.
    struct ClearFlag {
        std::atomic<bool>& flag;
        ~ClearFlag() { flag = false; }
    } clear{isUpdatingAllChangesToDisk_};
    RunPass(PassKind::Writer);
    lastTimeUpdateAllChangesToDisk_ = currentMillisecond_.load();
}

// Does the whole pass on the calling thread. Unlike a writer pass, it also takes again what
// another pass has snapshotted but not finished writing, since the app may stop after this returns
// and before that other pass gets there.
void StorageService_FileSplit::SaveAllChangesImmediately() {
    RunPass(PassKind::Immediate);
}

// Both snapshots are taken in one hold of the database lock, and node files are written before db.dat: a
// crash between the two writes never leaves db.dat naming an object whose file was not written.
void StorageService_FileSplit::RunPass(const PassKind kind) {
    const std::shared_ptr<Database> database = BoundDatabase();
    if (!database) return;
    DatabaseSnapshot databaseSnapshot;
    NodeSnapshots nodeSnapshots;
    {
        runtime::Lock hold(database->Mutex());
        SnapshotNodes(nodeSnapshots, kind);
        SnapshotDatabase(*database, databaseSnapshot, kind);
    }
    if (nodeSnapshots.taken) {
        // The hook runs after this pass has given up its own hold of the database lock and before
        // it takes a file lock.
        if (afterSnapshot_) afterSnapshot_("nodes");
        WriteNodes(*database, nodeSnapshots);
    }
    if (databaseSnapshot.taken) {
        if (afterSnapshot_) afterSnapshot_(dbFileName);
        WriteDatabase(*database, databaseSnapshot);
    }
}

// Runs under the database lock taken by RunPass, which guards the changed flag, the sequence
// counter and the in-flight counts.
void StorageService_FileSplit::SnapshotDatabase(Database& database, DatabaseSnapshot& snapshot,
                                                 const PassKind kind) {
    static constexpr std::string_view kSnapshotKey = "snapshot db.dat";
    const bool inFlight = kind == PassKind::Immediate && databaseSnapshotsInFlight_ > 0;
    if (!databaseChanged_ && !inFlight) return;
    try {
        snapshot.document = database.ToJsonNode();
    } catch (...) {
        // Stays pending: the next pass tries again.
        if (NoteFailure(std::string(kSnapshotKey))) PostExceptionToMainThread(std::current_exception());
        return;
    }
    NoteSuccess(std::string(kSnapshotKey));
    // Cleared at the snapshot and not after the write, so that a change made while the write is
    // running sets it again and is not lost.
    databaseChanged_ = false;
    // Numbers are handed out under the database lock from one counter, so a higher number means a
    // later state.
    snapshot.sequence = ++snapshotSequence_;
    snapshot.taken = true;
    // The first count covers nodes and db.dat and feeds HasChangesNeedWriteToStorage. The second
    // tells an immediate pass that db.dat is still being written elsewhere.
    ++snapshotsInFlight_;
    ++databaseSnapshotsInFlight_;
}

void StorageService_FileSplit::WriteDatabase(Database& database, const DatabaseSnapshot& snapshot) {
    // Starts as true because a snapshot that is skipped below needs no retry.
    bool written = true;
    {
        std::lock_guard hold(objLockUpdateDatabaseToDisk_);
        // Suppose the writer holds snapshot 4 and a pause save holds snapshot 6. If 6 gets the
        // file lock first, the written sequence becomes 6 and 4 is then skipped, since writing it
        // would bring back an older state.
        if (snapshot.document && snapshot.sequence > databaseWrittenSequence_) {
            try {
                written = File_WriteAllText(filePath_Database_, snapshot.document->ToString());
            } catch (...) {
                // File errors are reported inside File_WriteAllText and come back as false. What
                // arrives here was thrown while making the text or enciphering it.
                written = false;
                if (NoteFailure("encipher db.dat")) PostExceptionToMainThread(std::current_exception());
            }
            if (written) {
                databaseWrittenSequence_ = snapshot.sequence;
                SyncFolderAfterWrites();
            }
        }
    }
    // Taken only after the file lock is released. Loading and closing take the database lock first
    // and a file lock inside it, so nesting them the other way round here could deadlock.
    runtime::Lock hold(database.Mutex());
    --snapshotsInFlight_;
    --databaseSnapshotsInFlight_;
    // The next pass takes a fresh snapshot instead of writing this one again.
    if (!written) databaseChanged_ = true;
}

// Runs under the database lock. Empties the set of changed nodes at once and puts back only those
// whose document could not be made; failed writes are added again later by WriteNodes.
void StorageService_FileSplit::SnapshotNodes(NodeSnapshots& snapshots, const PassKind kind) {
    std::vector<std::shared_ptr<SGNode>> changed(hashSetNodeChanged_.begin(), hashSetNodeChanged_.end());
    hashSetNodeChanged_.Clear();
    if (kind == PassKind::Immediate) {
        for (const auto& [node, count] : nodesInFlight_) {
            // A node changed again while in flight is in both collections; the search keeps it to
            // one snapshot.
            if (std::find(changed.begin(), changed.end(), node) == changed.end()) changed.push_back(node);
        }
    }
    if (changed.empty()) return;
    for (std::shared_ptr<SGNode>& node : changed) {
        // Read now, because the pointer is moved into a snapshot below.
        const std::int64_t nodeId = node->NodeId();
        // A deleted node gets no document: its file is removed instead.
        if (node->IsDeleted()) {
            snapshots.deletes.push_back({std::move(node), nodeId, nullptr});
            continue;
        }
        const std::string snapshotKey = "snapshot " + FileName(GetFilePath_Node(nodeId));
        try {
            SGJsonNode::Ptr document = node->ToJsonNode();
            NoteSuccess(snapshotKey);
            // A node that yields a null document is neither written nor kept pending.
            if (document) snapshots.writes.push_back({std::move(node), nodeId, std::move(document)});
        } catch (...) {
            // Stays pending: the next pass tries again.
            if (NoteFailure(snapshotKey)) PostExceptionToMainThread(std::current_exception());
            hashSetNodeChanged_.Add(node);
        }
    }
    // Without a snapshot no count may be raised, because WriteNodes, which lowers the counts
    // again, is then not called.
    if (snapshots.writes.empty() && snapshots.deletes.empty()) return;
    snapshots.sequence = ++snapshotSequence_;
    snapshots.taken = true;
    ++snapshotsInFlight_;
    // Counted, not flagged, because overlapping passes can carry the same node: two passes raise
    // it to 2, the first to finish lowers it to 1, and the entry is erased only at 0.
    for (const auto* part : {&snapshots.writes, &snapshots.deletes})
        for (const NodeSnapshot& snapshot : *part) ++nodesInFlight_[snapshot.node];
}

void StorageService_FileSplit::WriteNodes(Database& database, const NodeSnapshots& snapshots) {
    const std::uint64_t sequence = snapshots.sequence;
    std::vector<std::shared_ptr<SGNode>> retry;
    {
        std::lock_guard hold(objLockUpdateNodeToDisk_);
        bool anyChange = false;
        for (const NodeSnapshot& snapshot : snapshots.writes) {
            // An id seen for the first time gets 0 here, which is below the number of any
            // snapshot, so its first write goes ahead.
            std::uint64_t& writtenSequence = nodeWrittenSequence_[snapshot.nodeId];
            if (sequence <= writtenSequence) continue;  // a newer snapshot of this node is on disk
            bool written = false;
            try {
                written = File_WriteAllText(GetFilePath_Node(snapshot.nodeId), snapshot.document->ToString());
            } catch (...) {
                if (NoteFailure("encipher " + FileName(GetFilePath_Node(snapshot.nodeId))))
                    PostExceptionToMainThread(std::current_exception());
            }
            if (written) {
                writtenSequence = sequence;
                anyChange = true;
            } else {
                retry.push_back(snapshot.node);
            }
        }
        for (const NodeSnapshot& snapshot : snapshots.deletes) {
            std::uint64_t& writtenSequence = nodeWrittenSequence_[snapshot.nodeId];
            // Removals and writes of a node share one sequence. After a removal numbered 9, a late
            // write from snapshot 8 is skipped, so the file of a deleted node does not come back.
            if (sequence <= writtenSequence) continue;
            const std::filesystem::path path = GetFilePath_Node(snapshot.nodeId);
            const std::string key = "remove " + FileName(path);
            try {
                fileSystem_->RemoveFile(path);
                NoteSuccess(key);
                writtenSequence = sequence;
                anyChange = true;
            } catch (const std::exception& error) {
                if (NoteFailure(key)) {
                    engine::Log::Error(
                        engine::Concat({"Save file \"", FileName(path), "\" could not be removed (",
                                        error.what(), "); it is tried again at the next pass"}));
                }
                retry.push_back(snapshot.node);
            }
        }
        // One folder sync covers all the renames and removals of the batch, and none is made when
        // nothing changed.
        if (anyChange) SyncFolderAfterWrites();
    }

    runtime::Lock hold(database.Mutex());
    --snapshotsInFlight_;
    for (const auto* part : {&snapshots.writes, &snapshots.deletes}) {
        for (const NodeSnapshot& snapshot : *part) {
            const auto found = nodesInFlight_.find(snapshot.node);
            if (found != nodesInFlight_.end() && --found->second == 0) nodesInFlight_.erase(found);
        }
    }
    // Failed nodes return to the set in the same lock hold that lowered the counts, so
    // HasChangesNeedWriteToStorage cannot find them neither in flight nor pending.
    for (std::shared_ptr<SGNode>& node : retry) hashSetNodeChanged_.Add(std::move(node));
}

// Returns false when the file could not be replaced, and throws when enciphering fails, because
// that happens before the try block. Callers handle both by marking the document as changed again.
bool StorageService_FileSplit::File_WriteAllText(const std::filesystem::path& filePath,
                                                 std::string_view contents) {
    const runtime::Bytes cipher =
        SGAesEncrypt::EncryptStringToBytes(contents, runtime::ByteSpan(dbPassBytes_));
    const std::string key = "write " + FileName(filePath);
    try {
        fileSystem_->ReplaceFile(filePath, cipher);
    } catch (const std::exception& error) {
        if (NoteFailure(key)) {
            engine::Log::Error(
                engine::Concat({"Save file \"", FileName(filePath), "\" could not be written (", error.what(),
                                "); the previous file stays and the write is tried again"}));
        }
        return false;
    }
    NoteSuccess(key);
    return true;
}

// A failure here does not make the writes count as failed: the files are already in place and only
// the durability of their folder entries is uncertain. The next batch that changes something syncs
// the folder again.
void StorageService_FileSplit::SyncFolderAfterWrites() {
    static constexpr std::string_view kKey = "sync folder";
    try {
        fileSystem_->SyncFolder(rootFolderPath_);
        NoteSuccess(std::string(kKey));
    } catch (const std::exception& error) {
        if (NoteFailure(std::string(kKey))) {
            engine::Log::Warning(
                engine::Concat({"Save folder \"", FileName(rootFolderPath_),
                                "\" could not be flushed to the device (", error.what(), ")"}));
        }
    }
}

// True only for the first failure of an operation since it last succeeded, because insert reports
// false for a key already in the set. Callers log on true, so a disk that stays full does not fill
// the log at each pass.
bool StorageService_FileSplit::NoteFailure(const std::string& what) {
    std::lock_guard hold(failureMutex_);
    return failing_.insert(what).second;
}

void StorageService_FileSplit::NoteSuccess(const std::string& what) {
    bool recovered = false;
    {
        std::lock_guard hold(failureMutex_);
        // The common case: nothing is failing, so there is no key to look up.
        if (failing_.empty()) return;
        recovered = failing_.erase(what) > 0;
    }
    // Logged after the mutex is released, and once for each recovery, since the key was erased
    // above.
    if (recovered) engine::Log::Info(engine::Concat({"Save storage: ", what, " succeeded again"}));
}

}  // namespace Nimbo::SaveGameSystem::StorageServices
