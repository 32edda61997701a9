#pragma once
// The file storage under test: an engine with a temporary data folder and the dispatcher started, a file
// system that can fail writes midway and counts what it does, a writer step clock the test steps by hand,
// and helpers to read the enciphered files back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/SaveGame/Security/SGAesEncrypt.h"
#include "data/SaveGame/Security/SgPassManager.h"
#include "data/SaveGame/StorageServices/SaveFileSystem.h"
#include "data/SaveGame/StorageServices/StorageService_FileSplit.h"
#include "data/SaveGame/StorageServices/WriterStepClock.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "runtime/Bytes.h"
#include "tests/engine/EngineFixture.h"

namespace StorageTest {

using Nimbo::SaveGameSystem::Database;
using Nimbo::SaveGameSystem::SaveGame;
using Nimbo::SaveGameSystem::SGNode;
using Nimbo::SaveGameSystem::Security::SGAesEncrypt;
using Nimbo::SaveGameSystem::Security::SgPassManager;
using Nimbo::SaveGameSystem::StorageServices::SaveFileSystem;
using Nimbo::SaveGameSystem::StorageServices::StorageService_FileSplit;
using Nimbo::SaveGameSystem::StorageServices::WriterStepClock;

inline constexpr auto kGenerous = std::chrono::seconds(20);

// The native file system, counting writes and reads per file name, with failures on demand: a write that
// is told to fail writes half its bytes, then fails as a full disk does.
class TestFileSystem final : public SaveFileSystem {
public:
    using WrittenHook = std::function<void(const std::string&, runtime::ByteSpan)>;

    std::optional<runtime::Bytes> ReadFile(const std::filesystem::path& path) override {
        const std::string name = path.filename().string();
        {
            std::lock_guard hold(mutex_);
            ++reads_[name];
            if (TakeFailure(readFailures_, name)) {
                throw std::system_error(EIO, std::generic_category(), "read \"" + path.string() + "\"");
            }
        }
        return native_->ReadFile(path);
    }
    bool Exists(const std::filesystem::path& path) override { return native_->Exists(path); }
    void WriteFileDurably(const std::filesystem::path& path, runtime::ByteSpan bytes) override {
        const std::string name = TargetName(path);
        bool fail = false;
        {
            std::lock_guard hold(mutex_);
            fail = TakeFailure(writeFailures_, name);
            if (!fail) ++writes_[name];
        }
        if (fail) {
            native_->WriteFileDurably(path, bytes.first(bytes.size() / 2));
            throw std::system_error(ENOSPC, std::generic_category(), "write \"" + path.string() + "\"");
        }
        native_->WriteFileDurably(path, bytes);
        WrittenHook hook;
        {
            std::lock_guard hold(mutex_);
            hook = onWritten_;
        }
        if (hook) hook(name, bytes);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        native_->Rename(from, to);
    }
    void SyncFolder(const std::filesystem::path& folder) override { native_->SyncFolder(folder); }
    void RemoveFile(const std::filesystem::path& path) override {
        const std::string name = path.filename().string();
        {
            std::lock_guard hold(mutex_);
            if (TakeFailure(removeFailures_, name)) {
                throw std::system_error(EACCES, std::generic_category(), "remove \"" + path.string() + "\"");
            }
        }
        native_->RemoveFile(path);
    }
    void CreateFolders(const std::filesystem::path& folder) override { native_->CreateFolders(folder); }

    // Called after each completed WriteFileDurably with the target file name (without ".tmp") and the bytes,
    // on the writing thread.
    void SetOnWritten(WrittenHook hook) {
        std::lock_guard hold(mutex_);
        onWritten_ = std::move(hook);
    }
    void FailWrites(const std::string& name, int times) { Arm(writeFailures_, name, times); }
    void FailReads(const std::string& name, int times) { Arm(readFailures_, name, times); }
    void FailRemoves(const std::string& name, int times) { Arm(removeFailures_, name, times); }
    // Completed writes of a file (failed ones not counted).
    int Writes(const std::string& name) const { return Count(writes_, name); }
    int Reads(const std::string& name) const { return Count(reads_, name); }

private:
    static std::string TargetName(const std::filesystem::path& path) {
        std::string name = path.filename().string();
        constexpr std::string_view kTemporary = ".tmp";
        if (name.size() > kTemporary.size() && name.ends_with(kTemporary)) name.resize(name.size() - 4);
        return name;
    }
    static bool TakeFailure(std::map<std::string, int>& failures, const std::string& name) {
        const auto found = failures.find(name);
        if (found == failures.end() || found->second == 0) return false;
        --found->second;
        return true;
    }
    void Arm(std::map<std::string, int>& failures, const std::string& name, int times) {
        std::lock_guard hold(mutex_);
        failures[name] = times;
    }
    int Count(const std::map<std::string, int>& counts, const std::string& name) const {
        std::lock_guard hold(mutex_);
        const auto found = counts.find(name);
        return found == counts.end() ? 0 : found->second;
    }

    const std::shared_ptr<SaveFileSystem> native_ = SaveFileSystem::Native();
    mutable std::mutex mutex_;
    std::map<std::string, int> writes_, reads_;
    std::map<std::string, int> writeFailures_, readFailures_, removeFailures_;
    WrittenHook onWritten_;
};

// A writer step clock that steps only when the test says so. Step(n) lets the writer take n steps and
// returns once it waits again after them (its checks and passes done).
class ManualStepClock final : public WriterStepClock {
public:
    void WaitStep() override {
        std::unique_lock hold(mutex_);
        ++waits_;
        changed_.notify_all();
        changed_.wait(hold, [&] { return permits_ > 0 || stopped_; });
        if (permits_ > 0) --permits_;
        if (throwAtNextStep_) {
            throwAtNextStep_ = false;
            throw std::runtime_error("step clock failure (test)");
        }
    }
    void Stop() override {
        std::lock_guard hold(mutex_);
        stopped_ = true;
        changed_.notify_all();
    }

    // Blocks until the writer has entered WaitStep `count` times in all.
    bool WaitUntilWaits(int count) {
        std::unique_lock hold(mutex_);
        return changed_.wait_for(hold, kGenerous, [&] { return waits_ >= count || stopped_; });
    }
    bool Step(int steps = 1) {
        int target = 0;
        {
            std::lock_guard hold(mutex_);
            target = waits_ + steps;
        }
        Release(steps);
        return WaitUntilWaits(target);
    }
    // Lets the writer take `steps` steps without waiting for them.
    void Release(int steps) {
        std::lock_guard hold(mutex_);
        permits_ += steps;
        changed_.notify_all();
    }
    // The next step raises an exception after its wait: the writer ends faulted.
    void ThrowAtNextStep() {
        std::lock_guard hold(mutex_);
        throwAtNextStep_ = true;
    }
    int Waits() {
        std::lock_guard hold(mutex_);
        return waits_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int waits_ = 0;
    int permits_ = 0;
    bool stopped_ = false;
    bool throwAtNextStep_ = false;
};

// An engine whose first scene is loaded, so that the dispatcher runs and SaveGame knows the data folder.
// Databases opened through Open() are closed at the end; registry logins are logged out by id.
class StorageFixture : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        engine::Scenes::Load("Main");
    }
    void TearDown() override {
        for (const auto& database : opened_) database->CloseDatabase();
        opened_.clear();
        for (const std::string& id : loggedIn_) SaveGame::Logout(id);
        EngineTest::TearDown();
    }

    // A database "0" over a new file storage in the data folder.
    std::shared_ptr<Database> Open(StorageService_FileSplit::Options options, const std::string& id = "0") {
        if (options.fileSystem == nullptr) options.fileSystem = files_;
        options.dataFolder = DataFolder();
        auto storage = StorageService_FileSplit::Create(std::move(options));
        auto database = Database::Create(id, storage);
        database->OpenDatabase();
        opened_.push_back(database);
        return database;
    }
    // Without the writer task: the test takes the writer's steps with Storage(db).RunWriterStep().
    std::shared_ptr<Database> OpenStepped(const std::string& id = "0") {
        return Open({.startWriter = false}, id);
    }
    static StorageService_FileSplit& Storage(const std::shared_ptr<Database>& database) {
        return static_cast<StorageService_FileSplit&>(*database->GetStorageService());
    }
    // Closes `database` (writing what is pending) and opens its folder again, as a restart would.
    std::shared_ptr<Database> Reopen(const std::shared_ptr<Database>& database) {
        const std::string id = database->DatabaseId();
        database->CloseDatabase();
        return OpenStepped(id);
    }
    std::shared_ptr<Database> Login(const std::string& id) {
        loggedIn_.push_back(id);
        return SaveGame::Login(id);
    }

    std::filesystem::path DataFolder() const { return config_.dataPath; }
    std::filesystem::path Folder(const std::string& id = "0") const {
        return DataFolder() / "SaveGame" / "FileSplit" / ("db." + id);
    }
    static std::string Password(const std::filesystem::path& folder, const std::string& id = "0") {
        const runtime::Bytes text = ReadBytes(folder / "dbp.dat");
        return SGAesEncrypt::DecryptString(runtime::AsChars(text), SgPassManager::GetP(id));
    }
    // The plain text of an enciphered document file, "(none)" when missing.
    std::string Plain(const std::string& file, const std::string& id = "0") const {
        const std::filesystem::path path = Folder(id) / file;
        if (!std::filesystem::exists(path)) return "(none)";
        const runtime::Bytes bytes = ReadBytes(path);
        if (bytes.empty()) return "";
        return SGAesEncrypt::DecryptBytesToString(bytes, Password(Folder(id), id));
    }
    void WritePlain(const std::string& file, std::string_view text, const std::string& id = "0") const {
        WriteBytes(Folder(id) / file, SGAesEncrypt::EncryptStringToBytes(text, Password(Folder(id), id)));
    }
    static runtime::Bytes ReadBytes(const std::filesystem::path& path) {
        return SaveFileSystem::Native()->ReadFile(path).value_or(runtime::Bytes{});
    }
    static void WriteBytes(const std::filesystem::path& path, runtime::ByteSpan bytes) {
        SaveFileSystem::Native()->WriteFileDurably(path, bytes);
    }
    // Names in the folder (files and folders), sorted.
    static std::vector<std::string> Listing(const std::filesystem::path& folder) {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder)) return names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::shared_ptr<TestFileSystem> files_ = std::make_shared<TestFileSystem>();
    engine::LogCapture log_;

private:
    std::vector<std::shared_ptr<Database>> opened_;
    std::vector<std::string> loggedIn_;
};

}  // namespace StorageTest
