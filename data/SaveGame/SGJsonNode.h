#pragma once
// SGJsonNode: the in-memory JSON tree that the save documents are built in and read back into.
//
// Nodes are reference objects owned through `SGJsonNode::Ptr` (std::shared_ptr); one node may sit in several
// containers. Make nodes with the kinds' Create functions (or From below), never on the stack: a read of a
// missing key returns a placeholder that refers back to its container.
//
// Kinds (Tag): SGJsonArray, SGJsonObject (keys in insertion order, compared ordinally), SGJsonString,
// SGJsonNumber, SGJsonNull (one shared instance), SGJsonBool, and SGJsonLazyCreator, the placeholder that a
// read of a missing key or position returns. A write through a placeholder creates the missing chain:
//     (*(*object)["a"])["b"]->SetAsInt(5);   // object prints {"a":{"b":5}}
// A value is null-like when it is an empty Ptr, the null node or a placeholder; storing a null-like value
// into a container stores the shared null node.
//
// Conversions (As... / SetAs...) never fail: each kind answers from its own data where it can and otherwise
// through its `Value` text; text that does not read as the wanted type gives 0, false or "". Out-of-range
// values are clamped as documented per conversion, never converted with undefined behaviour.
//
// Depth: printing, cloning and destruction walk the tree with explicit stacks, so a hostile nesting depth
// costs heap memory only, never the call stack.
//
// Threads: nodes carry no lock. Different trees may be read and printed on different threads at once; a tree
// used by several threads is guarded by its owner (the save database's lock guards its documents).
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "runtime/Decimal.h"
#include "runtime/OrderedDictionary.h"

namespace Nimbo::SaveGameSystem {

enum class SGJsonNodeType : std::uint8_t {
    Array = 1,
    Object = 2,
    String = 3,
    Number = 4,
    NullValue = 5,
    Boolean = 6,
    None = 7,  // the lazy placeholder
    Custom = 255,
};

enum class SGJsonTextMode { Compact = 0, Indent = 1 };

class SGJsonArray;
class SGJsonObject;

class SGJsonNode : public std::enable_shared_from_this<SGJsonNode> {
public:
    using Ptr = std::shared_ptr<SGJsonNode>;
    using List = std::vector<Ptr>;
    using Map = runtime::OrderedDictionary<std::string, Ptr>;

    // Module settings. Constant: the save files rely on them.
    // forceASCII: write every character from U+0080 up as a \uXXXX escape.
    static constexpr bool forceASCII = false;
    // longAsString: 64-bit integers become String nodes of their digits instead of Number nodes.
    static constexpr bool longAsString = false;
    // allowLineComments: the reader skips "//" comments outside quotes.
    static constexpr bool allowLineComments = true;

    // One (key, value) pair of an enumeration; arrays give the empty key.
    using Entry = std::pair<std::string_view, Ptr>;

    // Walks an object's entries in key order, an array's elements in order (with the empty key), and nothing
    // for any other kind. It is its own range: `for (auto [key, value] : node->GetEnumerator())`. Adding or
    // removing a key of the walked object makes the next step throw runtime::CollectionModifiedException.
    class Enumerator {
    public:
        enum class Type { None, Array, Object };
        using value_type = Entry;
        using difference_type = std::ptrdiff_t;
        using iterator_concept = std::input_iterator_tag;

        Enumerator() = default;
        explicit Enumerator(const List& list) : type_(Type::Array), list_(&list) {}
        explicit Enumerator(const Map& map) : type_(Type::Object), it_(map.begin()), end_(map.end()) {}

        Type GetType() const noexcept { return type_; }
        Entry operator*() const;
        Enumerator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const;

        Enumerator begin() const { return *this; }
        std::default_sentinel_t end() const { return {}; }

    private:
        Type type_ = Type::None;
        const List* list_ = nullptr;
        std::size_t index_ = 0;
        Map::const_iterator it_;
        Map::const_iterator end_;
    };

    SGJsonNode(const SGJsonNode&) = delete;
    SGJsonNode& operator=(const SGJsonNode&) = delete;
    virtual ~SGJsonNode() = default;

    virtual SGJsonNodeType Tag() const = 0;

    // Indexers. See the kinds for what a missing key or an out-of-range position gives (a placeholder, or an
    // empty Ptr); kinds without children ignore writes and read as empty.
    virtual Ptr operator[](int index);
    virtual void Set(int index, Ptr value);
    virtual Ptr operator[](std::string_view key);
    virtual void Set(std::string_view key, Ptr value);

    // The node's text: a String's text, a Number's number text, "True"/"False", "null"; "" for containers
    // and placeholders. Setting it stores a parsed value where the kind can hold it and is ignored otherwise.
    virtual std::string Value() const;
    virtual void SetValue(std::string_view value);

    virtual int Count() const;
    bool IsNumber() const { return Tag() == SGJsonNodeType::Number; }
    bool IsString() const { return Tag() == SGJsonNodeType::String; }
    bool IsBoolean() const { return Tag() == SGJsonNodeType::Boolean; }
    bool IsNull() const { return Tag() == SGJsonNodeType::NullValue; }
    bool IsArray() const { return Tag() == SGJsonNodeType::Array; }
    bool IsObject() const { return Tag() == SGJsonNodeType::Object; }

    // Containers only: an inline container prints compact inside indented text.
    virtual bool Inline() const;
    virtual void SetInline(bool value);

    // Object: an absent key (nullopt) adds under a new unique key (a fresh GUID text); a present key is
    // replaced in place; otherwise appended. Array: appends, ignoring the key. Others: ignored.
    virtual void Add(std::optional<std::string_view> key, Ptr item);
    // Object: as Add with the empty key. Array: appends. Others: ignored.
    virtual void Add(Ptr item);
    // The removed value, or an empty Ptr when there was none.
    virtual Ptr Remove(std::string_view key);
    virtual Ptr Remove(int index);
    // Object: removes the first entry whose value equals `node` (Equals below) and returns `node`, or an
    // empty Ptr. Array: removes the first element whose own equality accepts `node`. Others: returns `node`.
    virtual Ptr Remove(const Ptr& node);
    // Containers empty; Number → 0, Bool → false, String → ""; others unchanged.
    virtual void Clear();
    // A deep copy (same key order); the null node clones to itself.
    virtual Ptr Clone() const = 0;

    virtual bool HasKey(std::string_view key) const;
    virtual Ptr GetValueOrDefault(std::string_view key, Ptr fallback) const;

    // The values, in key order for an object; nothing for other kinds. Snapshots: safe to keep.
    std::vector<Ptr> Children() const;
    std::vector<std::string> Keys() const;
    std::vector<Ptr> Values() const { return Children(); }
    std::vector<Entry> Linq() const;
    virtual Enumerator GetEnumerator() const;

    // Compact text: the form of every save file.
    std::string ToString() const;
    // Indented text with `indentStep` spaces per level.
    std::string ToString(int indentStep) const;
    // Appends the node's text to `out`.
    void WriteToStringBuilder(std::string& out, int indent, int indentStep, SGJsonTextMode mode) const;

    // Conversions. Getters are not const: on a placeholder the numeric and boolean getters attach a 0/false
    // node (the way the save code creates missing values by reading them).
    virtual double AsDouble();
    virtual void SetAsDouble(double value);
    // AsDouble truncated toward zero, clamped to the 32-bit range; NaN gives 0.
    virtual std::int32_t AsInt();
    virtual void SetAsInt(std::int32_t value);
    // AsDouble rounded to the nearest float (±infinity beyond its range).
    virtual float AsFloat();
    virtual void SetAsFloat(float value);
    // Bool: its value; null: false; others: `Value` read as "true"/"false" (any case, surrounding white
    // space), else true exactly when `Value` is not empty.
    virtual bool AsBool();
    virtual void SetAsBool(bool value);
    // Number: truncated toward zero, clamped to 64 bits (NaN 0). Others: `Value` read as a whole number.
    virtual std::int64_t AsLong();
    virtual void SetAsLong(std::int64_t value);
    // Number: converted to unsigned 64 bits (a negative number through the signed 64-bit value).
    virtual std::uint64_t AsULong();
    virtual void SetAsULong(std::uint64_t value);
    // `Value` read as digits with at most one decimal point and an optional leading minus sign, else 0.
    virtual runtime::Decimal AsDecimal();
    virtual void SetAsDecimal(const runtime::Decimal& value);
    // The node itself when of that kind, else empty (a placeholder attaches a new container).
    virtual std::shared_ptr<SGJsonArray> AsArray();
    virtual std::shared_ptr<SGJsonObject> AsObject();

    // This node's own equality with another node that is not null-like (step 3 of Equals).
    virtual bool EqualsNode(const SGJsonNode& other) const;
    // Number: by value; String: by text; Bool: by value; null and placeholder 0; containers by identity.
    virtual std::size_t GetHashCode() const;

    static bool IsNullLike(const Ptr& node) noexcept;
    // The same node → true; both null-like → true; one null-like → false; else a's own equality.
    static bool Equals(const Ptr& a, const Ptr& b);
    // A node against a plain value: a Number equals any number converting to the same double, a String the
    // same text, a Bool the same boolean; a null-like node equals no plain value.
    template <class T>
    requires(!std::is_convertible_v<const T&, Ptr>) static bool Equals(const Ptr& node, const T& value);

    // Nodes from plain values: text → String; numbers → Number (64-bit integers keep every digit); boolean
    // → Bool; decimal → String of its invariant text; a null C string → the null node.
    static Ptr From(std::string_view text);
    static Ptr From(const char* text);
    static Ptr From(const std::string& text) { return From(std::string_view(text)); }
    static Ptr From(double value);
    static Ptr From(float value);
    static Ptr From(std::int32_t value);
    static Ptr From(std::int64_t value);
    static Ptr From(std::uint64_t value);
    static Ptr From(bool value);
    static Ptr From(const runtime::Decimal& value);

    // Plain values from nodes: nullopt / 0 / false for a null-like node, else Value or the As... conversion.
    static std::optional<std::string> ToText(const Ptr& node);
    template <class T>
    static T ValueOf(const Ptr& node);

    // The lenient reader (SGJson::Parse forwards here).
    static Ptr Parse(std::string_view text);

protected:
    // Lets only the kinds construct nodes (through std::make_shared in their Create functions).
    struct Passkey {
        explicit Passkey() = default;
    };
    SGJsonNode() = default;

    // A plain value for EqualsPlain.
    struct Plain {
        enum class Kind { Number, Text, Boolean };
        Kind kind;
        double number = 0;
        std::string_view text;
        bool boolean = false;
    };
    virtual bool EqualsPlain(const Plain& value) const;

    // What a container stores for `value`: the shared null node for a null-like value, else the value.
    static Ptr StoredValue(Ptr value);
    // Containers: hand every child to `out` and forget them (iterative destruction).
    virtual void DetachChildren(List& out);
    // Destroys `pending` and everything only it holds, without recursion.
    static void ReleaseIteratively(List& pending);
};

template <class T>
requires(!std::is_convertible_v<const T&, SGJsonNode::Ptr>) bool SGJsonNode::Equals(const Ptr& node,
                                                                                    const T& value) {
    if (IsNullLike(node)) return false;
    Plain plain{};
    if constexpr (std::is_same_v<T, bool>) {
        plain.kind = Plain::Kind::Boolean;
        plain.boolean = value;
    } else if constexpr (std::is_arithmetic_v<T>) {
        plain.kind = Plain::Kind::Number;
        plain.number = static_cast<double>(value);
    } else if constexpr (std::is_same_v<T, runtime::Decimal>) {
        plain.kind = Plain::Kind::Number;
        plain.number = value.ToDouble();
    } else {
        static_assert(std::is_convertible_v<const T&, std::string_view>,
                      "compare a node with a number, a "
                      "boolean, a decimal or a text");
        plain.kind = Plain::Kind::Text;
        plain.text = std::string_view(value);
    }
    return node->EqualsPlain(plain);
}

template <class T>
T SGJsonNode::ValueOf(const Ptr& node) {
    if (IsNullLike(node)) return T{};
    if constexpr (std::is_same_v<T, bool>) {
        return node->AsBool();
    } else if constexpr (std::is_same_v<T, double>) {
        return node->AsDouble();
    } else if constexpr (std::is_same_v<T, float>) {
        return node->AsFloat();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        return node->AsInt();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        return node->AsLong();
    } else if constexpr (std::is_same_v<T, std::uint64_t>) {
        return node->AsULong();
    } else {
        static_assert(std::is_same_v<T, runtime::Decimal>, "ValueOf: no conversion to this type");
        return node->AsDecimal();
    }
}

}  // namespace Nimbo::SaveGameSystem
