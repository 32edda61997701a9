#pragma once
// First values of the save sequences. A node has a node id when its id is greater than defaultNodeId.
#include <cstdint>

namespace Nimbo::SaveGameSystem::Core {

struct SGConstant {
    static constexpr std::int64_t defaultChildKeySeq = -1;
    static constexpr std::int64_t defaultNodeIdSeq = 100;
    static constexpr std::int64_t defaultNodeId = 0;
};

}  // namespace Nimbo::SaveGameSystem::Core
