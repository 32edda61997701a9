#pragma once
// Database: one save database, the root of a tree of typed nodes (SGNode), named by an id and bound to one
// storage (StorageService) that keeps its documents.
//
// It holds the top-level nodes (a ChildNodeHolder), the last node id handed out (NodeIdSeq, 100 when new:
// the first object node gets 101; ids are never reused) and the last automatic top-level key (-1 when new).
// Its document lists only the top-level entries:
//     {"nIdSeq":101,"cSeq":-1,"childs":{"inventory":{"nType":1,"nId":101},"bestScore":{"nType":20,"val":1500}}}
// The children of an object node live in that node's own document, read on first use.
//
// Life: Create → OpenDatabase (the storage is opened and the document loaded) → in use → CloseDatabase. The
// document is loaded once, by the first of OpenDatabase, InitializeIfNot or any operation that needs it.
// Closing keeps the tree in memory; changes made after closing are reported to the closed storage (a
// warning is logged once).
//
// Lock: the database's re-entrant lock (Mutex()) guards the whole tree; every operation on the tree and the
// storage's snapshots take it. Hold it with runtime::Lock to make several operations one step for the writer.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "data/SaveGame/ChildNodeHolder.h"
#include "data/SaveGame/SGJsonNode.h"
#include "data/SaveGame/SGNode.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::SaveGameSystem {

class SGNode;
class StorageService;

class Database final : public ChildNodeHolder, public std::enable_shared_from_this<Database> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // Not initialized, not closed. A null `storageService` is misuse: checked (ENGINE_CHECK), and null is
    // returned, since no call of a database could work without its storage.
    static std::shared_ptr<Database> Create(std::string databaseId,
                                            std::shared_ptr<StorageService> storageService);
    Database(Passkey, std::string databaseId, std::shared_ptr<StorageService> storageService);
    ~Database() override;

    // Under the lock: opens the storage (OpenService), then loads the document.
    void OpenDatabase();
    // Under the lock, once: reads the document from the storage (none: a new, empty database). An exception
    // of the storage propagates and leaves the database not initialized.
    void InitializeIfNot();
    // Once: marks the database closed and closes the storage. Does not take the lock.
    void CloseDatabase();
    // Writes every pending change now, on the calling thread; after close only logs
    // "Cannot save because database closed".
    void SaveAllChangesImmediately();
    bool IsStorageServiceHasRunningProcess();
    bool HasChangesNeedWriteToStorage();

    const std::string& DatabaseId() const noexcept { return databaseId_; }
    const std::shared_ptr<StorageService>& GetStorageService() const noexcept { return storageService_; }
    bool IsInitialized() const noexcept { return isInitialized_; }
    void SetIsInitialized(bool value) noexcept { isInitialized_ = value; }
    bool IsDatabaseClosed() const noexcept { return isDatabaseClosed_; }
    void SetIsDatabaseClosed(bool value) noexcept { isDatabaseClosed_ = value; }
    // Loads the document, then the last node id handed out. The setter writes the field only.
    std::int64_t NodeIdSeq();
    void SetNodeIdSeq(std::int64_t value) noexcept { nodeIdSeq_ = value; }

    using ChildNodeHolder::operator[];
    [[nodiscard]] NodePtr operator[](std::string_view key) override;

    // The time-of-day form of DeleteAllChildValue keeps this name on the database (as
    // DeleteAllChildValue_Time).
    using ChildNodeHolder::DeleteAllChildValue;
    int DeleteAllChildValue(const std::function<bool(const runtime::DateTime&)>& test) {
        return DeleteAllChildValue_Time(test);
    }

    // Documents. FromJsonNode / FromJson load a database document into a database not yet initialized
    // (else they log an error and change nothing) and report the change; an empty text counts as none.
    void FromJsonNode(const SGJsonNode::Ptr& document);
    void FromJson(std::string_view text);
    void FromJsonInternal(std::string_view text, bool report);
    // The database document; not yet initialized: the stored document (or nullptr).
    SGJsonNode::Ptr ToJsonNode();
    // Its compact text; "" when there is no document.
    std::string ToJson();
    // Under the lock: advances NodeIdSeq by 1 and reports the database changed.
    void IncreaseNodeIdSeq();

    // The lock of the whole tree.
    runtime::RecursiveLock& Mutex() const noexcept { return lock_; }

private:
    friend class SGNode;
    friend class ChildNodeHolder;

    std::shared_ptr<Database> OwningDatabase() const override;
    std::shared_ptr<ChildNodeHolder> SelfAsHolder() override { return shared_from_this(); }
    void LoadChildren(Database& database) override;
    void ReportChildrenChanged(Database& database) override;
    NodePtr MakeChild(std::string key, NodeType type, std::int64_t nodeId) override;
    bool LogsEmptyPath() const override { return false; }

    void FromJsonNodeInternal(const SGJsonNode::Ptr& document, bool report);
    // Under the lock: the storage must write the database document / the document of `node`.
    void ReportDatabaseChanged();
    void ReportNodeChanged(const std::shared_ptr<SGNode>& node);
    void WarnIfClosed();

    mutable runtime::RecursiveLock lock_;
    const std::string databaseId_;
    std::atomic<bool> isInitialized_{false};
    std::atomic<bool> isDatabaseClosed_{false};
    std::atomic<bool> warnedClosed_{false};
    std::int64_t nodeIdSeq_ = Core::SGConstant::defaultNodeIdSeq;
    // Last member: destroyed first, so a storage's background work ends while the tree still exists.
    const std::shared_ptr<StorageService> storageService_;
};

}  // namespace Nimbo::SaveGameSystem
