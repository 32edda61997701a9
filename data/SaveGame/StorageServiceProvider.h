#pragma once
// StorageServiceProvider: makes the storage of each database the registry opens.
#include <memory>

#include "data/SaveGame/StorageService.h"

namespace Nimbo::SaveGameSystem {

class StorageServiceProvider final {
public:
    StorageServiceProvider() = delete;

    // A new storage for one database: always the encrypted split-file storage, over the native file system,
    // with its background writer (StorageService_FileSplit).
    static std::shared_ptr<StorageService> Generate();
};

}  // namespace Nimbo::SaveGameSystem
