// JsonReader's reads into described types (data/tables/TypeInfo.h).
#include <cmath>
#include <limits>
#include <memory>

#include "data/json/JsonReader.h"
#include "data/tables/HtmlColor.h"
#include "data/tables/detail/IntegerRange.h"
#include "data/tables/detail/Text.h"
#include "runtime/Decimal.h"
#include "runtime/NumberFormat.h"
#include "runtime/Utf8.h"

namespace Nimbo {

using runtime::Json;
using namespace DataTableSystem;
using DataTableSystem::detail::EqualsIgnoreCase;
using DataTableSystem::detail::IntegerRange;
using DataTableSystem::detail::RangeOf;

namespace {

// Deep enough for any designed record; bounds the recursion of self-nesting types.
constexpr int kMaxDepth = 64;

// Beyond the float range a value reads as an infinity, as the text parsers give (a plain conversion of
// such a double is undefined).
float NarrowToFloat(double value) {
    // The comparison is done in double, before the cast: 1e39 gives infinity and -1e39 its
    // negative, while a NaN or an infinity fails isfinite and goes through the cast unchanged.
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::isfinite(value) && std::fabs(value) > kMax) return value > 0 ? kInfinity : -kInfinity;
    return static_cast<float>(value);
}

// Text is accepted beside numbers, so a quoted "1.5" fills a Float or Double field; WholeNumber
// makes no such allowance.
std::optional<double> JsonDouble(const Json& json) {
    if (json.IsNumber()) return json.TryDouble();
    if (json.IsString()) return runtime::TryParseDouble(json.Text());
    return std::nullopt;
}

std::optional<runtime::Decimal> JsonDecimal(const Json& json) {
    if (json.IsInteger()) {
        // An integer that fails the signed read lies above INT64_MAX, so the unsigned read is
        // dereferenced without a test.
        if (const auto value = json.TryInt64()) return runtime::Decimal(*value);
        return runtime::Decimal(*json.TryUInt64());
    }
    if (json.GetKind() == Json::Kind::Float) {
        // Goes through the round-trip text rather than the binary value, so that 0.1 becomes the
        // decimal 0.1 and not the longer expansion of the nearest double. The Float style admits
        // an exponent in that text.
        return runtime::Decimal::TryParse(runtime::FormatNumber(*json.TryDouble(), "R"),
                                          runtime::NumberStyles::Float);
    }
    if (json.IsString()) return runtime::Decimal::TryParse(json.Text());
    return std::nullopt;
}

// Counts in UTF-16 units: one unit that is no surrogate, or a high and a low surrogate joined into
// one scalar. Empty text and "ab" give nullopt, and so does a letter followed by a separate
// combining mark.
std::optional<char32_t> SingleScalar(std::string_view text) {
    const auto utf16 = runtime::Utf8ToUtf16(text);
    if (!utf16) return std::nullopt;
    if (utf16->size() == 1 && ((*utf16)[0] < 0xD800 || (*utf16)[0] > 0xDFFF)) return (*utf16)[0];
    if (utf16->size() == 2 && (*utf16)[0] >= 0xD800 && (*utf16)[0] <= 0xDBFF && (*utf16)[1] >= 0xDC00 &&
        (*utf16)[1] <= 0xDFFF) {
        return static_cast<char32_t>(0x10000 + (((*utf16)[0] - 0xD800) << 10) + ((*utf16)[1] - 0xDC00));
    }
    return std::nullopt;
}

const FieldInfo* FindFieldIgnoringCase(const RecordInfo& record, std::string_view name, int& depth) {
    if (const FieldInfo* exact = record.FindField(name, &depth)) return exact;
    // Restarts the count at the most derived record. It grows by one per base, and FieldAddress
    // needs it to locate the field. Where names differ only in case, the derived record's field is
    // found before its base's.
    depth = 0;
    for (const RecordInfo* r = &record; r != nullptr;
         r = r->base != nullptr ? &r->base() : nullptr, ++depth) {
        for (const FieldInfo& field : r->fields)
            if (EqualsIgnoreCase(field.name, name)) return &field;
    }
    return nullptr;
}

void ResetToDefault(const TypeInfo& type, void* target) {
    // The type is known only at run time, so the default comes from create(), is moved over the
    // target, and the emptied object is freed by the matching destroy.
    const std::unique_ptr<void, void (*)(void*)> fresh(type.create(), type.destroy);
    type.moveAssign(target, fresh.get());
}

}  // namespace

// One described read: where it stands and how deep, failing into its reader.
class JsonDescribedRead {
public:
    JsonDescribedRead(JsonReader& reader, std::string_view where) : reader_(reader), path_(where) {}

    bool Value(const Json& json, const TypeInfo& type, void* target);
    bool Record(const Json& json, const RecordInfo& record, void* target);

private:
    // Appends a path step for the lifetime of the guard.
    class Step {
    public:
        // size_ is taken before anything is appended, and depends on path_ being declared first.
        // Array steps attach without a dot: "rows", "[3]", "min" build "rows[3].min".
        Step(JsonDescribedRead& read, std::string_view step) : path_(read.path_), size_(path_.size()) {
            if (!step.empty() && step.front() != '[' && !path_.empty()) path_ += '.';
            path_ += step;
        }
        // Cuts back to the length at construction, which is right only while guards end in reverse
        // order; the nested scopes in Record, Colour and Value ensure that.
        ~Step() { path_.resize(size_); }
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        std::string& path_;
        std::size_t size_;
    };

    // Returns false so that callers can fail in one statement. The reader builds its message at
    // once, so the path may shrink afterwards.
    bool Fail(std::string_view what) {
        reader_.Fail(path_, what);
        return false;
    }
    // Both callers have pushed their Step already, so the path passed on ends with the member's
    // own name. An unknown member does not fail the read.
    void Unknown(std::string_view member) {
        if (reader_.onUnknownMember_) reader_.onUnknownMember_(path_, member);
    }
    bool WholeNumber(const Json& json, const TypeInfo& type, void* target);
    bool Colour(const Json& json, engine::Color& target);

    JsonReader& reader_;
    std::string path_;  // "rows[3].range.min"
    int depth_ = 0;
};

bool JsonDescribedRead::WholeNumber(const Json& json, const TypeInfo& type, void* target) {
    const IntegerRange range = RangeOf(type.kind);
    const std::string expected = "expected a whole number in the range of " + type.name;
    if (json.IsInteger()) {
        if (const auto value = json.TryInt64()) {
            if (!range.Contains(*value)) return Fail(expected);
            type.setInteger(target, *value);
            return true;
        }
        const auto value = *json.TryUInt64();  // an integer above INT64_MAX
        if (!range.ContainsUnsigned(value)) return Fail(expected);
        // Only the bits are kept: 18446744073709551615 is handed over as -1.
        type.setInteger(target, static_cast<std::int64_t>(value));
        return true;
    }
    if (json.GetKind() == Json::Kind::Float) {
        const double value = *json.TryDouble();
        // Integral values only; the bounds are exact powers of two, so the comparisons are exact.
        if (!std::isfinite(value) || std::trunc(value) != value) return Fail(expected);
        // Negative values need int64 and large positive ones uint64, hence two branches. -2^63
        // itself is allowed and 2^64 is not, as the casts are defined just within those limits.
        // -0.0 is not below zero and takes the second branch as 0.
        if (value < 0) {
            if (value < -9223372036854775808.0) return Fail(expected);
            const auto whole = static_cast<std::int64_t>(value);
            if (!range.Contains(whole)) return Fail(expected);
            type.setInteger(target, whole);
        } else {
            if (value >= 18446744073709551616.0) return Fail(expected);
            const auto whole = static_cast<std::uint64_t>(value);
            if (!range.ContainsUnsigned(whole)) return Fail(expected);
            type.setInteger(target, static_cast<std::int64_t>(whole));
        }
        return true;
    }
    return Fail(expected);
}

bool JsonDescribedRead::Colour(const Json& json, engine::Color& target) {
    if (json.IsString()) {
        std::string text = json.Text();
        if (text.empty() || text.front() != '#') text.insert(text.begin(), '#');
        const auto color = HtmlColor::TryParse(text);
        if (!color) return Fail("expected an HTML colour (#rgb, #rgba, #rrggbb or #rrggbbaa)");
        target = *color;
        return true;
    }
    if (!json.IsObject()) return Fail("expected a colour text or an object {r, g, b, a}");
    // Filled aside so that a bad channel leaves the target as it was; channels not named keep the
    // default of engine::Color.
    engine::Color color;
    for (std::size_t i = 0; i < json.Size(); ++i) {
        const std::string& key = json.Keys()[i];
        const Json& value = json.Items()[i];
        float* channel = EqualsIgnoreCase(key, "r")   ? &color.r
                         : EqualsIgnoreCase(key, "g") ? &color.g
                         : EqualsIgnoreCase(key, "b") ? &color.b
                         : EqualsIgnoreCase(key, "a") ? &color.a
                                                      : nullptr;
        const Step step(*this, key);
        if (channel == nullptr) {
            Unknown(key);
            continue;
        }
        if (!value.IsNumber()) return Fail("expected a number");
        *channel = NarrowToFloat(*value.TryDouble());
    }
    target = color;
    return true;
}

bool JsonDescribedRead::Record(const Json& json, const RecordInfo& record, void* target) {
    if (!json.IsObject()) return Fail("expected an object");
    // Tested before the increment, so a refused entry leaves the count balanced. Records and lists
    // share the count: 64 levels are read and the 65th is refused.
    if (depth_ >= kMaxDepth) return Fail("nested too deeply");
    ++depth_;
    bool ok = true;
    for (std::size_t i = 0; i < json.Size(); ++i) {
        const std::string& key = json.Keys()[i];
        const Json& value = json.Items()[i];
        const Step step(*this, key);
        int depth = 0;
        // Members are stored as they are met: {"hp":1,"HP":2} with a single field hp ends at 2,
        // and fields without a member keep their value.
        const FieldInfo* field = FindFieldIgnoringCase(record, key, depth);
        if (field == nullptr) {
            Unknown(key);
            continue;
        }
        if (!Value(value, field->type(), record.FieldAddress(*field, depth, target))) {
            // Leaves the loop rather than the method, so that the depth is lowered below. Fields
            // set so far stay set.
            ok = false;
            break;
        }
    }
    --depth_;
    return ok;
}

bool JsonDescribedRead::Value(const Json& json, const TypeInfo& type, void* target) {
    switch (type.kind) {
        case FieldKind::Text:
            // Null has a meaning for three kinds: a text and a list become empty, a record gets
            // its default. The other kinds reject it.
            if (json.IsNull()) {
                static_cast<std::string*>(target)->clear();
                return true;
            }
            if (!json.IsString()) return Fail("expected a text");
            *static_cast<std::string*>(target) = json.Text();
            return true;
        case FieldKind::Character: {
            const auto scalar = json.IsString() ? SingleScalar(json.Text()) : std::nullopt;
            if (!scalar) return Fail("expected a text of one character");
            *static_cast<char32_t*>(target) = *scalar;
            return true;
        }
        case FieldKind::Enum: {
            std::optional<std::int64_t> value;
            if (json.IsString()) {
                value = type.enumInfo->Parse(json.Text());
            } else if (json.IsInteger()) {
                if (const auto number = json.TryInt64()) {
                    // A number need only lie between the enumeration's bounds, not have a name.
                    // The sign is tested before the cast, since -1 as uint64 would compare as
                    // 18446744073709551615.
                    if (*number >= type.enumInfo->minValue &&
                        (*number < 0 || static_cast<std::uint64_t>(*number) <= type.enumInfo->maxValue))
                        value = *number;
                } else if (const auto bits = json.TryUInt64(); bits && *bits <= type.enumInfo->maxValue) {
                    value = static_cast<std::int64_t>(*bits);
                }
            }
            if (!value) return Fail("expected a value of " + type.name + " (a name or a number)");
            type.setInteger(target, *value);
            return true;
        }
        case FieldKind::Bool:
            if (!json.IsBool()) return Fail("expected true or false");
            *static_cast<bool*>(target) = *json.TryBool();
            return true;
        case FieldKind::Byte:
        case FieldKind::SByte:
        case FieldKind::Short:
        case FieldKind::UShort:
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Long:
        case FieldKind::ULong:
            return WholeNumber(json, type, target);
        case FieldKind::Float: {
            const auto value = JsonDouble(json);
            if (!value) return Fail("expected a number");
            *static_cast<float*>(target) = NarrowToFloat(*value);
            return true;
        }
        case FieldKind::Double: {
            const auto value = JsonDouble(json);
            if (!value) return Fail("expected a number");
            *static_cast<double*>(target) = *value;
            return true;
        }
        case FieldKind::Decimal: {
            const auto value = JsonDecimal(json);
            if (!value) return Fail("expected a decimal number");
            *static_cast<runtime::Decimal*>(target) = *value;
            return true;
        }
        case FieldKind::Color:
            return Colour(json, *static_cast<engine::Color*>(target));
        case FieldKind::Record:
            if (json.IsNull()) {
                ResetToDefault(type, target);
                return true;
            }
            return Record(json, type.record(), target);
        case FieldKind::List: {
            if (json.IsNull()) {
                type.clear(target);
                return true;
            }
            if (!json.IsArray()) return Fail("expected an array");
            if (depth_ >= kMaxDepth) return Fail("nested too deeply");
            ++depth_;
            // Emptied after the checks, so a value that is no array leaves the old elements, while
            // an array replaces them and is not added to them.
            type.clear(target);
            const TypeInfo& element = type.element();
            bool ok = true;
            for (std::size_t i = 0; ok && i < json.Size(); ++i) {
                const Step step(*this, "[" + std::to_string(i) + "]");
                // append adds an element and returns its storage, which is filled in place; an
                // element that fails stays in the list.
                ok = Value(json.Items()[i], element, type.append(target));
            }
            --depth_;
            return ok;
        }
        case FieldKind::Other:
            break;
    }
    return Fail("a value of type " + type.name + " cannot be read from JSON");
}

bool JsonReader::Described(const Json& value, std::string_view where, const TypeInfo& type, void* target) {
    // Each call starts at depth 0 with its own path and writes straight into `target`, which may
    // be partly filled when it returns false.
    return JsonDescribedRead(*this, where).Value(value, type, target);
}

bool JsonReader::DescribedRecord(const Json& value, std::string_view where, const RecordInfo& record,
                                 void* target) {
    return JsonDescribedRead(*this, where).Record(value, record, target);
}

bool JsonReader::ReadInto(std::string_view text, const TypeInfo& type, void* target, std::string* error) {
    const std::optional<Json> json = Json::Parse(text);
    if (!json) {
        if (error != nullptr) *error = "not valid JSON";
        return false;
    }
    JsonReader reader;
    // The read goes into a new object, so a failure at any depth leaves `target` untouched. It
    // also means that members missing from the text get the type's defaults instead of keeping the
    // target's values.
    const std::unique_ptr<void, void (*)(void*)> fresh(type.create(), type.destroy);
    if (!reader.Described(*json, "", type, fresh.get())) {
        if (error != nullptr) *error = reader.Error();
        return false;
    }
    type.moveAssign(target, fresh.get());
    return true;
}

}  // namespace Nimbo
