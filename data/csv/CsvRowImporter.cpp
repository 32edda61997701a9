/*
 * Turns parsed CSV cells into field values of a caller's row object, driven by the type
 * descriptions in RecordInfo. The constructor resolves the header names once into columns_;
 * FillRow then pairs cells with those columns by position, finds each field's address and hands
 * the cell to SetFieldInfoValue. That method switches on the field kind: scalar kinds parse the
 * text directly, enums go through SetFieldInfoEnumValue, and the remaining kinds are read as JSON
 * or as a colour. A cell that fails to convert is logged and the import goes on with the next one.
 */
#include "data/csv/CsvRowImporter.h"

#include <optional>

#include "data/tables/HtmlColor.h"
#include "data/json/JsonReader.h"
#include "data/tables/detail/IntegerRange.h"
#include "data/tables/detail/Text.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "runtime/Decimal.h"
#include "runtime/NumberFormat.h"
#include "runtime/Utf8.h"

namespace Nimbo::DataTableSystem {
namespace {

using engine::Concat;

std::string RowText(std::size_t rowInSheet) {
    return std::to_string(rowInSheet);
}

// "Field {0} có kiểu là {1} nhưng data để import lại không phải - rowInSheet: {2}"
void LogWrongType(const FieldInfo& fieldInfo, std::string_view typeName, std::size_t rowInSheet) {
    engine::Log::Error(Concat({"Field ", fieldInfo.name, " có kiểu là ", typeName,
                               " nhưng data để import lại không phải - rowInSheet: ", RowText(rowInSheet)}));
}

// The first Unicode scalar of a non-empty text; the first byte when the text does not begin with one.
char32_t FirstCharacter(std::string_view text) {
    // Tries ever longer prefixes until one is valid UTF-8, since a lone lead byte does not
    // convert: for "é" (C3 A9) length 1 fails and length 2 gives U+00E9. Four bytes is the longest
    // UTF-8 form.
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        const auto utf16 = runtime::Utf8ToUtf16(text.substr(0, length));
        if (!utf16) continue;
        // Two UTF-16 units are a surrogate pair, a character above U+FFFF: D83D DE00 gives 0x10000
        // + (0x3D << 10) + 0x200 = 0x1F600.
        if (utf16->size() == 2) {
            return static_cast<char32_t>(0x10000 + (((*utf16)[0] - 0xD800) << 10) + ((*utf16)[1] - 0xDC00));
        }
        return (*utf16)[0];
    }
    return static_cast<unsigned char>(text.front());
}

// The number must fit int32, so "2" and "-1" are true while "3000000000" gives nullopt like any
// other text.
std::optional<bool> ParseBool(std::string_view cell) {
    const std::string_view word = detail::TrimWhiteSpace(cell);
    if (detail::EqualsIgnoreCase(word, "true")) return true;
    if (detail::EqualsIgnoreCase(word, "false")) return false;
    if (const auto number = runtime::TryParseInteger<std::int32_t>(cell)) return *number != 0;
    return std::nullopt;
}

// A whole number of the field's kind, as the bits SetInteger stores.
std::optional<std::int64_t> ParseWholeNumber(FieldKind kind, std::string_view cell) {
    const detail::IntegerRange range = detail::RangeOf(kind);
    // Signed and unsigned kinds parse at their own 64-bit width, because a ULong above INT64_MAX
    // would not fit the signed parse. The range check then narrows to the kind: 300 for a Byte
    // gives nullopt instead of a wrapped 44.
    if (range.isSigned) {
        const auto value = runtime::TryParseInteger<std::int64_t>(cell);
        if (!value || !range.Contains(*value)) return std::nullopt;
        return *value;
    }
    const auto value = runtime::TryParseInteger<std::uint64_t>(cell);
    if (!value || !range.ContainsUnsigned(*value)) return std::nullopt;
    return static_cast<std::int64_t>(*value);
}

// "big_monster" / "big monster" → "BigMonster".
std::string CapitalisedWords(std::string_view cell) {
    std::string out;
    // True from the start so that the first letter is raised too. Letters inside a word keep their
    // case, and repeated separators count as one: "big__boss" gives "BigBoss".
    bool capital = true;
    for (const char c : cell) {
        if (c == ' ' || c == '_') {
            capital = true;
            continue;
        }
        out += capital ? detail::ToUpperAscii(c) : c;
        capital = false;
    }
    return out;
}

}  // namespace

// Keeps a reference to `rowInfo`, which must outlive the importer, as must the FieldInfo objects
// the columns point to.
CsvRowImporter::CsvRowImporter(const RecordInfo& rowInfo, const std::vector<std::string>& listField)
    : rowInfo_(rowInfo) {
    columns_.reserve(listField.size());
    for (const std::string& name : listField) {
        Column column;
        column.field = rowInfo_.FindField(name, &column.depth);
        if (column.field == nullptr) engine::Log::Error(Concat({"Field ", name, " not exist"}));
        // Pushed even when the field is unknown: cells match columns by index, so leaving out the
        // entry would shift every later cell into the wrong field.
        columns_.push_back(column);
    }
}

void CsvRowImporter::FillRow(void* row, const CsvRow& cells, std::size_t rowInSheet) {
    for (std::size_t k = 0; k < cells.size(); ++k) {
        // Tested before the column bound, so trailing empty cells past the header raise no error.
        if (cells[k].empty()) continue;
        if (k >= columns_.size()) {
            if (!extraCellsLogged_) {
                extraCellsLogged_ = true;
                engine::Log::Error(
                    Concat({"CSV import: row ", RowText(rowInSheet), " has ", std::to_string(cells.size()),
                            " cells but the sheet has ", std::to_string(columns_.size()),
                            " columns; cells beyond the columns are ignored"}));
            }
            break;
        }
        const Column& column = columns_[k];
        if (column.field == nullptr) continue;
        SetFieldInfoValue(*column.field, rowInfo_.FieldAddress(*column.field, column.depth, row), cells[k],
                          rowInSheet);
    }
}

// `field` must point to storage of exactly the type `fieldInfo` describes, as the casts below rely
// on type.kind alone.
void CsvRowImporter::SetFieldInfoValue(const FieldInfo& fieldInfo, void* field, std::string_view cellValue,
                                       std::size_t rowInSheet) {
    const TypeInfo& type = fieldInfo.type();
    switch (type.kind) {
        case FieldKind::Text:
            *static_cast<std::string*>(field) = std::string(cellValue);
            return;
        case FieldKind::Character:
            if (!cellValue.empty()) *static_cast<char32_t*>(field) = FirstCharacter(cellValue);
            return;
        case FieldKind::Enum:
            (void)SetFieldInfoEnumValue(fieldInfo, field, cellValue, rowInSheet);
            return;
        case FieldKind::Bool:
            if (const auto value = ParseBool(cellValue)) {
                *static_cast<bool*>(field) = *value;
            } else {
                LogWrongType(fieldInfo, "bool", rowInSheet);
            }
            return;
        case FieldKind::Byte:
        case FieldKind::SByte:
        case FieldKind::Short:
        case FieldKind::UShort:
        case FieldKind::Int:
        case FieldKind::UInt:
        case FieldKind::Long:
        case FieldKind::ULong:
            if (const auto value = ParseWholeNumber(type.kind, cellValue)) {
                type.setInteger(field, *value);
            } else {
                LogWrongType(fieldInfo, type.name, rowInSheet);
            }
            return;
        case FieldKind::Float:
            // With "," as the field separator, 1,234.5 must be quoted in the sheet to arrive as
            // one cell.
            if (const auto value =
                    runtime::TryParseFloat(cellValue, runtime::NumberStyles::FloatWithThousands)) {
                *static_cast<float*>(field) = *value;
            } else {
                LogWrongType(fieldInfo, "float", rowInSheet);
            }
            return;
        case FieldKind::Double:
            if (const auto value =
                    runtime::TryParseDouble(cellValue, runtime::NumberStyles::FloatWithThousands)) {
                *static_cast<double*>(field) = *value;
            } else {
                LogWrongType(fieldInfo, "double", rowInSheet);
            }
            return;
        case FieldKind::Decimal:
            if (const auto value = runtime::Decimal::TryParse(cellValue, runtime::NumberStyles::Number)) {
                *static_cast<runtime::Decimal*>(field) = *value;
            } else {
                LogWrongType(fieldInfo, "decimal", rowInSheet);
            }
            return;
        case FieldKind::Color:
        case FieldKind::Record:
        case FieldKind::List:
        case FieldKind::Other:
            break;
    }
    // Only the four kinds that break out of the switch get here. A cell that looks like JSON is
    // settled by ReadInto, with no second try as an HTML colour. empty() comes first because
    // front() needs a character.
    if (!cellValue.empty() && (cellValue.front() == '{' || cellValue.front() == '[')) {
        if (!JsonReader::ReadInto(cellValue, type, field)) {
            engine::Log::Error(Concat(
                {"Json sai định dạng ở field ", fieldInfo.name, ", rowInSheet: ", RowText(rowInSheet)}));
        }
        return;
    }
    if (type.kind == FieldKind::Color) {
        std::string html(cellValue);
        if (html.empty() || html.front() != '#') html.insert(html.begin(), '#');
        if (const auto color = HtmlColor::TryParse(html)) {
            *static_cast<engine::Color*>(field) = *color;
        } else {
            engine::Log::Error(Concat({"Color html string sai định dạng ở field ", fieldInfo.name,
                                       ", rowInSheet: ", RowText(rowInSheet)}));
        }
        return;
    }
    engine::Log::Error(Concat({"Không hỗ trợ import field có kiểu là: ", type.name}));
}

bool CsvRowImporter::SetFieldInfoEnumValue(const FieldInfo& fieldInfo, void* field,
                                           std::string_view cellValue, std::size_t rowInSheet) {
    const TypeInfo& type = fieldInfo.type();
    const EnumInfo& info = *type.enumInfo;
    std::optional<std::int64_t> value = info.Parse(cellValue);
    if (!value) {
        // A whole number is mapped to its name and the name is parsed again, so the stored value
        // comes from Parse in every step. A number without a name leaves `value` empty for the
        // next step.
        if (const auto number = runtime::TryParseInteger<std::int32_t>(cellValue)) {
            if (const auto name = info.NameOf(*number)) value = info.Parse(*name);
        }
    }
    if (!value) value = info.Parse(CapitalisedWords(cellValue));
    if (!value) {
        LogWrongType(fieldInfo, info.name, rowInSheet);
        return false;
    }
    type.setInteger(field, *value);
    return true;
}

}  // namespace Nimbo::DataTableSystem
