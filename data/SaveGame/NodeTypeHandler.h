#pragma once
// NodeTypeHandler: converts a node's value to and from the "val" member of its child entry.
//   String → JSON string; Int, Bool → number; Float → number of the float widened to 64 bits; Long → number
//   (every digit kept); Decimal → string of its invariant text; BigInteger → string of its decimal digits.
#include "data/SaveGame/NodeType.h"
#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonObject;
class SGNode;

class NodeTypeHandler final {
public:
    NodeTypeHandler() = delete;

    // Writes the node's value into `entry` as "val". For a type without a stored form it logs
    // "Chưa code cho value type này: <type>" and writes nothing. Not called for Undefined and Object.
    static void ImportNodeIntoJChild(const SGNode& node, SGJsonObject& entry);

    // Reads `val` into the node's value for `type` (the node's type is already set). Undefined reads nothing;
    // Object and unknown types log "Chưa code cho value type này" and store nothing. A number type reads 0
    // from a text that is not a number. A big integer that is not a whole number is logged and reads 0
    // (the rest of the document still loads).
    static void ImportJChildValueIntoNode(const SGJsonNode::Ptr& val, SGNode& node, NodeType type);
};

}  // namespace Nimbo::SaveGameSystem
