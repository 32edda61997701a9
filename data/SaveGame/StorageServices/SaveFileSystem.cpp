/*
 * Carries out the save file operations with POSIX calls and builds the replacement of a whole file
 * on top of them. The native object keeps no state between calls, and failures surface as
 * std::system_error. A replacement goes through a sibling temporary file that is created
 * exclusively, written, flushed and closed before it is renamed over the target. The caller must
 * still sync the folder to make that rename durable.
 */
#include "data/SaveGame/StorageServices/SaveFileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::SaveGameSystem::StorageServices {
namespace {

[[noreturn]] void ThrowErrno(const char* operation, const std::filesystem::path& path) {
    // Saved first, because building the message below allocates and may change errno.
    const int error = errno;
    throw std::system_error(error, std::generic_category(),
                            std::string(operation) + " \"" + path.string() + "\"");
}

// Closes a descriptor once; the destructor ignores close errors (the explicit Close reports them).
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) noexcept : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) (void)::close(fd_);
    }
    int Get() const noexcept { return fd_; }
    // Forgets the descriptor before closing it, so the destructor cannot close the same number
    // again after another thread has been given it.
    bool Close() noexcept {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Repeats an open that a signal interrupted. The mode matters only together with O_CREAT.
int OpenRetrying(const std::filesystem::path& path, int flags, mode_t mode = 0) {
    for (;;) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EINTR) return fd;
    }
}

class NativeFileSystem final : public SaveFileSystem {
public:
    std::optional<runtime::Bytes> ReadFile(const std::filesystem::path& path) override {
        // Non-blocking: a pipe planted at the path must not hang the reader.
        FileDescriptor file(OpenRetrying(path, O_RDONLY | O_NONBLOCK));
        if (file.Get() < 0) {
            if (errno == ENOENT) return std::nullopt;
            ThrowErrno("open", path);
        }
        struct stat info {};
        // Asks the open descriptor, not the path, so the type checked is that of the very file
        // read below.
        if (::fstat(file.Get(), &info) != 0) ThrowErrno("stat", path);
        if (!S_ISREG(info.st_mode)) {
            throw NotAFileError(S_ISDIR(info.st_mode) ? EISDIR : EINVAL, std::generic_category(),
                                "read \"" + path.string() + "\": not a regular file");
        }
        runtime::Bytes bytes;
        // The size is only a hint for the reservation: the loop reads until read returns 0,
        // whatever size was reported.
        bytes.reserve(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0));
        std::uint8_t buffer[64 * 1024];
        for (;;) {
            const ssize_t got = ::read(file.Get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR) continue;
                ThrowErrno("read", path);
            }
            if (got == 0) break;
            bytes.insert(bytes.end(), buffer, buffer + got);
        }
        return bytes;
    }

    bool Exists(const std::filesystem::path& path) override {
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) return true;
        // ENOTDIR means that a parent in the path is not a folder, so nothing can exist below it.
        // Other errors, such as denied access, throw instead of passing for absence.
        if (errno == ENOENT || errno == ENOTDIR) return false;
        ThrowErrno("stat", path);
    }

    void WriteFileDurably(const std::filesystem::path& path, runtime::ByteSpan bytes) override {
        Write(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, bytes);
    }

    void CreateFileDurably(const std::filesystem::path& path, runtime::ByteSpan bytes) override {
        Write(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, bytes);
    }

    static void Write(const std::filesystem::path& path, int flags, runtime::ByteSpan bytes) {
        FileDescriptor file(OpenRetrying(path, flags, S_IRUSR | S_IWUSR));
        if (file.Get() < 0) ThrowErrno("open", path);
        std::size_t done = 0;
        // write may take fewer bytes than offered: if 4 of 10 are taken, done becomes 4 and the
        // next turn offers the other 6. Empty contents skip the loop and leave an empty file.
        while (done < bytes.size()) {
            const ssize_t put = ::write(file.Get(), bytes.data() + done, bytes.size() - done);
            if (put < 0) {
                if (errno == EINTR) continue;
                ThrowErrno("write", path);
            }
            done += static_cast<std::size_t>(put);
        }
        // The data must reach the device before ReplaceFile renames the file, or a crash could
        // leave the final name on incomplete contents.
        if (::fdatasync(file.Get()) != 0) ThrowErrno("sync", path);
        if (!file.Close()) ThrowErrno("close", path);
    }

    void Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        if (std::rename(from.c_str(), to.c_str()) != 0) ThrowErrno("rename", from);
    }

    void SyncFolder(const std::filesystem::path& folder) override {
        FileDescriptor dir(OpenRetrying(folder, O_RDONLY | O_DIRECTORY));
        if (dir.Get() < 0) ThrowErrno("open folder", folder);
        if (::fsync(dir.Get()) != 0) ThrowErrno("sync folder", folder);
    }

    void RemoveFile(const std::filesystem::path& path) override {
        // A file that is already gone counts as removed, which lets ReplaceFile call this without
        // checking first.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT) ThrowErrno("remove", path);
    }

    void CreateFolders(const std::filesystem::path& folder) override {
        std::filesystem::create_directories(folder);  // throws filesystem_error
    }
};

}  // namespace

void SaveFileSystem::ReplaceFile(const std::filesystem::path& path, runtime::ByteSpan bytes) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::error_code ec;
    // symlink_status examines the link itself, not its target. When nothing is there or the query
    // fails, the status is no symlink and only the log line is skipped.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(temporary, ec))) {
        engine::Log::Error(engine::Concat({"Save file \"", temporary.filename().string(),
                                           "\" is a link; it is removed, never written through"}));
    }
    try {
        // Exclusive creation fails on a leftover, so the name is cleared first.
        RemoveFile(temporary);
        CreateFileDurably(temporary, bytes);
        Rename(temporary, path);
    } catch (...) {
        try {
            RemoveFile(temporary);
        } catch (...) {  // the original error is the one to report
        }
        throw;
    }
}

std::shared_ptr<SaveFileSystem> SaveFileSystem::Native() {
    static const std::shared_ptr<SaveFileSystem> native = std::make_shared<NativeFileSystem>();
    return native;
}

}  // namespace Nimbo::SaveGameSystem::StorageServices
