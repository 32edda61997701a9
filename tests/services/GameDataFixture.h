#pragma once
// Fixture of the game-layer tests (services, app): a fresh engine on a manual clock reading the
// repository's resources (the shipped designer data), with a fresh default save database and the hooks the
// game's start-up installs (MergeScenario::Boot).
#include <gtest/gtest.h>

#include "ads/AdsDI.h"
#include "data/SaveGame/SaveGame.h"
#include "tests/engine/EngineFixture.h"

namespace services::test {

class GameDataTest : public engine::test::EngineTest {
protected:
    using SaveGame = Nimbo::SaveGameSystem::SaveGame;

    void SetUp() override {
        EngineTest::SetUp();
        config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        Nimbo::AdsSystem::AdsDI::InstallRemoveAdsStore();
    }
    void TearDown() override {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        EngineTest::TearDown();
    }
};

}  // namespace services::test
