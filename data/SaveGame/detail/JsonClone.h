#pragma once
#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem::detail {

// A deep copy of the container `root` (same key order and inline flags), made without recursion.
SGJsonNode::Ptr CloneContainer(const SGJsonNode& root);

}  // namespace Nimbo::SaveGameSystem::detail
