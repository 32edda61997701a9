/*
 * Keeps the campaign progress in the save database and derives from it which level can be played,
 * loaded or shown as open. Plain setters store what they are given, while the two record-setting
 * methods share one rule that stores and announces only a higher level. The derived values combine
 * the stored progress with the level table's length, so they change as soon as either does.
 */
#include "meta/campaign/CampaignModeDI.h"

#include <algorithm>
#include <limits>
#include <string>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/common/RunScope.h"
#include "meta/campaign/CampaignLevelTable.h"

namespace CampaignModeSystem {
namespace {

using Nimbo::RxSystem::Subject;
using NodePtr = std::shared_ptr<Nimbo::SaveGameSystem::SGNode>;

constexpr int32_t kDefaultLevelSelected = 1;

NodePtr Field(std::string_view key) {
    return (*CampaignModeDI::CampaignMode())[key];
}

// Emissions go to the current run's pair, so a listener has to fetch its subject again in a new
// run.
struct Subjects {
    std::shared_ptr<Subject<int>> firstComplete = std::make_shared<Subject<int>>();
    std::shared_ptr<Subject<int>> firstPlay = std::make_shared<Subject<int>>();
};

Subjects& RunSubjects() {
    static Nimbo::PerRun<Subjects> subjects;
    return subjects.Get();
}

// Writes `level` under `key` and emits it when it is above what is stored there.
bool Raise(std::string_view key, int32_t level, Subject<int>& subject) {
    const NodePtr node = Field(key);
    // A missing value counts as 0, so level 0 or below never registers on a fresh save. With 5
    // stored, 5 is refused, while 7 is stored and emitted once, with nothing sent for 6.
    if (node->GetInt(0) >= level) return false;
    node->SetInt(level);
    // Emitted after the write, so a listener that reads the progress back finds the new maximum.
    subject.Emit(level);
    return true;
}

}  // namespace

NodePtr CampaignModeDI::CampaignMode() {
    return (*Nimbo::SaveGameSystem::SaveGame::Default())[campaignMode_key];
}

int32_t CampaignModeDI::LevelSelected() {
    return Field(levelSelected_key)->GetInt(kDefaultLevelSelected);
}
void CampaignModeDI::SetLevelSelected(int32_t level) {
    Field(levelSelected_key)->SetInt(level);
}
int32_t CampaignModeDI::MaxLevelCompleted() {
    return Field(maxLevelCompleted_key)->GetInt(0);
}
// Bypasses the new-maximum rule: it can lower the value, and it emits nothing.
void CampaignModeDI::SetMaxLevelCompleted(int32_t level) {
    Field(maxLevelCompleted_key)->SetInt(level);
}
int32_t CampaignModeDI::MaxLevelPlay() {
    return Field(maxLevelPlay_key)->GetInt(0);
}

int32_t CampaignModeDI::MaxLevelCanPlayRaw() {
    const int32_t completed = MaxLevelCompleted();
    // Adding 1 to the largest int32_t would be signed overflow, which is undefined.
    return completed == std::numeric_limits<int32_t>::max() ? completed : completed + 1;
}

bool CampaignModeDI::DoesMaxLevelCanPlayRawExistInData() {
    return CampaignLevelTable::MaxLevel() >= MaxLevelCanPlayRaw();
}

int32_t CampaignModeDI::MaxLevelCanPlay() {
    const int32_t maxLevel = CampaignLevelTable::MaxLevel();
    const int32_t raw = MaxLevelCanPlayRaw();
    // In a campaign of 20 levels, 7 completed gives 8; 20 completed gives raw 21, which has no
    // level, so 20 is replayed. If the table has only 15 levels and 20 are completed, the result
    // is 15.
    const int32_t level = maxLevel >= raw ? raw : std::min(maxLevel, MaxLevelCompleted());
    return std::max(level, 1);
}

int32_t CampaignModeDI::LevelSelectedToLoad() {
    const int32_t selected = LevelSelected();
    if (CampaignLevelTable::HasLevel(selected)) return selected;
    // The fallback is not written back, so the stored selection stays as it is and the error is
    // logged again at each call until a valid level is selected.
    const int32_t fallback = MaxLevelCanPlay();
    engine::Log::Error(engine::Concat({"CampaignModeDI: levelSelected ", std::to_string(selected),
                                       " is not a level of the campaign; level ", std::to_string(fallback),
                                       " is loaded instead"}));
    return fallback;
}

// Leaves levelSelected alone; moving on to the next level is up to the caller.
bool CampaignModeDI::SetLevelCompleted(int32_t level) {
    return Raise(maxLevelCompleted_key, level, *RunSubjects().firstComplete);
}

bool CampaignModeDI::SetMaxLevelPlay(int32_t level) {
    return Raise(maxLevelPlay_key, level, *RunSubjects().firstPlay);
}

CampaignLevelState CampaignModeDI::GetLevelState(int32_t level, int32_t maxLevelCompleted) {
    if (level <= maxLevelCompleted) return CampaignLevelState::Completed;
    // The limit is tested first so that the + 1 cannot overflow. With 7 completed, level 7 is
    // Completed, 8 is MaxCanPlay and 9 is CannotPlay.
    if (maxLevelCompleted != std::numeric_limits<int32_t>::max() && level == maxLevelCompleted + 1)
        return CampaignLevelState::MaxCanPlay;
    return CampaignLevelState::CannotPlay;
}

std::shared_ptr<Subject<int>> CampaignModeDI::onFirstCompleteLevel() {
    return RunSubjects().firstComplete;
}

std::shared_ptr<Subject<int>> CampaignModeDI::onFirstPlayLevel() {
    return RunSubjects().firstPlay;
}

}  // namespace CampaignModeSystem
