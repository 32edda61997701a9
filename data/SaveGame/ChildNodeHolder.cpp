/*
 * Keeps a holder's children in two structures, a map from key to node and a key list, which have
 * to change together. The public operations on children take the owning database's lock, load the
 * children, do their work and, after a deletion, report the change. Document loading fills both
 * structures, and document writing walks the key list. Preloading differs: it picks its nodes
 * under the lock, then lets it go so that worker tasks can read documents in parallel and take the
 * lock briefly themselves.
 */
#include "data/SaveGame/ChildNodeHolder.h"

#include <atomic>
#include <exception>
#include <unordered_set>
#include <utility>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/KeyDefine.h"
#include "data/SaveGame/NodeTypeHandler.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/StorageService.h"
#include "data/SaveGame/detail/NumericConversions.h"
#include "data/SaveGame/detail/SaveTexts.h"
#include "data/SaveGame/detail/TreeRelease.h"
#include "engine/Log.h"
#include "runtime/Exceptions.h"
#include "runtime/Task.h"

namespace Nimbo::SaveGameSystem {

ChildNodeHolder::~ChildNodeHolder() {
    if (children_.IsEmpty()) return;
    // A deep tree would otherwise destroy itself through nested destructors.
    std::vector<NodePtr> pending;
    // Moving the pointers out leaves null entries behind, so clearing the map destroys no child
    // here.
    for (auto& entry : children_) pending.push_back(std::move(entry.second));
    children_.Clear();
    // The callback hands a node's children to the flat list and empties its map, so that node's
    // own destructor finds no children and returns at once. Depth then costs list space instead of
    // stack.
    detail::ReleaseIteratively(pending, [](SGNode& node, std::vector<NodePtr>& out) {
        for (auto& entry : node.children_) out.push_back(std::move(entry.second));
        node.children_.Clear();
    });
}

// Callers must test the result before use: an empty one carries neither a database nor a lock.
ChildNodeHolder::HeldDatabase ChildNodeHolder::HoldDatabase() const {
    HeldDatabase held = HoldDatabaseQuietly();
    if (!held) engine::Log::Error("Save node used after its database was destroyed; nothing is done");
    return held;
}

ChildNodeHolder::HeldDatabase ChildNodeHolder::HoldDatabaseQuietly() const {
    HeldDatabase held;
    held.database = OwningDatabase();
    // The struct declares the pointer before the lock, so destruction releases the lock first,
    // while the pointer still keeps the database and its mutex alive.
    if (held.database) held.lock = std::unique_lock<runtime::RecursiveLock>(held.database->Mutex());
    return held;
}

ChildNodeHolder::NodePtr ChildNodeHolder::FindChild(std::string_view key) const {
    const NodePtr* found = children_.Find(std::string(key));
    return found == nullptr ? nullptr : *found;
}

ChildNodeHolder::NodePtr ChildNodeHolder::AddNewChild(std::string_view key) {
    NodePtr child = MakeChild(std::string(key), NodeType::Undefined, Core::SGConstant::defaultNodeId);
    children_.Set(std::string(key), child);
    // The key list does not check for duplicates. Adding a key that is already present would list
    // it twice, which is why the key must be absent.
    keys_.emplace_back(key);
    ++keysVersion_;
    return child;
}

std::string ChildNodeHolder::NextAutomaticKey() {
    std::string key;
    // The counter moves before each test. With the counter at 1 and a child \"2\" already present,
    // the loop tries 2, then 3, and returns \"3\" with the counter left at 3.
    do {
        childKeySeq_ = detail::WrappingIncrement(childKeySeq_);
        key = std::to_string(childKeySeq_);
    } while (children_.ContainsKey(key));
    return key;
}

// Forgets the nodes in memory without deleting their subtrees or reporting a change, unlike
// DeleteAllChild, which also leaves the counter alone.
void ChildNodeHolder::ResetChildren() {
    children_.Clear();
    keys_.clear();
    ++keysVersion_;
    childKeySeq_ = Core::SGConstant::defaultChildKeySeq;
}

void ChildNodeHolder::LoadChildEntries(const SGJsonNode::Ptr& childs) {
    // A document without the member has no children to add, and the key list version stays as it
    // was.
    if (!childs) return;
    if (!childs->IsObject()) {
        // Only an object can hold keyed entries; anything else (never written by the save system) holds none.
        if (childs->Count() > 0)
            engine::Log::Error("Save document: \"childs\" is not an object; no children load");
        return;
    }
    // Entries are added to what the holder already has. Loading the same document again without
    // ResetChildren in between would list its keys twice.
    for (const auto& [key, entry] : childs->GetEnumerator()) {
        const SGJsonNode::Ptr type = entry->GetValueOrDefault(KeyDefine::nodeType, nullptr);
        const SGJsonNode::Ptr id = entry->GetValueOrDefault(KeyDefine::nodeId, nullptr);
        const NodeType nodeType = type ? static_cast<NodeType>(type->AsInt()) : NodeType::Undefined;
        NodePtr child =
            MakeChild(std::string(key), nodeType, id ? id->AsLong() : Core::SGConstant::defaultNodeId);
        // The value goes in before the child joins the map, because the pointer is moved away
        // there. An entry without a value leaves the child as MakeChild built it.
        if (const SGJsonNode::Ptr val = entry->GetValueOrDefault(KeyDefine::value, nullptr)) {
            NodeTypeHandler::ImportJChildValueIntoNode(val, *child, nodeType);
        }
        children_.Set(std::string(key), std::move(child));
        keys_.emplace_back(key);
    }
    ++keysVersion_;
}

std::shared_ptr<SGJsonObject> ChildNodeHolder::WriteChildEntries(
    std::shared_ptr<SGJsonObject> document) const {
    auto childs = SGJsonObject::Create();
    // Relies on each listed key being in the map, since the child found is used without a null
    // test.
    for (const std::string& key : keys_) {
        const NodePtr child = FindChild(key);
        auto entry = SGJsonObject::Create();
        entry->Set(KeyDefine::nodeType, SGJsonNumber::Create(static_cast<double>(child->nodeType_)));
        if (child->HasNodeId()) entry->Set(KeyDefine::nodeId, SGJsonNumber::Create(child->nodeId_));
        // An Undefined child has no value to write, and the entry of an Object child carries just
        // its type and, if it has one, its id.
        if (child->nodeType_ != NodeType::Undefined && child->nodeType_ != NodeType::Object) {
            NodeTypeHandler::ImportNodeIntoJChild(*child, *entry);
        }
        childs->Set(key, std::move(entry));
    }
    document->Set(KeyDefine::listChild, std::move(childs));
    return document;
}

ChildNodeHolder::NodePtr ChildNodeHolder::AddChild() {
    HeldDatabase held = HoldDatabase();
    if (!held) return nullptr;
    LoadChildren(*held.database);
    // The lock is still held while the indexer runs, so no other thread can take the free key
    // between choosing it and creating the child.
    return (*this)[std::string_view(NextAutomaticKey())];
}

bool ChildNodeHolder::HasChild(std::string_view key) {
    if (key.empty()) return false;
    HeldDatabase held = HoldDatabase();
    if (!held) return false;
    LoadChildren(*held.database);
    return children_.ContainsKey(std::string(key));
}

ChildNodeHolder::NodePtr ChildNodeHolder::GetChildAt(int index) {
    HeldDatabase held = HoldDatabase();
    if (!held) return nullptr;
    LoadChildren(*held.database);
    // The check has to follow loading, because the number of keys is not known before. When the
    // database is gone the method has already returned nullptr and does not throw.
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) {
        throw runtime::ArgumentOutOfRangeException(std::string(detail::kIndexOutOfRange));
    }
    return FindChild(keys_[static_cast<std::size_t>(index)]);
}

bool ChildNodeHolder::TryGetChild(std::string_view key, NodePtr& child) {
    // Clearing the output first means that a false result leaves no stale node from the caller's
    // earlier use.
    child = nullptr;
    if (key.empty()) {
        engine::Log::Error(detail::kChildKeyEmpty);
        return false;
    }
    HeldDatabase held = HoldDatabase();
    if (!held) return false;
    LoadChildren(*held.database);
    child = FindChild(key);
    return child != nullptr;
}

bool ChildNodeHolder::TryGetChild(NodePtr& child, std::span<const std::string_view> path) {
    child = nullptr;
    if (path.empty()) {
        if (LogsEmptyPath()) engine::Log::Error(detail::kChildKeysEmpty);
        return false;
    }
    HeldDatabase held = HoldDatabase();
    if (!held) return false;
    NodePtr node;
    // The other overload handles the first key, including the log for an empty one. Progress is
    // kept in a local, so the output stays null until the whole path is found.
    if (!TryGetChild(path.front(), node)) return false;
    for (const std::string_view key : path.subspan(1)) {
        if (key.empty()) {
            engine::Log::Error(detail::kChildKeyEmpty);
            return false;
        }
        // The indexer would create a missing child, so the test must come first. For the path
        // \"a\", \"b\" with no \"b\" under \"a\", this returns false and adds nothing.
        if (!node->HasChild(key)) return false;
        node = (*node)[key];
    }
    child = std::move(node);
    return true;
}

void ChildNodeHolder::DeleteChild(std::string_view key) {
    if (key.empty()) {
        engine::Log::Error(detail::kChildKeyEmpty);
        return;
    }
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    LoadChildren(*held.database);
    if (!children_.ContainsKey(std::string(key))) {
        engine::Log::Info(std::string(detail::kNoChildToDelete) + std::string(key));
        return;
    }
    // The report comes after the map and the key list are both updated, so whatever it triggers
    // sees the final child set.
    DeleteKeys(*held.database, {std::string(key)});
    ReportChildrenChanged(*held.database);
}

void ChildNodeHolder::DeleteChildAt(int index) {
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    LoadChildren(*held.database);
    if (index < 0 || static_cast<std::size_t>(index) >= keys_.size()) {
        throw runtime::ArgumentOutOfRangeException(std::string(detail::kIndexOutOfRange));
    }
    // A copy is needed: DeleteChild erases this element from the key list while it still uses the
    // key it was given.
    const std::string key = keys_[static_cast<std::size_t>(index)];
    DeleteChild(key);
}

void ChildNodeHolder::DeleteAllChild() {
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    LoadChildren(*held.database);
    if (keys_.empty()) return;
    // The separate list holds its own references, so the nodes stay alive and the walk does not
    // depend on the map while subtrees are deleted.
    std::vector<NodePtr> children;
    for (const auto& entry : std::as_const(children_)) children.push_back(entry.second);
    for (const NodePtr& child : children) SGNode::DeleteSubtree(child, *held.database);
    children_.Clear();
    keys_.clear();
    ++keysVersion_;
    ReportChildrenChanged(*held.database);
}

int ChildNodeHolder::DeleteAllChild(const Match& match) {
    HeldDatabase held = HoldDatabase();
    if (!held) return 0;
    LoadChildren(*held.database);
    if (children_.IsEmpty()) return 0;
    // Matching keys are gathered first, since removing entries during the walk would change the
    // map being walked. If \"0\" and \"2\" match out of \"0\", \"1\" and \"2\", both go afterwards
    // and the result is 2.
    std::vector<std::string> matched;
    // Advancing after `match` added or removed a child of this holder throws CollectionModifiedException.
    for (const auto& [key, child] : std::as_const(children_)) {
        if (match(child)) matched.push_back(key);
    }
    DeleteKeys(*held.database, matched);
    ReportChildrenChanged(*held.database);
    return static_cast<int>(matched.size());
}

void ChildNodeHolder::DeleteKeys(Database& database, const std::vector<std::string>& keys) {
    // Returning here leaves the version alone, so a call that removes nothing does not disturb an
    // exact-order walk.
    if (keys.empty()) return;
    for (const std::string& key : keys) {
        // A key without a child is tolerated, so a repeated key does not delete a subtree twice.
        // Reporting the change is left to the caller.
        if (const NodePtr child = FindChild(key)) SGNode::DeleteSubtree(child, database);
        children_.Remove(key);
    }
    // One pass over the key list, whatever the number of keys removed.
    const std::unordered_set<std::string> removed(keys.begin(), keys.end());
    std::erase_if(keys_, [&](const std::string& key) { return removed.contains(key); });
    ++keysVersion_;
}

int ChildNodeHolder::ChildCount() {
    HeldDatabase held = HoldDatabase();
    if (!held) return 0;
    LoadChildren(*held.database);
    return static_cast<int>(children_.Count());
}

std::int64_t ChildNodeHolder::ChildKeySeq() {
    HeldDatabase held = HoldDatabase();
    // When the database is gone, nothing is loaded and the field is returned as it stands.
    if (held) LoadChildren(*held.database);
    return childKeySeq_;
}

SGNodeRange ChildNodeHolder::GetEnumerator() {
    return SGNodeRange(SelfAsHolder(), SGNodeRange::Order::Map);
}

SGNodeRange ChildNodeHolder::GetEnumerableExactOrder() {
    return SGNodeRange(SelfAsHolder(), SGNodeRange::Order::Exact);
}

void ChildNodeHolder::InitializeChildRange(int fromIndex, int toIndex) {
    std::vector<NodePtr> nodes;
    {
        HeldDatabase held = HoldDatabase();
        if (!held) return;
        LoadChildren(*held.database);
        // The start needs no upper check of its own: the end is in range here, and the next test
        // refuses a start beyond it. With three children, 5 to 1 therefore raises the
        // SaveGameException, while 0 to 3 is out of range.
        if (fromIndex < 0 || toIndex < 0 || static_cast<std::size_t>(toIndex) >= keys_.size()) {
            throw runtime::ArgumentOutOfRangeException(std::string(detail::kIndexOutOfRange));
        }
        if (toIndex < fromIndex) throw SaveGameException(std::string(detail::kFromIndexLarger));
        // Both ends are included, so 2 to 4 collects three nodes.
        for (int i = fromIndex; i <= toIndex; ++i)
            nodes.push_back(FindChild(keys_[static_cast<std::size_t>(i)]));
    }
    PreloadNodes(nodes);
}

void ChildNodeHolder::InitializeAllChild() {
    std::vector<NodePtr> nodes;
    {
        HeldDatabase held = HoldDatabase();
        if (!held) return;
        LoadChildren(*held.database);
        for (const auto& entry : std::as_const(children_)) nodes.push_back(entry.second);
    }
    // The block above has released its hold on the lock by now. Still holding it would push
    // PreloadNodes onto its one-by-one path.
    PreloadNodes(nodes);
}

// Loads one node's document: read and parse without the lock, then build the children under it.
void ChildNodeHolder::PreloadNode(const NodePtr& node, const std::shared_ptr<Database>& database) {
    std::int64_t nodeId = 0;
    {
        runtime::Lock hold(database->Mutex());
        // A node without an id has no document to fetch, and an initialized one needs none. The id
        // is copied so that the read below need not touch the node unlocked.
        if (!node->HasNodeId() || node->IsInitialized()) return;
        nodeId = node->NodeId();
    }
    const SGJsonNode::Ptr document = database->GetStorageService()->LoadNodeDataJsonNoLock(nodeId);
    runtime::Lock hold(database->Mutex());
    // Another thread may have initialized the node while the document was being read without the
    // lock. The second test then drops this document instead of building the children again.
    if (!node->IsInitialized()) node->FromJsonNodeInternal(document, false, *database);
}

void ChildNodeHolder::PreloadNodes(const std::vector<NodePtr>& nodes) {
    const std::shared_ptr<Database> database = OwningDatabase();
    if (!database || nodes.empty()) return;
    if (database->Mutex().IsHeldByCurrentThread()) {
        // The workers would wait for the lock this thread holds while it waits for them.
        for (const NodePtr& node : nodes) PreloadNode(node, database);
        return;
    }
    // After a failure no further load starts.
    const auto failed = std::make_shared<std::atomic<bool>>(false);
    std::vector<runtime::Task<>> loads;
    loads.reserve(nodes.size());
    for (const NodePtr& node : nodes) {
        if (failed->load()) break;
        loads.push_back(runtime::Task<>::Run([failed, node, database] {
            // Tested again here because a task may start long after it was queued, when another
            // load has already failed.
            if (failed->load()) return;
            try {
                PreloadNode(node, database);
            } catch (...) {
                failed->store(true);
                // Rethrowing marks the task as faulted, which is how the exception reaches the
                // loop below.
                throw;
            }
        }));
    }
    std::exception_ptr first;
    for (const auto& load : loads) {
        load.Wait();
        // Keeps the failure that comes first in node order, which need not be the first in time.
        // It is raised after the loop, once the remaining loads have been waited for.
        if (!first && load.IsFaulted()) first = load.Exception();
    }
    if (first) std::rethrow_exception(first);
}

}  // namespace Nimbo::SaveGameSystem
