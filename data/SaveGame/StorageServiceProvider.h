#pragma once
// StorageServiceProvider: makes the storage of each database the registry opens.
#include <functional>
#include <memory>

#include "data/SaveGame/StorageService.h"

namespace Nimbo::SaveGameSystem {

class StorageServiceProvider final {
public:
    using Factory = std::function<std::shared_ptr<StorageService>()>;

    StorageServiceProvider() = delete;

    // A new storage for one database: always the encrypted split-file storage, over the native file system,
    // with its background writer (StorageService_FileSplit), unless a factory is installed.
    static std::shared_ptr<StorageService> Generate();
    // Installs the maker of the registry's storages (a test holding a writer mid-pass); null restores the
    // split-file storage. Main thread, while no login runs.
    static void SetFactory(Factory factory);
};

}  // namespace Nimbo::SaveGameSystem
