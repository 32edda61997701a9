/*
 * Resumes an ended merge game through the GameManager, its spawner and its input, then lifts the
 * pause. A step whose object is missing is skipped, and the pause is lifted even without a
 * manager.
 */
#include "app/hud/ResultUI.h"

#include "app/TimeManager.h"
#include "app/board/BallItem.h"
#include "app/board/GameInput.h"
#include "app/board/GameManager.h"
#include "app/board/GameSpawner.h"

void ResultUI::ContinueGame() {
    GameManager* manager = GameManager::TryInstance();
    GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    if (spawner != nullptr) {
        spawner->DespawnHalfBall();
        spawner->UnLockFreeze();
    }
    if (manager != nullptr) {
        manager->isEndGame = false;
        // The input must be alive before it is asked. A held ball that is inactive in the
        // hierarchy counts as none, so a new one is requested.
        const BallItem* held = manager->input.IsAlive() ? manager->input->CurrentBall() : nullptr;
        if ((held == nullptr || !held->Owner().ActiveInHierarchy()) && spawner != nullptr)
            spawner->SpawnBallDelay();
    }
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
}
