#pragma once
// TutorialDI: the completion store of tutorial steps, named by (category, id), in the default save
// database:
//
//     "tutorial" -> "listCompleted" -> <category> -> <id>     (the id node holds no value; its presence is
//                                                              the record; nothing is ever removed)
//
// Queries read an in-memory cache (category -> ids in the order recorded) built from the stored tree at
// the first query of the run, and rebuilt when the default database is a new one (a new login). Every
// record goes to the tree and the cache at once; the save database writes it in the background.
//
// onTutorialCompleted is emitted by SetTutorialCompleted after the record, on the main thread. The
// operations without a category use "default". Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/rx/Subject.h"
#include "runtime/OrderedSet.h"
#include "ui/tutorial/TutorialEvents.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}

namespace Nimbo::TutorialSystem {

class TutorialDI final {
public:
    using IdSet = runtime::OrderedSet<std::string>;

    static constexpr std::string_view DEFAULT_CATEGORY = "default";
    static constexpr std::string_view tutorial_Key = "tutorial";
    static constexpr std::string_view listCompleted_key = "listCompleted";

    TutorialDI() = delete;

    static bool IsTutorialCompleted(std::string_view category, std::string_view tutorialId);
    static bool IsTutorialCompleted(std::string_view tutorialId);
    // Records the completion, no event.
    static void SetTutorialCompletedSilent(std::string_view category, std::string_view tutorialId);
    static void SetTutorialCompletedSilent(std::string_view tutorialId);
    // Records the completion, then emits onTutorialCompleted.
    static void SetTutorialCompleted(std::string_view category, std::string_view tutorialId);
    static void SetTutorialCompleted(std::string_view tutorialId);

    // The category's completed ids in the order recorded (empty when none).
    static std::vector<std::string> GetListTutorialCompleted(std::string_view category);
    // The cached set itself (an empty set when the category has none). Valid until the next record.
    static const IdSet& GetHashSetTutorialCompleted(std::string_view category);
    // The highest table index among the category's completed ids; -1 when it has none. Throws as
    // TutorialTable::GetTutorialIndex for a completed id the table does not list.
    static int GetMaxTutorialIndexCompleted(std::string_view category);
    // The id of the category's row after the highest completed one, or none.
    static std::optional<std::string> GetNextTutorialId(std::string_view category);

    static std::shared_ptr<SaveGameSystem::SGNode> TutorialNode();
    static std::shared_ptr<SaveGameSystem::SGNode> ListCompleted();

    static const std::shared_ptr<RxSystem::Subject<OnTutorialCompletedData>>& onTutorialCompleted();
};

}  // namespace Nimbo::TutorialSystem
