#pragma once
// StorageService: where one save database keeps its documents, and the seam between the node tree and its
// files. The tree asks for stored documents when it first needs them and reports what changed; the storage
// writes the changes (the file storage in the background, the memory storage when asked).
//
// Locking: every operation marked "under the lock" takes the bound database's re-entrant lock
// (Database::Mutex()) for its duration; the tree calls them with the lock already held, and a storage's
// own threads take it to snapshot. No storage holds the database lock while it writes or encrypts.
//
// Documents are SGJsonNode trees; their compact text (SGJsonNode::ToString) is what gets stored.
#include <cstdint>
#include <memory>
#include <string_view>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class Database;
class SGNode;

class StorageService {
public:
    // The texts of the storage's own errors (SaveGameException).
    static constexpr std::string_view kLoadWithoutNodeId = "Không thể load dataJson cho node không có nodeId";
    static constexpr std::string_view kSetChangedWithoutNodeId =
        "Không thể set changed cho node không có nodeId";
    static constexpr std::string_view kNoLockLoadNotImplemented =
        "InitializeAllChild will use LoadNodeDataJsonNoLock, but storage service in use not implement this "
        "method";

    StorageService() = default;
    StorageService(const StorageService&) = delete;
    StorageService& operator=(const StorageService&) = delete;
    virtual ~StorageService() = default;

    // Binds `database` and prepares its storage (folder, key, writer). Called once by
    // Database::OpenDatabase, under the lock. The storage keeps only a weak reference to the database.
    virtual void OpenService(Database& database) = 0;
    // Once, under the lock: stops background work, then writes every pending change on the calling thread.
    virtual void CloseService() = 0;
    // On the calling thread: writes the database document when it was reported changed, then the documents
    // of the nodes reported changed, and removes the documents of deleted nodes.
    virtual void SaveAllChangesImmediately() = 0;
    // Under the lock: the stored database document, or nullptr when there is none.
    virtual SGJsonNode::Ptr LoadDatabaseDataJson(Database& database) = 0;
    // Under the lock: the database document must be written.
    virtual void SetDatabaseChanged(Database& database) = 0;
    // Under the lock: the stored document of `node`, or nullptr when there is none. A node without node id
    // raises SaveGameException(kLoadWithoutNodeId).
    virtual SGJsonNode::Ptr LoadNodeDataJson(const SGNode& node) = 0;
    // Without the lock, from the preloading workers: the stored document of node `nodeId`, or nullptr. This
    // base raises SaveGameException(kNoLockLoadNotImplemented).
    virtual SGJsonNode::Ptr LoadNodeDataJsonNoLock(std::int64_t nodeId);
    // Under the lock: the document of object node `node` must be written, or removed when the node is
    // deleted. The storage keeps `node` until its next write. A node without node id raises
    // SaveGameException(kSetChangedWithoutNodeId).
    virtual void SetNodeChanged(const std::shared_ptr<SGNode>& node) = 0;
    // Under the lock, at login: the highest node id whose document is stored (0 in this base). The database
    // issues ids above it, so a node file kept beside a damaged or missing db.dat is never replaced.
    virtual std::int64_t HighestStoredNodeId();
    // Whether a background write pass is running (false in this base).
    virtual bool HasRunningProcess();
    // Under the lock: whether the database or a node waits to be written (false in this base).
    virtual bool HasChangesNeedWriteToStorage();

protected:
    // Lenient: what the reader accepts loads. AsWritten: the text must also be one complete JSON object
    // (at most 64 levels deep) of the shape the storage writes: "nIdSeq" and "cSeq" numbers, "childs" an
    // object of entry objects, each with a numeric "nType", a numeric "nId" (required for an object
    // entry) and no container as "val"; unknown members are tolerated.
    enum class DocumentCheck { Lenient, AsWritten };

    // Parses a stored document text. A text that decrypted but does not parse (or fails the check) is
    // damaged: it is logged (naming `documentName` and the fault, never its content) and gives nullptr with
    // `damaged` set, so that the document starts empty instead of stopping the login, and the caller can
    // keep the damaged text aside before the next write replaces it. An empty text gives the empty String
    // node (read as no document).
    static SGJsonNode::Ptr ParseStoredDocument(std::string_view text, std::string_view documentName,
                                               bool& damaged, DocumentCheck check = DocumentCheck::Lenient);
};

}  // namespace Nimbo::SaveGameSystem
