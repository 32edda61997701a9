#pragma once
// JsonFields: typed reads of the members of a JSON document for the app's data loaders, keeping the first
// failure as a readable reason ("box.floorY: expected a finite number"). A failed read returns none and
// leaves later reads working, so a loader reads everything and checks Ok() once. Main thread or any
// single thread.
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "runtime/Json.h"

class JsonFields {
public:
    // The member `key` of `object` (which must be an object), or null with a failure "<where>.<key>: ...".
    const runtime::Json* Member(const runtime::Json& object, std::string_view where, std::string_view key);
    const runtime::Json* ObjectMember(const runtime::Json& object, std::string_view where,
                                      std::string_view key);
    const runtime::Json* ArrayMember(const runtime::Json& object, std::string_view where,
                                     std::string_view key);
    std::optional<float> Float(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<int> Int(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<bool> Bool(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<std::string> Text(const runtime::Json& object, std::string_view where,
                                    std::string_view key);
    // A colour written "#RRGGBB" or "#RRGGBBAA" (hexadecimal, either case).
    std::optional<engine::Color> Color(const runtime::Json& object, std::string_view where, std::string_view key);

    // Value forms, for array items: `where` names the item ("balls[3]").
    std::optional<float> FloatValue(const runtime::Json& value, std::string_view where);
    std::optional<int> IntValue(const runtime::Json& value, std::string_view where);
    std::optional<std::string> TextValue(const runtime::Json& value, std::string_view where);
    std::optional<engine::Color> ColorValue(const runtime::Json& value, std::string_view where);

    // Records a failure of the caller's own rule (a range, a count).
    void Fail(std::string_view where, std::string_view reason);

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

private:
    std::string error_;
};
