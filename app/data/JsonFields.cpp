/*
 * Turns members of a parsed JSON tree into typed values. The keyed reads go through Member, which
 * checks the container and finds the key; they then test the type themselves or pass the value,
 * under its full path, to the matching value form. Failures end in Fail, which keeps the first
 * one, so a caller can read on with fallback values. The error is never cleared, so one instance
 * serves one document.
 */
#include "app/data/JsonFields.h"

#include <cmath>

#include "engine/Concat.h"

using runtime::Json;

namespace {

// An empty `where` stands for the document root: "box" and "floorY" give "box.floorY", while ""
// and "percent" give just "percent".
std::string Path(std::string_view where, std::string_view key) {
    return where.empty() ? std::string(key) : engine::Concat({where, ".", key});
}

}  // namespace

void JsonFields::Fail(std::string_view where, std::string_view reason) {
    // The stored text holds at least ": ", so one failure is enough to turn Ok() false. Dropping
    // later reasons lets a caller range-check a fallback value without hiding why the read itself
    // failed.
    if (error_.empty()) error_ = engine::Concat({where, ": ", reason});
}

const Json* JsonFields::Member(const Json& object, std::string_view where, std::string_view key) {
    if (!object.IsObject()) {
        Fail(where.empty() ? "document" : where, "expected an object");
        return nullptr;
    }
    const Json* member = object.Find(key);
    if (member == nullptr) Fail(Path(where, key), "missing");
    return member;
}

const Json* JsonFields::ObjectMember(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member != nullptr && !member->IsObject()) {
        Fail(Path(where, key), "expected an object");
        return nullptr;
    }
    return member;
}

const Json* JsonFields::ArrayMember(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member != nullptr && !member->IsArray()) {
        Fail(Path(where, key), "expected an array");
        return nullptr;
    }
    return member;
}

std::optional<float> JsonFields::Float(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member == nullptr) return std::nullopt;
    // The path is a temporary that lives until the call returns, and Fail builds its own string
    // from it, so no view outlasts its text.
    return FloatValue(*member, Path(where, key));
}

std::optional<int> JsonFields::Int(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member == nullptr) return std::nullopt;
    return IntValue(*member, Path(where, key));
}

std::optional<bool> JsonFields::Bool(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member == nullptr) return std::nullopt;
    const std::optional<bool> value = member->TryBool();
    if (!value) Fail(Path(where, key), "expected true or false");
    return value;
}

std::optional<std::string> JsonFields::Text(const Json& object, std::string_view where,
                                            std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member == nullptr) return std::nullopt;
    return TextValue(*member, Path(where, key));
}

std::optional<engine::Color> JsonFields::Color(const Json& object, std::string_view where, std::string_view key) {
    const Json* member = Member(object, where, key);
    if (member == nullptr) return std::nullopt;
    return ColorValue(*member, Path(where, key));
}

std::optional<engine::Color> JsonFields::ColorValue(const Json& value, std::string_view where) {
    const std::optional<std::string> text = TextValue(value, where);
    if (!text) return std::nullopt;
    // The length is tested first, so index 0 exists; the digit search starts at 1 to skip the '#'.
    // After this test std::stoi below meets hexadecimal digits only and cannot throw.
    const bool shaped = (text->size() == 7 || text->size() == 9) && (*text)[0] == '#' &&
                        text->find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!shaped) {
        Fail(where, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
        return std::nullopt;
    }
    // Channel i takes the two digits from position 1 + 2 * i: in "#FF8000" channel 1 reads "80" at
    // position 3, 128 / 255 or about 0.502. Channel 3 starts at position 7, which only the
    // nine-character form has.
    const auto channel = [&](size_t i) {
        return static_cast<float>(std::stoi(text->substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
    };
    return engine::Color(channel(0), channel(1), channel(2), text->size() == 9 ? channel(3) : 1.0f);
}

std::optional<float> JsonFields::FloatValue(const Json& value, std::string_view where) {
    const std::optional<double> number = value.TryDouble();
    // Tested after narrowing to float: 1e39 is a finite double but becomes infinity as a float, so
    // it is rejected.
    if (!number || !std::isfinite(static_cast<float>(*number))) {
        Fail(where, "expected a finite number");
        return std::nullopt;
    }
    return static_cast<float>(*number);
}

std::optional<int> JsonFields::IntValue(const Json& value, std::string_view where) {
    const std::optional<int32_t> number = value.TryInt32();
    if (!number) Fail(where, "expected a whole number");
    return number;
}

std::optional<std::string> JsonFields::TextValue(const Json& value, std::string_view where) {
    if (!value.IsString()) {
        Fail(where, "expected a text");
        return std::nullopt;
    }
    return value.Text();
}
