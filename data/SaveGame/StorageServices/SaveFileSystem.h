#pragma once
// SaveFileSystem: the file operations of the save storage, behind a seam so that tests can make a write
// fail midway (a full disk, a crash) and check what stays on disk. Native() is the real file system.
//
// Failures throw std::system_error (std::filesystem::filesystem_error for folder creation) naming the
// operation and the path, never any content. Implementations are thread-safe: the save writer, the
// pause save and the readers call them from different threads (never on the same file at once).
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "runtime/Bytes.h"

namespace Nimbo::SaveGameSystem::StorageServices {

// ReadFile found something other than a regular file at the path.
class NotAFileError : public std::system_error {
public:
    using std::system_error::system_error;
};

class SaveFileSystem {
public:
    SaveFileSystem() = default;
    SaveFileSystem(const SaveFileSystem&) = delete;
    SaveFileSystem& operator=(const SaveFileSystem&) = delete;
    virtual ~SaveFileSystem() = default;

    // The whole content of the file at `path`; nullopt when nothing is there. Something that is not a
    // regular file (a folder, a device, a pipe) throws NotAFileError, without blocking on it.
    virtual std::optional<runtime::Bytes> ReadFile(const std::filesystem::path& path) = 0;
    // Whether a file or folder exists at `path`.
    virtual bool Exists(const std::filesystem::path& path) = 0;
    // Creates or truncates the file at `path`, writes all of `bytes` and flushes them to the device before
    // returning; a link at `path` is refused, not followed. On failure the file may hold part of the bytes.
    virtual void WriteFileDurably(const std::filesystem::path& path, runtime::ByteSpan bytes) = 0;
    // The same for a file that must not exist yet: anything already at `path` (a link planted there)
    // fails the call. The default writes through WriteFileDurably.
    virtual void CreateFileDurably(const std::filesystem::path& path, runtime::ByteSpan bytes) {
        WriteFileDurably(path, bytes);
    }
    // Puts `from` (a file or a folder) in place of `to` in one step, replacing a file at `to`.
    virtual void Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // Flushes a folder's entries (creations, renames, removals) to the device.
    virtual void SyncFolder(const std::filesystem::path& folder) = 0;
    // Removes the file at `path`; nothing when there is none.
    virtual void RemoveFile(const std::filesystem::path& path) = 0;
    // Creates `folder` with its missing parents; nothing when it exists.
    virtual void CreateFolders(const std::filesystem::path& folder) = 0;

    // Replaces the file at `path` with `bytes` so that a failure at any point leaves the old file as it
    // was: removes whatever is at "<path>.tmp" (a file left by an interrupted write; a link is logged and
    // removed, never written through), creates it exclusively and durably, then renames it over `path`. On failure the temporary file is
    // removed (best effort) and the error rethrown. The folder is not synced: the caller syncs it once
    // after a batch of replacements.
    void ReplaceFile(const std::filesystem::path& path, runtime::ByteSpan bytes);

    // The process's file system (POSIX calls; files are created readable and writable by the user only).
    static std::shared_ptr<SaveFileSystem> Native();
};

}  // namespace Nimbo::SaveGameSystem::StorageServices
