/*
 * Loads and writes the top-level document of a save and tells the storage service what has
 * changed. The first operation that needs data goes through InitializeIfNot, which fetches the
 * stored document and hands it to FromJsonNodeInternal to fill the children and both sequences.
 * Later edits end in ReportDatabaseChanged or ReportNodeChanged, which mark work for the storage
 * but write nothing themselves. Public operations take the lock and then call others that take it
 * again, which works only because the lock is re-entrant.
 */
#include "data/SaveGame/Database.h"

#include <utility>

#include "data/SaveGame/KeyDefine.h"
#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/StorageService.h"
#include "data/SaveGame/detail/NumericConversions.h"
#include "data/SaveGame/detail/SaveTexts.h"
#include "engine/Assert.h"
#include "engine/Log.h"

namespace Nimbo::SaveGameSystem {

std::shared_ptr<Database> Database::Create(std::string databaseId,
                                           std::shared_ptr<StorageService> storageService) {
    if (!ENGINE_CHECK(storageService != nullptr, "Database: a database needs a storage service")) return nullptr;
    // make_shared needs a public constructor, and the private Passkey keeps outside code from
    // calling it. Each database is therefore owned by a shared_ptr, on which shared_from_this and
    // weak_from_this rely.
    return std::make_shared<Database>(Passkey{}, std::move(databaseId), std::move(storageService));
}

Database::Database(Passkey, std::string databaseId, std::shared_ptr<StorageService> storageService)
    : databaseId_(std::move(databaseId)), storageService_(std::move(storageService)) {}

Database::~Database() = default;

// In a const method shared_from_this yields a pointer to const, hence the cast.
std::shared_ptr<Database> Database::OwningDatabase() const {
    return std::const_pointer_cast<Database>(shared_from_this());
}

void Database::OpenDatabase() {
    runtime::Lock hold(lock_);
    // The service is opened first because InitializeIfNot reads the document from it.
    storageService_->OpenService(*this);
    InitializeIfNot();
}

void Database::InitializeIfNot() {
    // Taken before the flag is tested, so of two threads arriving together one loads and the other
    // then finds the work done.
    runtime::Lock hold(lock_);
    if (isInitialized_) return;
    const SGJsonNode::Ptr document = storageService_->LoadDatabaseDataJson(*this);
    // With report false, the load does not mark the database as changed, and the check against
    // stored node files runs.
    FromJsonNodeInternal(document, false);
}

// The top-level children sit in the database document itself, so loading them means loading that
// document.
void Database::LoadChildren(Database&) {
    InitializeIfNot();
}

void Database::CloseDatabase() {
    // exchange returns the previous value, so only the first caller, even among several threads,
    // gets past this line and closes the service.
    if (isDatabaseClosed_.exchange(true)) return;
    storageService_->CloseService();
}

void Database::SaveAllChangesImmediately() {
    if (isDatabaseClosed_) {
        engine::Log::Error("Cannot save because database closed");
        return;
    }
    storageService_->SaveAllChangesImmediately();
}

bool Database::IsStorageServiceHasRunningProcess() {
    return storageService_->HasRunningProcess();
}

bool Database::HasChangesNeedWriteToStorage() {
    return storageService_->HasChangesNeedWriteToStorage();
}

std::int64_t Database::NodeIdSeq() {
    runtime::Lock hold(lock_);
    InitializeIfNot();
    return nodeIdSeq_;
}

ChildNodeHolder::NodePtr Database::operator[](std::string_view key) {
    if (key.empty()) {
        engine::Log::Error(detail::kChildKeyEmpty);
        return nullptr;
    }
    runtime::Lock hold(lock_);
    InitializeIfNot();
    // A child that already exists is returned without a report; only a new entry changes the
    // document.
    if (NodePtr found = FindChild(key)) return found;
    NodePtr child = AddNewChild(key);
    ReportDatabaseChanged();
    return child;
}

ChildNodeHolder::NodePtr Database::MakeChild(std::string key, NodeType type, std::int64_t nodeId) {
    NodePtr node = SGNode::Make(std::move(key), weak_from_this(), {}, {}, type, nodeId);
    node->root_ = node;  // a top-level node is its own root
    return node;
}

void Database::ReportChildrenChanged(Database&) {
    ReportDatabaseChanged();
}

void Database::WarnIfClosed() {
    // The closed flag is tested first, so the single warning is not used up while the database is
    // open.
    if (isDatabaseClosed_ && !warnedClosed_.exchange(true)) {
        engine::Log::Warning("Save database \"" + databaseId_ +
                             "\" is closed: later changes stay in memory only");
    }
}

void Database::ReportDatabaseChanged() {
    WarnIfClosed();
    storageService_->SetDatabaseChanged(*this);
}

void Database::ReportNodeChanged(const std::shared_ptr<SGNode>& node) {
    WarnIfClosed();
    storageService_->SetNodeChanged(node);
}

// --- Documents ---

void Database::FromJsonNode(const SGJsonNode::Ptr& document) {
    runtime::Lock hold(lock_);
    FromJsonNodeInternal(document, true);
}

void Database::FromJson(std::string_view text) {
    FromJsonInternal(text, true);
}

void Database::FromJsonInternal(std::string_view text, bool report) {
    runtime::Lock hold(lock_);
    // Empty text becomes a null document, which loads as an empty database instead of going to the
    // parser.
    const SGJsonNode::Ptr document = text.empty() ? nullptr : SGJson::Parse(text);
    FromJsonNodeInternal(document, report);
}

void Database::FromJsonNodeInternal(const SGJsonNode::Ptr& document, bool report) {
    runtime::Lock hold(lock_);
    if (isInitialized_) {
        engine::Log::Error(detail::kAlreadyInitialized);
        return;
    }
    // Clears what an earlier load may have left when an exception stopped it halfway.
    // isInitialized_ is set only after everything is read, so such a load can be repeated from the
    // start.
    ResetChildren();
    nodeIdSeq_ = Core::SGConstant::defaultNodeIdSeq;
    // A null or empty document leaves no children and the default node id sequence.
    if (!SGJsonNode::IsNullLike(document) && document->Count() > 0) {
        if (const SGJsonNode::Ptr sequence =
                document->GetValueOrDefault(KeyDefine::nodeIdSequence, nullptr)) {
            nodeIdSeq_ = sequence->AsLong();
        }
        if (const SGJsonNode::Ptr sequence = document->GetValueOrDefault(KeyDefine::childKeySeq, nullptr)) {
            childKeySeq_ = sequence->AsLong();
        }
        LoadChildEntries(document->GetValueOrDefault(KeyDefine::listChild, nullptr));
    }
    if (!report) {
        // Node files can outlive their db.dat (damaged, missing, set aside): never issue their ids again.
        const std::int64_t stored = storageService_->HighestStoredNodeId();
        // With 101 in the document and n.105.dat on disk, 105 > 101 raises the sequence to 105,
        // and the next id is 106. A document that is already ahead stays as it is.
        if (stored > nodeIdSeq_) {
            engine::Log::Info("Save database \"" + databaseId_ + "\": node files up to n." +
                                 std::to_string(stored) + ".dat are on disk; new ids start above them");
            nodeIdSeq_ = stored;
        }
    }
    isInitialized_ = true;
    if (report) ReportDatabaseChanged();
}

SGJsonNode::Ptr Database::ToJsonNode() {
    runtime::Lock hold(lock_);
    if (!isInitialized_) {
        // The message says that the database is not initialized yet and that the JSON will be
        // taken from disk.
        engine::Log::Error("Chưa initialized, to json sẽ lấy từ disk");
        return storageService_->LoadDatabaseDataJson(*this);
    }
    auto document = SGJsonObject::Create();
    document->Set(KeyDefine::nodeIdSequence, SGJsonNumber::Create(nodeIdSeq_));
    document->Set(KeyDefine::childKeySeq, SGJsonNumber::Create(childKeySeq_));
    return WriteChildEntries(std::move(document));
}

std::string Database::ToJson() {
    const SGJsonNode::Ptr document = ToJsonNode();
    return document ? document->ToString() : std::string();
}

void Database::IncreaseNodeIdSeq() {
    runtime::Lock hold(lock_);
    // Loading replaces nodeIdSeq_, so an increment made before it would be lost.
    InitializeIfNot();
    nodeIdSeq_ = detail::WrappingIncrement(nodeIdSeq_);
    ReportDatabaseChanged();
}

}  // namespace Nimbo::SaveGameSystem
