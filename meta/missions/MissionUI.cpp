/*
 * Lists the milestones of the current mission with the progress and the countdown, and passes each
 * dropped or merged ball on to the mission data. Build finds the rows and parts, then AddEvent
 * subscribes to the ball event; the data decides whether a ball counts. UpdateUI redraws the panel
 * from the mission data and PrefData, one row per milestone. The subscription is separate from the
 * drawing: counting through this panel lasts from AddEvent to RemoveEvent, whatever the list
 * shows.
 */
#include "meta/missions/MissionUI.h"

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/claims/RewardConfigData.h"
#include "meta/common/BallPictures.h"
#include "meta/common/MetaViews.h"
#include "meta/countdown/UITimeReset.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/Constant.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

// Node gives a plain pointer that is null for a missing part; this turns it into an empty
// reference, so a row may lack a part.
engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
    return object != nullptr ? engine::Ref<engine::SceneObject>(object) : engine::Ref<engine::SceneObject>();
}

}  // namespace

void MissionItemView::UpdateUI(const MissionItemData& model) {
    if (engine::Text* miles = txtMiles.Get()) miles->SetText(std::to_string(model.Index));
    if (engine::Text* amount = txtRewardAmount.Get()) amount->SetText(Meta::Views::AmountText(model.reward.Amount));
    if (engine::Image* icon = imgRewardIcon.Get()) icon->SetSprite(RewardConfigData::GetRewardIcon(model.reward.Type));
    // MissionClaimed is the number of the last claimed milestone and Index counts from 1. With 3
    // claimed, rows 1 to 3 get the line and the tick, while row 4, the current one, still shows
    // the lock.
    const bool claimed = PrefData::MissionClaimed() >= model.Index;
    Show(lineDone, claimed);
    Show(tickGroup, claimed);
    Show(lockGroup, !claimed);
}

// Each reference has to move to the clone's own children, or an update of the cloned row would
// draw on the source row.
void MissionItemView::OnCloned(const engine::CloneMap& map) {
    txtMiles = map.Map(txtMiles);
    txtRewardAmount = map.Map(txtRewardAmount);
    imgRewardIcon = map.Map(imgRewardIcon);
    lineDone = map.Map(lineDone);
    lockGroup = map.Map(lockGroup);
    tickGroup = map.Map(tickGroup);
}

// The target and the ball come from PrefData, so the text follows the saved mission; the data
// parameter is not read. With a target of 10 it starts "COLLECT 10", followed by the ball's name
// in colour. The tutorial of the mission bar uses the same text.
std::string MissionUI::CollectText(const MissionData&) {
    return engine::Concat({"COLLECT ", std::to_string(PrefData::MissionTarget()), " <color=#3AC821>",
                           Nimbo::Seam<BallPictures>::Get().BallName(PrefData::MissionBall()),
                           "</color> WHILE PLAYING TO GET MORE PRECIOUS REWARD"});
}

engine::Ref<MissionUI> MissionUI::Build(engine::RectTransform& parent, engine::Ref<MissionData> data) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<MissionUI> panel = o->AddComponent<MissionUI>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->model = std::move(data);
    // Rows are numbered from 1 without gaps: the first missing one ends the search, and rows after
    // it would stay out of items. Row i lands at position i - 1, the position of its milestone in
    // the group.
    for (int i = 1; i <= MissionData::kMaxMilestones; ++i) {
        engine::SceneObject* row = Node(*o, "Content/List/Viewport/Content/Row" + std::to_string(i));
        if (row == nullptr) break;
        engine::Ref<MissionItemView> view = row->AddComponent<MissionItemView>();
        view->txtMiles = Find<engine::Text>(*row, "Disc/Miles");
        view->txtRewardAmount = Find<engine::Text>(*row, "Reward/Amount");
        view->imgRewardIcon = Find<engine::Image>(*row, "Reward/Icon");
        view->lineDone = RefOf(Node(*row, "LineDone"));
        view->lockGroup = RefOf(Node(*row, "Lock"));
        view->tickGroup = RefOf(Node(*row, "Tick"));
        panel->items.push_back(view);
    }
    panel->btnClose = Find<ButtonBase>(*o, "Content/BtnClose");
    if (engine::Text* label = Find<engine::Text>(*o, "Content/LifeTime")) {
        panel->lifeTimeUI = label->Owner().AddComponent<UITimeReset>();
        panel->lifeTimeUI->timeValue = label;
        const runtime::Json* values = Meta::Views::LayoutValues(kLayout, "Content/LifeTime");
        // The layout's values may set the prefix and the time type; the last arguments apply when
        // they do not.
        panel->lifeTimeUI->prefix = Meta::Views::Text(values, "prefix", "Ends in ");
        panel->lifeTimeUI->timeType = static_cast<UITimeReset::TimeType>(Meta::Views::Number(values, "timeType", 2.0f));
    }
    panel->progressFill = Find<engine::Image>(*o, "Content/Progress/Fill");
    if (engine::Image* fill = panel->progressFill.Get()) {
        fill->SetType(engine::ImageType::Filled);
        fill->SetFillMethod(engine::FillMethod::Horizontal);
        fill->SetFillAmount(0.0f);
    }
    panel->rewardIcon = Find<engine::Image>(*o, "Content/Progress/RewardIcon");
    panel->targetIcon = Find<engine::Image>(*o, "Content/Progress/TargetIcon");
    panel->txtProgress = Find<engine::Text>(*o, "Content/Progress/Text");
    if (engine::SceneObject* list = Node(*o, "Content/List")) panel->scroll = Meta::Views::VerticalScroll(*list);
    panel->btnInfo = Find<ButtonBase>(*o, "Content/Header/BtnInfo");
    panel->infoBoard = RefOf(Node(*o, "Content/Info"));
    panel->txtInfo = Find<engine::Text>(*o, "Content/Info/Text");
    Show(panel->infoBoard, false);
    // Has to follow the lookups and the assignment of model, since AddEvent wires nothing without
    // mission data and skips buttons not yet found.
    panel->AddEvent();
    return panel;
}

void MissionUI::AddEvent() {
    if (model == nullptr) return;
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
    if (ButtonBase* b = btnInfo.Get()) b->AddListener(ButtonBase::Action(this, &MissionUI::ButtonInfo_OnClick));
    // Guards against a second subscription, which would count every ball twice.
    if (!listening_) {
        Qv::EventDispatcher::Instance().AddListener(Constant::OnSpawnBall,
                                                    Qv::EventDispatcher::Callback(this, &MissionUI::OnSpawnBall));
        listening_ = true;
    }
}

void MissionUI::RemoveEvent() {
    // The dispatcher may already be gone at shutdown; then clearing the flag is enough. The
    // callback names the same object and method as in AddEvent, so that it matches the entry added
    // there.
    if (listening_ && Qv::EventDispatcher::HasInstance())
        Qv::EventDispatcher::Instance().RemoveListener(Constant::OnSpawnBall,
                                                       Qv::EventDispatcher::Callback(this, &MissionUI::OnSpawnBall));
    listening_ = false;
}

void MissionUI::OnSpawnBall(const std::any& param) {
    if (const MissionData* data = model.Get()) data->OnSpawnBall(param);
}

void MissionUI::UpdateUI() {
    const MissionData* data = model.Get();
    if (data == nullptr || data->IsLock) return;
    if (UITimeReset* label = lifeTimeUI.Get()) {
        label->SetDay(data->GetRemainDay());
        label->Active(true);
    }
    const MissionGroupData* group = data->CurrentGroup();
    // Goes through the rows, not the milestones, so that unused rows are switched off too: a group
    // of 6 leaves rows 7 to 10 hidden, and a missing group hides them all.
    for (size_t k = 0; k < items.size(); ++k) {
        MissionItemView* row = items[k].Get();
        if (row == nullptr) continue;
        const bool used = group != nullptr && k < group->items.size();
        row->Owner().SetActive(used);
        if (used) row->UpdateUI(group->items[k]);
    }
    // Emptied until the fill arrives, then written by the tween's completion.
    if (engine::Text* text = txtProgress.Get()) text->SetText({});
    if (engine::Image* fill = progressFill.Get()) {
        const engine::Ref<MissionUI> self(this);
        const float target = data->Ratio();
        // Ends the fill of an earlier update, so that two tweens do not write the same amount. The
        // new one starts from the amount shown now, not from empty.
        engine::Tweens::Kill(engine::TweenTarget(*fill));
        (void)engine::Tweens::To(
            *fill, [](engine::Image& i) { return i.FillAmount(); }, [](engine::Image& i, float v) { i.SetFillAmount(v); },
            target, kFillSeconds)
            .OnComplete([self] {
                // The panel may be gone by the end of the tween. The text is made from the data at
                // that moment, so balls counted during the fill are included.
                MissionUI* panel = self.Get();
                const MissionData* m = panel != nullptr ? panel->model.Get() : nullptr;
                if (m == nullptr) return;
                if (engine::Text* text = panel->txtProgress.Get()) text->SetText(m->RatioString());
            });
    }
    if (engine::Image* icon = rewardIcon.Get()) icon->SetSprite(data->GetRewardIcon());
    if (engine::Image* icon = targetIcon.Get())
        icon->SetSprite(Nimbo::Seam<BallPictures>::Get().BallIcon(PrefData::MissionBall()));
    // Set after the rows are switched on or off, as their number decides how long the list is.
    if (engine::ScrollRect* list = scroll.Get()) list->SetVerticalNormalizedPosition(0.0f);
    if (engine::Text* info = txtInfo.Get()) info->SetText(CollectText(*data));
}

void MissionUI::ButtonInfo_OnClick() {
    // The same button opens and closes the board, going by whether it is shown now.
    Show(infoBoard, !Meta::Views::Shown(infoBoard));
}

void MissionUI::Close() {
    UIBase::Close();
    // Stops the countdown that UpdateUI started; the next UpdateUI sets the days again and
    // restarts it. Ending the ball subscription is left to RemoveEvent.
    if (UITimeReset* label = lifeTimeUI.Get()) label->Active(false);
}
