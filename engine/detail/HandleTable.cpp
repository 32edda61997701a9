#include "engine/detail/HandleTable.h"

namespace engine::detail {

HandleTable& Handles() {
    static HandleTable* table = new HandleTable();  // intentionally never freed (see header)
    return *table;
}

}  // namespace engine::detail
