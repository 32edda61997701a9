#pragma once
// Fixture of the preference-store and statistics tests: a fresh engine with a temporary data folder and the
// dispatcher running (so subjects deliver at once), a fresh default save database, a fixed clock, a log
// capture and a journal of the integer events 101, 102 and 107.
#include <gtest/gtest.h>

#include "ads/AdsDI.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "runtime/Clock.h"
#include "tests/engine/EngineFixture.h"

namespace data::test {

using Nimbo::SaveGameSystem::SaveGame;

class PlayerDataTest : public engine::test::EngineTest {
protected:
    // 14-03-2024 10:00:00 local time, at UTC+7.
    static constexpr int kOffsetHours = 7;

    void SetUp() override {
        EngineTest::SetUp();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        runtime::Clock::SetLocalOffset(runtime::TimeSpan::FromHours(kOffsetHours));
        SetLocalNow(runtime::DateTime(2024, 3, 14, 10, 0, 0));
        StartRun();
        log.Clear();
    }
    void TearDown() override {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        runtime::Clock::ResetSource();
        runtime::Clock::ResetLocalOffset();
        EngineTest::TearDown();
    }

    // The clock reads `local` (a local wall-clock time) from now on.
    void SetLocalNow(const runtime::DateTime& local) {
        const runtime::DateTime utc = local.AddHours(-kOffsetHours).WithKind(runtime::DateTimeKind::Utc);
        runtime::Clock::SetSource([utc] { return utc; });
    }

    // What the next launch reads: the preference store flushed and read anew by a new engine instance, and
    // the default save database's documents written and read anew.
    void Restart() {
        ASSERT_TRUE(engine::Preferences::Flush());
        ResetEngine();
        ReloadSaveDatabase();
        StartRun();
    }
    static void ReloadSaveDatabase() {
        const auto database = SaveGame::Default();
        database->SaveAllChangesImmediately();
        database->SetIsInitialized(false);
        database->InitializeIfNot();
    }

    // Replaces the preference file as an older build left it, then restarts the engine to read it.
    // `values` is the body of the "values" object: "\"cash\": {\"int\": 250}, ...".
    void WritePreferenceFileAndRestart(const std::string& values) {
        const std::filesystem::path file = engine::Preferences::FilePath();
        ResetEngine();
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << "{\"format\": 1, \"values\": {" << values << "}}\n";
        StartRun();
    }

    std::vector<int> events;
    engine::LogCapture log;

private:
    // Loads a scene (the framework's load-time hooks start the dispatcher) and listens to the bus.
    // As the game's start-up does: the ads subsystem's remove-ads store behind PrefData::SetRemoveAds.
    void StartRun() {
        Nimbo::AdsSystem::AdsDI::InstallRemoveAdsStore();
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Main"));
        events.clear();
        for (const int code :
             {Qv::EventCodes::OnCashChanged, Qv::EventCodes::OnLevelUp, Qv::EventCodes::OnRemoveAds}) {
            Qv::EventDispatcher::Instance().AddListener(
                code, Qv::EventDispatcher::SimpleCallback([this, code] { events.push_back(code); }));
        }
    }
};

}  // namespace data::test
