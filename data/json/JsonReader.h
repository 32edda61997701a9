#pragma once
// JsonReader: the one reader of parsed JSON into typed values, for every designer file (data assets,
// tables, screen layouts, level files). It reads in two ways over one record of failures:
//
// - By hand, member by member, for a reader that checks its own rules as it goes:
//     JsonReader r;
//     const float y = r.Float(*doc, "box", "floorY").value_or(0.0f);   // must be there
//     const bool on = r.OptionalBool(*doc, "", "active").value_or(true);  // may be left out
//     if (!r.Ok()) error = r.Error();                                   // "box.floorY: missing"
//   A failed read returns none, records "<where>.<key>: <reason>" and leaves later reads working, so a
//   reader reads everything and checks Ok() once; Error() is the first failure, Errors() every one.
// - Into a described type (data/tables/TypeInfo.h), whole: Read(text, target) builds a fresh value
//   from the type's defaults, fills it and moves it into the target only when the whole text fitted.
//   Member names match a field exactly, else regardless of letter case; members without a field go to
//   the unknown-member handler (ignored when none is set); fields without a member keep their value;
//   null resets a record, list or text to its default. Texts, characters and bools need their JSON
//   kind; whole numbers need an integral number within the field's range; float, double and decimal
//   take any number (a text also, for "NaN", "Infinity" and exact decimals); enumerations take a number
//   or a text in the enumeration's text form; colours take an HTML colour text ("#" optional) or an
//   object {r, g, b, a}. The read stops at its first failure.
//
// - Leniently, for files whose rule is that no value is refused (the drop-ball level files): the static
//   Lenient... reads record nothing and answer for anything (below).
//
// Places are written as paths: "balls[3].radius"; a failure at the document itself reads "(document)".
// Pure; any single thread.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/tables/RecordInfo.h"
#include "data/tables/TypeInfo.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "runtime/Json.h"

namespace Nimbo {

class JsonReader {
public:
    using UnknownMember = std::function<void(std::string_view path, std::string_view member)>;

    // Members that must be there: `object` must be an object and hold `key`, else none and a failure
    // ("<where>: expected an object", "<where>.<key>: missing"); the wrong kind also fails.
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
    // "#RRGGBB" or "#RRGGBBAA".
    std::optional<engine::Color> Color(const runtime::Json& object, std::string_view where,
                                       std::string_view key);
    // [x, y]
    std::optional<engine::Vector2> Vector(const runtime::Json& object, std::string_view where,
                                          std::string_view key);

    // Members that may be left out: absent (or `object` not an object) gives none and no failure;
    // present with the wrong kind gives none and a failure.
    std::optional<float> OptionalFloat(const runtime::Json& object, std::string_view where,
                                       std::string_view key);
    std::optional<int> OptionalInt(const runtime::Json& object, std::string_view where, std::string_view key);
    std::optional<bool> OptionalBool(const runtime::Json& object, std::string_view where,
                                     std::string_view key);
    std::optional<std::string> OptionalText(const runtime::Json& object, std::string_view where,
                                            std::string_view key);
    std::optional<engine::Color> OptionalColor(const runtime::Json& object, std::string_view where,
                                               std::string_view key);
    std::optional<engine::Vector2> OptionalVector(const runtime::Json& object, std::string_view where,
                                                  std::string_view key);

    // Values, for array items: `where` names the item ("balls[3]").
    std::optional<float> FloatValue(const runtime::Json& value, std::string_view where);
    std::optional<int> IntValue(const runtime::Json& value, std::string_view where);
    std::optional<bool> BoolValue(const runtime::Json& value, std::string_view where);
    std::optional<std::string> TextValue(const runtime::Json& value, std::string_view where);
    std::optional<engine::Color> ColorValue(const runtime::Json& value, std::string_view where);
    std::optional<engine::Vector2> VectorValue(const runtime::Json& value, std::string_view where);

    // True when `value` is an object whose keys are all in `known`; records each unknown key (a typo in
    // designer data must not pass silently) as "<where>.<key>: unknown member".
    bool Object(const runtime::Json& value, std::string_view where,
                std::initializer_list<std::string_view> known);

    // Described types: `value` read into `target`, an object of `type` (or of `record`'s type), at the
    // place `where`. False after the first value that does not fit; the target may be partly filled.
    bool Described(const runtime::Json& value, std::string_view where, const DataTableSystem::TypeInfo& type,
                   void* target);
    bool DescribedRecord(const runtime::Json& value, std::string_view where,
                         const DataTableSystem::RecordInfo& record, void* target);
    // Called for each member of a described read that matches no field, with its path.
    void OnUnknownMember(UnknownMember handler) { onUnknownMember_ = std::move(handler); }

    // `text` read whole into `target`, an object of `type`: on any failure the target is unchanged and
    // `error` (optional) receives the reason ("not valid JSON", "max: expected a number").
    static bool ReadInto(std::string_view text, const DataTableSystem::TypeInfo& type, void* target,
                         std::string* error = nullptr);
    template <class T>
    static bool Read(std::string_view text, T& target, std::string* error = nullptr) {
        return ReadInto(text, DataTableSystem::TypeInfoOf<T>(), &target, error);
    }

    // Lenient reads: nothing is recorded and nothing is refused. An absent member, an item out of range and
    // a value of another kind read as null, 0, an empty text or list, or an object with no keys. A decimal
    // where a whole number belongs is cut toward zero, one beyond the int range stops at the range's end,
    // and a number that is not finite reads 0.
    //     const runtime::Json& shooter = JsonReader::LenientMember(level, "_levelShooterData");
    //     const int start = JsonReader::LenientInt(JsonReader::LenientMember(shooter, "_startTier"));
    static const runtime::Json& LenientMember(const runtime::Json& object, std::string_view key);
    // Whether `object` is an object holding `key` (whatever its value).
    static bool HasMember(const runtime::Json& object, std::string_view key);
    static const runtime::Json& LenientItem(const runtime::Json& array, size_t index);
    static const std::vector<runtime::Json>& LenientItems(const runtime::Json& array);
    static int LenientInt(const runtime::Json& value);
    static float LenientFloat(const runtime::Json& value);
    static const std::string& LenientText(const runtime::Json& value);
    // Every item read with LenientInt.
    static std::vector<int> LenientIntList(const runtime::Json& value);

    // Records a failure of the caller's own rule (a range, a count, an unknown name).
    void Fail(std::string_view where, std::string_view reason);
    bool Ok() const { return errors_.empty(); }
    // The first failure, or "" when none.
    const std::string& Error() const;
    const std::vector<std::string>& Errors() const { return errors_; }
    // The failures joined with "; ".
    std::string Joined() const;

    // "<where>.<key>", or the key alone at the top.
    static std::string Path(std::string_view where, std::string_view key);
    // "#RRGGBB" or "#RRGGBBAA" (hexadecimal, either case); none for any other text.
    static std::optional<engine::Color> ParseHexColor(std::string_view text);

private:
    friend class JsonDescribedRead;

    std::vector<std::string> errors_;
    UnknownMember onUnknownMember_;
};

}  // namespace Nimbo
