#pragma once
// Json: a JSON document value (null, bool, integer, float, string, array, object) for typed-object
// readers and writers of game data (board snapshots, designer data assets).
//
// Objects keep their members in insertion order (a parsed object keeps the text's order; a key given
// twice keeps its first place and its last value). Integers and floats are distinct kinds: a number
// written without fraction or exponent parses as an integer (the whole range of int64 and uint64); the
// numeric readers convert between them.
//
// Print writes floats with at least one fraction digit (0.0, 1.5, 1e+20 stays as it is), in the
// shortest form that reads back to the same double; a Json made from a float keeps the float's shortest
// form (0.1f prints 0.1, not 0.10000000149011612). Non-finite floats print as null. Strings are written
// as UTF-8 with the standard escapes; invalid UTF-8 bytes become U+FFFD.
//
// Parse accepts standard JSON with any white space. It refuses (returns none, with a message) malformed
// text, trailing content, and nesting deeper than kMaxDepth. Thread-compatible: a value may be read from
// many threads, written from one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace runtime {

class Json {
public:
    enum class Kind : uint8_t { Null, Bool, Integer, Float, String, Array, Object };
    static constexpr int kMaxDepth = 256;

    Json() = default;
    Json(std::nullptr_t) {}                                         // NOLINT(google-explicit-constructor)
    Json(bool value) : kind_(Kind::Bool), bool_(value) {}           // NOLINT
    Json(int value) : kind_(Kind::Integer), integer_(value) {}      // NOLINT
    Json(int64_t value) : kind_(Kind::Integer), integer_(value) {}  // NOLINT
    Json(uint64_t value);                                           // NOLINT
    Json(double value) : kind_(Kind::Float), float_(value) {}       // NOLINT
    Json(float value);                                              // NOLINT
    Json(std::string value) : kind_(Kind::String), text_(std::move(value)) {}  // NOLINT
    Json(std::string_view value) : Json(std::string(value)) {}                 // NOLINT
    Json(const char* value) : Json(std::string(value)) {}                      // NOLINT

    static Json Array() { return Json(Kind::Array); }
    static Json Object() { return Json(Kind::Object); }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Float; }
    bool IsInteger() const { return kind_ == Kind::Integer; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Typed reads: the value when the kind fits, else none. Numbers convert between integer and float;
    // a float read as an integer must be whole and in range; an integer read as int32 must fit.
    std::optional<bool> TryBool() const;
    std::optional<int64_t> TryInt64() const;
    // Integers from 0 to 2^64 - 1 (and whole floats in that range).
    std::optional<uint64_t> TryUInt64() const;
    std::optional<int32_t> TryInt32() const;
    std::optional<double> TryDouble() const;
    // Beyond the float range a value reads as an infinity of its sign.
    std::optional<float> TryFloat() const;
    // The text of a string value; empty for other kinds.
    const std::string& Text() const;

    // Arrays (no items for other kinds). Push makes a null value an array first; on any
    // other kind but an array it is misuse and does nothing.
    size_t Size() const { return items_.size(); }
    const std::vector<Json>& Items() const { return items_; }
    void Push(Json value);

    // Objects: the member of that key, or null when absent (or not an object).
    const Json* Find(std::string_view key) const;
    // Sets a member (appended when new, replaced in place otherwise); a null value becomes an object
    // first; on another kind it is misuse and does nothing.
    void Set(std::string_view key, Json value);
    // Member keys in order; Items() holds the values in the same order.
    const std::vector<std::string>& Keys() const { return keys_; }

    // The text of the document: compact with indent < 0, else one member or item per line, indented by
    // `indent` spaces per level.
    std::string Print(int indent = -1) const;

    // The document of `text`, or none; `error` (when given) receives a one-line reason.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);

    friend bool operator==(const Json& a, const Json& b);

private:
    explicit Json(Kind kind) : kind_(kind) {}
    friend class JsonBuilder;

    Kind kind_ = Kind::Null;
    bool bool_ = false;
    int64_t integer_ = 0;
    bool aboveInt64_ = false;  // integer_ holds the bits of a uint64 above INT64_MAX
    double float_ = 0.0;
    std::string text_;
    std::vector<Json> items_;        // array items, or object values
    std::vector<std::string> keys_;  // object keys, parallel to items_
};

}  // namespace runtime
