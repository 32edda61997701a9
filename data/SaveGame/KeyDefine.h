#pragma once
// The member names of the save documents (database document, node documents, child entries).
#include <string_view>

namespace Nimbo::SaveGameSystem {

struct KeyDefine {
    static constexpr std::string_view nodeIdSequence = "nIdSeq";
    static constexpr std::string_view listChild = "childs";
    static constexpr std::string_view childKeySeq = "cSeq";
    static constexpr std::string_view nodeType = "nType";
    static constexpr std::string_view nodeId = "nId";
    static constexpr std::string_view value = "val";
};

}  // namespace Nimbo::SaveGameSystem
