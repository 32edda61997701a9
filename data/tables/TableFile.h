#pragma once
// TableFile: the stored form of a data table, "<resources>/Database/<table name>.json":
//
//     {
//       "rows": [
//         {"id": "enemy_1", "type": "Boss", "powerLevel": 5, "range": {"min": 1, "max": 2.5},
//          "listReward": ["coin", "gem"], "tint": "#ff8800"},
//         {"id": "enemy_2"}
//       ]
//     }
//
// One object per row, in table order; members are the row type's described fields (RecordInfo.h), named
// exactly or in any letter case; a member left out keeps the row type's default. Values: texts as JSON
// texts, whole numbers as integral numbers in the field's range, float/double as numbers (or "NaN",
// "Infinity"), decimals as numbers or exact texts ("1.50"), enumerations by name (letter case ignored,
// "A, B" for combined flags) or number, colours as "#rrggbb[aa]"/"#rgb[a]" or {"r","g","b","a"},
// records as objects, lists as arrays. Other top-level members are ignored.
//
// A file is taken whole or not at all: text that is not JSON, a missing "rows" array, a row that is not
// an object or a value that does not fit its field logs one error naming the table and the place
// ("rows[3].powerLevel") and refuses the file. A member with no matching field logs a warning and is
// ignored, so a misspelt member never passes unseen.
#include <functional>
#include <string_view>

#include "data/tables/RecordInfo.h"

namespace Nimbo::DataTableSystem {

class TableFile {
public:
    // Reads the rows of `bytes`. `addRow` makes the next row and returns its address (an object of the
    // type `rowInfo` describes, with its defaults); rows made before a failure are the caller's to drop.
    // `tableName` names the table in logs. Main thread (logs through the engine).
    static bool ReadRows(std::string_view bytes, const RecordInfo& rowInfo, std::string_view tableName,
                         const std::function<void*()>& addRow);
};

}  // namespace Nimbo::DataTableSystem
