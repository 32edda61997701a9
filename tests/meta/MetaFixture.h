#pragma once
// Fixture of the meta-layer tests: the game-layer fixture (fresh engine on a manual clock, the shipped
// resources, a fresh default save database) with a scene loaded (so the dispatcher runs and subjects
// deliver at once), a log capture, a journal of event 101, and the shipped item table extended by rows of
// every amount representation and kind that the shipped data does not use.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/DataAsset.h"
#include "engine/LogCapture.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/items/GameItemTable.h"
#include "tests/services/GameDataFixture.h"

namespace meta::test {

using GameItemSystem::AmountType;
using GameItemSystem::GameItemRow;
using GameItemSystem::GameItemTable;
using GameItemSystem::GameItemType;

// Ids of the extra rows.
inline constexpr const char* kGold = "gold";  // Decimal, singleton
inline constexpr const char* kStar = "star";  // BigInt, singleton
inline constexpr const char* kCard = "card";  // Long, plain (one node per add)
inline constexpr const char* kPack = "pack";  // Long, nested (the default handler unpacks it into itself)
inline constexpr const char* kOddHandler = "odd";  // names a handler class nobody registered

class MetaTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        StartRun();
    }

    // What the next launch reads: preferences flushed and the save database's documents written, a new
    // engine instance over the same folders, the database read anew.
    void Restart() {
        ASSERT_TRUE(engine::Preferences::Flush());
        Nimbo::SaveGameSystem::SaveGame::Default()->SaveAllChangesImmediately();
        Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
        ResetEngine();
        StartRun();
    }

    static GameItemRow Row(std::string id, AmountType amountType, bool singleton = true, bool nested = false,
                           GameItemType type = GameItemType::Normal) {
        GameItemRow row;
        row.id = std::move(id);
        row.amountType = amountType;
        row.isSingleton = singleton;
        row.isNested = nested;
        row.type = type;
        return row;
    }

    std::vector<int> cashEvents;
    engine::LogCapture log;
    // The ids of the shipped rows, in table order.
    std::vector<std::string> shippedIds;

private:
    void StartRun() {
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Main"));
        ExtendItemTable();
        cashEvents.clear();
        Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnCashChanged,
                                                    Qv::EventDispatcher::SimpleCallback([this] {
                                                        cashEvents.push_back(Qv::EventCodes::OnCashChanged);
                                                    }));
        log.Clear();
    }

    void ExtendItemTable() {
        ASSERT_FALSE(GameItemTable::Rows().empty()) << "the shipped item table did not load";
        GameItemTable::RowList rows;
        shippedIds.clear();
        for (const auto& row : GameItemTable::Rows()) {
            shippedIds.push_back(row->id);
            rows.push_back(std::make_shared<GameItemRow>(*row));
        }
        rows.push_back(std::make_shared<GameItemRow>(Row(kGold, AmountType::Decimal)));
        rows.push_back(std::make_shared<GameItemRow>(Row(kStar, AmountType::BigInt)));
        rows.push_back(std::make_shared<GameItemRow>(Row(kCard, AmountType::Long, false)));
        rows.push_back(std::make_shared<GameItemRow>(Row(kPack, AmountType::Long, true, true)));
        GameItemRow odd = Row(kOddHandler, AmountType::Long);
        odd.dataHandlerClass = "GameItemSystem.NoSuchHandler";
        rows.push_back(std::make_shared<GameItemRow>(odd));
        const engine::Ref<GameItemTable> table = engine::DataAsset::Create<GameItemTable>();
        table->SetListRowI(std::move(rows));
        table->UpdateAfterListRowChangeI();
        GameItemTable::SetMain(table);
    }
};

}  // namespace meta::test
