#include <gtest/gtest.h>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"

namespace {

using engine::LogCapture;
using engine::LogKind;
using Nimbo::SaveGameSystem::SaveGame;

// The registry is process-wide: each test logs out what it logged in.
TEST(SaveGame, LoginRegistersOneDatabasePerLowerCasedId) {
    LogCapture log;
    const auto first = SaveGame::Login("Profile");
    EXPECT_EQ(first->DatabaseId(), "profile");
    EXPECT_TRUE(log.Contains(LogKind::Log, "<color=green>Login thành công: profile</color>"));
    EXPECT_EQ(SaveGame::Login("PROFILE"), first);
    EXPECT_TRUE(log.Contains(LogKind::Log, "<color=green>Đã login trước đó rồi</color>"));
    EXPECT_TRUE(first->IsInitialized()) << "logging in opens and loads the database";

    // A database closed behind the registry's back is dropped and opened anew.
    first->CloseDatabase();
    const auto reopened = SaveGame::Login("profile");
    EXPECT_NE(reopened, first);
    EXPECT_FALSE(reopened->IsDatabaseClosed());

    SaveGame::Logout("Profile");
    EXPECT_TRUE(reopened->IsDatabaseClosed());
    SaveGame::Logout("profile");
    EXPECT_TRUE(log.Contains(LogKind::Log, "Database chưa login nên không cần logout: profile"));
}

TEST(SaveGame, DefaultLogsInTheDefaultDatabaseOnFirstUse) {
    LogCapture log;
    const auto viaDefault = SaveGame::Default();
    ASSERT_NE(viaDefault, nullptr);
    EXPECT_EQ(viaDefault->DatabaseId(), SaveGame::DefaultDatabaseId());
    EXPECT_EQ(SaveGame::Login(), viaDefault) << "the boot's own login finds it registered";
    EXPECT_EQ(SaveGame::Default(), viaDefault);
    (*viaDefault)["bestScore"]->SetInt(10);
    EXPECT_EQ((*SaveGame::Default())["bestScore"]->GetInt(), 10);

    SaveGame::Logout(SaveGame::DefaultDatabaseId());
    const auto fresh = SaveGame::Default();
    EXPECT_NE(fresh, viaDefault) << "after a logout the default is logged in again";
    SaveGame::Logout(SaveGame::DefaultDatabaseId());
}

}  // namespace
