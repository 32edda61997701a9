#pragma once
// NodeType: what a save node holds, stored as the number "nType" of its child entry. A number outside the
// table, read from a document, is kept as it is (and reported where a value of that type is needed).
#include <cstdint>
#include <string>

namespace Nimbo::SaveGameSystem {

enum class NodeType : std::int32_t {
    Undefined = 0,   // nothing yet ("val" absent)
    Object = 1,      // keyed children in the node's own document ("val" absent)
    String = 10,     // text; also dates and times
    Int = 20,        // signed 32-bit
    Float = 21,      // 32-bit float, stored widened to 64 bits
    Long = 22,       // signed 64-bit
    Decimal = 23,    // decimal, stored as its invariant text
    Bool = 50,       // 1 or 0 as a 32-bit integer
    BigInteger = 80  // whole number of any size, stored as its decimal digits
};

// The type's name ("Int", "BigInteger", ...), or its number for a value outside the table.
std::string NodeTypeName(NodeType type);

}  // namespace Nimbo::SaveGameSystem
