#include "data/SaveGame/StorageServiceProvider.h"

#include "data/SaveGame/StorageServices/StorageService_Memory.h"

namespace Nimbo::SaveGameSystem {

std::shared_ptr<StorageService> StorageServiceProvider::Generate() {
    return std::make_shared<StorageServices::StorageService_Memory>();
}

}  // namespace Nimbo::SaveGameSystem
