/*
 * Reads typed values out of a parsed Json tree and gathers failures as "path: reason" texts. The
 * keyed reads go through ReadMember, which finds the member, extends the path and calls the
 * matching value read; that one checks the kind and either returns the value or records a failure.
 * A failure does not stop the reader, so a caller can make many reads and look at Error or Joined
 * at the end. The lenient reads record nothing, and a missing member or item reads as null there.
 */
#include "data/json/JsonReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Concat.h"

namespace Nimbo {

using runtime::Json;

// At the root the key stands alone; deeper, "rows[3]" and "min" give "rows[3].min".
std::string JsonReader::Path(std::string_view where, std::string_view key) {
    if (where.empty()) return std::string(key);
    return engine::Concat({where, ".", key});
}

void JsonReader::Fail(std::string_view where, std::string_view reason) {
    errors_.push_back(engine::Concat({where.empty() ? std::string_view("(document)") : where, ": ", reason}));
}

// The reference points into errors_ or to a lasting empty string; copy it before a further Fail,
// which can move the stored texts.
const std::string& JsonReader::Error() const {
    static const std::string kNone;
    return errors_.empty() ? kNone : errors_.front();
}

std::string JsonReader::Joined() const {
    std::string out;
    for (const std::string& e : errors_) {
        if (!out.empty()) out += "; ";
        out += e;
    }
    return out;
}

// ---- members that must be there

const Json* JsonReader::Member(const Json& object, std::string_view where, std::string_view key) {
    // Both ways to return null have recorded a failure, so callers just stop. The parent's path is
    // named when the parent is no object, the member's own path when it is absent.
    if (!object.IsObject()) {
        Fail(where, "expected an object");
        return nullptr;
    }
    const Json* member = object.Find(key);
    if (member == nullptr) Fail(Path(where, key), "missing");
    return member;
}

const Json* JsonReader::ObjectMember(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    // A null pointer was already reported by Member; testing for it first keeps one mistake to one
    // entry.
    if (member != nullptr && !member->IsObject()) {
        Fail(Path(where, key), "expected an object");
        return nullptr;
    }
    return member;
}

const Json* JsonReader::ArrayMember(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member != nullptr && !member->IsArray()) {
        Fail(Path(where, key), "expected an array");
        return nullptr;
    }
    return member;
}

namespace {

template <class T>
using ValueRead = std::optional<T> (JsonReader::*)(const Json&, std::string_view);

// The member `key` read by `read`, when it is there; `required` makes its absence a failure.
template <class T>
std::optional<T> ReadMember(JsonReader& reader, const Json& object, std::string_view where,
                            std::string_view key, bool required, ValueRead<T> read) {
    // An optional read passes over absence silently, but a member that is there must still have
    // the right kind: an optional float given a text records a failure and returns nullopt. The
    // result alone does not tell the two apart; the recorded errors do.
    const Json* member = required ? reader.Member(object, where, key) : object.Find(key);
    return member != nullptr ? (reader.*read)(*member, JsonReader::Path(where, key)) : std::nullopt;
}

}  // namespace

std::optional<float> JsonReader::Float(const Json& object, std::string_view where, std::string_view key) {
    return ReadMember(*this, object, where, key, true, &JsonReader::FloatValue);
}

std::optional<int> JsonReader::Int(const Json& object, std::string_view where, std::string_view key) {
    return ReadMember(*this, object, where, key, true, &JsonReader::IntValue);
}

std::optional<bool> JsonReader::Bool(const Json& object, std::string_view where, std::string_view key) {
    return ReadMember(*this, object, where, key, true, &JsonReader::BoolValue);
}

std::optional<std::string> JsonReader::Text(const Json& object, std::string_view where,
                                            std::string_view key) {
    return ReadMember(*this, object, where, key, true, &JsonReader::TextValue);
}

std::optional<engine::Color> JsonReader::Color(const Json& object, std::string_view where,
                                               std::string_view key) {
    return ReadMember(*this, object, where, key, true, &JsonReader::ColorValue);
}

std::optional<engine::Vector2> JsonReader::Vector(const Json& object, std::string_view where,
                                                  std::string_view key) {
    return ReadMember(*this, object, where, key, true, &JsonReader::VectorValue);
}

// ---- members that may be left out

std::optional<float> JsonReader::OptionalFloat(const Json& object, std::string_view where,
                                               std::string_view key) {
    return ReadMember(*this, object, where, key, false, &JsonReader::FloatValue);
}

std::optional<int> JsonReader::OptionalInt(const Json& object, std::string_view where, std::string_view key) {
    return ReadMember(*this, object, where, key, false, &JsonReader::IntValue);
}

std::optional<bool> JsonReader::OptionalBool(const Json& object, std::string_view where,
                                             std::string_view key) {
    return ReadMember(*this, object, where, key, false, &JsonReader::BoolValue);
}

std::optional<std::string> JsonReader::OptionalText(const Json& object, std::string_view where,
                                                    std::string_view key) {
    return ReadMember(*this, object, where, key, false, &JsonReader::TextValue);
}

std::optional<engine::Color> JsonReader::OptionalColor(const Json& object, std::string_view where,
                                                       std::string_view key) {
    return ReadMember(*this, object, where, key, false, &JsonReader::ColorValue);
}

std::optional<engine::Vector2> JsonReader::OptionalVector(const Json& object, std::string_view where,
                                                          std::string_view key) {
    return ReadMember(*this, object, where, key, false, &JsonReader::VectorValue);
}

// ---- values

std::optional<float> JsonReader::FloatValue(const Json& value, std::string_view where) {
    // The finite test turns away a number that becomes an infinity as a float, where NarrowToFloat
    // in the described reads lets it through.
    const std::optional<float> number = value.IsNumber() ? value.TryFloat() : std::nullopt;
    if (!number || !std::isfinite(*number)) {
        Fail(where, "expected a finite number");
        return std::nullopt;
    }
    return number;
}

std::optional<int> JsonReader::IntValue(const Json& value, std::string_view where) {
    const std::optional<int32_t> number = value.TryInt32();
    if (!number) Fail(where, "expected a whole number");
    return number;
}

std::optional<bool> JsonReader::BoolValue(const Json& value, std::string_view where) {
    const std::optional<bool> flag = value.TryBool();
    if (!flag) Fail(where, "expected true or false");
    return flag;
}

std::optional<std::string> JsonReader::TextValue(const Json& value, std::string_view where) {
    if (!value.IsString()) {
        Fail(where, "expected a text");
        return std::nullopt;
    }
    return value.Text();
}

std::optional<engine::Color> JsonReader::ColorValue(const Json& value, std::string_view where) {
    // Stricter than the colour of the described reads: the "#" is required, and there is no object
    // form.
    const std::optional<engine::Color> color = value.IsString() ? ParseHexColor(value.Text()) : std::nullopt;
    if (!color) Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return color;
}

std::optional<engine::Vector2> JsonReader::VectorValue(const Json& value, std::string_view where) {
    if (value.IsArray() && value.Size() == 2) {
        // value_or keeps GCC's -O1 flow analysis (sanitizer builds) from seeing an unset optional read.
        const float x = value.Items()[0].IsNumber() ? value.Items()[0].TryFloat().value_or(NAN) : NAN;
        const float y = value.Items()[1].IsNumber() ? value.Items()[1].TryFloat().value_or(NAN) : NAN;
        // NAN stands for both a non-number and a failed conversion, so this one test covers them
        // together with overflow. The pair is returned whole or not at all.
        if (std::isfinite(x) && std::isfinite(y)) return engine::Vector2{x, y};
    }
    Fail(where, "expected [x, y]");
    return std::nullopt;
}

bool JsonReader::Object(const Json& value, std::string_view where,
                        std::initializer_list<std::string_view> known) {
    if (!value.IsObject()) {
        Fail(where, "expected an object");
        return false;
    }
    // Goes on after an unknown key so that each one is reported, and still returns true: false
    // means only that the value is no object. A caller that wants to reject unknown members has to
    // look at the errors.
    for (const std::string& key : value.Keys()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (!found) Fail(Path(where, key), "unknown member");
    }
    return true;
}

std::optional<engine::Color> JsonReader::ParseHexColor(std::string_view text) {
    // Lengths 7 and 9 are "#" with three or four pairs of digits, which lets the loops index
    // without further bounds tests.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // `i` counts pairs, each starting at 1 + 2i: three rounds for length 7, which leave alpha at
    // 1, and four for 9. In "#FF8000" the second pair is 8 * 16 + 0 = 128, and 128 / 255 is about
    // 0.502.
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int value = 0;
        for (size_t j = 1 + i * 2; j < 3 + i * 2; ++j) {
            const char c = text[j];
            int digit = 0;
            if (c >= '0' && c <= '9') {
                digit = c - '0';
            } else if (c >= 'a' && c <= 'f') {
                digit = c - 'a' + 10;
            } else if (c >= 'A' && c <= 'F') {
                digit = c - 'A' + 10;
            } else {
                return std::nullopt;
            }
            value = value * 16 + digit;
        }
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    return engine::Color{channels[0], channels[1], channels[2], channels[3]};
}

// ---- lenient reads

const Json& JsonReader::LenientMember(const Json& object, std::string_view key) {
    // One lasting null is shared by all misses, so a reference can be returned and calls can be
    // chained: LenientInt over a missing member is 0. A reference to a found member is good only
    // while `object` lives.
    static const Json kNull;
    const Json* member = object.IsObject() ? object.Find(key) : nullptr;
    return member != nullptr ? *member : kNull;
}

// Tells a member that is absent from one that holds null, which LenientMember gives back alike.
bool JsonReader::HasMember(const Json& object, std::string_view key) {
    return object.IsObject() && object.Find(key) != nullptr;
}

const Json& JsonReader::LenientItem(const Json& array, size_t index) {
    static const Json kNull;
    return array.IsArray() && index < array.Size() ? array.Items()[index] : kNull;
}

const std::vector<Json>& JsonReader::LenientItems(const Json& array) {
    static const std::vector<Json> kNone;
    return array.IsArray() ? array.Items() : kNone;
}

int JsonReader::LenientInt(const Json& value) {
    if (!value.IsNumber()) return 0;
    if (const std::optional<int32_t> whole = value.TryInt32()) return *whole;
    const double number = value.TryDouble().value_or(0.0);
    if (!std::isfinite(number)) return 0;
    constexpr double kLowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kHighest = static_cast<double>(std::numeric_limits<int>::max());
    // Clamped before the cast, which is undefined for a double outside int: 3e9 gives 2147483647.
    // Both limits are exact in a double. In between, the fraction is dropped toward zero, so 2.9
    // gives 2 and -2.9 gives -2.
    if (number <= kLowest) return std::numeric_limits<int>::min();
    if (number >= kHighest) return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(number));
}

float JsonReader::LenientFloat(const Json& value) {
    if (!value.IsNumber()) return 0.0f;
    const float number = value.TryFloat().value_or(0.0f);
    // A number too large for a float becomes 0 here, whereas LenientInt clamps.
    return std::isfinite(number) ? number : 0.0f;
}

const std::string& JsonReader::LenientText(const Json& value) {
    return value.Text();
}

std::vector<int> JsonReader::LenientIntList(const Json& value) {
    std::vector<int> out;
    // One entry per item, so positions match the array: [1, "x", 2.7] gives 1, 0, 2. A value that
    // is no array gives an empty list.
    for (const Json& item : LenientItems(value)) out.push_back(LenientInt(item));
    return out;
}

}  // namespace Nimbo
