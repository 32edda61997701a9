#pragma once
// GameOverDialogA: a game-over dialog's script with the mascot group and statistics: one to three stars
// for the final score (GameOverDogGroup), the score counting up over 1 s, and, behind AchievementSwitch,
// five statistics boards sliding in one after another with their percentage figures (Models::Achievement);
// the play-again button fades in (0.5 s) once both the stars (0.5 s after their end) and the boards (1.1 s,
// or 0.5 s after the highlights) are done. Its set-up ends the game's saved state: the best score is kept
// and the saved board dropped. Delays are scaled game time on this object. Main thread only.
#include <array>
#include <string_view>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"

namespace BreakMode::UI {

class GameOverDialogA final : public engine::Component {
public:
    static constexpr const char* kDialogName = "GameOverDialog";
    static constexpr float kStarsSettle = 0.5f;
    static constexpr float kScoreCount = 1.0f;
    static constexpr float kBoardSlide = 0.3f;
    static constexpr float kBoardStagger = 0.1f;
    static constexpr float kBoardCount = 0.2f;
    static constexpr float kHighlightAt = 1.1f;
    static constexpr float kHighlightSettle = 0.5f;
    static constexpr float kButtonFade = 0.5f;

    struct Statistic {
        std::string_view title;
        int value = 0;
        int percent = 0;
    };

    engine::Ref<engine::Text> curScore;
    engine::Ref<engine::Text> bestScore;
    engine::Ref<engine::Text> newBestScore;
    engine::Ref<engine::SceneObject> achievementGroup;
    engine::Ref<engine::SceneObject> achievementBoard;
    engine::Ref<engine::SceneObject> achievementEff;
    engine::Ref<engine::SceneObject> btnAgain;
    engine::Ref<engine::SceneObject> groupObj;
    engine::Ref<engine::SceneObject> dogGroup;
    bool _starEffEnd = false;
    bool _aEnd = false;

    void OnBtnClk(std::string_view btnType);
    void CreateAchievementBoard();
    void ShowPlayAgainBtn();

    // The five statistics of the game now, in board order.
    static std::array<Statistic, 5> Statistics();
    const std::vector<engine::Ref<engine::SceneObject>>& Boards() const { return boards_; }

protected:
    void OnCloned(const engine::CloneMap& map) override {
        curScore = map.Map(curScore);
        bestScore = map.Map(bestScore);
        newBestScore = map.Map(newBestScore);
        achievementGroup = map.Map(achievementGroup);
        achievementBoard = map.Map(achievementBoard);
        achievementEff = map.Map(achievementEff);
        btnAgain = map.Map(btnAgain);
        groupObj = map.Map(groupObj);
        dogGroup = map.Map(dogGroup);
    }
    void OnStart() override;

private:
    std::vector<engine::Ref<engine::SceneObject>> boards_;
};

}  // namespace BreakMode::UI
