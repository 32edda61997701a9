#include "data/SaveGame/StorageServiceProvider.h"

#include "data/SaveGame/StorageServices/StorageService_FileSplit.h"

namespace Nimbo::SaveGameSystem {

std::shared_ptr<StorageService> StorageServiceProvider::Generate() {
    return StorageServices::StorageService_FileSplit::Create();
}

}  // namespace Nimbo::SaveGameSystem
