/*
 * Moves a node's value between its typed fields and the "val" member of its child entry. Strings
 * live in stringValue_ and the other kinds in the numberValue_ variant, so nodeType_ decides which
 * is read and in what form it is written. Reading goes the other way, choosing the As...
 * conversion from the type passed in. Both directions return from the case that did the work, so
 * reaching the end of a switch means there is no stored form, and that is logged.
 */
#include "data/SaveGame/NodeTypeHandler.h"

#include <string>

#include "data/SaveGame/KeyDefine.h"
#include "data/SaveGame/SGJsonNumber.h"
#include "data/SaveGame/SGJsonObject.h"
#include "data/SaveGame/SGJsonString.h"
#include "data/SaveGame/SGNode.h"
#include "engine/Log.h"
#include "runtime/BigInteger.h"

namespace Nimbo::SaveGameSystem {
namespace {

// The stored number as T, or T{} when the node holds another kind (or none).
template <class T, class Number>
T Held(const Number& number) {
    // get_if gives null when the variant holds another alternative, so a node whose type and
    // number disagree writes a zero value and does not throw.
    if (const T* value = std::get_if<T>(&number)) return *value;
    return T{};
}

}  // namespace

void NodeTypeHandler::ImportNodeIntoJChild(const SGNode& node, SGJsonObject& entry) {
    const std::string_view key = KeyDefine::value;
    switch (node.nodeType_) {
        case NodeType::String:
            entry.Set(key, SGJsonString::Create(node.stringValue_));
            return;
        case NodeType::Int:
        case NodeType::Bool:
            // Bool shares the int32 alternative with Int. Each int32 fits in a double exactly, so
            // this cast loses nothing.
            entry.Set(key, SGJsonNumber::Create(static_cast<double>(Held<std::int32_t>(node.numberValue_))));
            return;
        case NodeType::Float:
            entry.Set(key, SGJsonNumber::Create(static_cast<double>(Held<float>(node.numberValue_))));
            return;
        case NodeType::Long:
            // Goes through From, not a cast to double, which holds whole numbers exactly only up
            // to 2^53: 9007199254740993 would become 9007199254740992.
            entry.Set(key, SGJsonNode::From(Held<std::int64_t>(node.numberValue_)));
            return;
        case NodeType::Decimal:
            entry.Set(key, SGJsonString::Create(Held<runtime::Decimal>(node.numberValue_).ToString()));
            return;
        case NodeType::BigInteger:
            entry.Set(key, SGJsonString::Create(Held<runtime::BigInteger>(node.numberValue_).ToString()));
            return;
        case NodeType::Undefined:
        case NodeType::Object:
            break;
    }
    engine::Log::Error("Chưa code cho value type này: " + NodeTypeName(node.nodeType_));
}

void NodeTypeHandler::ImportJChildValueIntoNode(const SGJsonNode::Ptr& val, SGNode& node, NodeType type) {
    // Only an empty Ptr stops here. A placeholder passes, and AsInt, AsFloat or AsLong on it
    // attaches a 0 to the container it came from.
    if (!val) return;
    switch (type) {
        case NodeType::Undefined:
            return;
        case NodeType::String:
            node.stringValue_ = val->Value();
            return;
        case NodeType::Int:
        case NodeType::Bool:
            node.numberValue_ = val->AsInt();
            return;
        case NodeType::Float:
            node.numberValue_ = val->AsFloat();
            return;
        case NodeType::Long:
            node.numberValue_ = val->AsLong();
            return;
        case NodeType::Decimal:
            node.numberValue_ = val->AsDecimal();
            return;
        case NodeType::BigInteger:
            if (auto number = runtime::BigInteger::TryParse(val->Value())) {
                node.numberValue_ = std::move(*number);
            } else {
                // A damaged value must not stop the whole document from loading.
                engine::Log::Error("Save value of \"" + node.Key() +
                                   "\" is not a whole number; it reads as 0");
                node.numberValue_ = runtime::BigInteger();
            }
            return;
        case NodeType::Object:
            break;
    }
    engine::Log::Error("Chưa code cho value type này");
}

}  // namespace Nimbo::SaveGameSystem
