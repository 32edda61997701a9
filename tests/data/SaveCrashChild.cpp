// A save writer for the crash test to kill: opens the default database in the data folder given as its one
// argument and writes one numbered state after another (the number in every document, a text whose length
// follows the number), reporting each number on its standard output (8 bytes, native order) once that
// state is on disk. Even states are written by the main thread's immediate save, odd ones by the
// background writer.
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "runtime/RecursiveLock.h"

namespace {

using Nimbo::SaveGameSystem::Database;
using Nimbo::SaveGameSystem::SaveGame;

bool Report(std::int64_t state) {
    const char* bytes = reinterpret_cast<const char*>(&state);
    std::size_t done = 0;
    while (done < sizeof state) {
        const ssize_t put = ::write(STDOUT_FILENO, bytes + done, sizeof state - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

void WriteState(Database& db, std::int64_t state) {
    // One step for the writer: it never snapshots half a state.
    runtime::Lock hold(db.Mutex());
    db["counter"]->SetLong(state);
    const auto obj = db["obj"];
    for (int k = 0; k < 8; ++k) (*obj)["k" + std::to_string(k)]->SetLong(state);
    (*obj)["text"]->SetString(std::string(static_cast<std::size_t>(state % 97) * 7, 'x'));
    (*(*db["deep"])["inner"])["v"]->SetLong(state);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    // Errors and warnings on stderr; the usual lines would only bury them.
    const engine::LogSubscription sink = engine::Log::Subscribe([](const engine::LogEntry& entry) {
        if (entry.kind != engine::LogKind::Log)
            std::fprintf(stderr, "%s\n", engine::Log::Format(entry).c_str());
    });
    (void)sink;
    engine::EngineConfig config;
    config.dataPath = argv[1];
    engine::Engine::Reset(config);
    engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
    engine::Scenes::Load("Main");

    const std::shared_ptr<Database> db = SaveGame::Login();
    for (std::int64_t state = (*db)["counter"]->GetLong() + 1;; ++state) {
        WriteState(*db, state);
        if (state % 2 == 0) db->SaveAllChangesImmediately();
        // Also after an immediate save: the writer may hold this state's snapshot, not yet written.
        while (db->HasChangesNeedWriteToStorage()) std::this_thread::yield();
        if (!Report(state)) return 0;  // the test is gone
    }
}
