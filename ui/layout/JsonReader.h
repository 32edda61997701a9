#pragma once
// JsonReader: typed reads of JSON members for the UI kit's data assets, collecting every failure as a
// readable line ("Content/Title.text.size: expected a number"). A failed read returns none and leaves
// later reads working, so a reader reads everything and checks Ok() once. Any single thread.
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "runtime/Json.h"

namespace Nimbo::UI {

class JsonReader {
public:
    // True when `value` is an object whose keys are all in `known`; records each unknown key (a typo in
    // designer data must not pass silently).
    bool Object(const runtime::Json& value, std::string_view where, std::initializer_list<std::string_view> known);

    // Members of `object` (absent: none, no failure; present with the wrong type: none and a failure).
    std::optional<float> Float(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<int> Int(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<bool> Bool(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<std::string> Text(const runtime::Json& object, std::string_view where, std::string_view key);
    // [x, y]
    std::optional<engine::Vector2> Vector(const runtime::Json& object, std::string_view where,
                                          std::string_view key);

    void Fail(std::string_view where, std::string_view reason);
    bool Ok() const { return errors_.empty(); }
    const std::vector<std::string>& Errors() const { return errors_; }
    // The failures joined with "; ".
    std::string Joined() const;

    static std::string Path(std::string_view where, std::string_view key);
    // "#RRGGBB" or "#RRGGBBAA" (hex, either case).
    static std::optional<engine::Color> ParseHexColor(std::string_view text);

private:
    std::vector<std::string> errors_;
};

}  // namespace Nimbo::UI
