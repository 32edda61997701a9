// Damaged save files through the split-file storage, the way a login meets them. Input layout:
//   byte 0: flags. 1: db.dat is the enciphered text (else the raw bytes); 2: the node files are the
//           enciphered text (else raw); 4: dbp.dat is taken from the input too (else a good one).
//   bytes 1-2: the length of the db.dat part (little-endian, cut to what is there); the rest is the node
//           part, written as n.101.dat and n.102.dat; with flag 4 its first 80 bytes are dbp.dat instead.
// Whatever the files hold, opening must not throw or crash, the whole tree must walk, and a value written
// afterwards must read back after a reopen.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/Security/SGAesEncrypt.h"
#include "data/SaveGame/Security/SgPassManager.h"
#include "data/SaveGame/StorageServices/SaveFileSystem.h"
#include "data/SaveGame/StorageServices/StorageService_FileSplit.h"
#include "engine/Log.h"
#include "runtime/RecursiveLock.h"

namespace {

using namespace Nimbo::SaveGameSystem;
using StorageServices::SaveFileSystem;
using StorageServices::StorageService_FileSplit;

const engine::LogSubscription kQuietLog = engine::Log::Subscribe([](const engine::LogEntry&) {});

// In memory when the system offers it: the storage flushes every file to the device.
const std::filesystem::path& DataFolder() {
    static const std::filesystem::path folder =
        (std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                             : std::filesystem::temp_directory_path()) /
        ("nimbo-fuzz-savefiles-" + std::to_string(::getpid()));
    return folder;
}

std::filesystem::path DatabaseFolder() {
    return DataFolder() / "SaveGame" / "FileSplit" / "db.0";
}

// A good password file, made once; its password enciphers the "enciphered" parts.
const std::string& GoodPasswordFile() {
    static const std::string text = [] {
        const std::string password = Security::SgPassManager::RandomDbPass();
        return Security::SGAesEncrypt::EncryptString(password, Security::SgPassManager::GetP("0"));
    }();
    return text;
}

std::string Password() {
    return Security::SGAesEncrypt::DecryptString(GoodPasswordFile(), Security::SgPassManager::GetP("0"));
}

void Write(const std::string& file, std::string_view content, bool encipher) {
    const runtime::Bytes bytes = encipher ? Security::SGAesEncrypt::EncryptStringToBytes(content, Password())
                                          : runtime::Bytes(content.begin(), content.end());
    SaveFileSystem::Native()->WriteFileDurably(DatabaseFolder() / file, bytes);
}

std::shared_ptr<Database> Open() {
    auto storage = StorageService_FileSplit::Create(
        StorageService_FileSplit::Options{.dataFolder = DataFolder(), .startWriter = false});
    auto db = Database::Create("0", storage);
    db->OpenDatabase();
    return db;
}

// Visits every node below the database, object nodes loading their files; bounded, since damaged files can
// name their own ancestors.
void Walk(Database& db) {
    std::vector<std::shared_ptr<SGNode>> pending;
    for (const auto& node : db.GetEnumerableExactOrder()) pending.push_back(node);
    for (int visited = 0; !pending.empty() && visited < 2000; ++visited) {
        const std::shared_ptr<SGNode> node = pending.back();
        pending.pop_back();
        if (node->IsPrimitive()) continue;
        for (const auto& child : node->GetEnumerableExactOrder()) pending.push_back(child);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const std::uint8_t flags = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 3), size - 3);
    const std::size_t dbLength = std::min<std::size_t>(rest.size(), data[1] | (std::size_t{data[2]} << 8));
    std::string_view dbPart = rest.substr(0, dbLength);
    std::string_view nodePart = rest.substr(dbLength);
    std::string_view passPart = GoodPasswordFile();
    if ((flags & 4) != 0) {
        passPart = nodePart.substr(0, std::min<std::size_t>(nodePart.size(), 80));
        nodePart.remove_prefix(passPart.size());
    }

    std::filesystem::remove_all(DataFolder());
    std::filesystem::create_directories(DatabaseFolder());
    Write("dbp.dat", passPart, false);
    Write("db.dat", dbPart, (flags & 1) != 0);
    Write("n.101.dat", nodePart, (flags & 2) != 0);
    Write("n.102.dat", nodePart, (flags & 2) != 0);

    {
        const std::shared_ptr<Database> db = Open();
        Walk(*db);
        (*db)["fuzzWritten"]->SetInt(7);
        db->CloseDatabase();  // writes what is pending
    }
    const std::shared_ptr<Database> again = Open();
    if ((*again)["fuzzWritten"]->GetInt() != 7) std::abort();
    again->CloseDatabase();
    return 0;
}
