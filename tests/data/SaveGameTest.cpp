// The registry of save databases over the file storage: login by id, the default database, the data folder
// cached at load, what survives a restart, and logins that fail.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "data/SaveGame/SaveGameException.h"
#include "tests/data/StorageTestSupport.h"

namespace {

using namespace StorageTest;
using engine::LogKind;
using Nimbo::SaveGameSystem::SaveGameException;
using ::testing::ElementsAre;

using SaveGameRegistry = StorageFixture;

TEST_F(SaveGameRegistry, LoginLowerCasesTheIdAndOpensEachDatabaseOnce) {
    EXPECT_EQ(SaveGame::PersistentDataPath(), DataFolder()) << "cached by the load hook";
    const auto first = Login("Profile");
    EXPECT_EQ(first->DatabaseId(), "profile");
    EXPECT_TRUE(log_.Contains(LogKind::Log, "<color=green>Login thành công: profile</color>"));
    EXPECT_TRUE(first->IsInitialized()) << "logging in opens and loads the database";
    EXPECT_THAT(Listing(Folder("profile")), ElementsAre("dbp.dat")) << "the password file is made at once";

    EXPECT_EQ(Login("PROFILE"), first);
    EXPECT_TRUE(log_.Contains(LogKind::Log, "<color=green>Đã login trước đó rồi</color>"));
    EXPECT_THAT(Listing(Folder().parent_path()), ElementsAre("db.profile"));

    // A database closed behind the registry's back is dropped and opened anew.
    first->CloseDatabase();
    const auto reopened = Login("profile");
    EXPECT_NE(reopened, first);
    SaveGame::Logout("Profile");
    EXPECT_TRUE(reopened->IsDatabaseClosed());
    SaveGame::Logout("profile");
    EXPECT_TRUE(log_.Contains(LogKind::Log, "Database chưa login nên không cần logout: profile"));
}

TEST_F(SaveGameRegistry, DefaultLogsInOnFirstUseAndTheBootLoginFindsIt) {
    const auto viaDefault = SaveGame::Default();
    Login(SaveGame::DefaultDatabaseId());  // logged out at the end
    ASSERT_NE(viaDefault, nullptr);
    EXPECT_EQ(viaDefault->DatabaseId(), "0");
    EXPECT_EQ(SaveGame::Login(), viaDefault);
    EXPECT_EQ(SaveGame::Default(), viaDefault);
    EXPECT_EQ(log_.Count(LogKind::Log, "<color=green>Login thành công: 0</color>"), 1u);
}

TEST_F(SaveGameRegistry, WhatWasWrittenReadsBackAfterARestart) {
    {
        const auto db = Login("0");
        (*db)["bestScore"]->SetInt(1500);
        (*(*(*db)["inventory"])["coin"])["amount"]->SetString("12.50");
        SaveGame::Logout("0");  // closing writes what is pending
    }
    const runtime::Bytes password = ReadBytes(Folder() / "dbp.dat");

    ResetEngine();  // a new process: a new engine over the same folders
    engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
    engine::Scenes::Load("Main");
    const auto db = Login("0");
    EXPECT_EQ((*db)["bestScore"]->GetInt(), 1500);
    EXPECT_EQ((*(*(*db)["inventory"])["coin"])["amount"]->GetString(), "12.50");
    EXPECT_EQ(ReadBytes(Folder() / "dbp.dat"), password) << "the password file is read after the first login";
}

TEST_F(SaveGameRegistry, AFailedLoginRegistersNothingAndTheNextOneTriesAgain) {
    // An id that would name a path outside the save folders.
    for (const char* id : {"../../../outside", "a/b", "a\\b"}) {
        EXPECT_THROW((void)SaveGame::Login(id), SaveGameException) << id;
        EXPECT_THROW((void)SaveGame::Login(id), SaveGameException) << id << ": still not registered";
    }
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "SaveGame" / "outside"));

    // A folder in place of the database file is set aside; the database starts empty.
    (void)Login("io");
    SaveGame::Logout("io");
    std::filesystem::create_directories(Folder("io") / "db.dat");
    const auto db = Login("io");
    EXPECT_TRUE(std::filesystem::is_directory(Folder("io") / "db.dat.bad"));
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Save file \"db.dat\" is not a file; the document starts empty"));
    EXPECT_EQ(db->ChildCount(), 0);
    EXPECT_TRUE(log_.Contains(LogKind::Log, "<color=green>Login thành công: io</color>"));
}

}  // namespace
