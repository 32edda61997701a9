/*
 * Shows the running mission on the home panel and leads the player to the list, the tutorial and
 * the claim popup. Attach finds the parts and takes the saved progress as the baseline; each
 * UpdateUI then restarts one timeline, which compares that baseline with the saved progress to
 * decide whether balls fly. FillTo moves the bar, and its last run also writes the text and
 * remembers the fill for the next comparison. The counts are read from PrefData and the milestone
 * from the mission data, so the bar itself keeps just what it last showed.
 */
#include "meta/missions/MissionSliderUI.h"

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/claims/NotificationUI.h"
#include "meta/common/BallPictures.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/countdown/UITimeReset.h"
#include "meta/missions/MissionUI.h"
#include "ui/panel/ButtonBase.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

SceneLink& Hud() {
    return Nimbo::Seam<SceneLink>::Get();
}

}  // namespace

engine::Ref<MissionSliderUI> MissionSliderUI::Attach(engine::SceneObject& node, engine::Ref<MissionData> data) {
    engine::Ref<MissionSliderUI> bar = node.AddComponent<MissionSliderUI>();
    bar->model = std::move(data);
    bar->progressFill = Find<engine::Image>(node, "Bar/Fill");
    // Starts empty, so the first timeline fills the bar from the left end of its range instead of
    // showing a full picture.
    if (engine::Image* fill = bar->progressFill.Get()) {
        fill->SetType(engine::ImageType::Filled);
        fill->SetFillMethod(engine::FillMethod::Horizontal);
        fill->SetFillAmount(0.0f);
    }
    bar->rewardIcon = Find<engine::Image>(node, "RewardIcon");
    bar->targetIcon = Find<engine::Image>(node, "TargetIcon");
    bar->txtProgress = Find<engine::Text>(node, "Bar/Progress");
    bar->txtRewardAmount = Find<engine::Text>(node, "RewardIcon/Amount");
    if (engine::Text* label = Find<engine::Text>(node, "LifeTime")) {
        bar->lifeTimeUI = label->Owner().AddComponent<UITimeReset>();
        bar->lifeTimeUI->timeValue = label;
        bar->lifeTimeUI->timeType = UITimeReset::TimeType::DHM;
    }
    bar->btnSelect = node.GetComponent<ButtonBase>();
    bar->btnCloseTutorial = Find<ButtonBase>(node, "Tutorial/BtnClose");
    if (engine::SceneObject* tutorial = Node(node, "Tutorial")) bar->tutorialGroup = engine::Ref<engine::SceneObject>(tutorial);
    bar->txtTutorial = Find<engine::Text>(node, "Tutorial/Text");
    Show(bar->tutorialGroup, false);
    // Comes after the lookups, since Setup adds listeners just to the buttons already found.
    bar->Setup();
    return bar;
}

void MissionSliderUI::Setup() {
    if (ButtonBase* b = btnSelect.Get()) b->AddListener(ButtonBase::Action(this, &MissionSliderUI::ButtonSelect_OnClick));
    if (ButtonBase* b = btnCloseTutorial.Get())
        b->AddListener(ButtonBase::Action(this, &MissionSliderUI::ButtonCloseTutorial_OnClick));
    // Balls counted before the bar was built belong to the baseline, so they do not fly at the
    // first showing.
    oldProgress = PrefData::MissionProgress();
}

void MissionSliderUI::UpdateUI() {
    const MissionData* data = model.Get();
    if (data == nullptr || data->IsLock) {
        Owner().SetActive(false);
        return;
    }
    const bool shown = PrefData::MissionUnlocked();
    Owner().SetActive(shown);
    if (!shown) return;
    StopRoutines("MissionSlider");
    (void)StartRoutine(Timeline(), "MissionSlider");
}

engine::Routine MissionSliderUI::Timeline() {
    const MissionData* data = model.Get();
    if (data == nullptr) co_return;
    if (UITimeReset* label = lifeTimeUI.Get()) {
        // For example, a check-in on day 360 with a TimeLife of 7 gives 360 + 7 - 363 = 4 days on
        // day 363 of the same year.
        label->SetDay(data->GetRemainDay());
        label->Active(true);
    }
    // Stays empty until the last fill has ended, so the numbers do not run ahead of the bar.
    if (engine::Text* text = txtProgress.Get()) text->SetText({});
    const MissionItemData* current = data->GetCurrentReward();
    if (engine::Text* amount = txtRewardAmount.Get())
        amount->SetText(current != nullptr ? Meta::Views::AmountText(current->reward.Amount) : std::string());
    if (engine::Image* icon = rewardIcon.Get()) icon->SetSprite(data->GetRewardIcon());
    if (engine::Image* icon = targetIcon.Get())
        icon->SetSprite(Nimbo::Seam<BallPictures>::Get().BallIcon(PrefData::MissionBall()));
    if (engine::Text* tutorial = txtTutorial.Get()) tutorial->SetText(MissionUI::CollectText(*data));

    const int progress = PrefData::MissionProgress();
    // A flight needs an earlier count above 0, a changed count and a new count other than 0. With
    // 3 shown before, 7 saved and a target of 10, the fill starts at 0.3 and moves to 0.7. From a
    // baseline of 0 or -1 no balls fly; the baseline just takes the saved progress further down.
    if (oldProgress > 0 && oldProgress != progress && progress != 0) {
        const int target = PrefData::MissionTarget();
        if (engine::Image* fill = progressFill.Get())
            fill->SetFillAmount(oldFillAmount >= 1.0f || target == 0
                                    ? 0.0f
                                    : static_cast<float>(oldProgress) / static_cast<float>(target));
        // Moved on before the waits, so the ratio after the flight is the new one, 7 / 10 in the
        // example above.
        oldProgress = progress;
        Hud().Ignore(true);
        co_await engine::WaitSeconds{kBeforeFlightSeconds};
        // The icon is checked again here because the bar's parts may have gone during the wait.
        // Without a notice the waits still run, and the fill moves without balls.
        if (NotificationUI* notice = NotificationUI::TryInstance(); notice != nullptr && targetIcon.IsAlive())
            notice->MoveBallToMisisonSlider(engine::Ref<engine::SceneObject>(&targetIcon->Owner()));
        co_await engine::WaitSeconds{kFlightSeconds};
        // Not the last fill: the text and the remembered amount are left to the one at the end of
        // the timeline. The wait that follows is longer than the fill, 0.7 s against 0.5 s, so the
        // bar is at rest when input returns.
        FillTo(target == 0 ? 0.0f : static_cast<float>(oldProgress) / static_cast<float>(target), false);
        co_await engine::WaitSeconds{kAfterFillSeconds};
        Hud().Ignore(false);
    }
    if (oldProgress <= 0) oldProgress = progress;
    co_await engine::NextFrame{};
    FillTo(data->Ratio(), true);
    // Neither check waits for the fill above to end.
    CheckOpenTutorial();
    CheckRewardClaimable();
}

void MissionSliderUI::FillTo(float value, bool last) {
    engine::Image* fill = progressFill.Get();
    if (fill == nullptr) return;
    // One tween at a time may write the fill amount; an earlier one still running would pull it
    // toward the old value.
    engine::Tweens::Kill(engine::TweenTarget(*fill));
    const engine::Ref<MissionSliderUI> self(this);
    engine::Tween tween = engine::Tweens::To(
        *fill, [](engine::Image& i) { return i.FillAmount(); }, [](engine::Image& i, float v) { i.SetFillAmount(v); },
        value, kFillSeconds);
    if (!last) return;
    (void)tween.OnComplete([self] {
        // The bar or its data may be gone when the tween ends, so both are looked up again.
        MissionSliderUI* bar = self.Get();
        const MissionData* data = bar != nullptr ? bar->model.Get() : nullptr;
        if (data == nullptr) return;
        if (engine::Text* text = bar->txtProgress.Get()) text->SetText(data->RatioString());
        // An amount of 1 marks a milestone that was reached, and the next flight then starts from
        // empty, as a claim has taken the target off the count.
        if (const engine::Image* f = bar->progressFill.Get()) bar->oldFillAmount = f->FillAmount();
    });
}

void MissionSliderUI::Close() {
    if (UITimeReset* label = lifeTimeUI.Get()) label->Active(false);
}

void MissionSliderUI::ButtonSelect_OnClick() {
    const MissionData* data = model.Get();
    if (data == nullptr || data->IsLock) return;
    Hud().OpenMissionUI();
    if (Meta::Views::Shown(tutorialGroup)) ButtonCloseTutorial_OnClick();
}

void MissionSliderUI::CheckOpenTutorial() {
    // The flag is saved when the tutorial closes, not when it opens, so a tutorial left open shows
    // again at a later run.
    if (PrefData::MissionTutorial()) return;
    Hud().TurnBlackFrame(true);
    Show(tutorialGroup, true);
    // The timeline can come here again while the tutorial is open; the canvas and raycaster must
    // not be added twice.
    if (ownCanvas_) return;
    // Drawn and tapped above the black frame until the tutorial closes.
    engine::Ref<engine::Canvas> canvas = Owner().AddComponent<engine::Canvas>();
    // Without override sorting the nested canvas would keep its parent's order, and the layer and
    // order below would have no effect. A canvas of its own also needs its own raycaster to
    // receive taps.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingLayerName("UI");
    canvas->SetSortingOrder(kTutorialSortingOrder);
    (void)Owner().AddComponent<engine::GraphicRaycaster>();
    ownCanvas_ = true;
}

void MissionSliderUI::ButtonCloseTutorial_OnClick() {
    PrefData::SetMissionTutorial(true);
    Show(tutorialGroup, false);
    Hud().TurnBlackFrame(false);
    if (!ownCanvas_) return;
    // The raycaster works on the canvas, so it is removed first.
    if (engine::GraphicRaycaster* raycaster = GetComponent<engine::GraphicRaycaster>()) engine::DestroyImmediate(raycaster);
    if (engine::Canvas* canvas = GetComponent<engine::Canvas>()) engine::DestroyImmediate(canvas);
    ownCanvas_ = false;
}

void MissionSliderUI::CheckRewardClaimable() {
    const MissionData* data = model.Get();
    if (data == nullptr || !data->Claimable()) return;
    // Excess progress leads to several claims in a row: 25 balls against targets of 10 leave 15
    // after the first claim and 5 after the second, so the popup is asked for twice.
    if (const MissionItemData* current = data->GetCurrentReward()) Hud().OpenMissionRewardPopup(*current);
}

// Points the clone's references at its own children instead of the source's. A new field that
// refers to a child needs its line here; the mission data is no child and is not mapped.
void MissionSliderUI::OnCloned(const engine::CloneMap& map) {
    progressFill = map.Map(progressFill);
    rewardIcon = map.Map(rewardIcon);
    targetIcon = map.Map(targetIcon);
    txtProgress = map.Map(txtProgress);
    txtRewardAmount = map.Map(txtRewardAmount);
    lifeTimeUI = map.Map(lifeTimeUI);
    btnSelect = map.Map(btnSelect);
    btnCloseTutorial = map.Map(btnCloseTutorial);
    tutorialGroup = map.Map(tutorialGroup);
    txtTutorial = map.Map(txtTutorial);
}
