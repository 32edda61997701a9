/*
 * Keeps text records in a ring of fixed-size file slots, giving up the oldest when a new one needs
 * their space. header_ mirrors the first 16 bytes of the file: an operation that changes it edits
 * a copy, writes that out and then assigns it back, so a failed header write leaves header_ as it
 * was. WriteRecord passes its text through jobs_ to the worker, which ends in the same AddLocked
 * that Add calls directly.
 */
#include "framework/pryne/FileRecordQueue.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/Log.h"
#include "framework/common/ExceptionText.h"

namespace Pryne {
namespace {

constexpr int kMaxField = 32767;

void PutInt16(unsigned char* out, int16_t value) {
    const auto u = static_cast<uint16_t>(value);
    out[0] = static_cast<unsigned char>(u & 0xFFu);
    out[1] = static_cast<unsigned char>(u >> 8);
}

// The cast through uint16_t restores the sign: bytes FF FF give 0xFFFF and then -1, so InitFile
// can notice negative fields.
int16_t GetInt16(const unsigned char* in) {
    return static_cast<int16_t>(static_cast<uint16_t>(in[0] | (in[1] << 8)));
}

std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

}  // namespace

FileRecordQueue::FileRecordQueue(std::string fileName, int recordSize, int maxRecords)
    : fileName_(std::move(fileName)) {
    if (recordSize < 1 || recordSize > kMaxField || maxRecords < 1 || maxRecords > kMaxField)
        throw std::invalid_argument("FileRecordQueue: recordSize and maxRecords must be 1..32767");
    header_.recSize = static_cast<int16_t>(recordSize);
    header_.recMax = static_cast<int16_t>(maxRecords);
    fd_ = ::open(fileName_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) throw std::runtime_error("Cannot open file: " + fileName_);
    // LOCK_NB makes a lock held elsewhere fail at once instead of waiting. The lock belongs to
    // this one open of the file, so a second queue on it is refused even within the same process.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
        throw std::runtime_error("Cannot open file: " + fileName_);
    }
    std::lock_guard lock(fileLock_);
    InitFile();
}

FileRecordQueue::~FileRecordQueue() {
    {
        std::lock_guard lock(jobLock_);
        stopping_ = true;
    }
    // Wakes a worker sleeping on an empty list so that it sees stopping_. The join happens without
    // the job lock, which the worker needs to finish, and the file closes last because the
    // remaining jobs still write to it.
    jobEvent_.Set();
    if (worker_.Joinable()) worker_.Join();
    std::lock_guard lock(fileLock_);
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

// ---------------------------------------------------------------- file access (fileLock_ held)

int64_t FileRecordQueue::FileLength() const {
    struct stat st {};
    if (::fstat(fd_, &st) != 0)
        throw std::runtime_error(Errno("FileRecordQueue: cannot read the size of " + fileName_));
    return static_cast<int64_t>(st.st_size);
}

void FileRecordQueue::WriteHeader(const RecHeader& h) const {
    unsigned char bytes[HEADER_SIZE];
    const int16_t fields[8] = {h.sign,     h.recSize, h.recMax,    h.recCount,
                               h.recFirst, h.recLast, h.reserved1, h.reserved2};
    for (int i = 0; i < 8; ++i) PutInt16(bytes + 2 * i, fields[i]);
    if (::pwrite(fd_, bytes, HEADER_SIZE, 0) != HEADER_SIZE)
        throw std::runtime_error(Errno("FileRecordQueue: cannot write the header of " + fileName_));
}

void FileRecordQueue::ReadSlot(int index, std::vector<char>& out) const {
    const size_t size = static_cast<size_t>(header_.recSize);
    out.assign(size, '\0');  // bytes past the end of the file read as zeros
    const off_t offset = HEADER_SIZE + static_cast<off_t>(index) * static_cast<off_t>(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd_, out.data() + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(Errno("FileRecordQueue: cannot read " + fileName_));
        }
        // End of file: the rest stays zero, so a slot that is cut short also ends its record and
        // the callers' loops stop there.
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
}

void FileRecordQueue::WriteSlot(int index, const char* data) const {
    const size_t size = static_cast<size_t>(header_.recSize);
    const off_t offset = HEADER_SIZE + static_cast<off_t>(index) * static_cast<off_t>(size);
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pwrite(fd_, data + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) throw std::runtime_error(Errno("FileRecordQueue: cannot write " + fileName_));
        done += static_cast<size_t>(n);
    }
}

void FileRecordQueue::InitFile() {
    if (FileLength() < HEADER_SIZE) {
        WriteHeader(header_);
        return;
    }
    unsigned char bytes[HEADER_SIZE];
    if (::pread(fd_, bytes, HEADER_SIZE, 0) != HEADER_SIZE)
        throw std::runtime_error(Errno("FileRecordQueue: cannot read the header of " + fileName_));
    RecHeader stored;
    stored.sign = GetInt16(bytes);
    stored.recSize = GetInt16(bytes + 2);
    stored.recMax = GetInt16(bytes + 4);
    stored.recCount = GetInt16(bytes + 6);
    stored.recFirst = GetInt16(bytes + 8);
    stored.recLast = GetInt16(bytes + 10);
    if (stored.recSize != header_.recSize || stored.recMax != header_.recMax) {
        ClearAllLocked();
        return;
    }
    const int max = header_.recMax;
    if (stored.recCount < 0 || stored.recCount > max || stored.recFirst < 0 || stored.recFirst >= max ||
        stored.recLast < 0 || stored.recLast >= max) {
        engine::Log::Error("FileRecordQueue: damaged header in " + fileName_ + "; the queue is cleared");
        ClearAllLocked();
        return;
    }
    header_.recCount = stored.recCount;
    header_.recFirst = stored.recFirst;
    header_.recLast = stored.recLast;
    header_.sign = stored.sign;
}

// Follows the oldest record to its terminating slot and moves recFirst just past it: with recMax
// 4, a record in slots 3 and 0 leaves recFirst at 1. Only h changes; writing it out is up to the
// caller.
void FileRecordQueue::DropOldest(RecHeader& h) const {
    if (h.recCount <= 0) return;
    std::vector<char> slot;
    int index = h.recFirst;
    // A record spans at most recMax slots; a longer run means the ring is damaged.
    for (int read = 0;; ++read) {
        if (read >= h.recMax) throw std::runtime_error("FileRecordQueue: loop record in " + fileName_);
        ReadSlot(index, slot);
        index = (index + 1) % h.recMax;
        if (slot.back() == '\0') break;
    }
    h.recFirst = static_cast<int16_t>(index);
    h.recCount = static_cast<int16_t>(h.recCount - 1);
}

// The empty header goes out before the file is cut, so if the truncation fails, the leftover slots
// belong to no record.
void FileRecordQueue::ClearAllLocked() {
    RecHeader h = header_;
    h.recCount = 0;
    h.recFirst = 0;
    h.recLast = 0;
    WriteHeader(h);
    header_ = h;
    if (::ftruncate(fd_, HEADER_SIZE) != 0)
        throw std::runtime_error(Errno("FileRecordQueue: cannot truncate " + fileName_));
}

void FileRecordQueue::AddLocked(std::string_view text) {
    const int n = SlotsFor(text.size());
    const size_t slotSize = static_cast<size_t>(header_.recSize);
    // Work on a copy: the stored header changes only once the slots and the header are written.
    RecHeader h = header_;
    for (int i = 0; i < n; ++i) {
        // Frees each slot the new record will cover. With recMax 4, one-slot records in 1 and 2
        // and recLast 3, a three-slot record needs 3, 0 and 1: slot 1 is recFirst, so its record
        // goes and recFirst becomes 2; after the write recLast is 2 and recCount is 2. Equal
        // recFirst and recLast mean a full ring when recCount is above 0 and an empty one
        // otherwise, hence the count test.
        const int slot = (h.recLast + i) % h.recMax;
        if (slot == h.recFirst && h.recCount > 0) DropOldest(h);
    }
    // The zero fill supplies terminator and padding. Slots before the last hold only text, which
    // CheckText keeps free of zero bytes, so the last slot alone ends in zero.
    std::vector<char> bytes(static_cast<size_t>(n) * slotSize, '\0');
    std::memcpy(bytes.data(), text.data(), text.size());
    int index = h.recLast;
    for (int i = 0; i < n; ++i) {
        WriteSlot(index, bytes.data() + static_cast<size_t>(i) * slotSize);
        index = (index + 1) % h.recMax;
    }
    h.recLast = static_cast<int16_t>(index);
    h.recCount = static_cast<int16_t>(h.recCount + 1);
    WriteHeader(h);
    header_ = h;
}

// ---------------------------------------------------------------- checks

int FileRecordQueue::SlotsFor(size_t bytes) const {
    const size_t size = static_cast<size_t>(header_.recSize);
    // Rounds up the text plus its terminator: with 512-byte slots, 511 bytes give 1023 / 512 = 1
    // slot and 512 bytes give 1024 / 512 = 2.
    const size_t slots = (bytes + 1 + size - 1) / size;
    // The cap of 32768 keeps the cast to int in range and still exceeds any recMax, so CheckText
    // refuses the text.
    return slots > static_cast<size_t>(kMaxField) ? kMaxField + 1 : static_cast<int>(slots);
}

void FileRecordQueue::CheckOpen(const char* operation) const {
    if (fd_ < 0) throw std::runtime_error(std::string("FileRecordQueue::") + operation + ": file not open");
}

void FileRecordQueue::CheckText(std::string_view text, const char* operation) const {
    if (SlotsFor(text.size()) > header_.recMax)
        throw std::invalid_argument(std::string("FileRecordQueue::") + operation + ": record too long");
    if (text.find('\0') != std::string_view::npos)
        throw std::invalid_argument(std::string("FileRecordQueue::") + operation +
                                    ": record contains a zero byte");
}

// ---------------------------------------------------------------- operations

void FileRecordQueue::WriteRecord(std::string text) {
    {
        // Checked here so that the caller gets the exception. The worker repeats only the open
        // check, since RemoveFile may run in between but the sizes never change.
        std::lock_guard lock(fileLock_);
        CheckOpen("WriteRecord");
        CheckText(text, "WriteRecord");
    }
    // Called after the file lock is released: the worker takes the job lock and then the file
    // lock, so the opposite order here could deadlock.
    Enqueue(Job{std::move(text), nullptr});
}

void FileRecordQueue::Add(std::string_view text) {
    std::lock_guard lock(fileLock_);
    CheckOpen("Add");
    CheckText(text, "Add");
    AddLocked(text);
}

std::vector<std::string> FileRecordQueue::FetchRecord(int count, bool remove) {
    std::lock_guard lock(fileLock_);
    CheckOpen("FetchRecord");
    std::vector<std::string> texts;
    if (count <= 0 || header_.recCount <= 0) return texts;
    RecHeader h = header_;
    const int wanted = count < h.recCount ? count : h.recCount;
    std::vector<char> slot;
    std::string bytes;
    int index = h.recFirst;
    for (int r = 0; r < wanted; ++r) {
        bytes.clear();
        for (;;) {
            ReadSlot(index, slot);
            bytes.append(slot.data(), slot.size());
            index = (index + 1) % h.recMax;
            if (slot.back() == '\0') break;
            // Tested after the step, so a full ring, where recFirst equals recLast from the start,
            // can still be read.
            if (index == h.recLast) throw std::runtime_error("FileRecordQueue::FetchRecord: loop record");
        }
        // strlen stops at the first zero and so leaves out the padding; the last slot's zero byte
        // keeps it inside the buffer.
        texts.emplace_back(bytes.data(), std::strlen(bytes.data()));
    }
    if (remove) {
        h.recFirst = static_cast<int16_t>(index);
        h.recCount = static_cast<int16_t>(h.recCount - wanted);
        if (h.recCount == 0) h.recFirst = h.recLast = 0;
        WriteHeader(h);
        header_ = h;
    }
    return texts;
}

void FileRecordQueue::RemoveRecord(int count) {
    std::lock_guard lock(fileLock_);
    CheckOpen("RemoveRecord");
    RecHeader h = header_;
    // Works on the copy, so a throw from DropOldest leaves both headers unchanged. A count above
    // recCount empties the queue; zero or less drops nothing.
    for (int i = 0; i < count && h.recCount > 0; ++i) DropOldest(h);
    if (h.recCount == 0) h.recFirst = h.recLast = 0;
    WriteHeader(h);
    header_ = h;
}

int FileRecordQueue::RecordCount() const {
    std::lock_guard lock(fileLock_);
    return header_.recCount;
}

int FileRecordQueue::Capacity() const {
    std::lock_guard lock(fileLock_);
    if (fd_ < 0) return 0;
    const int64_t length = FileLength();
    // A partial last slot is not counted: 1600 bytes with 512-byte slots give 1584 / 512 = 3.
    return length <= HEADER_SIZE ? 0 : static_cast<int>((length - HEADER_SIZE) / header_.recSize);
}

void FileRecordQueue::ClearAll() {
    std::lock_guard lock(fileLock_);
    CheckOpen("ClearAll");
    ClearAllLocked();
}

void FileRecordQueue::RemoveFile() {
    std::lock_guard lock(fileLock_);
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    if (::unlink(fileName_.c_str()) != 0)
        engine::Log::Error(Errno("FileRecordQueue: cannot delete " + fileName_));
}

FileRecordQueue::RecHeader FileRecordQueue::Header() const {
    std::lock_guard lock(fileLock_);
    return header_;
}

// ---------------------------------------------------------------- worker

void FileRecordQueue::Enqueue(Job job) {
    {
        std::lock_guard lock(jobLock_);
        jobs_.push_back(std::move(job));
        if (!worker_.Joinable())
            worker_ = runtime::Thread("FileRecordQueue", [this](std::stop_token) { JobLoop(); });
    }
    jobEvent_.Set();
}

void FileRecordQueue::JobLoop() {
    for (;;) {
        std::unique_lock lock(jobLock_);
        if (jobs_.empty()) {
            // Tested only once the list is empty, so jobs queued before the stop still run.
            if (stopping_) return;
            // Cleared under the job lock, so an add that follows always wakes us.
            jobEvent_.Reset();
            lock.unlock();
            jobEvent_.Wait();
            continue;
        }
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        // The job lock stays held while the job runs: a WriteRecord caller waits for a write in progress,
        // and IsDone() reads true only once it finished.
        try {
            if (job.record) {
                std::lock_guard fileLock(fileLock_);
                CheckOpen("WriteRecord");
                AddLocked(*job.record);
            } else if (job.action) {
                // An action must not call WriteRecord, IsDone or WaitUntilIdle on this queue: they
                // lock jobLock_, which this thread already holds and which is not re-entrant.
                job.action(*this);
            }
        } catch (...) {
            engine::Log::Error("FileRecordQueue: a queued job failed: " +
                               Nimbo::ExceptionMessage(std::current_exception()));
        }
    }
}

bool FileRecordQueue::IsDone() const {
    std::lock_guard lock(jobLock_);
    return jobs_.empty();
}

// Queues a marker job that sets the event. Jobs run in order, so by then each earlier write has
// been tried, including those that failed and were logged. The job shares ownership of the event,
// so it can still run after a timeout has ended this call.
bool FileRecordQueue::WaitUntilIdle(std::chrono::milliseconds timeout) {
    auto done = std::make_shared<runtime::ManualResetEvent>(false);
    Enqueue(Job{std::nullopt, [done](FileRecordQueue&) { done->Set(); }});
    return done->WaitFor(timeout);
}

}  // namespace Pryne
