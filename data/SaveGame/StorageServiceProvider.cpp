/*
 * Returns the installed factory's storage when a factory is set, and a new split-file storage
 * otherwise.
 */
#include "data/SaveGame/StorageServiceProvider.h"

#include <utility>

#include "data/SaveGame/StorageServices/StorageService_FileSplit.h"

namespace Nimbo::SaveGameSystem {
namespace {

// A function-local static is constructed on first use, so callers do not depend on the
// initialisation order of other files.
StorageServiceProvider::Factory& InstalledFactory() {
    static StorageServiceProvider::Factory factory;
    return factory;
}

}  // namespace

std::shared_ptr<StorageService> StorageServiceProvider::Generate() {
    if (const Factory& factory = InstalledFactory()) return factory();
    return StorageServices::StorageService_FileSplit::Create();
}

void StorageServiceProvider::SetFactory(Factory factory) {
    InstalledFactory() = std::move(factory);
}

}  // namespace Nimbo::SaveGameSystem
