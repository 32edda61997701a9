/*
 * Runs the save login, the data load and the scene load in that order; without a DataManager the
 * data load is skipped.
 */
#include "app/scenes/BootGame.h"

#include "app/DataManager.h"
#include "app/scenes/MergeScenes.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Scenes.h"

void BootGame::OnStart() {
    (void)Nimbo::SaveGameSystem::SaveGame::Login();
    if (DataManager* instance = DataManager::TryInstance()) instance->LoadData();
    (void)engine::Scenes::Load(MergeScenes::kGameScene);
}
