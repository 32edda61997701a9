#include "data/SaveGame/SGJsonNull.h"

namespace Nimbo::SaveGameSystem {

std::shared_ptr<SGJsonNull> SGJsonNull::CreateOrGet() {
    if constexpr (reuseSameInstance) {
        // Created once, thread-safely; shared by every tree for the life of the process.
        static const std::shared_ptr<SGJsonNull> instance = std::make_shared<SGJsonNull>(Passkey{});
        return instance;
    }
    return std::make_shared<SGJsonNull>(Passkey{});
}

}  // namespace Nimbo::SaveGameSystem
