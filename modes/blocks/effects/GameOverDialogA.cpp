#include "modes/blocks/effects/GameOverDialogA.h"

#include <string>

#include "engine/Object.h"
#include "engine/render/SkeletalAnimationView.h"
#include "engine/tween/Tweens.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/effects/GameOverDogGroup.h"
#include "modes/blocks/model/Achievement.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/Delay.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/Tools.h"
#include "modes/blocks/scene/ViewKit.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

namespace {

using namespace Other::ViewKit;
using Manager::ManagerAudio;
using Models::Achievement;
using Models::BreakModeConstant;
using Models::Player;

constexpr float kDogY = 550.0f;
constexpr float kDogScale = 2.0f;
constexpr float kScoreY = 100.0f;

engine::Ref<engine::SceneObject> CloneUnder(const engine::Ref<engine::SceneObject>& source,
                                            const engine::Ref<engine::SceneObject>& parent) {
    const engine::SceneObject* from = source.Get();
    if (from == nullptr) return {};
    engine::Ref<engine::SceneObject> copy = engine::SceneObject::Clone(*from, engine::CloneOptions::Under(parent, false));
    if (engine::SceneObject* made = copy.Get()) made->SetActive(true);
    return copy;
}

}  // namespace

std::array<GameOverDialogA::Statistic, 5> GameOverDialogA::Statistics() {
    const Manager::GameStatus& s = BreakModeConstant::Get().GameStatusData;
    return {{{"LINES CLEARED", s.RemoveNumber, Achievement::GetPercentByRemoveNumber(s.RemoveNumber)},
             {"FROZEN CLEARED", s.RemoveFrozen, Achievement::GetPercentByIceNumber(s.RemoveFrozen)},
             {"COMBO TIMES", s.ComboNumber, Achievement::GetPercentByComboNumber(s.ComboNumber)},
             {"KEEP SCORING", s.StepScore, Achievement::GetPercentByStepScore(s.StepScore)},
             {"SKILLFUL MOVES", s.clearTypeC, Achievement::GetPercentBySkillMovesNumber(s.clearTypeC)}}};
}

void GameOverDialogA::OnStart() {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    if (engine::SceneObject* again = btnAgain.Get()) {
        if (ButtonBase* button = again->GetComponent<ButtonBase>())
            button->AddListener(ButtonBase::Action([self = engine::Ref<GameOverDialogA>(this)] {
                if (GameOverDialogA* dialog = self.Get()) dialog->OnBtnClk("again");
            }));
        again->SetActive(false);
    }
    const bool newBest = Player::IsNewBestStatus();
    const int score = Player::GetCurScore();
    if (const engine::Ref<engine::SceneObject> dog = CloneUnder(dogGroup, groupObj)) {
        dog->GetTransform().SetLocalPosition({0.0f, kDogY, 0.0f});
        dog->GetTransform().SetLocalScale({kDogScale, kDogScale, 1.0f});
        if (GameOverDogGroup* group = dog->GetComponent<GameOverDogGroup>()) {
            group->SetText(newBest ? "newBest" : "normal");
            const engine::Ref<GameOverDialogA> self(this);
            group->SetEndCallback([self] {
                if (GameOverDialogA* dialog = self.Get())
                    (void)dialog->StartRoutine(Other::Delay::Run(
                        [self] {
                            if (GameOverDialogA* d = self.Get()) {
                                d->_starEffEnd = true;
                                d->ShowPlayAgainBtn();
                            }
                        },
                        kStarsSettle));
            });
            group->ShowStarEff(Player::ScoreToStar(score));
        }
    }
    ManagerAudio::PauseBgm();
    if (GamePlayDialog* board = k.GamePlayScript.Get()) {
        board->ClearBlocksData();
    } else {
        Player::SetBestScore(score);
        Manager::ManagerLocalData::ClearData(Manager::ManagerLocalData::BLOCKS_DATA);
    }
    const float hidden = 2.0f * k.ScreenHeight;
    for (const engine::Ref<engine::SceneObject>& source : {achievementBoard, achievementEff})
        if (engine::SceneObject* t = source.Get()) t->GetTransform().SetLocalPosition({0.0f, hidden, 0.0f});
    if (engine::Text* label = curScore.Get()) label->SetText("0");
    if (engine::Text* label = newBestScore.Get()) label->SetText("0");
    if (engine::Text* label = bestScore.Get()) label->SetText(std::to_string(Player::GetBestScore()));
    if (k.SceneVersion == "1" || k.SceneVersion == "2") {
        if (engine::Text* label = bestScore.Get())
            if (engine::SceneObject* flag = ChildObject(label->Owner(), "flag"))
                flag->GetTransform().SetLocalPosition(
                    {-20.0f * static_cast<float>(label->GetText().size()) - 30.0f, -2.0f, 0.0f});
    }
    if (engine::Text* hide = (newBest ? curScore : newBestScore).Get()) hide->Owner().SetActive(false);
    if (newBest) ManagerAudio::PlaySound("newRecord");
    if (engine::Text* counting = (newBest ? newBestScore : curScore).Get()) {
        Other::Tools::NumChange(*counting, score, kScoreCount, [] { ManagerAudio::PlaySound("numChange"); }, false, {});
    }
    (void)Manager::ManagerLocalData::SaveData();
    if (k.AchievementSwitch) {
        CreateAchievementBoard();
    } else {
        _aEnd = true;
    }
    if (engine::Text* label = bestScore.Get()) label->Owner().SetActive(false);
    for (const engine::Ref<engine::Text>& label : {curScore, newBestScore})
        if (engine::Text* t = label.Get()) t->GetTransform().SetLocalPosition({0.0f, kScoreY, 0.0f});
}

void GameOverDialogA::CreateAchievementBoard() {
    (void)Achievement::LoadData();
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    const std::array<Statistic, 5> statistics = Statistics();
    boards_.clear();
    for (int i = 0; i < static_cast<int>(statistics.size()); ++i) {
        const Statistic& stat = statistics[static_cast<size_t>(i)];
        const engine::Ref<engine::SceneObject> board = CloneUnder(achievementBoard, achievementGroup);
        boards_.push_back(board);
        engine::SceneObject* object = board.Get();
        if (object == nullptr) continue;
        const float h = SizeOf(*object).y;
        engine::Transform& t = object->GetTransform();
        t.SetLocalScale({1.0f, 1.0f, 1.0f});
        t.SetLocalPosition({-k.ScreenWidth, -0.5f * h - static_cast<float>(i) * h, 0.0f});
        if (engine::Text* title = Child<engine::Text>(*object, "title")) title->SetText(std::string(stat.title));
        engine::Text* num = Child<engine::Text>(*object, "num");
        if (num != nullptr) num->SetText("0");
        if (engine::Text* percent = Child<engine::Text>(*object, "percent")) {
            percent->SetText(std::to_string(stat.percent));
            percent->Owner().SetActive(false);
        }
        if (i == 0)
            if (engine::SceneObject* line = ChildObject(*object, "line")) line->SetActive(false);
        const engine::Ref<engine::Text> numRef(num);
        const int value = stat.value;
        engine::Tweens::LocalMoveX(t, 0.0f, kBoardSlide)
            .SetDelay(kBoardStagger * static_cast<float>(i))
            .SetEase(engine::Ease::OutCirc)
            .OnComplete([numRef, value] {
                if (numRef == nullptr || value == 0) return;
                (void)engine::Tweens::Value(0.0f, static_cast<float>(value), kBoardCount, [numRef](const float& v) {
                    if (engine::Text* label = numRef.Get()) label->SetText(std::to_string(Other::Tools::ChinaRound(v)));
                });
            });
    }
    const engine::Ref<GameOverDialogA> self(this);
    (void)StartRoutine(Other::Delay::Run(
        [self, statistics] {
            GameOverDialogA* dialog = self.Get();
            if (dialog == nullptr) return;
            bool highlighted = false;
            for (size_t i = 0; i < dialog->boards_.size() && i < statistics.size(); ++i) {
                engine::SceneObject* board = dialog->boards_[i].Get();
                if (board == nullptr || statistics[i].percent <= 0) continue;
                if (const engine::Ref<engine::SceneObject> eff = CloneUnder(dialog->achievementEff, dialog->boards_[i])) {
                    eff->GetTransform().SetLocalScale({1.0f, 1.1f, 1.0f});
                    eff->GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
                    if (engine::SkeletalAnimationView* view = eff->GetComponent<engine::SkeletalAnimationView>())
                        (void)view->State().SetAnimation(0, "1", false);
                }
                if (engine::SceneObject* percent = ChildObject(*board, "percent")) percent->SetActive(true);
                highlighted = true;
            }
            const auto done = [self] {
                if (GameOverDialogA* d = self.Get()) {
                    d->_aEnd = true;
                    d->ShowPlayAgainBtn();
                }
            };
            if (highlighted) {
                (void)dialog->StartRoutine(Other::Delay::Run(done, kHighlightSettle));
            } else {
                done();
            }
        },
        kHighlightAt));
}

void GameOverDialogA::ShowPlayAgainBtn() {
    if (!_aEnd || !_starEffEnd) return;
    engine::SceneObject* again = btnAgain.Get();
    if (again == nullptr) return;
    again->SetActive(true);
    engine::CanvasGroup& group = GroupOf(*again);
    group.SetAlpha(0.0f);
    (void)Fade(group, 1.0f, kButtonFade);
}

void GameOverDialogA::OnBtnClk(std::string_view btnType) {
    if (btnType == "again") {
        Manager::ManagerDialog::DestroyDialog(kDialogName);
        if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->RestartGame(false);
        ManagerAudio::ResumeBgm();
    }
    ManagerAudio::PlaySound("sound_ButtonDown");
}

}  // namespace BreakMode::UI
