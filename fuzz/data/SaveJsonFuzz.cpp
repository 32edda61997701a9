// Outside text through the save JSON reader, the way a decrypted save file reaches it. Every input must be
// read or refused with a parse error (never a crash, hang or leak), and whatever is read must print to a text
// that reads back to the same print, compact and indented. The document is also loaded into a save database,
// as login does, and printed back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGJson.h"
#include "data/SaveGame/SGJsonParseException.h"
#include "data/SaveGame/StorageServices/StorageService_Memory.h"
#include "engine/Log.h"

namespace {

using namespace Nimbo::SaveGameSystem;

// Log entries would otherwise go to stderr on every input.
const engine::LogSubscription kQuietLog = engine::Log::Subscribe([](const engine::LogEntry&) {});

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SGJsonNode::Ptr node;
    try {
        node = SGJson::Parse(text);
    } catch (const SGJsonParseException&) {
        return 0;  // refused cleanly
    }
    const std::string printed = node->ToString();
    if (SGJson::Parse(printed)->ToString() != printed) std::abort();
    // Indented with step 0 keeps the text linear in the depth; real steps only for small trees.
    if (SGJson::Parse(node->ToString(0))->ToString() != printed) std::abort();
    if (printed.size() < 2048 && SGJson::Parse(node->ToString(2))->ToString() != printed) std::abort();
    if (node->Clone()->ToString() != printed) std::abort();

    // As a stored database document: it loads (or starts empty) and prints a document that reads back alike.
    auto storage = std::make_shared<StorageServices::StorageService_Memory>();
    storage->SetDatabaseText(std::string(text));
    auto database = Database::Create("0", storage);
    database->OpenDatabase();
    const std::string document = database->ToJson();
    auto again = std::make_shared<StorageServices::StorageService_Memory>();
    again->SetDatabaseText(document);
    auto reloaded = Database::Create("0", again);
    reloaded->OpenDatabase();
    if (reloaded->ToJson() != document) std::abort();
    (void)kQuietLog;
    return 0;
}
