#pragma once
// StorageService_Memory: keeps the documents of one save database as compact JSON texts in memory, with the
// change tracking of the file storage and none of its files, cipher or background writer: changes are
// written when SaveAllChangesImmediately (or CloseService) runs. It serves tests of the tree (the registry
// uses the split-file storage). Texts can be seeded and read back, as a file storage's files would be.
//
// Damaged documents: a stored text that does not parse is logged, kept aside (SetAsideTexts) and read as no
// document, so the database or node starts empty.
//
// Threads: the change set is guarded by the database lock; the texts by the storage's own mutex, since
// LoadNodeDataJsonNoLock runs without the database lock.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "data/SaveGame/StorageService.h"
#include "runtime/OrderedSet.h"

namespace Nimbo::SaveGameSystem::StorageServices {

class StorageService_Memory final : public StorageService {
public:
    StorageService_Memory() = default;
    ~StorageService_Memory() override;

    void OpenService(Database& database) override;
    void CloseService() override;
    void SaveAllChangesImmediately() override;
    SGJsonNode::Ptr LoadDatabaseDataJson(Database& database) override;
    void SetDatabaseChanged(Database& database) override;
    SGJsonNode::Ptr LoadNodeDataJson(const SGNode& node) override;
    SGJsonNode::Ptr LoadNodeDataJsonNoLock(std::int64_t nodeId) override;
    void SetNodeChanged(const std::shared_ptr<SGNode>& node) override;
    bool HasChangesNeedWriteToStorage() override;

    // The stored texts; nullopt when there is none. Thread-safe.
    std::optional<std::string> DatabaseText() const;
    void SetDatabaseText(std::optional<std::string> text);
    std::optional<std::string> NodeText(std::int64_t nodeId) const;
    void SetNodeText(std::int64_t nodeId, std::optional<std::string> text);
    // Ids of the stored node documents, ascending.
    std::vector<std::int64_t> NodeIds() const;
    // Stored texts that did not parse when read, oldest first.
    std::vector<std::string> SetAsideTexts() const;

    // Under the lock: what waits to be written.
    bool IsDatabaseChangePending();
    std::vector<std::int64_t> PendingNodeIds();

    bool IsServiceClosed() const noexcept { return closed_; }

private:
    void Bind(Database& database);
    std::shared_ptr<Database> BoundDatabase() const;
    SGJsonNode::Ptr ParseNodeText(std::int64_t nodeId);

    mutable std::mutex mutex_;  // guards the members up to changed-state ones
    std::weak_ptr<Database> database_;
    std::optional<std::string> databaseText_;
    std::map<std::int64_t, std::string> nodeTexts_;
    std::vector<std::string> setAside_;

    // Guarded by the database lock.
    bool databaseChanged_ = false;
    runtime::OrderedSet<std::shared_ptr<SGNode>> changedNodes_;

    std::atomic<bool> closed_{false};
};

}  // namespace Nimbo::SaveGameSystem::StorageServices
