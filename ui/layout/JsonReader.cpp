/*
 * Reads typed members from parsed JSON and turns problems into lines of text in errors_ instead of
 * stopping at the first. Object() checks the shape and the member names, then the typed readers
 * look members up by key and pass a bad value to Fail() under the place that Path() spells.
 * Failures pile up for the life of the reader, since nothing here clears them.
 */
#include "ui/layout/JsonReader.h"

#include <cmath>

#include "engine/Concat.h"

namespace Nimbo::UI {

using runtime::Json;

// An empty `where` stands for the document's root, so the key gets no leading dot: ("", "name")
// gives "name", ("Home/Title", "text") gives "Home/Title.text".
std::string JsonReader::Path(std::string_view where, std::string_view key) {
    if (where.empty()) return std::string(key);
    return engine::Concat({where, ".", key});
}

void JsonReader::Fail(std::string_view where, std::string_view reason) {
    errors_.push_back(engine::Concat({where.empty() ? std::string_view("(document)") : where, ": ", reason}));
}

std::string JsonReader::Joined() const {
    std::string out;
    for (const std::string& e : errors_) {
        if (!out.empty()) out += "; ";
        out += e;
    }
    return out;
}

// An unknown key is recorded but does not make the result false; only a value that is no object
// does. After true the caller can go on reading the known members, and must still ask Ok() for the
// verdict.
bool JsonReader::Object(const Json& value, std::string_view where, std::initializer_list<std::string_view> known) {
    if (!value.IsObject()) {
        Fail(where, "expected an object");
        return false;
    }
    for (const std::string& key : value.Keys()) {
        bool found = false;
        for (std::string_view k : known) found = found || k == key;
        if (!found) Fail(Path(where, key), "unknown member");
    }
    return true;
}

std::optional<float> JsonReader::Float(const Json& object, std::string_view where, std::string_view key) {
    const Json* v = object.Find(key);
    if (v == nullptr) return std::nullopt;
    const std::optional<float> f = v->IsNumber() ? v->TryFloat() : std::nullopt;
    if (!f || !std::isfinite(*f)) {
        Fail(Path(where, key), "expected a finite number");
        return std::nullopt;
    }
    return f;
}

std::optional<int> JsonReader::Int(const Json& object, std::string_view where, std::string_view key) {
    const Json* v = object.Find(key);
    if (v == nullptr) return std::nullopt;
    const std::optional<int32_t> i = v->TryInt32();
    if (!i) {
        Fail(Path(where, key), "expected a whole number");
        return std::nullopt;
    }
    return *i;
}

std::optional<bool> JsonReader::Bool(const Json& object, std::string_view where, std::string_view key) {
    const Json* v = object.Find(key);
    if (v == nullptr) return std::nullopt;
    const std::optional<bool> b = v->TryBool();
    if (!b) Fail(Path(where, key), "expected true or false");
    return b;
}

std::optional<std::string> JsonReader::Text(const Json& object, std::string_view where, std::string_view key) {
    const Json* v = object.Find(key);
    if (v == nullptr) return std::nullopt;
    if (!v->IsString()) {
        Fail(Path(where, key), "expected a text");
        return std::nullopt;
    }
    return v->Text();
}

std::optional<engine::Vector2> JsonReader::Vector(const Json& object, std::string_view where, std::string_view key) {
    const Json* v = object.Find(key);
    if (v == nullptr) return std::nullopt;
    // A bad entry becomes NAN and so fails the isfinite test, which lets a wrong kind, a wrong
    // length and an overflow all end in the one failure below.
    if (v->IsArray() && v->Size() == 2) {
        // value_or keeps GCC's -O1 flow analysis (sanitizer builds) from seeing an unset optional read.
        const float x = v->Items()[0].IsNumber() ? v->Items()[0].TryFloat().value_or(NAN) : NAN;
        const float y = v->Items()[1].IsNumber() ? v->Items()[1].TryFloat().value_or(NAN) : NAN;
        if (std::isfinite(x) && std::isfinite(y)) return engine::Vector2{x, y};
    }
    Fail(Path(where, key), "expected [x, y]");
    return std::nullopt;
}

std::optional<engine::Color> JsonReader::ParseHexColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text[0] != '#') return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Two digits per channel, starting after the '#': seven characters give i = 0..2 and leave
    // alpha at 1, nine give i = 0..3. "#FF8000" reads 255, 128 and 0, so 1.0, about 0.502 and 0.0.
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

}  // namespace Nimbo::UI
