/*
 * Change reports mark the database or a node as pending under the database lock, and a save turns
 * the pending objects into JSON texts that later loads parse back. The storage holds the database
 * weakly, and a save does nothing until OpenService, LoadDatabaseDataJson or SetDatabaseChanged
 * has bound a live one. Where both locks are needed, the database lock is taken first and mutex_
 * inside it, so new code must not take the database lock while holding mutex_.
 */
#include "data/SaveGame/StorageServices/StorageService_Memory.h"

#include <exception>
#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGameException.h"
#include "engine/Log.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::SaveGameSystem::StorageServices {

StorageService_Memory::~StorageService_Memory() = default;

// The first live database stays bound, and later calls with another one change nothing until it is
// gone. A database not owned by a shared_ptr gives an empty weak pointer, so the storage stays
// unbound.
void StorageService_Memory::Bind(Database& database) {
    std::lock_guard hold(mutex_);
    if (database_.expired()) database_ = database.weak_from_this();
}

std::shared_ptr<Database> StorageService_Memory::BoundDatabase() const {
    std::lock_guard hold(mutex_);
    return database_.lock();
}

void StorageService_Memory::OpenService(Database& database) {
    Bind(database);
}

void StorageService_Memory::CloseService() {
    // Declared before the lock, so the lock is released before this reference can be the last one
    // to go.
    const std::shared_ptr<Database> database = BoundDatabase();
    // Only the first call goes on to save; the flag is set even when no database is bound.
    if (closed_.exchange(true)) return;
    if (!database) return;
    // SaveAllChangesImmediately takes this lock again, so it has to be recursive. Holding it here
    // keeps new changes out until the texts are stored.
    runtime::Lock hold(database->Mutex());
    SaveAllChangesImmediately();
}

void StorageService_Memory::SaveAllChangesImmediately() {
    const std::shared_ptr<Database> database = BoundDatabase();
    if (!database) return;

    // Snapshots under the database lock; texts written after it is released, as the file storage does.
    SGJsonNode::Ptr databaseDocument;
    std::vector<std::pair<std::int64_t, SGJsonNode::Ptr>> nodeDocuments;
    std::vector<std::int64_t> deletedIds;
    {
        runtime::Lock hold(database->Mutex());
        if (databaseChanged_) {
            try {
                databaseDocument = database->ToJsonNode();
                databaseChanged_ = false;
            } catch (const std::exception& error) {
                engine::Log::Exception(error);  // kept pending: the next save tries again
            }
        }
        // Failures are collected apart because the set can't be altered while it is iterated. With
        // nodes 5 (deleted), 6 (converts) and 7 (throws) pending, 5 goes to deletedIds, 6 to
        // nodeDocuments, and only 7 is pending afterwards.
        std::vector<std::shared_ptr<SGNode>> failed;
        for (const auto& node : changedNodes_) {
            if (node->IsDeleted()) {
                deletedIds.push_back(node->NodeId());
                continue;
            }
            try {
                nodeDocuments.emplace_back(node->NodeId(), node->ToJsonNode());
            } catch (const std::exception& error) {
                engine::Log::Exception(error);
                failed.push_back(node);
            }
        }
        changedNodes_.Clear();
        for (auto& node : failed) changedNodes_.Add(std::move(node));
    }

    std::string databaseText;
    if (databaseDocument) databaseText = databaseDocument->ToString();
    std::vector<std::pair<std::int64_t, std::string>> nodeTexts;
    // A node without a document is stored as an empty text, so its id still counts as stored.
    for (const auto& [id, document] : nodeDocuments)
        nodeTexts.emplace_back(id, document ? document->ToString() : "");

    // The texts are already made, so mutex_ is held only for the moves, and readers see the whole
    // save or none of it.
    std::lock_guard hold(mutex_);
    if (databaseDocument) databaseText_ = std::move(databaseText);
    for (auto& [id, text] : nodeTexts) nodeTexts_[id] = std::move(text);
    // Erasing an id that was never stored does nothing, which covers a node deleted before its
    // first save.
    for (const std::int64_t id : deletedIds) nodeTexts_.erase(id);
}

SGJsonNode::Ptr StorageService_Memory::LoadDatabaseDataJson(Database& database) {
    Bind(database);
    runtime::Lock hold(database.Mutex());
    std::optional<std::string> text = DatabaseText();
    if (!text) return nullptr;
    bool damaged = false;
    SGJsonNode::Ptr document = ParseStoredDocument(*text, "db.dat", damaged);
    if (damaged) {
        // DatabaseText() has released mutex_ by now; it is not recursive, so it must not be held
        // across that call.
        std::lock_guard holdTexts(mutex_);
        setAside_.push_back(std::move(*text));
    }
    return document;
}

void StorageService_Memory::SetDatabaseChanged(Database& database) {
    Bind(database);
    runtime::Lock hold(database.Mutex());
    databaseChanged_ = true;
}

SGJsonNode::Ptr StorageService_Memory::LoadNodeDataJson(const SGNode& node) {
    if (!node.HasNodeId()) throw SaveGameException(std::string(kLoadWithoutNodeId));
    const std::shared_ptr<Database> database = node.GetDatabase();
    if (!database) return nullptr;
    runtime::Lock hold(database->Mutex());
    return ParseNodeText(node.NodeId());
}

SGJsonNode::Ptr StorageService_Memory::LoadNodeDataJsonNoLock(std::int64_t nodeId) {
    return ParseNodeText(nodeId);
}

// Works on a copy of the text, so parsing runs without mutex_. A damaged text also stays in
// nodeTexts_ until it is replaced or removed, so each further load sets aside another copy.
SGJsonNode::Ptr StorageService_Memory::ParseNodeText(std::int64_t nodeId) {
    std::optional<std::string> text = NodeText(nodeId);
    if (!text) return nullptr;
    bool damaged = false;
    SGJsonNode::Ptr document = ParseStoredDocument(*text, "n." + std::to_string(nodeId) + ".dat", damaged);
    if (damaged) {
        std::lock_guard hold(mutex_);
        setAside_.push_back(std::move(*text));
    }
    return document;
}

// Does not bind the database. A node that belongs to no database is ignored, while a null node or
// one without an id throws.
void StorageService_Memory::SetNodeChanged(const std::shared_ptr<SGNode>& node) {
    if (!node || !node->HasNodeId()) throw SaveGameException(std::string(kSetChangedWithoutNodeId));
    const std::shared_ptr<Database> database = node->GetDatabase();
    if (!database) return;
    runtime::Lock hold(database->Mutex());
    changedNodes_.Add(node);
}

bool StorageService_Memory::HasChangesNeedWriteToStorage() {
    const std::shared_ptr<Database> database = BoundDatabase();
    // The change set may be read only under the lock of its database, so with none bound the
    // answer is false.
    if (!database) return false;
    runtime::Lock hold(database->Mutex());
    return databaseChanged_ || !changedNodes_.IsEmpty();
}

bool StorageService_Memory::IsDatabaseChangePending() {
    const std::shared_ptr<Database> database = BoundDatabase();
    if (!database) return false;
    runtime::Lock hold(database->Mutex());
    return databaseChanged_;
}

std::vector<std::int64_t> StorageService_Memory::PendingNodeIds() {
    std::vector<std::int64_t> ids;
    const std::shared_ptr<Database> database = BoundDatabase();
    if (!database) return ids;
    runtime::Lock hold(database->Mutex());
    // SetNodeChanged admits only nodes with an id. Deleted nodes are listed too until a save
    // removes their texts.
    for (const auto& node : changedNodes_) ids.push_back(node->NodeId());
    return ids;
}

std::optional<std::string> StorageService_Memory::DatabaseText() const {
    std::lock_guard hold(mutex_);
    return databaseText_;
}

// Leaves the pending flag alone, so a change already reported overwrites this text at the next
// save.
void StorageService_Memory::SetDatabaseText(std::optional<std::string> text) {
    std::lock_guard hold(mutex_);
    databaseText_ = std::move(text);
}

std::optional<std::string> StorageService_Memory::NodeText(std::int64_t nodeId) const {
    std::lock_guard hold(mutex_);
    const auto found = nodeTexts_.find(nodeId);
    if (found == nodeTexts_.end()) return std::nullopt;
    return found->second;
}

void StorageService_Memory::SetNodeText(std::int64_t nodeId, std::optional<std::string> text) {
    std::lock_guard hold(mutex_);
    // An empty string is a stored text, nullopt is none: after SetNodeText(7, "") NodeIds() lists
    // 7, after SetNodeText(7, nullopt) it does not.
    if (text) {
        nodeTexts_[nodeId] = std::move(*text);
    } else {
        nodeTexts_.erase(nodeId);
    }
}

std::vector<std::int64_t> StorageService_Memory::NodeIds() const {
    std::lock_guard hold(mutex_);
    std::vector<std::int64_t> ids;
    for (const auto& entry : nodeTexts_) ids.push_back(entry.first);
    return ids;
}

std::vector<std::string> StorageService_Memory::SetAsideTexts() const {
    std::lock_guard hold(mutex_);
    return setAside_;
}

}  // namespace Nimbo::SaveGameSystem::StorageServices
