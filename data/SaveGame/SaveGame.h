#pragma once
// SaveGame: the process-wide registry of open save databases, keyed by lower-cased id. Features reach their
// data through Default(), the database "0".
//
// Thread-safe (one mutex; a login opens its database while holding it). The registry owns the databases it
// holds; a database stays open until Logout, and nothing in the game logs out. Log in on the main thread:
// a database's storage subscribes to the app's pause and quit notifications there.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace Nimbo::SaveGameSystem {

class Database;

class SaveGame final {
public:
    SaveGame() = delete;

    static const std::string& DefaultDatabaseId();

    // The engine's load-time hook (main thread): caches the app's data folder, where each database keeps
    // its folder of files, and closes every database when the app has quit (CloseAll). It runs again for
    // every new engine instance.
    static void InitializeOnLoad();
    // The cached data folder. Read before the load hook ran, it caches the engine's data folder then (with a
    // warning); with no engine at all it raises SaveGameException.
    static std::filesystem::path PersistentDataPath();

    // The open database of `databaseId` (lower-cased), or a newly opened one (a new storage from
    // StorageServiceProvider, then Database::OpenDatabase); a registered database that was closed is dropped
    // and opened anew. An exception while opening propagates and registers nothing.
    static std::shared_ptr<Database> Login(std::string_view databaseId);
    // Login(DefaultDatabaseId()), remembered as the default database.
    static std::shared_ptr<Database> Login();
    // The default database, logging it in first when none is held; never null.
    static std::shared_ptr<Database> Default();
    // Closes and forgets the database of `databaseId`; an id not logged in only logs
    // "Database chưa login nên không cần logout: <id>".
    static void Logout(std::string_view databaseId);
    // Closes every open database and forgets them: each writes what is pending on the calling thread and
    // ends its writer, waiting for it. The engine calls it when the app has quit (App::SubscribeQuitFinished,
    // after the last quit and disable hooks wrote their state), so no save runs after the host returns. A
    // later Default() logs in anew.
    static void CloseAll();
};

}  // namespace Nimbo::SaveGameSystem
