#pragma once
// A save database over the in-memory storage, with the stored texts at hand, for the data tests.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/StorageServices/StorageService_Memory.h"

namespace SaveTest {

using Nimbo::SaveGameSystem::Database;
using Nimbo::SaveGameSystem::SGNode;
using Nimbo::SaveGameSystem::StorageServices::StorageService_Memory;

struct SaveFixture {
    std::shared_ptr<StorageService_Memory> storage = std::make_shared<StorageService_Memory>();
    std::shared_ptr<Database> db = Database::Create("0", storage);

    SaveFixture() { db->OpenDatabase(); }

    void Save() { db->SaveAllChangesImmediately(); }

    // A new database over a copy of what was written, as after a restart.
    std::shared_ptr<Database> Reopen() {
        Save();
        auto copy = std::make_shared<StorageService_Memory>();
        copy->SetDatabaseText(storage->DatabaseText());
        for (const std::int64_t id : storage->NodeIds()) copy->SetNodeText(id, storage->NodeText(id));
        auto reopened = Database::Create("0", copy);
        reopened->OpenDatabase();
        return reopened;
    }

    std::string NodeText(std::int64_t id) const { return storage->NodeText(id).value_or("(none)"); }
};

// The keys of a walk, joined: "a,d,c".
template <class Range>
std::string Keys(Range&& range) {
    std::string keys;
    for (const auto& node : range) keys += (keys.empty() ? "" : ",") + node->Key();
    return keys;
}

// The message of what `call` throws, or "(no error)".
inline std::string ErrorOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "(no error)";
}

}  // namespace SaveTest
