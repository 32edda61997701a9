/*
 * Records finished tutorial steps in the save tree and answers questions about them from a cache
 * shared by the whole process. The queries reach the cache through BuiltCache, which first checks
 * that it still belongs to the current default database and otherwise refills it from the tree.
 * Recording writes the tree node first and the cached set second, so both hold the same ids. The
 * "next step" queries combine the cached ids with the row order of TutorialTable.
 */
#include "ui/tutorial/TutorialDI.h"

#include <algorithm>
#include <map>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "ui/tutorial/TutorialTable.h"

namespace Nimbo::TutorialSystem {

namespace {

using SaveGameSystem::SGNode;

struct Cache {
    // The database the cache was built from; a new login builds it anew.
    std::weak_ptr<SaveGameSystem::Database> database;
    // Tells a cache that was never filled from one whose database is gone; the weak pointer locks
    // to null in both cases.
    bool built = false;
    std::map<std::string, TutorialDI::IdSet, std::less<>> dictCompleted;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// The cache for the current default database, built from the stored tree when needed.
Cache& BuiltCache() {
    Cache& cache = TheCache();
    const std::shared_ptr<SaveGameSystem::Database> db = SaveGameSystem::SaveGame::Default();
    // An expired database locks to null and therefore never equals a live one, even if the new
    // database happens to sit at the old address.
    if (cache.built && cache.database.lock() == db) return cache;
    cache.dictCompleted.clear();
    cache.database = db;
    cache.built = true;
    for (const auto& categoryNode : TutorialDI::ListCompleted()->GetEnumerator()) {
        TutorialDI::IdSet& ids = cache.dictCompleted[categoryNode->Key()];
        for (const auto& idNode : categoryNode->GetEnumerator()) ids.Add(idNode->Key());
    }
    return cache;
}

}  // namespace

std::shared_ptr<SGNode> TutorialDI::TutorialNode() {
    return (*SaveGameSystem::SaveGame::Default())[tutorial_Key];
}

std::shared_ptr<SGNode> TutorialDI::ListCompleted() {
    return (*TutorialNode())[listCompleted_key];
}

const std::shared_ptr<RxSystem::Subject<OnTutorialCompletedData>>& TutorialDI::onTutorialCompleted() {
    static const auto subject = std::make_shared<RxSystem::Subject<OnTutorialCompletedData>>();
    return subject;
}

// Looks the category up with find, so asking about an unknown category returns false and adds no
// empty entry to the cache.
bool TutorialDI::IsTutorialCompleted(std::string_view category, std::string_view tutorialId) {
    const Cache& cache = BuiltCache();
    const auto it = cache.dictCompleted.find(category);
    return it != cache.dictCompleted.end() && it->second.Contains(std::string(tutorialId));
}

bool TutorialDI::IsTutorialCompleted(std::string_view tutorialId) {
    return IsTutorialCompleted(DEFAULT_CATEGORY, tutorialId);
}

// Indexing a tree node creates the child if it is absent, and that is the whole record, so the
// result is discarded. This happens before BuiltCache, so a rebuild triggered here already reads
// the new id from the tree.
void TutorialDI::SetTutorialCompletedSilent(std::string_view category, std::string_view tutorialId) {
    (void)(*(*ListCompleted())[category])[tutorialId];
    Cache& cache = BuiltCache();
    auto it = cache.dictCompleted.find(category);
    if (it == cache.dictCompleted.end()) it = cache.dictCompleted.emplace(std::string(category), IdSet{}).first;
    it->second.Add(std::string(tutorialId));
}

void TutorialDI::SetTutorialCompletedSilent(std::string_view tutorialId) {
    SetTutorialCompletedSilent(DEFAULT_CATEGORY, tutorialId);
}

// Nothing checks whether the step was already recorded, so a repeated call emits the event again.
void TutorialDI::SetTutorialCompleted(std::string_view category, std::string_view tutorialId) {
    SetTutorialCompletedSilent(category, tutorialId);
    onTutorialCompleted()->Emit({std::string(category), std::string(tutorialId)});
}

void TutorialDI::SetTutorialCompleted(std::string_view tutorialId) {
    SetTutorialCompleted(DEFAULT_CATEGORY, tutorialId);
}

std::vector<std::string> TutorialDI::GetListTutorialCompleted(std::string_view category) {
    const IdSet& ids = GetHashSetTutorialCompleted(category);
    return std::vector<std::string>(ids.begin(), ids.end());
}

// The shared empty set has static lifetime, so the returned reference is valid for an unknown
// category too. A rebuild after a change of database clears the cache and ends the life of earlier
// references as well.
const TutorialDI::IdSet& TutorialDI::GetHashSetTutorialCompleted(std::string_view category) {
    const Cache& cache = BuiltCache();
    const auto it = cache.dictCompleted.find(category);
    if (it != cache.dictCompleted.end()) return it->second;
    static const IdSet kNone;
    return kNone;
}

// Takes the maximum, not the count: completed indexes 0, 1 and 3 give 3. GetNextTutorialId then
// asks for row 4 and does not go back to 2; with nothing completed, -1 leads it to row 0.
int TutorialDI::GetMaxTutorialIndexCompleted(std::string_view category) {
    const Cache& cache = BuiltCache();
    const auto it = cache.dictCompleted.find(category);
    if (it == cache.dictCompleted.end()) return -1;
    int max = -1;
    for (const std::string& id : it->second) max = std::max(max, TutorialTable::GetTutorialIndex(category, id));
    return max;
}

std::optional<std::string> TutorialDI::GetNextTutorialId(std::string_view category) {
    const TutorialTable::RowRef row = TutorialTable::GetRowByIndex(category, GetMaxTutorialIndexCompleted(category) + 1);
    if (!row) return std::nullopt;
    return row->id;
}

}  // namespace Nimbo::TutorialSystem
