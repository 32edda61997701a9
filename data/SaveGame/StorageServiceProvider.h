#pragma once
// StorageServiceProvider: makes the storage of each database the registry opens.
#include <memory>

#include "data/SaveGame/StorageService.h"

namespace Nimbo::SaveGameSystem {

class StorageServiceProvider final {
public:
    StorageServiceProvider() = delete;

    // A new storage for one database. For now the in-memory storage (nothing survives the process); the
    // encrypted split-file storage replaces it here.
    static std::shared_ptr<StorageService> Generate();
};

}  // namespace Nimbo::SaveGameSystem
