#include "modes/blocks/scene/ScoreGroup.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::UI {

namespace {

using Models::Blocks;
using Models::BreakModeConstant;
using Models::Player;

constexpr int kBarHeightV3 = 40;
constexpr float kLevelUpRollSeconds = 0.25f;
constexpr float kPunchSeconds = 0.25f;
constexpr float kLightTurnSeconds = 3.0f;
constexpr float kGlowHoldSeconds = 2.0f;
constexpr float kGlowFadeSeconds = 1.0f;
constexpr float kEffShowSeconds = 3.0f;
constexpr float kNewBestSoundDelay = 0.1f;

std::string TwoDigits(int level) {
    return (level < 10 ? "0" : "") + std::to_string(level);
}

void Show(const engine::Ref<engine::Text>& label, int value) {
    if (engine::Text* text = label.Get()) text->SetText(std::to_string(value));
}

bool V3() {
    return BreakModeConstant::Get().SceneVersion == "3";
}

engine::SceneObject* Child(const engine::SceneObject* parent, std::string_view name) {
    if (parent == nullptr) return nullptr;
    engine::Transform* t = parent->GetTransform().Find(name);
    return t != nullptr ? &t->Owner() : nullptr;
}

void Punch(engine::Text* label, float scale) {
    if (label == nullptr) return;
    engine::Transform& t = label->GetTransform();
    engine::Tweens::Kill(t);
    t.SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Sequence punch = engine::Tweens::NewSequence();
    punch.Append(engine::Tweens::Scale(t, scale, kPunchSeconds)).Append(engine::Tweens::Scale(t, 1.0f, kPunchSeconds));
}

// The level milestones of the attribution record a level reached with effects sets once.
bool* Milestone(Manager::AFData& af, int level) {
    switch (level) {
        case 2: return &af.level_2;
        case 3: return &af.level_3;
        case 4: return &af.level_4;
        case 5: return &af.level_5;
        case 6: return &af.level_6;
        case 8: return &af.level_8;
        default: return nullptr;
    }
}

}  // namespace

void ScoreGroup::OnStart() {
    if (!V3()) return;
    _barProgressHeight = kBarHeightV3;
    if (engine::SceneObject* glow = Child(groupNewBest.Get(), "bgEff")) glow->SetActive(false);
}

void ScoreGroup::ResetScoreUi() {
    ++rollGeneration_;
    Show(textNormal, 0);
    Show(textNewBest, 0);
    Show(textBest, 0);
    if (engine::Text* level = textLevel.Get()) level->SetText(BreakModeConstant::Get().LevelText + "01");
    _oldLevel = 1;
    progressShown_ = 0;
    progressDenominator_ = 0;
    if (engine::RectTransform* bar = barProgress.Get())
        bar->SetSizeDelta({0.0f, static_cast<float>(_barProgressHeight)});
    if (engine::Text* progress = textProgress.Get()) progress->SetText("0/0");
    Player::Get().CurrentLevel = 1;
}

void ScoreGroup::UpdateScoreUi(bool showEff) {
    Models::BreakModeValues& k = BreakModeConstant::Get();
    const int cur = Player::GetCurScore();
    const int best = Player::GetBestScore();
    const int bestShown = std::max(best, cur);
    bool setNow = false;
    if (cur > best && !Player::IsNewBestStatus() && cur >= kNewBestMinimum) {
        Player::NewBestStatus();
        setNow = true;
        if (!V3())
            if (EffectController* effects = k.EffCtrlScript.Get()) effects->ShowNewBestEff();
    }
    const bool newBest = Player::IsNewBestStatus();
    if (engine::SceneObject* group = groupNewBest.Get()) group->SetActive(newBest);
    if (engine::SceneObject* group = groupNormal.Get()) group->SetActive(!newBest);

    if (showEff) {
        const float punch = k.SceneVersion == "1" ? 1.2f : 1.5f;
        if (newBest) {
            k.GameStatusData.IsFirstGetBestScorePreGame = false;
            if (engine::Text* label = textNewBest.Get()) Other::Tools::NumChange(*label, cur, kRollSeconds, {}, false, {});
            if (engine::Text* label = textBest.Get())
                Other::Tools::NumChange(*label, cur, kRollSeconds, [this] { UpdateFlagPos(); }, false, {});
            if (V3() && setNow) {
                Celebrate();
                Punch(textNewBest.Get(), punch);
            } else if (!V3()) {
                Punch(textNewBest.Get(), punch);
            }
        } else {
            if (engine::Text* label = textNormal.Get()) Other::Tools::NumChange(*label, cur, kRollSeconds, {}, false, {});
            if (!V3()) Punch(textNormal.Get(), punch);
        }
    } else {
        Show(textNormal, cur);
        Show(textNewBest, cur);
        Show(textBest, bestShown);
    }

    const int level = Blocks::UpdateLevelByScore(cur);
    Player::Get().CurrentLevel = level;
    if (BreakModeHUD* hud = BreakModeHUD::TryInstance()) {
        if (level == BreakBoosterController::kClearUnlockLevel && !PrefData::IsUnlockBoosterClear())
            hud->ShowIntroductionBoosterClear();
        if (level == BreakBoosterController::kSplitUnlockLevel && !PrefData::IsUnlockBoosterSplit())
            hud->ShowIntroductionBoosterSplit();
    }
    if (level > _oldLevel) {
        if (engine::Text* label = textLevel.Get()) label->SetText(k.LevelText + TwoDigits(level));
        _oldLevel = level;
        k.GameStatusData.CurrentLevel = level;
        if (showEff) {
            if (bool* mark = Milestone(k.AFData, level); mark != nullptr && !*mark) {
                *mark = true;
                Manager::ManagerLocalData::SetTableData(Manager::ManagerLocalData::AF, k.AFData);
            }
        }
    }
    UpdateProgress(showEff, cur);
}

void ScoreGroup::UpdateProgress(bool showEff, int cur) {
    if (barProgress == nullptr) return;
    const int base = Blocks::GetCurLevelScore();
    const int target = Blocks::GetNextLevelScore() - base;
    const int value = cur - base;
    if (target <= 0) {
        // The top level: no span to fill.
        ++rollGeneration_;
        ShowProgress(0, 0);
        return;
    }
    if (!showEff || (value > 0 && value > target)) {
        ++rollGeneration_;
        ShowProgress(std::min(value, target), target);
        return;
    }
    if (value >= progressShown_) {
        RollProgress(value, target, kRollSeconds, {});
        return;
    }
    // A level was gained: the finished level's span fills first, then the new one from 0.
    const int span = base - Blocks::GetLevelScoreByLevel(Blocks::CurLevel() - 1);
    RollProgress(span, span, kLevelUpRollSeconds, [this, value, target] {
        ShowProgress(0, target);
        RollProgress(value, target, kLevelUpRollSeconds, {});
    });
}

void ScoreGroup::RollProgress(int to, int denominator, float seconds, std::function<void()> then) {
    const int generation = ++rollGeneration_;
    const int from = progressShown_;
    if (from == to) {
        ShowProgress(to, denominator);
        if (then) then();
        return;
    }
    const engine::Ref<ScoreGroup> self(this);
    engine::Tweens::Value(static_cast<float>(from), static_cast<float>(to), seconds,
                          [self, generation, denominator](float v) {
                              ScoreGroup* panel = self.Get();
                              if (panel == nullptr || panel->rollGeneration_ != generation) return;
                              panel->ShowProgress(static_cast<int>(std::floor(v)), denominator);
                          })
        .SetEase(engine::Ease::Linear)
        .SetIgnoreTimeScale()
        .OnComplete([self, generation, to, denominator, then = std::move(then)] {
            ScoreGroup* panel = self.Get();
            if (panel == nullptr || panel->rollGeneration_ != generation) return;
            panel->ShowProgress(to, denominator);
            if (then) then();
        });
}

void ScoreGroup::ShowProgress(int step, int denominator) {
    progressShown_ = step;
    progressDenominator_ = denominator;
    engine::RectTransform* bar = barProgress.Get();
    if (bar == nullptr) return;
    const engine::Transform* above = bar->GetTransform().Parent();
    const engine::RectTransform* parent = above != nullptr ? above->Owner().GetComponent<engine::RectTransform>() : nullptr;
    const float full = parent != nullptr ? parent->Width() : 0.0f;
    const float width = denominator <= 0 ? full : full * static_cast<float>(std::clamp(step, 0, denominator)) /
                                                      static_cast<float>(denominator);
    bar->SetSizeDelta({width, static_cast<float>(_barProgressHeight)});
    if (engine::Text* text = textProgress.Get())
        text->SetText(denominator <= 0 ? "0/0" : std::to_string(step) + "/" + std::to_string(denominator));
    CheckBarProgress();
}

void ScoreGroup::CheckBarProgress() {
    if (!V3()) return;
    engine::RectTransform* bar = barProgress.Get();
    if (bar != nullptr && bar->SizeDelta().x <= kBarMinimumWidth)
        bar->SetSizeDelta({kBarMinimumWidth, static_cast<float>(_barProgressHeight)});
}

void ScoreGroup::Celebrate() {
    engine::SceneObject* glow = Child(groupNewBest.Get(), "bgEff");
    if (glow != nullptr) {
        glow->SetActive(true);
        if (engine::CanvasGroup* fade = glow->GetComponent<engine::CanvasGroup>()) {
            fade->SetAlpha(1.0f);
            const engine::Ref<engine::SceneObject> glowRef(glow);
            engine::Tweens::To(*fade, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f, kGlowFadeSeconds)
                .SetDelay(kGlowHoldSeconds)
                .SetEase(engine::Ease::Linear)
                .OnComplete([glowRef] {
                    if (engine::SceneObject* g = glowRef.Get()) g->SetActive(false);
                });
        }
        const std::pair<const char*, float> lights[] = {{"light1", -360.0f}, {"light2", 360.0f}};
        for (const auto& [name, turn] : lights)
            if (engine::SceneObject* light = Child(glow, name))
                engine::Tweens::Rotate(light->GetTransform(), {0.0f, 0.0f, turn}, kLightTurnSeconds,
                                       engine::RotateMode::FastBeyond360)
                    .SetRelative()
                    .SetEase(engine::Ease::Linear);
    }
    if (engine::SceneObject* eff = Child(textNewBest.Get() != nullptr ? &textNewBest->Owner() : nullptr, "eff")) {
        eff->SetActive(true);
        const engine::Ref<engine::SceneObject> effRef(eff);
        engine::Tweens::DelayedCall(kEffShowSeconds, [effRef] {
            if (engine::SceneObject* e = effRef.Get()) e->SetActive(false);
        });
    }
    engine::Tweens::DelayedCall(kNewBestSoundDelay, [] { Manager::ManagerAudio::PlaySound("newBest"); });
    if (EffectController* effects = BreakModeConstant::Get().EffCtrlScript.Get()) effects->ShowManEffByName("newbest");
}

}  // namespace BreakMode::UI
