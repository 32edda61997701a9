/*
 * Walks a parsed JSON value alongside a type description and writes native values through untyped
 * pointers. ReadJsonValue picks a reader by the type's kind, and it and ReadJsonRecord call each
 * other for nested records and lists. A shared JsonReadContext carries the current path, the
 * nesting depth and the first error through that recursion, so failures travel back as false while
 * the place and reason stay in the context. A failed read may leave its target partly written;
 * TypedJson::ReadInto hides this by filling a temporary value first.
 */
#include "data/tables/TypedJson.h"

#include <cmath>
#include <limits>
#include <memory>

#include "data/tables/HtmlColor.h"
#include "data/tables/detail/IntegerRange.h"
#include "data/tables/detail/JsonValueReader.h"
#include "data/tables/detail/Text.h"
#include "runtime/Decimal.h"
#include "runtime/NumberFormat.h"
#include "runtime/Utf8.h"

namespace Nimbo::DataTableSystem {
namespace detail {
namespace {

using Json = runtime::Json;

// Deep enough for any designed record; bounds the recursion of self-nesting types.
constexpr int kMaxDepth = 64;

// Records only the first failure, with the path as it is at that moment, because the guards
// shorten the path again while the calls return. Always returns false, so a reader can report and
// leave in one statement.
bool Fail(JsonReadContext& context, std::string_view what) {
    if (context.error.empty()) {
        context.error = context.path.empty() ? std::string("(top)") : context.path;
        context.error += ": ";
        context.error += what;
    }
    return false;
}

// Appends a path step for the lifetime of the guard.
class PathStep {
public:
    PathStep(JsonReadContext& context, std::string_view step)
        : context_(context), size_(context.path.size()) {
        // Member names are joined with a dot and list indexes are not: "range" then "min" gives
        // "range.min", "listReward" then "[0]" gives "listReward[0]".
        if (!step.empty() && step.front() != '[' && !context_.path.empty()) context_.path += '.';
        context_.path += step;
    }
    // Cuts the path back to its length before this step. This relies on guards ending in the
    // reverse order of their creation, which block scope ensures.
    ~PathStep() { context_.path.resize(size_); }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;

private:
    JsonReadContext& context_;
    std::size_t size_;
};

// The setter narrows without checking, so each branch must test the range before calling it.
// Numbers written with a fraction or exponent are accepted when their value is whole: 5.0 stores
// 5, while 5.5 is refused.
bool ReadWholeNumber(const Json& json, const TypeInfo& type, void* target, JsonReadContext& context) {
    const IntegerRange range = RangeOf(type.kind);
    const std::string expected = "expected a whole number in the range of " + type.name;
    if (json.IsInteger()) {
        if (const auto value = json.TryInt64()) {
            if (!range.Contains(*value)) return Fail(context, expected);
            type.setInteger(target, *value);
            return true;
        }
        const auto value = *json.TryUInt64();  // an integer above INT64_MAX
        if (!range.ContainsUnsigned(value)) return Fail(context, expected);
        // The cast only carries the bits: 18446744073709551615 travels as -1 and becomes the same
        // large value again when stored in an unsigned 64-bit field.
        type.setInteger(target, static_cast<std::int64_t>(value));
        return true;
    }
    if (json.GetKind() == Json::Kind::Float) {
        const double value = *json.TryDouble();
        // Integral values only; the bounds are exact powers of two, so the comparisons are exact.
        if (!std::isfinite(value) || std::trunc(value) != value) return Fail(context, expected);
        // The two signs use different bounds. -2^63 itself fits std::int64_t, so only smaller
        // values are refused; 2^64 does not fit std::uint64_t, so it is refused along with larger
        // ones. Both tests must precede the casts, since converting an out-of-range double to an
        // integer is undefined.
        if (value < 0) {
            if (value < -9223372036854775808.0) return Fail(context, expected);
            const auto whole = static_cast<std::int64_t>(value);
            if (!range.Contains(whole)) return Fail(context, expected);
            type.setInteger(target, whole);
        } else {
            if (value >= 18446744073709551616.0) return Fail(context, expected);
            const auto whole = static_cast<std::uint64_t>(value);
            if (!range.ContainsUnsigned(whole)) return Fail(context, expected);
            type.setInteger(target, static_cast<std::int64_t>(whole));
        }
        return true;
    }
    return Fail(context, expected);
}

// Beyond the float range a value reads as an infinity, as the text parsers give (a plain conversion of
// such a double is undefined).
float NarrowToFloat(double value) {
    constexpr double kMax = std::numeric_limits<float>::max();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // For example, 1e39 becomes infinity and -1e39 becomes negative infinity. NaN and existing
    // infinities skip this test and go through the plain conversion.
    if (std::isfinite(value) && std::fabs(value) > kMax) return value > 0 ? kInfinity : -kInfinity;
    return static_cast<float>(value);
}

// Accepts texts as well because JSON numbers cannot express NaN or infinity.
std::optional<double> JsonDouble(const Json& json) {
    if (json.IsNumber()) return json.TryDouble();
    if (json.IsString()) return runtime::TryParseDouble(json.Text());
    return std::nullopt;
}

std::optional<runtime::Decimal> JsonDecimal(const Json& json) {
    // Integers are converted directly, so large ones keep digits that a detour through double
    // would round away.
    if (json.IsInteger()) {
        if (const auto value = json.TryInt64()) return runtime::Decimal(*value);
        return runtime::Decimal(*json.TryUInt64());
    }
    if (json.GetKind() == Json::Kind::Float) {
        // Goes through the round-trip text of the double, so 0.1 becomes the decimal 0.1 and not
        // its long binary expansion. The Float style admits the exponent that such text may
        // contain.
        return runtime::Decimal::TryParse(runtime::FormatNumber(*json.TryDouble(), "R"),
                                          runtime::NumberStyles::Float);
    }
    if (json.IsString()) return runtime::Decimal::TryParse(json.Text());
    return std::nullopt;
}

// Counts UTF-16 units to find exactly one scalar: one unit outside the surrogate range, or a high
// surrogate followed by a low one. Empty text, longer text and a letter with a separate combining
// mark all give nothing.
std::optional<char32_t> SingleScalar(std::string_view text) {
    const auto utf16 = runtime::Utf8ToUtf16(text);
    if (!utf16) return std::nullopt;
    if (utf16->size() == 1 && ((*utf16)[0] < 0xD800 || (*utf16)[0] > 0xDFFF)) return (*utf16)[0];
    if (utf16->size() == 2 && (*utf16)[0] >= 0xD800 && (*utf16)[0] <= 0xDBFF && (*utf16)[1] >= 0xDC00 &&
        (*utf16)[1] <= 0xDFFF) {
        // For the pair D83D DE00: 0x3D shifted left by 10 is 0xF400, plus 0x200 is 0xF600, plus
        // 0x10000 is U+1F600.
        return static_cast<char32_t>(0x10000 + (((*utf16)[0] - 0xD800) << 10) + ((*utf16)[1] - 0xDC00));
    }
    return std::nullopt;
}

bool ReadColor(const Json& json, engine::Color& target, JsonReadContext& context) {
    if (json.IsString()) {
        std::string text = json.Text();
        // The leading # is optional in JSON, so "ff8800" is parsed as "#ff8800".
        if (text.empty() || text.front() != '#') text.insert(text.begin(), '#');
        const auto color = HtmlColor::TryParse(text);
        if (!color) return Fail(context, "expected an HTML colour (#rgb, #rgba, #rrggbb or #rrggbbaa)");
        target = *color;
        return true;
    }
    if (!json.IsObject()) return Fail(context, "expected a colour text or an object {r, g, b, a}");
    // Channels are gathered in a local colour, so a bad channel leaves the target untouched and
    // channels left out keep the defaults of engine::Color rather than the target's earlier
    // values.
    engine::Color color;
    for (std::size_t i = 0; i < json.Size(); ++i) {
        const std::string& key = json.Keys()[i];
        const Json& value = json.Items()[i];
        float* channel = EqualsIgnoreCase(key, "r")   ? &color.r
                         : EqualsIgnoreCase(key, "g") ? &color.g
                         : EqualsIgnoreCase(key, "b") ? &color.b
                         : EqualsIgnoreCase(key, "a") ? &color.a
                                                      : nullptr;
        const PathStep step(context, key);
        if (channel == nullptr) {
            if (context.onUnknownMember) context.onUnknownMember(context.path, key);
            continue;
        }
        if (!value.IsNumber()) return Fail(context, "expected a number");
        *channel = NarrowToFloat(*value.TryDouble());
    }
    target = color;
    return true;
}

// Prefers an exact name, then compares without letter case from the record itself up through its
// bases. The depth result counts the steps to the record that declares the field, 0 for the record
// itself and 1 for its direct base; it is meaningful only when a field is returned.
const FieldInfo* FindFieldIgnoringCase(const RecordInfo& record, std::string_view name, int& depth) {
    if (const FieldInfo* exact = record.FindField(name, &depth)) return exact;
    depth = 0;
    for (const RecordInfo* r = &record; r != nullptr;
         r = r->base != nullptr ? &r->base() : nullptr, ++depth) {
        for (const FieldInfo& field : r->fields)
            if (EqualsIgnoreCase(field.name, name)) return &field;
    }
    return nullptr;
}

// Works without knowing the static type: the description creates a default value, moves it over
// the target and deletes the emptied source.
void ResetToDefault(const TypeInfo& type, void* target) {
    const std::unique_ptr<void, void (*)(void*)> fresh(type.create(), type.destroy);
    type.moveAssign(target, fresh.get());
}

}  // namespace

// Fields are written straight into the target in the order of the JSON members, so those before a
// failing member stay written. Callers that need all or nothing must discard the target.
bool ReadJsonRecord(const Json& json, const RecordInfo& record, void* target, JsonReadContext& context) {
    if (!json.IsObject()) return Fail(context, "expected an object");
    // Records and lists share this counter. With a limit of 64, 64 levels can be open at once and
    // the next one is refused.
    if (context.depth >= kMaxDepth) return Fail(context, "nested too deeply");
    ++context.depth;
    bool ok = true;
    for (std::size_t i = 0; i < json.Size(); ++i) {
        const std::string& key = json.Keys()[i];
        const Json& value = json.Items()[i];
        const PathStep step(context, key);
        int depth = 0;
        const FieldInfo* field = FindFieldIgnoringCase(record, key, depth);
        if (field == nullptr) {
            if (context.onUnknownMember) context.onUnknownMember(context.path, key);
            continue;
        }
        // The depth from the lookup must go with the field, since a field declared in a base has
        // to be addressed within that base part of the target.
        if (!ReadJsonValue(value, field->type(), record.FieldAddress(*field, depth, target), context)) {
            ok = false;
            break;
        }
    }
    // Reached on success and failure alike, because the loop breaks instead of returning; the
    // count would otherwise drift for later siblings.
    --context.depth;
    return ok;
}

// The target must point to an object of exactly the described type, as each case casts it without
// a check. Null is accepted for texts, records and lists, which become empty or default; the other
// kinds refuse it.
bool ReadJsonValue(const Json& json, const TypeInfo& type, void* target, JsonReadContext& context) {
    switch (type.kind) {
        case FieldKind::Text:
            if (json.IsNull()) {
                static_cast<std::string*>(target)->clear();
                return true;
            }
            if (!json.IsString()) return Fail(context, "expected a text");
            *static_cast<std::string*>(target) = json.Text();
            return true;
        case FieldKind::Character: {
            const auto scalar = json.IsString() ? SingleScalar(json.Text()) : std::nullopt;
            if (!scalar) return Fail(context, "expected a text of one character");
            *static_cast<char32_t*>(target) = *scalar;
            return true;
        }
        case FieldKind::Enum: {
            // Stays empty for a wrong JSON kind, an unknown name or a number out of range, so one
            // check below reports them all.
            std::optional<std::int64_t> value;
            if (json.IsString()) {
                value = type.enumInfo->Parse(json.Text());
            } else if (json.IsInteger()) {
                if (const auto number = json.TryInt64()) {
                    // Negative numbers are tested against the minimum only, because casting them
                    // to unsigned would make them huge. For an 8-bit signed enumeration, -5 passes
                    // and 200 fails against the maximum of 127.
                    if (*number >= type.enumInfo->minValue &&
                        (*number < 0 || static_cast<std::uint64_t>(*number) <= type.enumInfo->maxValue))
                        value = *number;
                } else if (const auto bits = json.TryUInt64(); bits && *bits <= type.enumInfo->maxValue) {
                    value = static_cast<std::int64_t>(*bits);
                }
            }
            if (!value) return Fail(context, "expected a value of " + type.name + " (a name or a number)");
            type.setInteger(target, *value);
            return true;
        }
        case FieldKind::Bool:
            if (!json.IsBool()) return Fail(context, "expected true or false");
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
            return ReadWholeNumber(json, type, target, context);
        case FieldKind::Float: {
            const auto value = JsonDouble(json);
            if (!value) return Fail(context, "expected a number");
            *static_cast<float*>(target) = NarrowToFloat(*value);
            return true;
        }
        case FieldKind::Double: {
            const auto value = JsonDouble(json);
            if (!value) return Fail(context, "expected a number");
            *static_cast<double*>(target) = *value;
            return true;
        }
        case FieldKind::Decimal: {
            const auto value = JsonDecimal(json);
            if (!value) return Fail(context, "expected a decimal number");
            *static_cast<runtime::Decimal*>(target) = *value;
            return true;
        }
        case FieldKind::Color:
            return ReadColor(json, *static_cast<engine::Color*>(target), context);
        case FieldKind::Record:
            if (json.IsNull()) {
                ResetToDefault(type, target);
                return true;
            }
            return ReadJsonRecord(json, type.record(), target, context);
        case FieldKind::List: {
            if (json.IsNull()) {
                type.clear(target);
                return true;
            }
            if (!json.IsArray()) return Fail(context, "expected an array");
            if (context.depth >= kMaxDepth) return Fail(context, "nested too deeply");
            ++context.depth;
            // The array replaces the default elements of the list instead of extending them.
            type.clear(target);
            const TypeInfo& element = type.element();
            bool ok = true;
            for (std::size_t i = 0; ok && i < json.Size(); ++i) {
                const PathStep step(context, "[" + std::to_string(i) + "]");
                // The address from append lasts until the next append, so each element is read
                // completely before another is added. The loop stops at the first element that
                // fails.
                ok = ReadJsonValue(json.Items()[i], element, type.append(target), context);
            }
            --context.depth;
            return ok;
        }
        case FieldKind::Other:
            break;
    }
    return Fail(context, "a value of type " + type.name + " cannot be read from JSON");
}

}  // namespace detail

bool TypedJson::ReadInto(std::string_view jsonText, const TypeInfo& type, void* target, std::string* error) {
    const std::optional<runtime::Json> json = runtime::Json::Parse(jsonText);
    if (!json) {
        if (error != nullptr) *error = "not valid JSON";
        return false;
    }
    // No handler for unknown members is set, so they are skipped silently here.
    detail::JsonReadContext context;
    // The unique_ptr deletes the temporary through the type's own destroy function, on failure as
    // well as after the move.
    const std::unique_ptr<void, void (*)(void*)> fresh(type.create(), type.destroy);
    if (!detail::ReadJsonValue(*json, type, fresh.get(), context)) {
        if (error != nullptr) *error = context.error;
        return false;
    }
    type.moveAssign(target, fresh.get());
    return true;
}

}  // namespace Nimbo::DataTableSystem
