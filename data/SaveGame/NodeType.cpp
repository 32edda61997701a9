/*
 * Gives the display name of a node type.
 */
#include "data/SaveGame/NodeType.h"

namespace Nimbo::SaveGameSystem {

std::string NodeTypeName(NodeType type) {
    switch (type) {
        case NodeType::Undefined:
            return "Undefined";
        case NodeType::Object:
            return "Object";
        case NodeType::String:
            return "String";
        case NodeType::Int:
            return "Int";
        case NodeType::Float:
            return "Float";
        case NodeType::Long:
            return "Long";
        case NodeType::Decimal:
            return "Decimal";
        case NodeType::Bool:
            return "Bool";
        case NodeType::BigInteger:
            return "BigInteger";
    }
    // Reached by a value that matches no enumerator, such as one cast from an unknown number; the
    // number itself is returned as text, so the result is never empty.
    return std::to_string(static_cast<std::int32_t>(type));
}

}  // namespace Nimbo::SaveGameSystem
