/*
 * Keeps one node of the save tree in memory and turns its typed reads and writes, child lookups,
 * deletion and document loading into calls on the owning database. A setter replaces type and
 * value and reports the holder, whose document stores them, while a change of the child set
 * reports the node itself. Children are read from storage the first time something needs them, and
 * isInitialized_ records that this has happened. The private helpers that take a Database& expect
 * the caller to hold its lock already, so public operations take the hold first and pass the
 * database down.
 */
#include "data/SaveGame/SGNode.h"

#include <unordered_set>
#include <utility>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/KeyDefine.h"
#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/StorageService.h"
#include "data/SaveGame/detail/NumericConversions.h"
#include "data/SaveGame/detail/SaveTexts.h"
#include "engine/Log.h"

namespace Nimbo::SaveGameSystem {
namespace {

using runtime::BigInteger;
using runtime::DateTime;
using runtime::Decimal;

// Each visitor converts the stored number to the getter's type as the table in SGNode.h says.
struct ToInt32 {
    // ReadNumber returns the default before visiting an empty value, so this overload is there
    // because std::visit needs one for every alternative.
    std::int32_t operator()(std::monostate) const { return 0; }
    std::int32_t operator()(std::int32_t value) const { return value; }
    // The fraction goes toward zero and the range is clamped: -2.9 gives -2, and 3e9 gives
    // 2147483647.
    std::int32_t operator()(float value) const { return detail::TruncateClamped<std::int32_t>(value); }
    // The low 32 bits, two's complement.
    std::int32_t operator()(std::int64_t value) const {
        // 4294967301 (2^32 + 5) reads as 5, and 2147483648 reads as -2147483648; no exception is
        // raised, unlike the decimal and big integer cases.
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
    }
    std::int32_t operator()(const Decimal& value) const { return value.ToInt32(); }
    std::int32_t operator()(const BigInteger& value) const { return value.ToInt32(); }
};

struct ToFloat {
    float operator()(std::monostate) const { return 0; }
    float operator()(std::int32_t value) const { return static_cast<float>(value); }
    float operator()(float value) const { return value; }
    // A float has 24 significant bits, so large integers are rounded: 16777217 reads as 16777216.
    float operator()(std::int64_t value) const { return static_cast<float>(value); }
    float operator()(const Decimal& value) const { return value.ToFloat(); }
    float operator()(const BigInteger& value) const { return value.ToFloat(); }
};

struct ToInt64 {
    std::int64_t operator()(std::monostate) const { return 0; }
    std::int64_t operator()(std::int32_t value) const { return value; }
    std::int64_t operator()(float value) const { return detail::TruncateClamped<std::int64_t>(value); }
    std::int64_t operator()(std::int64_t value) const { return value; }
    std::int64_t operator()(const Decimal& value) const { return value.ToInt64(); }
    std::int64_t operator()(const BigInteger& value) const { return value.ToInt64(); }
};

struct ToDecimal {
    Decimal operator()(std::monostate) const { return {}; }
    Decimal operator()(std::int32_t value) const { return Decimal(value); }
    Decimal operator()(float value) const { return Decimal::FromFloat(value); }
    Decimal operator()(std::int64_t value) const { return Decimal(value); }
    Decimal operator()(const Decimal& value) const { return value; }
    Decimal operator()(const BigInteger& value) const { return value.ToDecimal(); }
};

struct ToBigInteger {
    BigInteger operator()(std::monostate) const { return {}; }
    BigInteger operator()(std::int32_t value) const { return BigInteger(value); }
    BigInteger operator()(float value) const { return BigInteger::FromDouble(value); }
    BigInteger operator()(std::int64_t value) const { return BigInteger(value); }
    BigInteger operator()(const Decimal& value) const { return BigInteger::FromDecimal(value); }
    BigInteger operator()(const BigInteger& value) const { return value; }
};

struct ToBool {
    bool operator()(std::monostate) const { return false; }
    bool operator()(std::int32_t value) const { return value != 0; }
    // The test is made after truncation, so 0.5 and -0.9 read as false while -1.5 reads as true.
    bool operator()(float value) const { return ToInt32()(value) != 0; }
    bool operator()(std::int64_t value) const { return value != 0; }
    // Going through ToInt32 makes 0.5 false, and a value outside the 32-bit range raises the
    // overflow error instead of reading as true.
    bool operator()(const Decimal& value) const { return value.ToInt32() != 0; }
    bool operator()(const BigInteger& value) const { return value.ToInt32() != 0; }
};

// Being [[noreturn]] lets ReadNumber end with this call without returning a value.
[[noreturn]] void ThrowNotProgrammed(NodeType type) {
    throw SaveGameException("Not programmed for this value type yet: " + NodeTypeName(type));
}

}  // namespace

// topLevel_ is computed from the member parent_, not from the parameter, which has been moved from
// by then; parent_ must therefore stay declared before topLevel_. The flag is fixed here, so a
// node whose parent dies later is not mistaken for a top-level one.
SGNode::SGNode(Passkey, std::string key, std::weak_ptr<Database> database, std::weak_ptr<SGNode> parent,
               std::weak_ptr<SGNode> root, NodeType type, std::int64_t nodeId)
    : key_(std::move(key)),
      database_(std::move(database)),
      parent_(std::move(parent)),
      root_(std::move(root)),
      // A child is made by its living parent; only top-level nodes are made without one.
      topLevel_(parent_.expired()),
      nodeType_(type),
      nodeId_(nodeId) {}

SGNode::~SGNode() = default;

std::shared_ptr<SGNode> SGNode::Make(std::string key, std::weak_ptr<Database> database,
                                     std::weak_ptr<SGNode> parent, std::weak_ptr<SGNode> root, NodeType type,
                                     std::int64_t nodeId) {
    // make_shared needs a public constructor; the private Passkey type keeps other code from
    // calling it.
    return std::make_shared<SGNode>(Passkey{}, std::move(key), std::move(database), std::move(parent),
                                    std::move(root), type, nodeId);
}

ChildNodeHolder::NodePtr SGNode::MakeChild(std::string key, NodeType type, std::int64_t nodeId) {
    // The child shares this node's database and root. weak_from_this gives an empty pointer unless
    // a shared_ptr owns this node, and the child would then count as top-level.
    return Make(std::move(key), database_, weak_from_this(), root_, type, nodeId);
}

// --- Children ---

ChildNodeHolder::NodePtr SGNode::operator[](std::string_view key) {
    if (key.empty()) {
        engine::Log::Error(detail::kChildKeyEmpty);
        return nullptr;
    }
    // The hold lasts until the function returns, so the lookup, the id assignment and the
    // insertion form one step for other threads.
    HeldDatabase held = HoldDatabase();
    if (!held) return nullptr;
    Database& database = *held.database;
    // Loading comes before the type check so that a node which was an object earlier, and still
    // has its id, finds its old children instead of creating duplicates.
    LoadChildren(database);
    if (nodeType_ != NodeType::Object) {
        WarnIfDeleted();
        nodeType_ = NodeType::Object;
        // With an id already assigned, only the type changes in the holder's document; control
        // then falls through to the ordinary lookup below.
        if (HasNodeId()) {
            // An object node again: the children it had (in memory or in its document) are back.
            ReportHolderChanged(database);
        } else {
            // A new object node: a new id and a new document.
            nodeId_ = detail::WrappingIncrement(database.NodeIdSeq());
            NodePtr child = FindChild(key);
            if (!child) child = AddNewChild(key);
            database.IncreaseNodeIdSeq();
            // Two documents change: the holder's receives the new type and id, and the node's own
            // receives the child set.
            ReportHolderChanged(database);
            ReportChildrenChanged(database);
            return child;
        }
    }
    // A child that already exists is returned without a report, so looking up a present key in an
    // object node marks nothing as changed.
    if (NodePtr found = FindChild(key)) return found;
    WarnIfDeleted();
    NodePtr child = AddNewChild(key);
    ReportChildrenChanged(database);
    return child;
}

void SGNode::Delete() {
    HeldDatabase held = HoldDatabase();
    if (!held || isDeleted_) return;  // a deleted node no longer stands for the child under its key
    if (topLevel_) {
        // The holder does the deletion because its map contains this node under key_. If a parent
        // existed but is gone, nothing is left to delete from.
        held.database->DeleteChild(key_);
    } else if (const std::shared_ptr<SGNode> parent = parent_.lock()) {
        parent->DeleteChild(key_);
    }
}

void SGNode::InitializeIfNot() {
    HeldDatabase held = HoldDatabase();
    if (held) LoadChildren(*held.database);
}

int SGNode::InitializeSubtree() {
    HeldDatabase held = HoldDatabase();
    if (!held) return 0;
    int loaded = 0;
    std::vector<NodePtr> pending{shared_from_this()};
    std::unordered_set<std::int64_t> walked;
    while (!pending.empty()) {
        const NodePtr node = std::move(pending.back());
        pending.pop_back();
        // Value nodes have no document to load. The set is keyed by node id, not by pointer,
        // because a damaged document can yield different node objects with the same id, and
        // following them could go on forever.
        if (!node->HasNodeId() || !walked.insert(node->NodeId()).second) continue;
        node->LoadChildren(*held.database);
        // Nodes that were loaded before the call are counted too.
        ++loaded;
        // Pushing from last to first makes the stack pop children in their order: for A, B, C the
        // pushes are C, B, A and A is walked next.
        for (int i = node->ChildCount() - 1; i >= 0; --i) pending.push_back(node->GetChildAt(i));
    }
    return loaded;
}

void SGNode::LoadChildren(Database& database) {
    // Repeated calls cost nothing, so callers use this freely before touching the children.
    if (isInitialized_) return;
    if (HasNodeId()) {
        const SGJsonNode::Ptr document = database.GetStorageService()->LoadNodeDataJson(*this);
        // Passing false for the report matters: reading a stored document is not a change and must
        // not mark it for saving.
        FromJsonNodeInternal(document, false, database);
    } else {
        ResetChildren();
        isInitialized_ = true;
    }
}

void SGNode::ReportChildrenChanged(Database& database) {
    database.ReportNodeChanged(shared_from_this());
}

void SGNode::ReportHolderChanged(Database& database) {
    // A child whose parent is gone reports nothing, since no holder document is left to store its
    // value.
    if (topLevel_) {
        database.ReportDatabaseChanged();
    } else if (const std::shared_ptr<SGNode> parent = parent_.lock()) {
        database.ReportNodeChanged(parent);
    }
}

void SGNode::WarnIfDeleted() {
    // This only warns; callers go on and change the node in memory.
    if (!isDeleted_ || warnedDeleted_) return;
    warnedDeleted_ = true;
    engine::Log::Warning("Save node \"" + key_ + "\" was deleted: changes to it are not saved");
}

// Walks depth first with an explicit stack, so deep trees cannot exhaust the call stack. A node is
// marked deleted and reported only after its children have been.
void SGNode::DeleteSubtree(const std::shared_ptr<SGNode>& node, Database& database) {
    if (node->isDeleted_) return;
    struct Frame {
        std::shared_ptr<SGNode> node;
        std::vector<NodePtr> children;  // map order
        std::size_t next = 0;
    };
    // Ids whose documents this deletion has read: a damaged document that names an ancestor's id would
    // otherwise be read again and again.
    std::unordered_set<std::int64_t> walked;
    auto open = [&](const std::shared_ptr<SGNode>& target) {
        Frame frame{target, {}, 0};
        // Only a node that would read a document needs the guard; one already in memory is walked
        // from its existing children.
        const bool loadsDocument = target->HasNodeId() && !target->isInitialized_;
        if (loadsDocument && !walked.insert(target->nodeId_).second) {
            engine::Log::Error("Save node document " + std::to_string(target->nodeId_) +
                               " contains itself; its copy is deleted without reading it again");
            // The frame has no children, so the node is still marked deleted and reported, but the
            // descent ends. For example, if document 5 lists a child with id 5, that child stops
            // here.
            return frame;
        }
        // Ids of nodes already in memory are recorded too, so that a descendant naming one of them
        // does not read that document again.
        if (target->HasNodeId()) walked.insert(target->nodeId_);
        target->LoadChildren(database);
        // The frame holds its own shared pointers, which keep the children alive while the maps
        // are being emptied.
        for (const auto& entry : std::as_const(target->children_)) frame.children.push_back(entry.second);
        return frame;
    };
    std::vector<Frame> stack;
    stack.push_back(open(node));
    while (!stack.empty()) {
        Frame& top = stack.back();
        if (top.next < top.children.size()) {
            NodePtr child = top.children[top.next++];
            if (!child->isDeleted_) stack.push_back(open(child));  // `top` is not used after the push
            continue;
        }
        // The node is moved out first because pop_back destroys the frame that `top` refers to.
        const std::shared_ptr<SGNode> done = std::move(top.node);
        stack.pop_back();
        if (!done->children_.IsEmpty()) {
            done->children_.Clear();
            done->keys_.clear();
            ++done->keysVersion_;
        }
        done->isDeleted_ = true;
        // A deleted object node is reported so that its document is removed.
        if (done->HasNodeId()) database.ReportNodeChanged(done);
    }
}

// --- Setters ---

void SGNode::StoreNumber(NodeType type, Number value) {
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    WarnIfDeleted();
    nodeType_ = type;
    // stringValue_ is left as it was; nodeType_ decides which of the two stored values a getter
    // may read.
    numberValue_ = std::move(value);
    ReportHolderChanged(*held.database);
}

void SGNode::SetString(std::string_view value) {
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    WarnIfDeleted();
    nodeType_ = NodeType::String;
    stringValue_.assign(value);
    ReportHolderChanged(*held.database);
}

void SGNode::SetInt(std::int32_t value) {
    StoreNumber(NodeType::Int, value);
}
void SGNode::SetFloat(float value) {
    StoreNumber(NodeType::Float, value);
}
void SGNode::SetLong(std::int64_t value) {
    StoreNumber(NodeType::Long, value);
}
void SGNode::SetDecimal(const Decimal& value) {
    StoreNumber(NodeType::Decimal, value);
}
void SGNode::SetBool(bool value) {
    // Booleans share the 32-bit integer alternative, so GetInt on a stored true gives 1.
    StoreNumber(NodeType::Bool, static_cast<std::int32_t>(value ? 1 : 0));
}
void SGNode::SetBigInt(const BigInteger& value) {
    StoreNumber(NodeType::BigInteger, value);
}
void SGNode::SetDateTime(const DateTime& value) {
    // The type becomes String, so numeric getters refuse a stored date while GetString returns its
    // text.
    SetString(value.ToString(kDateTimeFormat));
}
void SGNode::SetDate(const DateTime& value) {
    SetString(value.ToString(kDateFormat));
}
void SGNode::SetTime(const DateTime& value) {
    SetString(value.ToString(kTimeFormat));
}

// --- Getters ---

template <class T, class Convert>
T SGNode::ReadNumber(const T& defaultValue, Convert convert) const {
    // Held for the lock only. The result is not tested, so a node that outlives its database still
    // returns its value.
    const HeldDatabase held = HoldDatabaseQuietly();
    switch (nodeType_) {
        case NodeType::Undefined:
            return defaultValue;
        case NodeType::Object:
            throw SaveGameException("Node value is not primitive");
        case NodeType::String:
            throw SaveGameException("Node value is not number");
        case NodeType::Int:
        case NodeType::Bool:
        case NodeType::Float:
        case NodeType::Long:
        case NodeType::Decimal:
        case NodeType::BigInteger:
            // A value entry without "val" stored nothing: it reads as the default.
            if (std::holds_alternative<std::monostate>(numberValue_)) return defaultValue;
            // The conversion follows the alternative actually stored, while nodeType_ has only
            // decided whether a numeric read is allowed.
            return std::visit(convert, numberValue_);
    }
    ThrowNotProgrammed(nodeType_);
}

std::string SGNode::GetString(std::string_view defaultValue) const {
    const HeldDatabase held = HoldDatabaseQuietly();
    if (nodeType_ == NodeType::Undefined) return std::string(defaultValue);
    if (nodeType_ == NodeType::String) return stringValue_;
    throw SaveGameException("Node value is not string");
}

std::int32_t SGNode::GetInt(std::int32_t defaultValue) const {
    return ReadNumber(defaultValue, ToInt32());
}
float SGNode::GetFloat(float defaultValue) const {
    return ReadNumber(defaultValue, ToFloat());
}
std::int64_t SGNode::GetLong(std::int64_t defaultValue) const {
    return ReadNumber(defaultValue, ToInt64());
}
Decimal SGNode::GetDecimal(const Decimal& defaultValue) const {
    return ReadNumber(defaultValue, ToDecimal());
}
bool SGNode::GetBool(bool defaultValue) const {
    return ReadNumber(defaultValue, ToBool());
}
BigInteger SGNode::GetBigInt(const BigInteger& defaultValue) const {
    return ReadNumber(defaultValue, ToBigInteger());
}

DateTime SGNode::GetDateTime(const DateTime& defaultValue) const {
    const std::string text = GetString();
    if (text.empty()) return defaultValue;
    // GetString has already returned a copy, so parsing needs no lock. "05-03-2024" fails the
    // first pattern, matches the second and gives midnight of that day.
    return DateTime::ParseExact(text, {kDateTimeFormat, kDateFormat, kTimeFormat});
}

DateTime SGNode::GetDate(const DateTime& defaultValue) const {
    const std::string text = GetString();
    if (text.empty()) return defaultValue;
    // Date() drops the time, so "05-03-2024 14:30:00" gives 05-03-2024 00:00:00.
    return DateTime::ParseExact(text, {kDateFormat, kDateTimeFormat, kTimeFormat}).Date();
}

DateTime SGNode::GetTime(const DateTime& defaultValue) const {
    const std::string text = GetString();
    if (text.empty()) return defaultValue;
    return DateTime::ParseExact(text, {kTimeFormat, kDateTimeFormat, kDateFormat});
}

bool SGNode::EqualsTime(const DateTime& other) const {
    // An Undefined or empty node reads as 00:00:00 and therefore equals any `other` at midnight.
    const DateTime time = GetTime();
    return time.Hour() == other.Hour() && time.Minute() == other.Minute() && time.Second() == other.Second();
}

// --- Documents ---

void SGNode::FromJsonNode(const SGJsonNode::Ptr& document) {
    HeldDatabase held = HoldDatabase();
    if (held) FromJsonNodeInternal(document, true, *held.database);
}

void SGNode::FromJson(std::string_view text) {
    FromJsonInternal(text, true);
}

void SGNode::FromJsonInternal(std::string_view text, bool report) {
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    // If Parse throws, the node has not been touched and can still be loaded from another text.
    const SGJsonNode::Ptr document = text.empty() ? nullptr : SGJson::Parse(text);
    FromJsonNodeInternal(document, report, *held.database);
}

void SGNode::FromJsonNodeInternal(const SGJsonNode::Ptr& document, bool report, Database& database) {
    // A second load would discard children that callers may already hold or have changed, so it is
    // refused.
    if (isInitialized_) {
        engine::Log::Error(detail::kAlreadyInitialized);
        return;
    }
    ResetChildren();
    if (!SGJsonNode::IsNullLike(document) && document->Count() > 0) {
        if (const SGJsonNode::Ptr sequence = document->GetValueOrDefault(KeyDefine::childKeySeq, nullptr)) {
            // AsLong returns the exact integer when the number keeps one, so a long sequence value
            // does not lose digits through the double.
            childKeySeq_ = sequence->AsLong();
        }
        LoadChildEntries(document->GetValueOrDefault(KeyDefine::listChild, nullptr));
    }
    // Set only after the entries are read: an exception on the way leaves the node uninitialized.
    // A null or empty document also ends here, as a loaded node without children.
    isInitialized_ = true;
    if (report) {
        ReportHolderChanged(database);
        // Without an id the node has no document of its own to save.
        if (HasNodeId()) ReportChildrenChanged(database);
    }
}

SGJsonNode::Ptr SGNode::ToJsonNode() {
    HeldDatabase held = HoldDatabase();
    if (!held) return nullptr;
    // The in-memory children are not known yet, and writing them out would produce an empty
    // document in place of the stored one.
    if (!isInitialized_) {
        engine::Log::Warning("Chưa initialize, to json sẽ lấy từ disk");
        engine::Log::Info("NodeId: " + std::to_string(nodeId_));
        engine::Log::Info("Key: " + key_);
        return held.database->GetStorageService()->LoadNodeDataJson(*this);
    }
    auto document = SGJsonObject::Create();
    // Set before the children so that it comes first in the output, as the object keeps insertion
    // order.
    document->Set(KeyDefine::childKeySeq, SGJsonNumber::Create(childKeySeq_));
    return WriteChildEntries(std::move(document));
}

std::string SGNode::ToJson() {
    const SGJsonNode::Ptr document = ToJsonNode();
    // No document gives an empty text, which FromJson in turn accepts as no document.
    return document ? document->ToString() : std::string();
}

}  // namespace Nimbo::SaveGameSystem
