// Saving a database whose 1,000 object nodes all changed, end to end through the split-file storage
// (snapshot under the lock, JSON text, cipher, temporary file, rename), against enciphering the same texts
// with OpenSSL and writing them the same way directly. Both are measured twice: with every file flushed to
// the device (as the storage does) and without (to show the storage's own cost beside the device's). Each
// benchmark times the storage's save and the direct one in turn in every iteration (bench/PairTiming.h)
// and reports storage_ms, direct_ms and x_direct = storage / direct (goal: at most 2).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "bench/PairTiming.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/Security/SGAesEncrypt.h"
#include "data/SaveGame/Security/SgPassManager.h"
#include "data/SaveGame/StorageServices/SaveFileSystem.h"
#include "data/SaveGame/StorageServices/StorageService_FileSplit.h"
#include "engine/Log.h"
#include "runtime/Bytes.h"

namespace {

using namespace Nimbo::SaveGameSystem;
using StorageServices::SaveFileSystem;
using StorageServices::StorageService_FileSplit;

// Every pass saves this many node files plus db.dat, which is why the item counts below use kNodes
// + 1.
constexpr int kNodes = 1000;

// The handler drops each entry it receives. At namespace scope, the subscription object outlives
// all benchmark runs.
const engine::LogSubscription kQuietLog = engine::Log::Subscribe([](const engine::LogEntry&) {});

// Gives a fresh, empty folder per process and name. With TMPDIR unset or empty, process 4711 and
// name "direct" get /tmp/nimbo-bench-4711/direct. Two fixtures alive at once need different names,
// because the second call would wipe the first one's files.
std::filesystem::path BenchFolder(const char* name) {
    const char* tmp = std::getenv("TMPDIR");
    const std::filesystem::path folder =
        std::filesystem::path(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp") /
        ("nimbo-bench-" + std::to_string(::getpid())) / name;
    // The library may call a benchmark function several times while it settles the iteration
    // count, so leftovers go first. A missing folder is not an error here.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Writes a whole file as the storage does: create or truncate, write, optionally flush to the device.
void WriteWhole(const std::filesystem::path& path, const std::uint8_t* bytes, std::size_t size, bool sync) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw std::runtime_error("open failed");
    std::size_t done = 0;
    // write() may accept fewer bytes than asked, so the loop continues from the first unwritten
    // byte. A size of 0 leaves an empty file.
    while (done < size) {
        const ssize_t put = ::write(fd, bytes + done, size - done);
        // Zero counts as failure too, otherwise the loop could spin without progress.
        if (put <= 0) throw std::runtime_error("write failed");
        done += static_cast<std::size_t>(put);
    }
    // Callers rename only after this returns, so with sync set the final name never points to
    // content that has not been flushed.
    if (sync && ::fdatasync(fd) != 0) throw std::runtime_error("sync failed");
    ::close(fd);
}

// A rename changes the folder's entries, not the file, so making it durable takes an fsync of the
// folder itself. This is best effort: a failure to open or sync is ignored.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        (void)::fsync(fd);
        ::close(fd);
    }
}

// The native file system without flushes to the device.
class UnflushedFileSystem final : public SaveFileSystem {
public:
    std::optional<runtime::Bytes> ReadFile(const std::filesystem::path& path) override {
        return native_->ReadFile(path);
    }
    bool Exists(const std::filesystem::path& path) override { return native_->Exists(path); }
    // Despite its name, this override skips the flush. Together with the empty SyncFolder it takes
    // the device out of the measurement, while the other calls still reach the native file system.
    void WriteFileDurably(const std::filesystem::path& path, runtime::ByteSpan bytes) override {
        WriteWhole(path, bytes.data(), bytes.size(), false);
    }
    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        native_->Rename(from, to);
    }
    void SyncFolder(const std::filesystem::path&) override {}
    void RemoveFile(const std::filesystem::path& path) override { native_->RemoveFile(path); }
    void CreateFolders(const std::filesystem::path& folder) override { native_->CreateFolders(folder); }

private:
    const std::shared_ptr<SaveFileSystem> native_ = SaveFileSystem::Native();
};

// A database of kNodes object nodes with a few values each (about 150 bytes of text per node file).
struct SavedDatabase {
    std::shared_ptr<Database> db;
    std::filesystem::path folder;
    // Counts the calls of ChangeEveryNode, so that each call writes new amounts.
    int round = 0;

    SavedDatabase(const char* name, std::shared_ptr<SaveFileSystem> files) {
        auto storage = StorageService_FileSplit::Create(StorageService_FileSplit::Options{
            .dataFolder = BenchFolder(name), .fileSystem = std::move(files), .startWriter = false});
        db = Database::Create("0", storage);
        db->OpenDatabase();
        folder = storage->RootFolderPath();
        ChangeEveryNode();
        db->SaveAllChangesImmediately();
    }
    ~SavedDatabase() {
        db->CloseDatabase();
        std::error_code failed;
        std::filesystem::remove_all(folder.parent_path().parent_path().parent_path(), failed);
    }
    void ChangeEveryNode() {
        ++round;
        for (int i = 0; i < kNodes; ++i) {
            const auto node = (*db)["item" + std::to_string(i)];
            (*node)["amount"]->SetLong(round * 1000 + i);
            (*node)["name"]->SetString("Ngọc item " + std::to_string(i));
            (*node)["ratio"]->SetFloat(0.25f * static_cast<float>(i));
            (*node)["owned"]->SetBool(i % 2 == 0);
        }
    }
};

// The same texts as the database's (the database document and every node document), the same key and IV,
// the same file names and the same temporary-file-and-rename writes, straight through OpenSSL.
class DirectSaver {
public:
    DirectSaver(const SavedDatabase& saved, const char* name) : folder_(BenchFolder(name)) {
        texts_.emplace_back(folder_ / "db.dat", saved.db->ToJson());
        for (int i = 0; i < kNodes; ++i) {
            const auto node = (*saved.db)["item" + std::to_string(i)];
            texts_.emplace_back(folder_ / ("n." + std::to_string(node->NodeId()) + ".dat"), node->ToJson());
        }
        const std::string password =
            Security::SgPassManager::GetOrCreateDbPassInFile((saved.folder / "dbp.dat").string(), "0");
        key_ = Security::SGAesEncrypt::GetKeyBytes(password);
    }
    ~DirectSaver() {
        std::error_code failed;
        std::filesystem::remove_all(folder_, failed);
    }
    DirectSaver(const DirectSaver&) = delete;
    DirectSaver& operator=(const DirectSaver&) = delete;

    // False when OpenSSL failed.
    bool Save(bool flush) {
        const runtime::Bytes& iv = Security::SGAesEncrypt::GetIV();
        for (const auto& [path, text] : texts_) {
            EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
            cipher_.resize(text.size() + 16);
            int length = 0;
            int tail = 0;
            if (EVP_EncryptInit_ex(context, EVP_aes_256_cbc(), nullptr, key_.data(), iv.data()) != 1 ||
                EVP_EncryptUpdate(context, cipher_.data(), &length,
                                  reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size())) != 1 ||
                EVP_EncryptFinal_ex(context, cipher_.data() + length, &tail) != 1) {
                EVP_CIPHER_CTX_free(context);
                return false;
            }
            EVP_CIPHER_CTX_free(context);
            std::filesystem::path temporary = path;
            temporary += ".tmp";
            WriteWhole(temporary, cipher_.data(), static_cast<std::size_t>(length + tail), flush);
            std::filesystem::rename(temporary, path);
        }
        if (flush) SyncFolder(folder_);
        return true;
    }

private:
    std::filesystem::path folder_;
    std::vector<std::pair<std::filesystem::path, std::string>> texts_;
    runtime::Bytes key_;
    std::vector<std::uint8_t> cipher_;
};

void SaveStorageVsDirect(benchmark::State& state, bool flush) {
    SavedDatabase saved(flush ? "storage" : "storage-unflushed",
                        flush ? SaveFileSystem::Native() : std::make_shared<UnflushedFileSystem>());
    DirectSaver direct(saved, flush ? "direct" : "direct-unflushed");
    bench::PairTiming pair(state);
    bool failed = false;
    for (auto _ : state) {
        saved.ChangeEveryNode();  // not timed
        pair.Run([&] { saved.db->SaveAllChangesImmediately(); }, [&] { failed = !direct.Save(flush); });
        if (failed) {
            state.SkipWithError("OpenSSL failed");
            return;
        }
    }
    pair.Report("storage_ms", "direct_ms", "x_direct");
}

void BM_Save1000Nodes(benchmark::State& state) {
    SaveStorageVsDirect(state, true);
}
void BM_Save1000Nodes_Unflushed(benchmark::State& state) {
    SaveStorageVsDirect(state, false);
}
BENCHMARK(BM_Save1000Nodes)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Save1000Nodes_Unflushed)->UseManualTime()->MinTime(2.0)->Unit(benchmark::kMillisecond);

}  // namespace
