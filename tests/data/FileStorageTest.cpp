// The split-file storage on one thread: its files and their format, lazy node files and a subtree read at
// once, the writer's timing rules (steps taken by hand), the background and quit saves, damaged and missing
// files, failing writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "tests/data/StorageTestSupport.h"

namespace {

using namespace StorageTest;
using engine::LogKind;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

using FileStorage = StorageFixture;

TEST_F(FileStorage, FilesHoldTheDocumentsEncipheredAndNodesLoadLazily) {
    // The database runs without a writer thread here, so nothing reaches the disk until the test
    // saves or takes a writer step by hand.
    auto db = OpenStepped();
    EXPECT_THAT(Listing(Folder()), ElementsAre("dbp.dat")) << "db.dat appears with the first write";
    // 64 characters of Base64 carry 48 bytes, which is three AES blocks for a password of 32
    // characters.
    EXPECT_EQ(ReadBytes(Folder() / "dbp.dat").size(), 64u);
    const std::string password = Password(Folder());
    EXPECT_EQ(password.size(), 32u);
    EXPECT_EQ(password.find_first_not_of(SgPassManager::kPasswordAlphabet), std::string::npos);

    (*db)["bestScore"]->SetInt(1500);
    (*(*db)["inventory"])["coin"]->SetLong(7);
    db->SaveAllChangesImmediately();
    // The first object node gets id 101 and its own file named after it. The parent keeps only the
    // type and the id, so "coin" appears in n.101.dat and not here.
    EXPECT_EQ(Plain("db.dat"), R"({"nIdSeq":101,"cSeq":-1,"childs":{"bestScore":{"nType":20,"val":1500},)"
                               R"("inventory":{"nType":1,"nId":101}}})");
    EXPECT_EQ(Plain("n.101.dat"), R"({"cSeq":-1,"childs":{"coin":{"nType":22,"val":7}}})");
    EXPECT_THAT(Listing(Folder()), ElementsAre("db.dat", "dbp.dat", "n.101.dat"))
        << "no temporary file stays";

    auto again = Reopen(db);
    EXPECT_EQ(Password(Folder()), password) << "the password file is read, not made again";
    EXPECT_EQ((*again)["bestScore"]->GetInt(), 1500);
    // Checked after a top-level value was read, which db.dat alone can answer.
    EXPECT_EQ(files_->Reads("n.101.dat"), 0) << "object nodes are not read at login";
    EXPECT_EQ((*(*again)["inventory"])["coin"]->GetLong(), 7);
    // Asked for a second time so that the count below can show that the node, once read, is kept
    // in memory.
    EXPECT_EQ((*(*again)["inventory"])["coin"]->GetLong(), 7);
    EXPECT_EQ(files_->Reads("n.101.dat"), 1) << "a node file is read once, on first use";

    // A node made and deleted between two passes never gets a file; a deleted node's file goes.
    (*(*again)["passing"])["x"]->SetInt(1);
    // Both deletions take effect on disk only with the save below: "passing" is gone before any
    // pass sees it, while "inventory" already has a file that has to be removed.
    again->DeleteChild("passing");
    again->DeleteChild("inventory");
    again->SaveAllChangesImmediately();
    EXPECT_THAT(Listing(Folder()), ElementsAre("db.dat", "dbp.dat"));
    EXPECT_EQ(log_.CountKind(LogKind::Error), 0u) << log_.Dump();
}

// Step i of a pattern: 'c' records a change before the writer's check of that step. Expected: 'W' where the
// step's pass writes db.dat. Every pattern starts at writer time 200 ms, 20 ms after the last (idle) pass.
struct TimingCase {
    const char* name;
    // One character for each writer step. The expected string must be as long as this one, because
    // the loop appends one character for each step.
    const char* changes;
    const char* writes;
};

// A step is 20 ms, so step i is checked at 200 + 20 * i ms, and the last idle pass was at 180 ms.
// A change at step 0 is still too fresh at 220 and is written at 240, after 40 quiet ms. With
// constant changes, step 4 is exactly 100 ms after the last pass and must wait; step 5, at 120 ms,
// is forced. The gap then counts from 300 ms, which puts the next forced pass at step 11.
TEST_F(FileStorage, WriterPassesFollowTheQuietTimeAndTheLongestGap) {
    const TimingCase cases[] = {
        {"nothing changes: passes find nothing to write", "........", "........"},
        {"a change is written two steps later, not one", "c.......", "..W....."},
        {"a second change restarts the quiet time; one write for both", "c.c.....", "....W..."},
        {"changes at every step: a pass at more than 100 ms, the sixth step", "cccccccccccc", ".....W.....W"},
        {"changes every other step: the same forced passes", "c.c.c.c.c.c.", ".....W.....W"},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto db = OpenStepped();
        StorageService_FileSplit& storage = Storage(db);
        // Ten idle steps bring the writer's clock to 200 ms. The check below stops the test if the
        // step length changes, since every expected pattern rests on it.
        for (int i = 0; i < 10; ++i) storage.RunWriterStep();
        ASSERT_EQ(storage.CurrentMillisecond(), 200u);

        std::string written;
        int value = 0;
        for (const char* step = c.changes; *step != '\0'; ++step) {
            // Each change stores a new number, so none of them repeats the value already there.
            if (*step == 'c') (*db)["v"]->SetInt(++value);
            const int before = files_->Writes("db.dat");
            storage.RunWriterStep();
            // Counts writes of db.dat and not passes, so a pass that finds nothing to write shows
            // as a dot.
            written += files_->Writes("db.dat") > before ? 'W' : '.';
        }
        EXPECT_EQ(written, c.writes);
        db->CloseDatabase();
        // Removed after closing, so the next pattern starts from an empty database and a new
        // writer clock.
        std::filesystem::remove_all(Folder());
    }
}

// Writes into the database from the game's own pause and quit hooks, as the data holder does.
class SavingHooks final : public engine::Component {
public:
    explicit SavingHooks(std::shared_ptr<Database> db) : db_(std::move(db)) {}

protected:
    // Stores a value while the pause notification is still running. It reaches the disk in time
    // only if the database saves after this hook, or saves again.
    void OnAppPause(bool paused) override {
        if (paused) (*db_)["fromPauseHook"]->SetInt(1);
    }
    void OnAppQuit() override { (*db_)["fromQuitHook"]->SetInt(1); }

private:
    // Shared, so the database stays alive for as long as the component may still be called.
    std::shared_ptr<Database> db_;
};

TEST_F(FileStorage, BackgroundAndQuitWritePendingChangesAtOnce) {
    auto db = OpenStepped();  // no writer: only the app's notifications write
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Hooks");
    (void)object->AddComponent<SavingHooks>(db);

    (*db)["beforePause"]->SetInt(1);
    // No writer step is taken in this test, so whatever is on disk after this call was written
    // during the call itself.
    engine::App::Pause(true);
    EXPECT_THAT(Plain("db.dat"), HasSubstr(R"("beforePause")")) << "written inside the pause notification";
    EXPECT_THAT(Plain("db.dat"), HasSubstr(R"("fromPauseHook")")) << "what pause hooks save does not wait";
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());

    (*db)["whilePaused"]->SetInt(1);
    // Taken while a change is waiting, so an equal count after the return shows that coming back
    // did not write it.
    const int writes = files_->Writes("db.dat");
    engine::App::Pause(false);
    EXPECT_EQ(files_->Writes("db.dat"), writes) << "coming back writes nothing";

    // Has to write both the change left over from the pause and the one its own hook makes.
    engine::App::Quit();
    EXPECT_THAT(Plain("db.dat"), HasSubstr(R"("whilePaused")"));
    EXPECT_THAT(Plain("db.dat"), HasSubstr(R"("fromQuitHook")")) << "written after the quit hooks";
}

// Damage done to a saved database ("kept" = 5, object "obj" with a secret text in n.101.dat) before it
// opens again.
class DamagedFiles : public StorageFixture {
public:
    using StorageFixture::Folder;
    using StorageFixture::Plain;
    using StorageFixture::WriteBytes;
    using StorageFixture::WritePlain;
    void Remove(const std::string& file) const { std::filesystem::remove(Folder() / file); }
    void Put(const std::string& file, std::string_view text) const {
        WriteBytes(Folder() / file, runtime::AsBytes(text));
    }
    // AES works on blocks of 16 bytes. A cut to 20 leaves a broken block, while a cut to 16 leaves
    // one whole block that is still only the start of the text.
    void Cut(const std::string& file, std::size_t size) const {
        runtime::Bytes bytes = ReadBytes(Folder() / file);
        bytes.resize(size);
        WriteBytes(Folder() / file, bytes);
    }
    // The text stays intact and only the key differs, so this tests a wrong key apart from damaged
    // content.
    void Reencipher(const std::string& file) const {
        WriteBytes(Folder() / file, SGAesEncrypt::EncryptStringToBytes(Plain(file), "another key"));
    }
    // The password file holds Base64 text where the others hold raw bytes, so it goes through the
    // string form of the cipher.
    void ReencipherPassword() const {
        Put("dbp.dat", SGAesEncrypt::EncryptString(Password(Folder()), "another key"));
    }

    // One kind of damage and everything that must follow from it when the database opens again.
    struct Case {
        const char* name;
        std::function<void(const DamagedFiles&)> damage;
        bool keptSurvives;    // the top-level value and the object's entry (the object's file is damaged or
                              // unreadable in every case: its text never survives)
        const char* logLine;  // a fragment of an error or warning line; "" when nothing is logged
        std::vector<std::string> folderAfter;
        std::vector<std::string> backupFolder;  // what the folder kept aside holds; empty when none is made
    };
};

TEST_F(DamagedFiles, EachDamageHasItsOutcomeAndNothingSavedIsLostSilently) {
    const std::vector<std::string> unchanged = {"db.dat", "dbp.dat", "n.101.dat"};
    const std::vector<std::string> dbKeptBad = {"db.dat.bad", "dbp.dat", "n.101.dat"};
    const std::vector<std::string> nodeKeptBad = {"db.dat", "dbp.dat", "n.101.dat.bad"};
    // A new database has only its password file until the first write.
    const std::vector<std::string> onlyPassword = {"dbp.dat"};
    const char* const passError = "Get DB Pass Error -> Delete database and re-create";
    // clang-format off
    const Case cases[] = {
        {"password file missing", [](const DamagedFiles& f) { f.Remove("dbp.dat"); },
         false, "is missing or blank", onlyPassword, {"db.dat", "n.101.dat"}},
        {"password file blank", [](const DamagedFiles& f) { f.Put("dbp.dat", " \r\n"); },
         false, "is missing or blank", onlyPassword, unchanged},
        {"password file not Base64", [](const DamagedFiles& f) { f.Put("dbp.dat", "junk!"); },
         false, passError, onlyPassword, unchanged},
        {"password file under another key", [](const DamagedFiles& f) { f.ReencipherPassword(); },
         false, passError, onlyPassword, unchanged},
        {"db.dat missing", [](const DamagedFiles& f) { f.Remove("db.dat"); },
         false, "", {"dbp.dat", "n.101.dat"}, {}},
        {"db.dat empty", [](const DamagedFiles& f) { f.Put("db.dat", ""); },
         false, "", unchanged, {}},
        {"db.dat cut short", [](const DamagedFiles& f) { f.Cut("db.dat", 20); },
         false, "\"db.dat\" could not be deciphered", dbKeptBad, {}},
        {"db.dat under another key", [](const DamagedFiles& f) { f.Reencipher("db.dat"); },
         false, "\"db.dat\" could not be deciphered", dbKeptBad, {}},
        {"db.dat deciphers to broken JSON", [](const DamagedFiles& f) { f.WritePlain("db.dat", R"({"a":"b})"); },
         false, "db.dat could not be read", dbKeptBad, {}},
        {"db.dat deciphers to a bare word", [](const DamagedFiles& f) { f.WritePlain("db.dat", "hello"); },
         false, "db.dat could not be read (it is not a JSON object)", dbKeptBad, {}},
        {"db.dat deciphers to an array", [](const DamagedFiles& f) { f.WritePlain("db.dat", "[1,2]"); },
         false, "db.dat could not be read (it is not a JSON object)", dbKeptBad, {}},
        {"db.dat nested 200,000 deep", [](const DamagedFiles& f) {
             // A parser that calls itself for each level could run out of stack on this, so the
             // reader has to refuse the depth and say so.
             f.WritePlain("db.dat", "{\"a\":" + std::string(200000, '[') + std::string(200000, ']') + "}"); },
         false, "db.dat could not be read (it is nested too deeply)", dbKeptBad, {}},
        {"db.dat without its last braces", [](const DamagedFiles& f) {
             // The two braces dropped close "childs" and the document. Each entry before them is
             // complete, yet the file is refused as a whole and not read in part.
             const std::string text = f.Plain("db.dat");
             f.WritePlain("db.dat", text.substr(0, text.size() - 2)); },
         false, "db.dat could not be read (it is cut short)", dbKeptBad, {}},
        {"db.dat with a sequence that is not a number", [](const DamagedFiles& f) {
             // The id is right but written as a string, and it is not converted.
             f.WritePlain("db.dat", R"({"nIdSeq":"101","cSeq":-1,"childs":{}})"); },
         false, "db.dat could not be read (\"nIdSeq\" is not a number)", dbKeptBad, {}},
        {"db.dat with an object entry without its id", [](const DamagedFiles& f) {
             // "kept" is well formed here, but one bad entry makes the whole document unreadable,
             // so its 5 does not survive.
             f.WritePlain("db.dat", R"({"nIdSeq":101,"cSeq":-1,"childs":{"kept":{"nType":20,"val":5},"obj":{"nType":1}}})"); },
         false, "db.dat could not be read (entry \"obj\" is an object without its id)", dbKeptBad, {}},
        {"db.dat with an entry that is not an object", [](const DamagedFiles& f) {
             f.WritePlain("db.dat", R"({"nIdSeq":101,"cSeq":-1,"childs":{"kept":5}})"); },
         false, "db.dat could not be read (entry \"kept\" is not an object)", dbKeptBad, {}},
        {"password deciphers to something no password is", [](const DamagedFiles& f) {
             // Enciphered with the key that the password file of database "0" really uses, so
             // deciphering succeeds. It is the content that gives it away: five characters where a
             // password has 32.
             f.Put("dbp.dat", SGAesEncrypt::EncryptString("short", SgPassManager::GetP("0"))); },
         false, passError, onlyPassword, unchanged},
        {"node file deciphers to an array", [](const DamagedFiles& f) { f.WritePlain("n.101.dat", "[1]"); },
         true, "n.101.dat could not be read (it is not a JSON object)", nodeKeptBad, {}},
        {"node file missing", [](const DamagedFiles& f) { f.Remove("n.101.dat"); },
         true, "", {"db.dat", "dbp.dat"}, {}},
        {"node file cut short", [](const DamagedFiles& f) { f.Cut("n.101.dat", 16); },
         true, "\"n.101.dat\" could not be deciphered", nodeKeptBad, {}},
        {"node file deciphers to broken JSON", [](const DamagedFiles& f) { f.WritePlain("n.101.dat", "[1,2]]"); },
         true, "n.101.dat could not be read", nodeKeptBad, {}},
    };
    // clang-format on
    const std::filesystem::path fileSplit = Folder().parent_path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the parent folder and not just db.0, because folders kept aside by earlier cases
        // lie beside it and would spoil the count of backups.
        std::filesystem::remove_all(fileSplit);
        {
            // The block lets go of the first database before its files are damaged.
            auto db = OpenStepped();
            (*db)["kept"]->SetInt(5);
            (*(*db)["obj"])["note"]->SetString("secret-note");
            db->CloseDatabase();
        }
        // Read before the damage, since several cases remove or replace the password file.
        const std::string password = Password(Folder());
        c.damage(*this);
        // Taken after the damage and before the opening, so it holds exactly the bytes that
        // db.dat.bad must have.
        const runtime::Bytes damagedDb = ReadBytes(Folder() / "db.dat");
        log_.Clear();

        auto db = OpenStepped();
        EXPECT_EQ((*db)["kept"]->GetInt(), c.keptSurvives ? 5 : 0);
        EXPECT_EQ(c.keptSurvives, db->HasChild("obj")) << "a node's entry stays while its parent reads";
        // Using the node also makes its file be read, and only then is a damaged one noticed and
        // renamed. This has to stay ahead of the log and folder checks below.
        if (db->HasChild("obj")) {
            EXPECT_EQ((*(*db)["obj"])["note"]->GetString(), "");
        }
        if (*c.logLine == '\0') {
            EXPECT_EQ(log_.CountKind(LogKind::Error) + log_.CountKind(LogKind::Warning), 0u) << log_.Dump();
        } else {
            EXPECT_THAT(log_.Dump(), HasSubstr(c.logLine));
        }
        EXPECT_THAT(log_.Dump(), Not(HasSubstr(password))) << "no password reaches the log";
        EXPECT_THAT(log_.Dump(), Not(HasSubstr("secret-note"))) << "no save text reaches the log";
        EXPECT_EQ(Listing(Folder()), c.folderAfter);
        if (std::filesystem::exists(Folder() / "db.dat.bad")) {
            EXPECT_EQ(ReadBytes(Folder() / "db.dat.bad"), damagedDb)
                << "the damaged bytes are kept as they were";
        }

        std::vector<std::string> backups;
        // Anything beside db.0 counts as a backup, so an unexpected extra folder fails the case as
        // well.
        for (const std::string& name : Listing(fileSplit))
            if (name != "db.0") backups.push_back(name);
        if (c.backupFolder.empty()) {
            EXPECT_TRUE(backups.empty());
        } else {
            ASSERT_EQ(backups.size(), 1u);
            // Only the start of the name is fixed; the rest is left open.
            EXPECT_THAT(backups[0], ::testing::StartsWith("db.0.corrupt-"));
            EXPECT_EQ(Listing(fileSplit / backups[0]), c.backupFolder)
                << "the old files are moved, not deleted";
        }

        // The database in place works from here on.
        (*db)["after"]->SetInt(1);
        // A value seen only in memory would prove little. Opening again shows that the new files,
        // and a new password where one was made, really work together.
        auto again = Reopen(db);
        EXPECT_EQ((*again)["after"]->GetInt(), 1);
        again->CloseDatabase();
    }
}

TEST_F(FileStorage, AFailedWriteKeepsTheOldFileAndIsTriedAtTheNextPass) {
    // Run once for the top-level document and once for a node file, since either can fail while
    // the other is written.
    for (const std::string file : {"db.dat", "n.101.dat"}) {
        SCOPED_TRACE(file);
        std::filesystem::remove_all(Folder());
        auto db = OpenStepped();
        StorageService_FileSplit& storage = Storage(db);
        // Changes one value in each file, so the file under test always has something to write.
        const auto write = [&](int value) {
            (*db)["top"]->SetInt(value);
            (*(*db)["obj"])["inner"]->SetInt(value);
        };
        write(1);
        db->SaveAllChangesImmediately();
        const std::string before = Plain(file);
        log_.Clear();

        // Fails the next two writes of this file; the third goes through.
        files_->FailWrites(file, 2);
        write(2);
        // As in the timing test, the change is too fresh for the first two steps and the third
        // makes the pass.
        for (int i = 0; i < 3; ++i) storage.RunWriterStep();  // the pass two steps after the change fails
        EXPECT_EQ(Plain(file), before) << "a write that failed midway leaves the previous file";
        EXPECT_THAT(Listing(Folder()), Not(::testing::Contains(file + ".tmp")));
        EXPECT_TRUE(db->HasChangesNeedWriteToStorage()) << "a failed write is not reported as done";

        // The retry comes one step later without a new quiet time, because no new change has been
        // made.
        storage.RunWriterStep();  // the next pass fails again
        EXPECT_EQ(Plain(file), before);
        // Two writes have failed by now but only the first was logged, so a disk that stays full
        // does not fill the log.
        EXPECT_EQ(log_.Texts(LogKind::Error).size(), 1u) << "one line per run of failures\n" << log_.Dump();
        EXPECT_THAT(log_.Dump(), HasSubstr("\"" + file + "\" could not be written"));

        storage.RunWriterStep();
        EXPECT_THAT(Plain(file), HasSubstr(R"("val":2)")) << "written at the next pass";
        EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
        // The end of a run of failures is logged too, which pairs with the single error line at
        // its start.
        EXPECT_THAT(log_.Dump(), HasSubstr("succeeded again"));
        db->CloseDatabase();
    }

    // A node file that cannot be removed stays pending too.
    auto db = OpenStepped();
    // The database left by the last round of the loop is open again, so "obj" still has n.101.dat
    // on disk. Its first removal fails.
    files_->FailRemoves("n.101.dat", 1);
    db->DeleteChild("obj");
    db->SaveAllChangesImmediately();
    EXPECT_TRUE(std::filesystem::exists(Folder() / "n.101.dat"));
    EXPECT_TRUE(db->HasChangesNeedWriteToStorage());
    EXPECT_THAT(log_.Dump(), HasSubstr("\"n.101.dat\" could not be removed"));
    // Nothing has changed since the last save, so this removes the file only because the failed
    // removal was kept as pending work.
    db->SaveAllChangesImmediately();
    EXPECT_FALSE(std::filesystem::exists(Folder() / "n.101.dat"));
    EXPECT_FALSE(db->HasChangesNeedWriteToStorage());
}

// Something other than a file or folder where the storage keeps one: set aside, and the database works.
TEST_F(DamagedFiles, AnUnusablePathIsSetAsideAndTheDatabaseWorks) {
    const struct {
        const char* name;
        std::function<void(const DamagedFiles&)> damage;
        bool keptSurvives;
        const char* logLine;
        const char* setAside;  // the name it was moved to, under the database folder or beside it
    } cases[] = {
        {"a folder in place of db.dat", [](const DamagedFiles& f) {
             // The file has to go first, since a folder cannot be made under a name already in
             // use.
             f.Remove("db.dat");
             std::filesystem::create_directory(f.Folder() / "db.dat"); },
         false, "Save file \"db.dat\" is not a file", "db.dat.bad"},
        {"a pipe in place of db.dat", [](const DamagedFiles& f) {
             // Opening a pipe for reading waits until someone writes to it. The storage must
             // therefore look at what kind of entry it has before opening it, or this case would
             // never end.
             f.Remove("db.dat");
             ASSERT_EQ(::mkfifo((f.Folder() / "db.dat").c_str(), 0600), 0); },
         false, "Save file \"db.dat\" is not a file", "db.dat.bad"},
        {"a folder in place of a node file", [](const DamagedFiles& f) {
             f.Remove("n.101.dat");
             std::filesystem::create_directory(f.Folder() / "n.101.dat"); },
         true, "Save file \"n.101.dat\" is not a file", "n.101.dat.bad"},
        {"a folder in place of dbp.dat", [](const DamagedFiles& f) {
             // Without a readable password file the rest cannot be deciphered, so the whole
             // database folder is moved aside, just as when that file is missing.
             f.Remove("dbp.dat");
             std::filesystem::create_directory(f.Folder() / "dbp.dat"); },
         false, "\"dbp.dat\" of database \"0\" is not a file", "../db.0.corrupt-"},
        {"a file in place of the database folder", [](const DamagedFiles& f) {
             // Here the unusable entry is the database folder itself, so the new name lies beside
             // it and not inside it.
             std::filesystem::remove_all(f.Folder());
             f.WriteBytes(f.Folder(), runtime::AsBytes(std::string_view("x"))); },
         false, "Save folder \"db.0\" is not a folder", "../db.0.corrupt-"},
    };
    const std::filesystem::path fileSplit = Folder().parent_path();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(fileSplit);
        {
            auto db = OpenStepped();
            (*db)["kept"]->SetInt(5);
            (*(*db)["obj"])["note"]->SetString("note");
            db->CloseDatabase();
        }
        c.damage(*this);
        log_.Clear();
        auto db = OpenStepped();
        EXPECT_EQ((*db)["kept"]->GetInt(), c.keptSurvives ? 5 : 0);
        // Reading the note makes the storage open the node's file, which is when the folder in its
        // place is found. The log check has to follow it.
        if (db->HasChild("obj")) {
            EXPECT_EQ((*(*db)["obj"])["note"]->GetString(), "");
        }
        EXPECT_THAT(log_.Dump(), HasSubstr(c.logLine));
        const std::string aside = c.setAside;
        if (aside.starts_with("../")) {
            bool found = false;
            // Drops the leading "../" and compares only the start, since the end of the name is
            // not fixed.
            for (const std::string& name : Listing(fileSplit)) found = found || name.starts_with(aside.substr(3));
            EXPECT_TRUE(found) << "moved aside beside the folder";
        } else {
            // Looks at the entry itself without opening it or following it, which also works for
            // the pipe.
            EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(Folder() / aside)));
        }
        (*db)["after"]->SetInt(1);
        (*(*db)["obj2"])["x"]->SetInt(2);
        // Both a top-level value and a new object node must survive, so db.dat and a node file are
        // each written and read again after the move.
        auto again = Reopen(db);
        EXPECT_EQ((*again)["after"]->GetInt(), 1);
        EXPECT_EQ((*(*again)["obj2"])["x"]->GetInt(), 2);
        again->CloseDatabase();
    }
}

TEST_F(DamagedFiles, NodeIdsStartAboveTheNodeFilesOnDisk) {
    {
        auto db = OpenStepped();
        (*(*db)["obj"])["note"]->SetString("kept with the damaged db.dat");
        db->CloseDatabase();
    }
    const runtime::Bytes node = ReadBytes(Folder() / "n.101.dat");
    // Makes db.dat unreadable while n.101.dat stays whole. The renamed db.dat.bad still refers to
    // that node file by its id.
    Cut("db.dat", 20);
    auto db = OpenStepped();
    ASSERT_TRUE(std::filesystem::exists(Folder() / "db.dat.bad"));
    // A new database would start counting at 100 and give its first object 101, which would
    // overwrite the old node file. The files found on disk raise the count to 101.
    EXPECT_EQ(db->NodeIdSeq(), 101) << "above n.101.dat, not back at 100";
    (*(*db)["fresh"])["x"]->SetInt(1);
    // The first new object therefore gets 102 and a file of its own.
    EXPECT_EQ((*db)["fresh"]->NodeId(), 102);
    db->CloseDatabase();
    EXPECT_EQ(ReadBytes(Folder() / "n.101.dat"), node) << "the file the kept db.dat.bad needs is untouched";
}

// Reading a subtree now reads every node file under it: a deep one that does not read is set aside at
// once (its node starts empty), where a lazy read would set it aside only when something used that node.
TEST_F(DamagedFiles, ASubtreeReadNowSetsADamagedDeepNodeFileAsideAtOnce) {
    {
        auto db = OpenStepped();
        (*(*(*db)["feature"])["deep"])["inner"]->SetInt(7);  // feature n.101, deep n.102
        (*(*db)["feature"])["value"]->SetInt(3);
        (*(*db)["other"])["x"]->SetInt(1);                    // n.103, another feature's
        db->CloseDatabase();
    }
    // Both files are equally unreadable, so whichever of them is set aside shows which one was
    // read.
    Put("n.102.dat", "not a document");
    Put("n.103.dat", "not a document either");
    auto db = OpenStepped();
    std::shared_ptr<SGNode> feature;
    // Finds the child through its entry in db.dat, without reading the child's own file.
    ASSERT_TRUE(db->TryGetChild("feature", feature));
    EXPECT_FALSE(std::filesystem::exists(Folder() / "n.102.dat.bad")) << "lazily, nothing read yet";
    // The 2 covers "feature" and "deep". The damaged node is counted too, and its failure does not
    // stop the call.
    EXPECT_EQ(feature->InitializeSubtree(), 2);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "n.102.dat.bad"));
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Warning, "Save file \"n.102.dat\" kept aside"));
    EXPECT_EQ((*feature)["value"]->GetInt(), 3) << "the readable part of the feature stays";
    // The fallback of -1 tells a value that is missing from a stored 0, and from the 7 that was
    // there before.
    EXPECT_EQ((*(*feature)["deep"])["inner"]->GetInt(-1), -1) << "the damaged node starts empty";
    EXPECT_TRUE(std::filesystem::exists(Folder() / "n.103.dat")) << "only the subtree asked for is read";
    EXPECT_FALSE(std::filesystem::exists(Folder() / "n.103.dat.bad"));
    db->CloseDatabase();
}

TEST_F(FileStorage, ALinkAtATemporaryNameIsNeverWrittenThrough) {
    auto db = OpenStepped();
    (*(*db)["obj"])["x"]->SetInt(1);
    db->SaveAllChangesImmediately();
    const std::filesystem::path outside = DataFolder() / "outside.txt";
    WriteBytes(outside, runtime::AsBytes(std::string_view("keep")));
    // A new version of a file is first written under its .tmp name. If that name is a link, a
    // plain write would follow it and replace the text of outside.txt.
    for (const char* name : {"db.dat.tmp", "n.101.dat.tmp"}) std::filesystem::create_symlink(outside, Folder() / name);
    (*(*db)["obj"])["x"]->SetInt(2);
    (*db)["score"]->SetInt(3);
    db->SaveAllChangesImmediately();
    EXPECT_EQ(runtime::AsChars(ReadBytes(outside)), "keep");
    for (const char* name : {"db.dat", "n.101.dat"}) {
        // The status is that of the entry itself and not of a link's target, so a link renamed
        // into the place of the save file would be caught here.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(Folder() / name))) << name;
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(Folder() / (std::string(name) + ".tmp"))));
        EXPECT_THAT(log_.Dump(), HasSubstr("Save file \"" + std::string(name) + ".tmp\" is a link"));
    }
    // Setting the link aside must not cost the save: the new values of both files are on disk
    // after the same call.
    EXPECT_THAT(Plain("db.dat"), HasSubstr(R"("score":{"nType":20,"val":3})"));
    EXPECT_THAT(Plain("n.101.dat"), HasSubstr(R"("val":2)"));
}

}  // namespace
