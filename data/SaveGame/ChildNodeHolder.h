#pragma once
// ChildNodeHolder: what the save database (its top-level nodes) and a save node (its children) share:
// keyed children of type SGNode, their operations, iteration and the child-value family.
//
// Children live in a child map (text key → node; its order: insertion, except that a child added after
// removals takes the place of the most recently removed one) and a key list (true insertion order, which the
// stored documents follow). Every operation takes the owning database's re-entrant lock for its whole run
// and loads the holder's children first (reading its document on first use). Operations on a node whose
// database no longer exists log an error and do nothing.
//
// Keys: an empty key is refused with the error log "Child key cannot empty" where the operation says so;
// integer keys stand for their decimal text.
//
// Child values: a child value is an ordinary child under an automatic key ("0", "1", ... from ChildKeySeq,
// never reused) holding one plain value. Supported value types: text, 32-bit integer, float (compared
// approximately), 64-bit integer, decimal, boolean (stored as an Int child 1 or 0), and date-time values
// stored as text in three forms (the _DateTime, _Date and _Time names). Searches read every child with the
// typed getters, so a child of another kind raises the getter's error ("Node value is not number", ...);
// DeleteChildValue and DeleteAllChildValue of text and dates look at String children only.
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <ranges>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "data/SaveGame/NodeType.h"
#include "data/SaveGame/SGConstant.h"
#include "data/SaveGame/SGJsonNode.h"
#include "data/SaveGame/SGNodeRange.h"
#include "runtime/DateTime.h"
#include "runtime/Decimal.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::SaveGameSystem {

class Database;
class SGJsonObject;
class SGNode;

class ChildNodeHolder {
public:
    using NodePtr = std::shared_ptr<SGNode>;
    using ChildMap = runtime::OrderedDictionary<std::string, NodePtr>;
    using Match = std::function<bool(const NodePtr&)>;

    ChildNodeHolder(const ChildNodeHolder&) = delete;
    ChildNodeHolder& operator=(const ChildNodeHolder&) = delete;
    virtual ~ChildNodeHolder();

    // --- Children ---

    // The child of `key`; a missing key is created (Undefined, no node id), appended to the key list and
    // reported. An empty key logs "Child key cannot empty" and gives nullptr. A node that is not yet an
    // object node becomes one first (SGNode).
    [[nodiscard]] virtual NodePtr operator[](std::string_view key) = 0;
    template <std::integral K>
    requires(!std::same_as<K, bool>) [[nodiscard]] NodePtr operator[](K key) {
        return (*this)[std::string_view(std::to_string(key))];
    }
    NodePtr AddChild(std::string_view key) { return (*this)[key]; }
    // A new child under the next automatic key: ChildKeySeq advances until its decimal text is free.
    NodePtr AddChild();
    // Whether `key` is a child; an empty key gives false without a log.
    bool HasChild(std::string_view key);
    // The child at `index` of the key list; throws runtime::ArgumentOutOfRangeException outside
    // 0..ChildCount()-1.
    NodePtr GetChildAt(int index);
    // The existing child of `key`, never creating one; an empty key logs "Child key cannot empty".
    bool TryGetChild(std::string_view key, NodePtr& child);
    template <std::integral K>
    requires(!std::same_as<K, bool>) bool TryGetChild(K key, NodePtr& child) {
        return TryGetChild(std::string_view(std::to_string(key)), child);
    }
    // Follows `path` down from this holder's children without creating anything (below the first key a
    // node's children are tested with HasChild and taken with its indexer). An empty key on the path logs
    // "Child key cannot empty"; an empty path gives false (a node also logs "Child keys cannot empty").
    bool TryGetChild(NodePtr& child, std::span<const std::string_view> path);
    bool TryGetChild(NodePtr& child, std::initializer_list<std::string_view> path) {
        return TryGetChild(child, std::span<const std::string_view>(path.begin(), path.size()));
    }
    // Deletes the child's subtree (reporting every deleted object node, so that its document goes), removes
    // the key and reports this holder. A missing key logs "Has no child with this key to delete: <key>".
    void DeleteChild(std::string_view key);
    // DeleteChild of the key at `index`; the range check of GetChildAt.
    void DeleteChildAt(int index);
    // Deletes every child (nothing is reported when there are none). ChildKeySeq keeps its value.
    void DeleteAllChild();
    // Deletes the children that `match` accepts (tested in map order before the first deletion) and returns
    // how many. Reports this holder when it has children, also when none matched. `match` must not add or
    // delete children of this holder (runtime::CollectionModifiedException).
    int DeleteAllChild(const Match& match);
    int ChildCount();
    // The last automatic key; loads the children first. The setter writes the field only.
    std::int64_t ChildKeySeq();
    void SetChildKeySeq(std::int64_t value) { childKeySeq_ = value; }

    // Walks of the children under the lock (see SGNodeRange): map order, or key-list order.
    [[nodiscard]] SGNodeRange GetEnumerator();
    [[nodiscard]] SGNodeRange GetEnumerableExactOrder();

    // Preload the documents of object children in parallel (positions fromIndex..toIndex of the key list, or
    // every child in map order). Range errors as GetChildAt; toIndex below fromIndex raises
    // SaveGameException "FromIndex cannot larger toIndex". Returns when all are loaded; the first failure is
    // raised then, and no further load starts after it. Called while this thread holds the database lock,
    // the loads run one after another on this thread instead (workers would wait for that lock forever).
    void InitializeChildRange(int fromIndex, int toIndex);
    void InitializeAllChild();

    void BeginTransaction() {}
    void Commit() {}

    // --- Child values ---

    bool HasChildValue(std::string_view value);
    bool HasChildValue(const char* value) { return HasChildValue(std::string_view(value)); }
    bool HasChildValue(std::int32_t value);
    bool HasChildValue(float value);
    bool HasChildValue(std::int64_t value);
    bool HasChildValue(const runtime::Decimal& value);
    bool HasChildValue(bool value);

    NodePtr AddChildValue(std::string_view value);
    NodePtr AddChildValue(const char* value) { return AddChildValue(std::string_view(value)); }
    NodePtr AddChildValue(std::int32_t value);
    NodePtr AddChildValue(float value);
    NodePtr AddChildValue(std::int64_t value);
    NodePtr AddChildValue(const runtime::Decimal& value);
    NodePtr AddChildValue(bool value);

    // One child per element, in order, under one hold of the lock (booleans: one AddChildValue each).
    // Children added before an exception (from the range or a value) stay.
    template <std::ranges::input_range R>
    void AddChildValueRange(R&& values);

    bool DeleteChildValue(std::string_view value);
    bool DeleteChildValue(const char* value) { return DeleteChildValue(std::string_view(value)); }
    bool DeleteChildValue(std::int32_t value);
    bool DeleteChildValue(float value);
    bool DeleteChildValue(std::int64_t value);
    bool DeleteChildValue(const runtime::Decimal& value);
    bool DeleteChildValue(bool value);

    // T is std::string, std::int32_t, float, std::int64_t, runtime::Decimal or bool:
    //     holder.DeleteAllChildValue<std::int32_t>([](const std::int32_t& v) { return v > 3; });
    template <class T>
    int DeleteAllChildValue(const std::function<bool(const T&)>& test);

    // True and the child's value (an Undefined child gives the default) when `childKey` exists; false and
    // the default otherwise. The lock is held for the lookup only.
    bool TryGetChildValue(std::string_view childKey, std::string_view defaultValue, std::string& value);
    bool TryGetChildValue(std::string_view childKey, std::string& value);
    bool TryGetChildValue(std::string_view childKey, std::int32_t defaultValue, std::int32_t& value);
    bool TryGetChildValue(std::string_view childKey, std::int32_t& value);
    bool TryGetChildValue(std::string_view childKey, float defaultValue, float& value);
    bool TryGetChildValue(std::string_view childKey, float& value);
    bool TryGetChildValue(std::string_view childKey, std::int64_t defaultValue, std::int64_t& value);
    bool TryGetChildValue(std::string_view childKey, std::int64_t& value);
    bool TryGetChildValue(std::string_view childKey, const runtime::Decimal& defaultValue,
                          runtime::Decimal& value);
    bool TryGetChildValue(std::string_view childKey, runtime::Decimal& value);
    bool TryGetChildValue(std::string_view childKey, bool defaultValue, bool& value);
    bool TryGetChildValue(std::string_view childKey, bool& value);

    // Date and time: "dd-MM-yyyy HH:mm:ss" (_DateTime), "dd-MM-yyyy" (_Date), "HH:mm:ss" (_Time). Has: equal
    // date-time / equal to the argument itself (a date child reads at midnight) / same time of day. Delete:
    // equal / same day as the argument / same time of day.
    bool HasChildValue_DateTime(const runtime::DateTime& value);
    NodePtr AddChildValue_DateTime(const runtime::DateTime& value);
    template <std::ranges::input_range R>
    void AddChildValueRange_DateTime(R&& values);
    bool DeleteChildValue_DateTime(const runtime::DateTime& value);
    int DeleteAllChildValue_DateTime(const std::function<bool(const runtime::DateTime&)>& test);
    bool TryGetChildValue_DateTime(std::string_view childKey, const runtime::DateTime& defaultValue,
                                   runtime::DateTime& value);
    bool TryGetChildValue_DateTime(std::string_view childKey, runtime::DateTime& value);

    bool HasChildValue_Date(const runtime::DateTime& value);
    NodePtr AddChildValue_Date(const runtime::DateTime& value);
    template <std::ranges::input_range R>
    void AddChildValueRange_Date(R&& values);
    bool DeleteChildValue_Date(const runtime::DateTime& value);
    int DeleteAllChildValue_Date(const std::function<bool(const runtime::DateTime&)>& test);
    bool TryGetChildValue_Date(std::string_view childKey, const runtime::DateTime& defaultValue,
                               runtime::DateTime& value);
    bool TryGetChildValue_Date(std::string_view childKey, runtime::DateTime& value);

    bool HasChildValue_Time(const runtime::DateTime& value);
    NodePtr AddChildValue_Time(const runtime::DateTime& value);
    template <std::ranges::input_range R>
    void AddChildValueRange_Time(R&& values);
    bool DeleteChildValue_Time(const runtime::DateTime& value);
    int DeleteAllChildValue_Time(const std::function<bool(const runtime::DateTime&)>& test);
    bool TryGetChildValue_Time(std::string_view childKey, const runtime::DateTime& defaultValue,
                               runtime::DateTime& value);
    bool TryGetChildValue_Time(std::string_view childKey, runtime::DateTime& value);

protected:
    enum class DateForm { DateTime, Date, Time };

    // The owning database with its lock held; empty (and logged) when the database is gone.
    struct HeldDatabase {
        std::shared_ptr<Database> database;
        std::unique_lock<runtime::RecursiveLock> lock;
        explicit operator bool() const noexcept { return database != nullptr; }
    };

    ChildNodeHolder() = default;

    HeldDatabase HoldDatabase() const;
    // The same without the error log: reads of a node whose database is gone need no lock.
    HeldDatabase HoldDatabaseQuietly() const;
    virtual std::shared_ptr<Database> OwningDatabase() const = 0;
    virtual std::shared_ptr<ChildNodeHolder> SelfAsHolder() = 0;
    // Under the lock: loads the children when not loaded yet.
    virtual void LoadChildren(Database& database) = 0;
    // Under the lock: the child set changed.
    virtual void ReportChildrenChanged(Database& database) = 0;
    // A new child of this holder, not initialized.
    virtual NodePtr MakeChild(std::string key, NodeType type, std::int64_t nodeId) = 0;
    // Whether TryGetChild with an empty path logs.
    virtual bool LogsEmptyPath() const = 0;

    // Under the lock, children loaded. Creates the Undefined child `key` (which must be absent) and appends
    // it; reports nothing.
    NodePtr AddNewChild(std::string_view key);
    // Under the lock, children loaded: the key of the next automatic child (ChildKeySeq advanced).
    std::string NextAutomaticKey();
    // Under the lock: forgets every child; ChildKeySeq back to -1.
    void ResetChildren();
    // Under the lock: fills the children from the "childs" member of a document.
    void LoadChildEntries(const SGJsonNode::Ptr& childs);
    // Under the lock: adds "childs" to `document`, one child entry per key in key-list order, and returns it.
    std::shared_ptr<SGJsonObject> WriteChildEntries(std::shared_ptr<SGJsonObject> document) const;
    // Under the lock: the child of `key`, or nullptr.
    NodePtr FindChild(std::string_view key) const;

    std::shared_ptr<SGNode> AddValue(Database& database, std::string_view value);
    std::shared_ptr<SGNode> AddValue(Database& database, std::int32_t value);
    std::shared_ptr<SGNode> AddValue(Database& database, float value);
    std::shared_ptr<SGNode> AddValue(Database& database, std::int64_t value);
    std::shared_ptr<SGNode> AddValue(Database& database, const runtime::Decimal& value);
    std::shared_ptr<SGNode> AddDateValue(Database& database, const runtime::DateTime& value, DateForm form);

    template <std::ranges::input_range R>
    void AddDateRange(R&& values, DateForm form);

    ChildMap children_;
    std::vector<std::string> keys_;
    std::int64_t childKeySeq_ = Core::SGConstant::defaultChildKeySeq;
    std::uint64_t keysVersion_ = 0;  // bumped on every change of the key list, for the Exact walk

private:
    friend class SGNodeRange;
    friend class SGNode;

    void PreloadNodes(const std::vector<NodePtr>& nodes);
    static void PreloadNode(const NodePtr& node, const std::shared_ptr<Database>& database);
    template <class V>
    NodePtr AddOneValue(const V& value);
    NodePtr AddOneDate(const runtime::DateTime& value, DateForm form);
    template <class Traits>
    bool HasValueOf(const typename Traits::Arg& value);
    template <class Traits>
    bool DeleteValueOf(const typename Traits::Arg& value);
    template <class Traits>
    int DeleteAllValuesOf(const std::function<bool(const typename Traits::Value&)>& test);
    template <class Traits>
    bool TryGetValueOf(std::string_view childKey, const typename Traits::Value& defaultValue,
                       typename Traits::Value& value);
    void DeleteKeys(Database& database, const std::vector<std::string>& keys);
};

template <std::ranges::input_range R>
void ChildNodeHolder::AddChildValueRange(R&& values) {
    using Value = std::remove_cvref_t<std::ranges::range_reference_t<R>>;
    if constexpr (std::is_same_v<Value, bool>) {
        for (const bool value : values) AddChildValue(static_cast<std::int32_t>(value ? 1 : 0));
    } else {
        HeldDatabase held = HoldDatabase();
        if (!held) return;
        LoadChildren(*held.database);
        for (auto&& value : values) {
            if constexpr (std::is_convertible_v<const Value&, std::string_view>) {
                AddValue(*held.database, std::string_view(value));
            } else {
                AddValue(*held.database, value);
            }
        }
    }
}

template <std::ranges::input_range R>
void ChildNodeHolder::AddDateRange(R&& values, DateForm form) {
    HeldDatabase held = HoldDatabase();
    if (!held) return;
    LoadChildren(*held.database);
    for (const runtime::DateTime& value : values) AddDateValue(*held.database, value, form);
}

template <std::ranges::input_range R>
void ChildNodeHolder::AddChildValueRange_DateTime(R&& values) {
    AddDateRange(std::forward<R>(values), DateForm::DateTime);
}

template <std::ranges::input_range R>
void ChildNodeHolder::AddChildValueRange_Date(R&& values) {
    AddDateRange(std::forward<R>(values), DateForm::Date);
}

template <std::ranges::input_range R>
void ChildNodeHolder::AddChildValueRange_Time(R&& values) {
    AddDateRange(std::forward<R>(values), DateForm::Time);
}

}  // namespace Nimbo::SaveGameSystem
