#include "data/SaveGame/StorageService.h"

#include <string>

#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonParseException.h"
#include "data/SaveGame/SaveGameException.h"
#include "engine/Log.h"

namespace Nimbo::SaveGameSystem {

SGJsonNode::Ptr StorageService::LoadNodeDataJsonNoLock(std::int64_t) {
    throw SaveGameException(std::string(kNoLockLoadNotImplemented));
}

bool StorageService::HasRunningProcess() {
    return false;
}

bool StorageService::HasChangesNeedWriteToStorage() {
    return false;
}

SGJsonNode::Ptr StorageService::ParseStoredDocument(std::string_view text, std::string_view documentName,
                                                    bool& damaged) {
    damaged = false;
    try {
        return SGJson::Parse(text);
    } catch (const SGJsonParseException& error) {
        // The parser's messages are fixed texts: nothing of the document reaches the log.
        damaged = true;
        engine::Log::Error("Save document " + std::string(documentName) + " could not be read (" +
                           error.what() + "); it starts empty and the damaged text is kept aside");
        return nullptr;
    }
}

}  // namespace Nimbo::SaveGameSystem
