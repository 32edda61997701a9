/*
 * Keeps the process's table of logged-in databases, one per lower-cased id, together with the
 * default database and the folder that saves live in. A login returns the open database under its
 * id or creates, opens and registers a new one; a logout or the engine's quit event takes
 * databases out of the table and closes them. The table and the folder each have their own
 * non-recursive mutex, so a function must let go of a mutex before calling another that takes it.
 */
#include "data/SaveGame/SaveGame.h"

#include <mutex>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SaveGameException.h"
#include "data/SaveGame/StorageServiceProvider.h"
#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/LoadHooks.h"
#include "engine/Log.h"
#include "runtime/OrderedDictionary.h"

namespace Nimbo::SaveGameSystem {
namespace {

struct Registry {
    std::mutex mutex;
    runtime::OrderedDictionary<std::string, std::shared_ptr<Database>> databases;
    std::shared_ptr<Database> defaultDatabase;
};

// Built on first use, so it is ready even for callers that run during static initialization.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Apart from the registry's lock: a login reads it while holding that lock.
struct DataFolder {
    std::mutex mutex;
    std::filesystem::path persistentDataPathInternal;
};

DataFolder& TheDataFolder() {
    static DataFolder folder;
    return folder;
}

// Ids are ASCII; other bytes are kept as they are.
std::string LowerCased(std::string_view id) {
    std::string lower(id);
    for (char& c : lower) {
        // "Slot1" and "SLOT1" both become "slot1" and so share one database.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The caller holds the registry's mutex and passes an id already in lower case.
std::shared_ptr<Database> LoginLocked(Registry& registry, const std::string& id) {
    if (const std::shared_ptr<Database>* found = registry.databases.Find(id)) {
        if (!(*found)->IsDatabaseClosed()) {
            engine::Log::Info("<color=green>Đã login trước đó rồi</color>");
            return *found;
        }
        // A closed database is replaced, not reopened. The comparison comes before the removal
        // because found points into the table.
        if (registry.defaultDatabase == *found) registry.defaultDatabase.reset();
        registry.databases.Remove(id);
    }
    std::shared_ptr<Database> database = Database::Create(id, StorageServiceProvider::Generate());
    database->OpenDatabase();
    // Registered only once opening has returned, so a failed open leaves no entry and the next
    // login starts afresh.
    registry.databases.Set(id, database);
    engine::Log::Info("<color=green>Login thành công: " + id + "</color>");
    return database;
}

// Initializing this constant is what registers the hook; its value is not read.
[[maybe_unused]] const bool kInitializeOnLoadRegistered =
    engine::RegisterLoadHook("SaveGame", &SaveGame::InitializeOnLoad);

}  // namespace

const std::string& SaveGame::DefaultDatabaseId() {
    static const std::string id = "0";
    return id;
}

void SaveGame::InitializeOnLoad() {
    const std::filesystem::path dataPath = engine::App::DataPath();
    // The subscription lives as long as this engine instance.
    (void)engine::App::SubscribeQuitFinished(&SaveGame::CloseAll);
    DataFolder& folder = TheDataFolder();
    std::lock_guard hold(folder.mutex);
    folder.persistentDataPathInternal = dataPath;
}

std::filesystem::path SaveGame::PersistentDataPath() {
    DataFolder& folder = TheDataFolder();
    {
        std::lock_guard hold(folder.mutex);
        if (!folder.persistentDataPathInternal.empty()) return folder.persistentDataPathInternal;
    }
    if (!engine::Engine::Exists()) {
        throw SaveGameException("The app's data folder is not known: no engine runs, so saves have no place");
    }
    engine::Log::Warning(
        "SaveGame: the data folder was asked for before the load hook ran; using the app's data folder");
    // The block above has released the folder's mutex by now; InitializeOnLoad locks it again and
    // would deadlock otherwise.
    InitializeOnLoad();
    std::lock_guard hold(folder.mutex);
    return folder.persistentDataPathInternal;
}

std::shared_ptr<Database> SaveGame::Login(std::string_view databaseId) {
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.mutex);
    return LoginLocked(registry, LowerCased(databaseId));
}

std::shared_ptr<Database> SaveGame::Login() {
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.mutex);
    registry.defaultDatabase = LoginLocked(registry, DefaultDatabaseId());
    return registry.defaultDatabase;
}

std::shared_ptr<Database> SaveGame::Default() {
    {
        Registry& registry = TheRegistry();
        std::lock_guard hold(registry.mutex);
        if (registry.defaultDatabase) return registry.defaultDatabase;
    }
    // Called after the block has released the mutex that Login takes. If two threads get here
    // together, the second finds the database the first one opened.
    return Login();
}

void SaveGame::Logout(std::string_view databaseId) {
    Registry& registry = TheRegistry();
    std::lock_guard hold(registry.mutex);
    const std::string id = LowerCased(databaseId);
    const std::shared_ptr<Database>* found = registry.databases.Find(id);
    if (found == nullptr) {
        engine::Log::Info("Database chưa login nên không cần logout: " + id);
        return;
    }
    // A copy, since removing the entry destroys the pointer found refers to. Closing happens under
    // the registry's mutex, so a new login for this id waits until the close is over.
    const std::shared_ptr<Database> database = *found;
    registry.databases.Remove(id);
    if (registry.defaultDatabase == database) registry.defaultDatabase.reset();
    database->CloseDatabase();
}

void SaveGame::CloseAll() {
    std::vector<std::shared_ptr<Database>> open;
    {
        Registry& registry = TheRegistry();
        std::lock_guard hold(registry.mutex);
        for (const auto& [id, database] : registry.databases) open.push_back(database);
        registry.databases.Clear();
        registry.defaultDatabase.reset();
    }
    // Outside the registry's lock: closing waits for each writer.
    for (const std::shared_ptr<Database>& database : open) {
        // Caught per database, so one failing close does not keep the rest from being closed.
        try {
            database->CloseDatabase();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

}  // namespace Nimbo::SaveGameSystem
