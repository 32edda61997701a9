#pragma once
// Pryne::FileRecordQueue: a file-backed ring of text records.
//
// File format (little-endian):
//   header, 16 bytes at offset 0: eight signed 16-bit fields sign (1), recSize (bytes per slot), recMax
//   (slots), recCount (records held), recFirst (slot where the oldest record starts), recLast (slot where
//   the next record will start), reserved1 (0), reserved2 (0);
//   slot i at 16 + i * recSize, recSize bytes; after slot recMax - 1 comes slot 0. The file grows as slots
//   are first written.
//   A record is its UTF-8 text, a zero byte, zero padding to whole slots, written into consecutive slots:
//   ceil((bytes + 1) / recSize) of them. A slot whose last byte is zero ends its record.
// Writing a record frees the slots it needs by dropping the oldest records it would overwrite.
//
// Opening: the file is created when missing and locked for this queue alone ("Cannot open file: <name>"
// when it cannot be opened or another queue holds it). A file shorter than the header gets a fresh header;
// a stored header with another slot size or count clears the queue; a damaged stored header (fields out of
// range) is logged and the queue cleared; otherwise the stored records are kept.
// Sizes are 1..32767 (the header's fields are 16-bit); texts containing a zero byte are refused (they would
// break record boundaries).
//
// Threads: WriteRecord queues the write for the queue's own worker thread ("FileRecordQueue", started by the
// first write, sleeping while idle); everything else runs on the caller's thread. All file access holds the
// file lock; the worker also holds the job lock while it writes, and locks are only ever taken job lock
// first. Failures of a queued write are logged. Destruction finishes the queued writes, stops the worker
// and closes the file.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ManualResetEvent.h"
#include "runtime/Thread.h"

namespace Pryne {

class FileRecordQueue {
public:
    static constexpr int HEADER_SIZE = 16;  // NOLINT(readability-identifier-naming): the format's name

    struct RecHeader {
        int16_t sign = 1;
        int16_t recSize = 0;
        int16_t recMax = 0;
        int16_t recCount = 0;
        int16_t recFirst = 0;
        int16_t recLast = 0;
        int16_t reserved1 = 0;
        int16_t reserved2 = 0;
    };

    // Throws std::invalid_argument for sizes outside 1..32767, std::runtime_error "Cannot open file: ...".
    explicit FileRecordQueue(std::string fileName, int recordSize = 512, int maxRecords = 1000);
    ~FileRecordQueue();
    FileRecordQueue(const FileRecordQueue&) = delete;
    FileRecordQueue& operator=(const FileRecordQueue&) = delete;

    // Queues the text for the worker. Throws "FileRecordQueue::WriteRecord: file not open", "...: record
    // too long" (more than recMax slots) or "...: record contains a zero byte".
    void WriteRecord(std::string text);
    // Writes at once on the calling thread (same checks, "FileRecordQueue::Add: ...").
    void Add(std::string_view text);
    // Up to `count` records, oldest first; with `remove` they are taken off the queue. Empty when count <= 0
    // or nothing is held. A record that runs into recLast throws "FileRecordQueue::FetchRecord: loop
    // record" and changes nothing.
    std::vector<std::string> FetchRecord(int count, bool remove = false);
    void RemoveRecord(int count);
    int RecordCount() const;
    // Slots the file holds now: (file length - 16) / recSize.
    int Capacity() const;
    // Empties the queue and cuts the file to its header.
    void ClearAll();
    void RebuildFile() { ClearAll(); }
    // Closes and deletes the file; later operations throw "... file not open".
    void RemoveFile();

    // Blocks until every write queued before the call is done, or the timeout passed; true when done.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // True whenever the job list is empty (a write in progress counts as queued).
    bool IsDone() const;
    RecHeader Header() const;
    const std::string& FileName() const { return fileName_; }

private:
    struct Job {
        std::optional<std::string> record;
        std::function<void(FileRecordQueue&)> action;
    };

    void InitFile();
    void CheckOpen(const char* operation) const;
    void CheckText(std::string_view text, const char* operation) const;
    int SlotsFor(size_t bytes) const;
    void ReadSlot(int index, std::vector<char>& out) const;
    void WriteSlot(int index, const char* data) const;
    void WriteHeader(const RecHeader& header) const;
    int64_t FileLength() const;
    // Drops the oldest record of `h` (reads its slots from recFirst); nothing when none is held.
    void DropOldest(RecHeader& h) const;
    void ClearAllLocked();
    void AddLocked(std::string_view text);
    void Enqueue(Job job);
    void JobLoop();

    std::string fileName_;
    RecHeader header_;
    int fd_ = -1;  // guarded by fileLock_

    mutable std::mutex fileLock_;  // every file access and header_
    mutable std::mutex jobLock_;   // jobs_, stopping_, worker_ creation
    std::deque<Job> jobs_;
    bool stopping_ = false;
    runtime::ManualResetEvent jobEvent_{false};
    runtime::Thread worker_;
};

}  // namespace Pryne
