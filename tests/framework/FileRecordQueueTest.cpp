// Pryne::FileRecordQueue: slot arithmetic, the ring, the header bytes, reopening, the queued writer,
// misuse and damaged files.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "framework/pryne/FileRecordQueue.h"

namespace framework::test {
namespace {

using namespace std::chrono_literals;
using Pryne::FileRecordQueue;
using Texts = std::vector<std::string>;

// Each test works in a directory named after itself, so tests cannot meet on one file. It is
// cleared before the test as well as after, since a run that broke off may have left records
// behind.
class FileRecordQueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() / ("nimbo-records-" + std::string(info->name()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        path_ = (dir_ / "records.dat").string();
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form reports a failed delete without throwing out of the teardown.
        std::filesystem::remove_all(dir_, ec);
    }
    // Binary mode keeps the bytes as stored, without newline translation, so sizes and offsets can
    // be compared exactly.
    std::vector<unsigned char> Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::vector<unsigned char>& bytes) const {
        std::ofstream out(path_, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    std::filesystem::path dir_;
    std::string path_;
};

// A record needs its bytes plus one ending zero, rounded up to whole slots. With 8-byte slots, 7
// bytes and the zero fill one slot, 8 bytes need two and 16 need three. An empty record still
// takes a slot and comes back as an empty string.
TEST_F(FileRecordQueueTest, ARecordTakesOneSlotPerSlotSizeOfItsBytesPlusTheEndingZero) {
    struct Case {
        size_t bytes;
        int slots;
    };
    FileRecordQueue queue(path_, 8, 10);
    for (const Case c : {Case{0, 1}, Case{7, 1}, Case{8, 2}, Case{15, 2}, Case{16, 3}}) {
        // Starting from slot 0 each time makes recLast, the slot after the newest record, equal to
        // the number of slots used.
        queue.ClearAll();
        const std::string text(c.bytes, 'x');
        queue.Add(text);
        EXPECT_EQ(queue.Header().recLast, c.slots) << c.bytes << " bytes";
        EXPECT_EQ(queue.Capacity(), c.slots);
        EXPECT_EQ(queue.FetchRecord(1), Texts{text});
    }
}

// Each three-letter text fills one 4-byte slot, so the ring of three is full. "dddddd" needs 7
// bytes, hence two slots, and overwrites slots 0 and 1, which drops "aaa" and "bbb". "ccc" in slot
// 2 is now the oldest, and the next write also goes to slot 2, so first and last are both 2. Equal
// values therefore do not mean an empty queue; the count tells.
TEST_F(FileRecordQueueTest, AWriteThatWrapsDropsTheOldestRecordsItOverwrites) {
    FileRecordQueue queue(path_, 4, 3);
    for (const char* t : {"aaa", "bbb", "ccc"}) queue.Add(t);
    EXPECT_EQ(queue.RecordCount(), 3);
    queue.Add("dddddd");
    EXPECT_EQ(queue.FetchRecord(10), (Texts{"ccc", "dddddd"}));
    EXPECT_EQ(queue.RecordCount(), 2);
    const std::vector<unsigned char> bytes = Bytes();
    ASSERT_EQ(bytes.size(), 16u + 3 * 4);
    const std::vector<unsigned char> header(bytes.begin(), bytes.begin() + 16);
    EXPECT_EQ(header, (std::vector<unsigned char>{1, 0, 4, 0, 3, 0, 2, 0, 2, 0, 2, 0, 0, 0, 0, 0}))
        << "sign, size, max, count, first, last, reserved: signed 16-bit little-endian";
    // The length 8 is given because the text holds zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(std::string(bytes.begin() + 16, bytes.begin() + 24), std::string("dddddd\0\0", 8))
        << "slot 0 and 1 hold the wrapped record, zero padded";
}

// A plain fetch only looks, so repeating it gives the same records; passing true removes what it
// returns. After "one" and "two" are gone, RemoveRecord(1) drops "three". Asking for more records
// than there are returns those left.
TEST_F(FileRecordQueueTest, FetchingWithoutRemoveRepeatsAndRemovalAdvancesTheOldest) {
    FileRecordQueue queue(path_, 16, 8);
    for (const char* t : {"one", "two", "three", "four"}) queue.Add(t);
    EXPECT_EQ(queue.FetchRecord(2), (Texts{"one", "two"}));
    EXPECT_EQ(queue.FetchRecord(2), (Texts{"one", "two"}));
    EXPECT_TRUE(queue.FetchRecord(0).empty());
    EXPECT_EQ(queue.FetchRecord(2, true), (Texts{"one", "two"}));
    queue.RemoveRecord(1);
    EXPECT_EQ(queue.FetchRecord(9, true), Texts{"four"});
    EXPECT_EQ(queue.RecordCount(), 0);
    EXPECT_EQ(queue.Header().recFirst, 0);
    EXPECT_EQ(queue.Header().recLast, 0) << "an emptied queue starts again at slot 0";
    EXPECT_TRUE(queue.FetchRecord(1).empty());
}

// The inner blocks matter: a queue holds its file until it is destroyed, and opening the same path
// earlier throws.
TEST_F(FileRecordQueueTest, ReopeningKeepsTheRecordsUnlessTheSlotLayoutChanged) {
    {
        FileRecordQueue queue(path_, 8, 5);
        queue.Add("kept");
        queue.Add("also kept");
        EXPECT_THROW(FileRecordQueue(path_, 8, 5), std::runtime_error) << "one queue per file at a time";
    }
    {
        FileRecordQueue queue(path_, 8, 5);
        EXPECT_EQ(queue.FetchRecord(5), (Texts{"kept", "also kept"}));
    }
    struct Case {
        int size;
        int max;
    };
    for (const Case c : {Case{16, 5}, Case{8, 6}}) {
        {
            FileRecordQueue queue(path_, 8, 5);
            // A record is stored under the 8 by 5 layout first, so the count of 0 below comes from
            // the changed layout and not from a file that was already empty.
            queue.Add("lost");
        }
        FileRecordQueue queue(path_, c.size, c.max);
        EXPECT_EQ(queue.RecordCount(), 0) << c.size << "x" << c.max;
        EXPECT_EQ(queue.Capacity(), 0) << "cut back to the header";
    }
}

// Each text with its ending zero fits into one 16-byte slot, so 60 records stay within the 100
// slots and none is overwritten.
TEST_F(FileRecordQueueTest, QueuedWritesRunOnTheWorkerInOrder) {
    FileRecordQueue queue(path_, 16, 100);
    Texts expected;
    for (int i = 0; i < 60; ++i) {
        expected.push_back("record " + std::to_string(i));
        queue.WriteRecord(expected.back());
    }
    // WriteRecord only queues the text, so the count and the order can be checked only once the
    // worker has finished.
    ASSERT_TRUE(queue.WaitUntilIdle(20s));
    EXPECT_TRUE(queue.IsDone());
    EXPECT_EQ(queue.RecordCount(), 60);
    EXPECT_EQ(queue.FetchRecord(100), expected);
}

TEST_F(FileRecordQueueTest, MisuseThrowsWithItsText) {
    EXPECT_THROW(FileRecordQueue(path_, 0, 10), std::invalid_argument);
    // The header stores its numbers as signed 16-bit values, which end at 32767, so 40000 slots
    // cannot be recorded.
    EXPECT_THROW(FileRecordQueue(path_, 8, 40000), std::invalid_argument);
    // The parent directory does not exist, and the queue does not create it.
    EXPECT_THROW(FileRecordQueue((dir_ / "missing" / "x.dat").string()), std::runtime_error);

    // Two slots of 4 bytes hold 8 bytes in all, so 7 characters and the ending zero just fit,
    // while "12345678" needs 9.
    FileRecordQueue queue(path_, 4, 2);
    struct Case {
        const char* text;
        std::function<void()> call;
    };
    // A zero byte is refused because zero marks the end of a record: "a\0b" would read back as
    // "a".
    const std::vector<Case> beforeRemoval = {
        {"FileRecordQueue::WriteRecord: record too long", [&] { queue.WriteRecord("12345678"); }},
        {"FileRecordQueue::Add: record too long", [&] { queue.Add("12345678"); }},
        {"FileRecordQueue::WriteRecord: record contains a zero byte",
         [&] { queue.WriteRecord(std::string("a\0b", 3)); }},
    };
    // The calls are stored as lambdas, so they run only when check is called after RemoveFile,
    // although the list is built while the file is still open.
    const std::vector<Case> afterRemoval = {
        {"FileRecordQueue::WriteRecord: file not open", [&] { queue.WriteRecord("a"); }},
        {"FileRecordQueue::FetchRecord: file not open", [&] { (void)queue.FetchRecord(1); }},
        {"FileRecordQueue::RemoveRecord: file not open", [&] { queue.RemoveRecord(1); }},
        {"FileRecordQueue::ClearAll: file not open", [&] { queue.ClearAll(); }},
    };
    // The exception is caught by hand because EXPECT_THROW checks only the type, and the text has
    // to match too.
    auto check = [](const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            try {
                c.call();
                ADD_FAILURE() << "no exception for: " << c.text;
            } catch (const std::exception& e) {
                EXPECT_STREQ(e.what(), c.text);
            }
        }
    };
    check(beforeRemoval);
    queue.Add("1234567");  // exactly two slots: the longest that fits
    EXPECT_EQ(queue.FetchRecord(1), Texts{"1234567"});
    queue.RemoveFile();
    EXPECT_FALSE(std::filesystem::exists(path_));
    check(afterRemoval);
}

TEST_F(FileRecordQueueTest, DamagedFilesGiveADefinedOutcome) {
    // Capturing starts before the first queue is made, so that an error logged while opening the
    // file is not missed.
    engine::LogCapture logs;
    // Header: sign 1, size 4, max 3, count 1, first 50 (out of range), last 0.
    WriteBytes({1, 0, 4, 0, 3, 0, 1, 0, 50, 0, 0, 0, 0, 0, 0, 0});
    {
        // With three slots, the valid indexes are 0 to 2. A first slot of 50 makes the header
        // unusable, so the queue opens empty and logs an error instead of throwing.
        FileRecordQueue queue(path_, 4, 3);
        EXPECT_EQ(queue.RecordCount(), 0);
        EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Error, "damaged header")) << logs.Dump();
    }
    // Count 1 from slot 0 to slot 1, but slot 0 never ends its record.
    WriteBytes({1, 0, 4, 0, 3, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'});
    // This header is within range, so the file opens normally with its one record. The missing
    // ending zero shows up only when the record is read.
    FileRecordQueue queue(path_, 4, 3);
    try {
        (void)queue.FetchRecord(1);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "FileRecordQueue::FetchRecord: loop record");
    }
    EXPECT_EQ(queue.RecordCount(), 1) << "a failed fetch changes nothing";
    // The queue stays usable after the failed fetch: the unreadable record still counts, and the
    // new one makes it two.
    queue.Add("ok");
    EXPECT_EQ(queue.RecordCount(), 2);
}

}  // namespace
}  // namespace framework::test
