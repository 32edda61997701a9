/*
 * Turns JSON text into Json trees and back, and converts between the number kinds on reading.
 * Parse runs the nlohmann SAX parser, whose events drive JsonBuilder; the builder keeps the open
 * containers on a stack and has a result once the root value is complete. Print walks a tree
 * recursively and appends to one string shared by the helpers. Two representations must be kept
 * intact throughout: an object is a pair of parallel vectors, keys_ and items_, and an integer
 * above INT64_MAX is stored as its bits in integer_ with aboveInt64_ set.
 */
#include "runtime/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <unordered_map>

namespace runtime {

namespace {

// The shortest text that reads back to `value`, with a fraction digit when it would look whole.
void AppendFloat(std::string& out, double value) {
    // to_chars would write "inf" or "nan" here, which JSON has no syntax for.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) {
        out += "null";
        return;
    }
    // to_chars writes no terminating zero, so the length has to come from `end`.
    const std::string_view text(buffer, static_cast<size_t>(end - buffer));
    out += text;
    // 100.0 comes out of to_chars as "100" and becomes "100.0"; "1e+20" is left alone. Without the
    // suffix the text would parse back as an Integer, which does not compare equal to the Float it
    // came from.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

void AppendString(std::string& out, const std::string& text) {
    // The library does the quoting and escaping. Its default error handler throws on invalid
    // UTF-8; `replace` keeps printing from failing on such text.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A negative indent adds nothing at all, while 0 still breaks the line but adds no spaces. Indent
// 2 at depth 3 gives a line break and 6 spaces.
void AppendNewline(std::string& out, int indent, int depth) {
    if (indent < 0) return;
    out += '\n';
    out.append(static_cast<size_t>(indent) * static_cast<size_t>(depth), ' ');
}

}  // namespace

// Builds a document from the parser's events with an explicit stack, so nesting never recurses.
class JsonBuilder final : public nlohmann::json_sax<nlohmann::json> {
public:
    // Set when the root value is complete, which can be before the parser has accepted the whole
    // text, so a value here does not by itself mean success.
    std::optional<Json> result;
    std::string error;

    bool null() override { return Add(Json()); }
    bool boolean(bool value) override { return Add(Json(value)); }
    bool number_integer(number_integer_t value) override { return Add(Json(static_cast<int64_t>(value))); }
    // The parser reports whole numbers without a minus sign here and negative ones through
    // number_integer. 9223372036854775807 still takes the int64 path; 9223372036854775808 is the
    // first to need the uint64 constructor.
    bool number_unsigned(number_unsigned_t value) override {
        if (value <= static_cast<number_unsigned_t>(std::numeric_limits<int64_t>::max()))
            return Add(Json(static_cast<int64_t>(value)));
        return Add(Json(static_cast<uint64_t>(value)));
    }
    bool number_float(number_float_t value, const string_t& /*text*/) override {
        return Add(Json(static_cast<double>(value)));
    }
    bool string(string_t& value) override { return Add(Json(std::move(value))); }
    bool binary(binary_t& /*value*/) override {
        error = "binary values are not JSON";
        return false;
    }
    bool start_object(std::size_t /*elements*/) override { return Open(Json::Object()); }
    // The key waits in pendingKey_ until the event for its value arrives, which may be a whole
    // container later.
    bool key(string_t& value) override {
        pendingKey_ = std::move(value);
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t /*elements*/) override { return Open(Json::Array()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                     const nlohmann::detail::exception& failure) override {
        error = failure.what();
        return false;
    }

private:
    // Objects up to this many members look a key up by comparing; larger ones through an index, so that
    // reading an object stays linear in its size.
    static constexpr size_t kIndexFrom = 16;

    // Puts a finished value where it belongs: as the root when no container is open, else into the
    // innermost open one. Scalars arrive straight from their events, containers through Close.
    bool Add(Json value) {
        if (stack_.empty()) {
            result = std::move(value);
            return true;
        }
        Json& top = stack_.back();
        if (top.IsArray()) {
            // items_ is private; access comes from Json's friend declaration, which names
            // runtime::JsonBuilder. Moved into the unnamed namespace, this class would be a
            // different one and lose that access.
            top.items_.push_back(std::move(value));
        } else {
            SetMember(top, indexes_.back(), std::move(value));
        }
        return true;
    }
    // A key given twice keeps its first place and its last value, as Json::Set does.
    void SetMember(Json& object, std::unordered_map<std::string, size_t>& index, Json value) {
        if (object.keys_.size() < kIndexFrom) {
            for (size_t i = 0; i < object.keys_.size(); ++i) {
                if (object.keys_[i] == pendingKey_) {
                    object.items_[i] = std::move(value);
                    return;
                }
            }
        } else {
            // Built once, when a member arrives and 16 are already present; from then on each new
            // key is added below. Members are not removed during parsing, so the stored positions
            // stay valid.
            if (index.empty())
                for (size_t i = 0; i < object.keys_.size(); ++i) index.emplace(object.keys_[i], i);
            if (const auto found = index.find(pendingKey_); found != index.end()) {
                object.items_[found->second] = std::move(value);
                return;
            }
            // Must run before the key is moved into keys_ below. The current size is the position
            // the new member is about to take.
            index.emplace(pendingKey_, object.keys_.size());
        }
        object.keys_.push_back(std::move(pendingKey_));
        object.items_.push_back(std::move(value));
    }
    bool Open(Json container) {
        // With kMaxDepth at 256, the 256th nested container still opens and the 257th stops the
        // parse.
        if (static_cast<int>(stack_.size()) >= Json::kMaxDepth) {
            error = "nesting deeper than " + std::to_string(Json::kMaxDepth) + " levels";
            return false;
        }
        // The key of an object member is taken when the container closes.
        keys_.push_back(std::move(pendingKey_));
        stack_.push_back(std::move(container));
        indexes_.emplace_back();
        return true;
    }
    bool Close() {
        // The container must leave the stack before Add runs, so that Add sees its parent on top,
        // or an empty stack for the root.
        Json done = std::move(stack_.back());
        stack_.pop_back();
        indexes_.pop_back();
        // Keys read inside the container have overwritten pendingKey_, so the container's own key
        // is restored for Add. For {"a":{"b":1}}, "b" is replaced by "a" before the inner object
        // is stored.
        pendingKey_ = std::move(keys_.back());
        keys_.pop_back();
        return Add(std::move(done));
    }

    // stack_, indexes_ and keys_ grow and shrink together in Open and Close, one entry per open
    // container.
    std::vector<Json> stack_;
    std::vector<std::unordered_map<std::string, size_t>> indexes_;  // parallel to stack_ (used by objects)
    std::vector<std::string> keys_;
    std::string pendingKey_;
};

// The stored double is the one nearest to the float's short decimal text, not the exact value of
// the float: 0.3f is held as 0.3 rather than 0.30000001192092896, and so equals Json(0.3).
Json::Json(float value) : kind_(Kind::Float) {
    if (!std::isfinite(value)) {
        float_ = static_cast<double>(value);
        return;
    }
    // Keep the float's shortest decimal form: its double reading prints the same digits.
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    if (ec == std::errc()) std::from_chars(buffer, end, widened);
    float_ = widened;
}

std::optional<bool> Json::TryBool() const {
    if (kind_ != Kind::Bool) return std::nullopt;
    return bool_;
}

Json::Json(uint64_t value) : kind_(Kind::Integer) {
    // For 18446744073709551615, integer_ becomes -1 and this flag is what tells it from a real -1.
    aboveInt64_ = value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    integer_ = static_cast<int64_t>(value);  // two's complement bits when above INT64_MAX
}

std::optional<uint64_t> Json::TryUInt64() const {
    if (kind_ == Kind::Integer) {
        // Has to come before the sign test, since flagged values above INT64_MAX look negative in
        // integer_.
        if (aboveInt64_) return static_cast<uint64_t>(integer_);
        if (integer_ < 0) return std::nullopt;
        return static_cast<uint64_t>(integer_);
    }
    if (kind_ != Kind::Float) return std::nullopt;
    constexpr double kLimit = 18446744073709551616.0;  // 2^64, exactly representable
    // The range test is written as a negation so that NaN, which fails both comparisons, is
    // refused before the cast. The upper limit is exclusive because 2^64 itself does not fit.
    if (!(float_ >= 0.0 && float_ < kLimit) || std::trunc(float_) != float_) return std::nullopt;
    return static_cast<uint64_t>(float_);
}

std::optional<int64_t> Json::TryInt64() const {
    if (kind_ == Kind::Integer) {
        if (aboveInt64_) return std::nullopt;
        return integer_;
    }
    if (kind_ != Kind::Float) return std::nullopt;
    // 2^63 is exactly representable; values at or past it (and non-finite ones) do not fit.
    constexpr double kLimit = 9223372036854775808.0;
    // The limits are not symmetric: -2^63 fits an int64, 2^63 does not. A Float made from
    // 9223372036854775807 has already rounded up to 2^63 and therefore reads as none.
    if (!(float_ >= -kLimit && float_ < kLimit) || std::trunc(float_) != float_) return std::nullopt;
    return static_cast<int64_t>(float_);
}

std::optional<int32_t> Json::TryInt32() const {
    // Going through TryInt64 brings whole floats along: 3.0 reads as 3, while 3.5 and 2147483648
    // give none.
    const std::optional<int64_t> wide = TryInt64();
    if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*wide);
}

std::optional<double> Json::TryDouble() const {
    if (kind_ == Kind::Float) return float_;
    // Flagged integers go back to uint64 first, otherwise the largest one would read as -1.0.
    // Integers past 2^53 may round: 9007199254740993 reads as 9007199254740992.
    if (kind_ == Kind::Integer)
        return aboveInt64_ ? static_cast<double>(static_cast<uint64_t>(integer_))
                           : static_cast<double>(integer_);
    return std::nullopt;
}

std::optional<float> Json::TryFloat() const {
    const std::optional<double> wide = TryDouble();
    if (!wide) return std::nullopt;
    constexpr double kMax = std::numeric_limits<float>::max();
    // NaN and the infinities skip this branch and convert directly; 1e39 ends up here and reads as
    // infinity.
    if (std::isfinite(*wide) && std::fabs(*wide) > kMax)  // a plain conversion would be undefined
        return *wide > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    return static_cast<float>(*wide);
}

const std::string& Json::Text() const {
    // The function returns a reference, so the empty text must outlive the call.
    static const std::string kEmpty;
    return kind_ == Kind::String ? text_ : kEmpty;
}

void Json::Push(Json value) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    if (kind_ != Kind::Array) return;
    items_.push_back(std::move(value));
}

const Json* Json::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    // A linear scan. The returned pointer points into items_, so adding a member to this object
    // can invalidate it.
    for (size_t i = 0; i < keys_.size(); ++i)
        if (keys_[i] == key) return &items_[i];
    return nullptr;
}

void Json::Set(std::string_view key, Json value) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    if (kind_ != Kind::Object) return;
    // Scanning first keeps keys unique, at a cost that grows with the object on each call;
    // JsonBuilder uses its own index for large objects instead.
    for (size_t i = 0; i < keys_.size(); ++i) {
        if (keys_[i] == key) {
            items_[i] = std::move(value);
            return;
        }
    }
    // Both vectors grow together, since position i in keys_ names the value at position i in
    // items_.
    keys_.emplace_back(key);
    items_.push_back(std::move(value));
}

namespace {

void PrintValue(std::string& out, const Json& value, int indent, int depth) {
    switch (value.GetKind()) {
        case Json::Kind::Null:
            out += "null";
            return;
        case Json::Kind::Bool:
            out += *value.TryBool() ? "true" : "false";
            return;
        case Json::Kind::Integer:
            // TryInt64 gives none for an Integer only when the value is above INT64_MAX, so the
            // TryUInt64 result can be dereferenced without a test.
            if (const auto small = value.TryInt64())
                out += std::to_string(*small);
            else
                out += std::to_string(*value.TryUInt64());
            return;
        case Json::Kind::Float:
            AppendFloat(out, *value.TryDouble());
            return;
        case Json::Kind::String:
            AppendString(out, value.Text());
            return;
        case Json::Kind::Array:
        case Json::Kind::Object: {
            const bool object = value.IsObject();
            const std::vector<Json>& items = value.Items();
            out += object ? '{' : '[';
            // Returning before any line break keeps empty containers as {} or [] even in indented
            // output.
            if (items.empty()) {
                out += object ? '}' : ']';
                return;
            }
            for (size_t i = 0; i < items.size(); ++i) {
                if (i > 0) out += ',';
                AppendNewline(out, indent, depth + 1);
                if (object) {
                    AppendString(out, value.Keys()[i]);
                    out += indent < 0 ? ":" : ": ";
                }
                PrintValue(out, items[i], indent, depth + 1);
            }
            // The closing bracket goes back to the container's own depth. With indent 2, {"a":1}
            // prints as "{", then "a": 1 after two spaces, then "}" at the margin.
            AppendNewline(out, indent, depth);
            out += object ? '}' : ']';
            return;
        }
    }
}

}  // namespace

std::string Json::Print(int indent) const {
    std::string out;
    PrintValue(out, *this, indent, 0);
    return out;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error) {
    JsonBuilder builder;
    bool ok = false;
    try {
        // The final argument makes the parser insist on the end of the text after the first value.
        ok = nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true);
    } catch (const std::exception& failure) {
        builder.error = failure.what();
        ok = false;
    }
    // Both tests matter: for "1 2" the builder already holds 1 when the parser reports the
    // trailing text.
    if (!ok || !builder.result) {
        if (error != nullptr) *error = builder.error.empty() ? "not a JSON document" : builder.error;
        return std::nullopt;
    }
    // builder.result is a member, not a local variable, so without std::move the whole tree would
    // be copied.
    return std::move(builder.result);
}

bool operator==(const Json& a, const Json& b) {
    // Kinds are compared before values, so the integer 1 and the float 1.0 are unequal even though
    // TryDouble reads the same number from both.
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Json::Kind::Null:
            return true;
        case Json::Kind::Bool:
            return a.bool_ == b.bool_;
        case Json::Kind::Integer:
            // The flag is part of the value: -1 and 18446744073709551615 share the same bits in
            // integer_.
            return a.integer_ == b.integer_ && a.aboveInt64_ == b.aboveInt64_;
        case Json::Kind::Float:
            return a.float_ == b.float_;
        case Json::Kind::String:
            return a.text_ == b.text_;
        case Json::Kind::Array:
        case Json::Kind::Object:
            // Member order counts, so {"a":1,"b":2} differs from {"b":2,"a":1}. For arrays keys_
            // is empty on both sides and the items decide.
            return a.keys_ == b.keys_ && a.items_ == b.items_;
    }
    return false;
}

}  // namespace runtime
