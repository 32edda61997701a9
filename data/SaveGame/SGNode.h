#pragma once
// SGNode: a node of a save database's tree. It is Undefined (empty), holds one typed value (text, 32-bit
// integer, float, 64-bit integer, decimal, boolean, big integer; dates and times as text), or is an object
// node whose keyed children live in a document of their own, loaded on first use.
//
// Ownership: nodes are shared (std::shared_ptr) between their holder and the callers that keep them; a node
// refers to its database, parent and root weakly, so keeping a node never keeps a database alive. A deleted
// node stays a valid object: writes to it reach nothing saved (a warning is logged once).
//
// Reporting. A node's type, id and value are stored in its holder's document (the parent's node document,
// or the database document for a top-level node): setters report the holder changed. A change of the child
// set is a change of the node's own document. An object node gets its node id (the database's sequence + 1)
// the first time it becomes an object and keeps it for good.
//
// Getters take a default and read without changing the node; a stored value of another type converts as
// below or raises SaveGameException: "Node value is not primitive" (object node), "Node value is not
// number" (text read as a number), "Node value is not string" (anything but text or Undefined read as
// text), "Not programmed for this value type yet: <type>" (a type outside the table); overflowing
// conversions raise runtime::OverflowException; an unreadable date text raises runtime::FormatException
// "String was not recognized as a valid DateTime.". An Undefined node, and a value node whose document
// entry had no "val", read as the default.
//
//   stored \ read  Int                  Float         Long                 Decimal              BigInteger
//   Int, Bool      value                value         value                value                value
//   Float          truncated, clamped   value         truncated, clamped   7 digits (overflow)  truncated
//   (overflow) Long           low 32 bits          rounded       value                value value Decimal
//   truncated (overflow) rounded       truncated (overflow) value                truncated BigInteger
//   overflow             rounded/inf   overflow             overflow             value
// GetBool is value ≠ 0 for Int, Bool and Long, and GetInt ≠ 0 otherwise.
//
// Threads: every operation takes the database lock (getters too, so a getter never races a setter on
// another thread).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

#include "data/SaveGame/ChildNodeHolder.h"
#include "data/SaveGame/NodeType.h"
#include "data/SaveGame/SGConstant.h"
#include "data/SaveGame/SGJsonNode.h"
#include "runtime/BigInteger.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"

namespace Nimbo::SaveGameSystem {

class Database;
class NodeTypeHandler;

class SGNode final : public ChildNodeHolder, public std::enable_shared_from_this<SGNode> {
    struct Passkey {
        explicit Passkey() = default;
    };

public:
    // The defaults of the date getters: the minimum date-time (01-01-0001 00:00:00).
    static constexpr runtime::DateTime DefaultDateTime{};
    static constexpr runtime::DateTime DefaultDate{};
    static constexpr runtime::DateTime DefaultTime{};

    static constexpr std::string_view kDateTimeFormat = "dd-MM-yyyy HH:mm:ss";
    static constexpr std::string_view kDateFormat = "dd-MM-yyyy";
    static constexpr std::string_view kTimeFormat = "HH:mm:ss";

    // Made by the database and by holders only.
    SGNode(Passkey, std::string key, std::weak_ptr<Database> database, std::weak_ptr<SGNode> parent,
           std::weak_ptr<SGNode> root, NodeType type, std::int64_t nodeId);
    ~SGNode() override;

    // The indexer; a node that is not an object node becomes one first (see ChildNodeHolder).
    using ChildNodeHolder::operator[];
    [[nodiscard]] NodePtr operator[](std::string_view key) override;

    // Deletes this node from its holder (the parent's or the database's DeleteChild of its key).
    void Delete();
    // Loads the children (from the node's document when it has a node id) unless loaded.
    void InitializeIfNot();
    // Loads the documents of this object node and of every object node below it now, rather than at each
    // one's first use, so that a stored document that does not read is set aside now (its node starts
    // empty, as at a first use). Under one hold of the lock, without recursion; a damaged document that
    // names an object node twice is walked once. The number of object nodes whose children are loaded.
    int InitializeSubtree();

    // Identity and state. The setters write the field only: no lock, no report.
    const std::string& Key() const noexcept { return key_; }
    std::shared_ptr<Database> GetDatabase() const { return database_.lock(); }
    std::shared_ptr<SGNode> Root() const { return root_.lock(); }
    // Empty for a top-level node (and for a node whose parent is gone).
    std::shared_ptr<SGNode> Parent() const { return parent_.lock(); }
    NodeType GetNodeType() const noexcept { return nodeType_; }
    void SetNodeType(NodeType type) noexcept { nodeType_ = type; }
    std::int64_t NodeId() const noexcept { return nodeId_; }
    void SetNodeId(std::int64_t id) noexcept { nodeId_ = id; }
    bool IsInitialized() const noexcept { return isInitialized_; }
    void SetIsInitialized(bool value) noexcept { isInitialized_ = value; }
    bool IsDeleted() const noexcept { return isDeleted_; }
    void SetIsDeleted(bool value) noexcept { isDeleted_ = value; }
    bool HasNodeId() const noexcept { return nodeId_ > Core::SGConstant::defaultNodeId; }
    bool IsRoot() const { return Root().get() == this; }
    bool IsPrimitive() const noexcept { return nodeType_ != NodeType::Object; }

    // Setters: the type, the value, and a report of the holder. Children and node id are kept.
    void SetString(std::string_view value);
    void SetInt(std::int32_t value);
    void SetFloat(float value);
    void SetLong(std::int64_t value);
    void SetDecimal(const runtime::Decimal& value);
    void SetBool(bool value);
    void SetBigInt(const runtime::BigInteger& value);
    // Texts "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy", "HH:mm:ss" (type String); fractions of a second are dropped.
    void SetDateTime(const runtime::DateTime& value);
    void SetDate(const runtime::DateTime& value);
    void SetTime(const runtime::DateTime& value);

    std::string GetString(std::string_view defaultValue = {}) const;
    std::int32_t GetInt(std::int32_t defaultValue = 0) const;
    float GetFloat(float defaultValue = 0) const;
    std::int64_t GetLong(std::int64_t defaultValue = 0) const;
    runtime::Decimal GetDecimal(const runtime::Decimal& defaultValue = {}) const;
    bool GetBool(bool defaultValue = false) const;
    runtime::BigInteger GetBigInt(const runtime::BigInteger& defaultValue = {}) const;
    // The text read as GetString(""); empty gives the default. The three patterns are tried in the getter's
    // order (its own first); a time without date is on today's local date; GetDate gives midnight.
    runtime::DateTime GetDateTime(const runtime::DateTime& defaultValue = DefaultDateTime) const;
    runtime::DateTime GetDate(const runtime::DateTime& defaultValue = DefaultDate) const;
    runtime::DateTime GetTime(const runtime::DateTime& defaultValue = DefaultTime) const;
    // Whether GetTime() has the hour, minute and second of `other` (dates not compared).
    bool EqualsTime(const runtime::DateTime& other) const;

    // The getters with their defaults, under the value names.
    std::string StringValue() const { return GetString(); }
    std::int32_t IntValue() const { return GetInt(); }
    float FloatValue() const { return GetFloat(); }
    std::int64_t LongValue() const { return GetLong(); }
    runtime::Decimal DecimalValue() const { return GetDecimal(); }
    bool BoolValue() const { return GetBool(); }
    runtime::BigInteger BigIntValue() const { return GetBigInt(); }
    runtime::DateTime DateTimeValue() const { return GetDateTime(); }
    runtime::DateTime DateValue() const { return GetDate(); }
    runtime::DateTime TimeValue() const { return GetTime(); }

    // Documents. FromJsonNode / FromJson load a node document into a node not yet initialized (else they log
    // an error and change nothing), reporting the change; an empty text counts as no document.
    void FromJsonNode(const SGJsonNode::Ptr& document);
    void FromJson(std::string_view text);
    void FromJsonInternal(std::string_view text, bool report);
    // The node document {"cSeq":…,"childs":{…}}; a node not yet initialized gives its stored document.
    SGJsonNode::Ptr ToJsonNode();
    std::string ToJson();

private:
    friend class Database;
    friend class ChildNodeHolder;
    friend class NodeTypeHandler;

    // The numeric value: the alternative matches the type of the last setter (monostate: none stored).
    using Number = std::variant<std::monostate, std::int32_t, float, std::int64_t, runtime::Decimal,
                                runtime::BigInteger>;

    static std::shared_ptr<SGNode> Make(std::string key, std::weak_ptr<Database> database,
                                        std::weak_ptr<SGNode> parent, std::weak_ptr<SGNode> root,
                                        NodeType type, std::int64_t nodeId);

    std::shared_ptr<Database> OwningDatabase() const override { return database_.lock(); }
    std::shared_ptr<ChildNodeHolder> SelfAsHolder() override { return shared_from_this(); }
    void LoadChildren(Database& database) override;
    void ReportChildrenChanged(Database& database) override;
    NodePtr MakeChild(std::string key, NodeType type, std::int64_t nodeId) override;
    bool LogsEmptyPath() const override { return true; }

    void FromJsonNodeInternal(const SGJsonNode::Ptr& document, bool report, Database& database);
    void ReportHolderChanged(Database& database);
    void StoreNumber(NodeType type, Number value);
    void WarnIfDeleted();
    // Reads the stored number as T (see the table above).
    template <class T, class Convert>
    T ReadNumber(const T& defaultValue, Convert convert) const;

    // Under the lock: marks `node` and its whole subtree deleted, reporting every deleted object node,
    // without recursion. Object documents that (through damage) contain their own ancestors are walked once.
    static void DeleteSubtree(const std::shared_ptr<SGNode>& node, Database& database);

    const std::string key_;
    const std::weak_ptr<Database> database_;
    const std::weak_ptr<SGNode> parent_;
    std::weak_ptr<SGNode> root_;  // set right after construction for a top-level node (itself)
    const bool topLevel_;
    NodeType nodeType_;
    std::int64_t nodeId_;
    bool isInitialized_ = false;
    bool isDeleted_ = false;
    bool warnedDeleted_ = false;
    std::string stringValue_;
    Number numberValue_;
};

}  // namespace Nimbo::SaveGameSystem
