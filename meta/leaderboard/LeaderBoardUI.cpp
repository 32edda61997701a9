/*
 * Draws a leaderboard panel in two ways: IEUpdate plays the end-of-game sequence with waits and
 * tweens, and ForceUpdate puts up the settled board at once. Build makes the panel from a layout,
 * and the row component writes rank, name and score into whatever labels were found. The sequence
 * and its Scroll step share the leaderboard model, the rank and score held in PrefData and the
 * texts already on the rows, so the order of reads and writes matters. Both ways end in
 * RelabelRows, which rewrites the second and third rows to leave room for the player's own row,
 * and in SetPodium.
 */
#include "meta/leaderboard/LeaderBoardUI.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Waits.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiShine.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "meta/common/BallPictures.h"
#include "meta/common/SceneLink.h"
#include "meta/common/MetaViews.h"
#include "meta/countdown/UITimeReset.h"
#include "ui/panel/ButtonBase.h"
#include "ui/widgets/Effects.h"

namespace {

using Meta::Views::Find;
using Meta::Views::Node;
using Meta::Views::Show;

SceneLink& Hud() {
    return Nimbo::Seam<SceneLink>::Get();
}

GameAds& Ads() {
    return Nimbo::Seam<GameAds>::Get();
}

constexpr int kRowViews = 3;
constexpr float kPlayerRowScale = 1.1f;
// These are real seconds, not game time. The climb starts 1 s into the sequence and takes 2 s; the
// continue button also appears 2 s after the climb starts, so at about 3 s. The rank roll (1.5 s)
// ends before the climb does, which RelabelRows relies on when it reads the player's rank text.
constexpr float kBeforeScrollSeconds = 1.0f;
constexpr float kScrollSeconds = 2.0f;
constexpr float kPlayerRowMoveSeconds = 0.5f;
constexpr float kRankRollSeconds = 1.5f;
constexpr float kPlayerRowScaleSeconds = 0.3f;
constexpr float kBeforeContinueSeconds = 2.0f;

engine::Ref<LeaderBoardItemView> AttachRow(engine::SceneObject& node) {
    engine::Ref<LeaderBoardItemView> row = node.AddComponent<LeaderBoardItemView>();
    row->txtRank = Find<engine::Text>(node, "Rank");
    row->txtName = Find<engine::Text>(node, "Name");
    row->txtScore = Find<engine::Text>(node, "Score");
    row->icon = Find<engine::Image>(node, "Icon");
    return row;
}

}  // namespace

// A random ball icon is asked for at each call, so redrawing a row with the same model can change
// its picture.
void LeaderBoardItemView::UpdateUI(const LeaderboardItemData& model) {
    UpdateRankString(model.Rank);
    if (engine::Text* name = txtName.Get()) name->SetText(model.Name);
    UpdatePointString(model.Point);
    if (engine::Image* avatar = icon.Get())
        avatar->SetSprite(Nimbo::Seam<BallPictures>::Get().RandomBallIcon());
}

// Counts the score text from the saved leaderboard score to the best score; with 300 saved and a
// best of 450 the text runs from 300 to 450.
void LeaderBoardItemView::AddScore(int) {
    const int from = PrefData::LeaderboardScore();
    const int to = PrefData::BestScore();
    UpdatePointString(from);
    // Saved before the count starts, so the new score is kept even if the row goes away halfway.
    // The old value has to be read first, as it is the start of the count.
    PrefData::SetLeaderboardScore(to);
    const engine::Ref<LeaderBoardItemView> self(this);
    (void)engine::Tweens::Value(static_cast<float>(from), static_cast<float>(to), kCountSeconds,
                                [self](float value) {
                                    if (LeaderBoardItemView* row = self.Get())
                                        row->UpdatePointString(static_cast<int>(std::lround(value)));
                                })
        .SetTarget(engine::TweenTarget(Owner()))
        .SetIgnoreTimeScale();
}

// Works on the text shown, not on a model: "7" becomes "8", a worse place. The whole text must be
// a number that fits an int; with an empty text or one like "7th" an error is logged and the label
// stays as it was.
void LeaderBoardItemView::DownRankString() {
    engine::Text* rank = txtRank.Get();
    if (rank == nullptr) return;
    const std::string text = rank->GetText();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Error("Cast leaderboard rank fail");
        return;
    }
    UpdateRankString(value + 1);
}

void LeaderBoardItemView::UpdateRankString(int rank) {
    if (engine::Text* text = txtRank.Get()) text->SetText(std::to_string(rank));
}

void LeaderBoardItemView::UpdatePointString(int point) {
    if (engine::Text* text = txtScore.Get()) text->SetText(std::to_string(point));
}

// Passes each reference through the map, so that a copied row does not go on writing into the
// labels of the row it was copied from.
void LeaderBoardItemView::OnCloned(const engine::CloneMap& map) {
    txtRank = map.Map(txtRank);
    txtName = map.Map(txtName);
    txtScore = map.Map(txtScore);
    icon = map.Map(icon);
}

// Gives an empty reference when the layout cannot be built. Nodes missing inside the layout are
// tolerated: their references stay empty, and the methods test them before use.
engine::Ref<LeaderBoardUI> LeaderBoardUI::Build(engine::RectTransform& parent, engine::Ref<LeaderboardData> data) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<LeaderBoardUI> panel = o->AddComponent<LeaderBoardUI>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->model = std::move(data);
    if (engine::SceneObject* dim = Node(*o, "Dim")) {
        engine::Ref<ButtonBase> tap = dim->AddComponent<ButtonBase>();
        tap->buttonType = ButtonType::Other;
        tap->clickScale = 1.0f;
        panel->btnTab2Hide = tap;
    }
    // A missing row is skipped and leaves no gap: without Row2, items[1] would be Row3. Code that
    // indexes items therefore checks its size first.
    for (int i = 1; i <= kRowViews; ++i)
        if (engine::SceneObject* row = Node(*o, "Content/Board/Viewport/Content/Rows/Row" + std::to_string(i)))
            panel->items.push_back(AttachRow(*row));
    if (engine::SceneObject* mine = Node(*o, "Content/Board/MyRankFrame/MyRank")) {
        panel->myRank = AttachRow(*mine);
        engine::Ref<engine::UiShine> band = mine->AddComponent<engine::UiShine>();
        engine::Ref<AutoStartShinyEffect> effect = mine->AddComponent<AutoStartShinyEffect>();
        effect->shine = band;
        panel->shiny = effect;
    }
    panel->btnContinue = Find<ButtonBase>(*o, "Content/BtnContinue");
    panel->btnInfo = Find<ButtonBase>(*o, "Content/Header/BtnInfo");
    panel->btnClose = Find<ButtonBase>(*o, "Content/Header/BtnClose");
    panel->btnCloseInfo = Find<ButtonBase>(*o, "Content/Info/BtnCloseInfo");
    if (engine::SceneObject* info = Node(*o, "Content/Info")) panel->infoGroup = engine::Ref<engine::SceneObject>(info);
    if (engine::SceneObject* board = Node(*o, "Content/Board")) panel->scroll = Meta::Views::VerticalScroll(*board);
    const std::string podium = "Content/Board/Viewport/Content/Podium/";
    panel->txtTop1Name = Find<engine::Text>(*o, podium + "Top1/Name");
    panel->txtTop2Name = Find<engine::Text>(*o, podium + "Top2/Name");
    panel->txtTop3Name = Find<engine::Text>(*o, podium + "Top3/Name");
    if (engine::Text* label = Find<engine::Text>(*o, "Content/LifeTime")) {
        panel->lifeTime = label->Owner().AddComponent<UITimeReset>();
        panel->lifeTime->timeValue = label;
        // The label's prefix and time type come from the layout values, with "Ends in " and 2 as
        // the fallbacks.
        const runtime::Json* values = Meta::Views::LayoutValues(kLayout, "Content/LifeTime");
        panel->lifeTime->prefix = Meta::Views::Text(values, "prefix", "Ends in ");
        panel->lifeTime->timeType = static_cast<UITimeReset::TimeType>(Meta::Views::Number(values, "timeType", 2.0f));
    }
    Show(panel->infoGroup, false);
    // Has to come after the button references are filled in, since AddEvent passes over the empty
    // ones and those buttons would stay without a listener.
    panel->AddEvent();
    return panel;
}

void LeaderBoardUI::AddEvent() {
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
    if (ButtonBase* b = btnInfo.Get()) b->AddListener(ButtonBase::Action(this, &LeaderBoardUI::ShowInfo));
    if (ButtonBase* b = btnCloseInfo.Get()) b->AddListener(ButtonBase::Action(this, &LeaderBoardUI::HideInfo));
    if (ButtonBase* b = btnContinue.Get()) b->AddListener(ButtonBase::Action(this, &LeaderBoardUI::ButtonContinue_OnClick));
    if (ButtonBase* b = btnTab2Hide.Get()) b->AddListener(ButtonBase::Action(this, &UIBase::OnClose));
}

void LeaderBoardUI::ShowInfo() {
    Show(infoGroup, true);
}

void LeaderBoardUI::HideInfo() {
    Show(infoGroup, false);
}

// Sets only the game state and draws nothing on the board; rows and podium are filled by IEUpdate
// or ForceUpdate.
void LeaderBoardUI::UpdateUI() {
    Hud().SetPlaying(false);
    Hud().ResumeTimeScale();
}

void LeaderBoardUI::SetShine(bool on) {
    if (AutoStartShinyEffect* effect = shiny.Get()) effect->SetEnabled(on);
}

// Changes y and keeps x; first selects the separate height used when the player holds rank 1.
void LeaderBoardUI::PlacePlayerRow(bool first) {
    if (LeaderBoardItemView* row = myRank.Get())
        if (engine::RectTransform* rect = row->GetComponent<engine::RectTransform>())
            rect->SetAnchoredPosition({rect->AnchoredPosition().x, first ? kPlayerRowFirstY : kPlayerRowY});
}

// Stops at the shorter of the two lists, so row views beyond the data keep their previous texts.
void LeaderBoardUI::ShowRows() {
    const LeaderboardData* data = model.Get();
    if (data == nullptr) return;
    for (size_t i = 0; i < items.size() && i < data->Items.size(); ++i)
        if (LeaderBoardItemView* row = items[i].Get()) row->UpdateUI(data->Items[i]);
}

void LeaderBoardUI::SetPodium() {
    const LeaderboardData* data = model.Get();
    if (data == nullptr) return;
    if (engine::Text* t = txtTop1Name.Get()) t->SetText(data->GetTop1Name());
    if (engine::Text* t = txtTop2Name.Get()) t->SetText(data->GetTop2Name());
    if (engine::Text* t = txtTop3Name.Get()) t->SetText(data->GetTop3Name());
}

// Makes room for the player among the rows. At rank 1, the second and third rows take Items[0] and
// Items[1] with fixed ranks 2 and 3. Otherwise only the third row changes: it takes Items[1] with
// its rank moved down by one, and once more if that equals the player's. With Items[1] at rank 7
// it shows 8, or 9 when the player is 8th. Fewer than three row views or two items leave the board
// untouched.
void LeaderBoardUI::RelabelRows() {
    const LeaderboardData* data = model.Get();
    if (data == nullptr || items.size() < 3 || data->Items.size() < 2) return;
    LeaderBoardItemView* second = items[1].Get();
    LeaderBoardItemView* third = items[2].Get();
    if (data->MyRank.Rank == 1) {
        if (second != nullptr) {
            second->UpdateUI(data->Items[0]);
            second->UpdateRankString(2);
        }
        if (third != nullptr) {
            third->UpdateUI(data->Items[1]);
            third->UpdateRankString(3);
        }
        return;
    }
    if (third == nullptr) return;
    third->UpdateUI(data->Items[1]);
    third->DownRankString();
    const LeaderBoardItemView* mine = myRank.Get();
    const engine::Text* mineRank = mine != nullptr ? mine->txtRank.Get() : nullptr;
    const engine::Text* thirdRank = third->txtRank.Get();
    // Compares the drawn texts, so the player's row must already show its final rank when this
    // runs.
    if (mineRank != nullptr && thirdRank != nullptr && mineRank->GetText() == thirdRank->GetText()) third->DownRankString();
}

void LeaderBoardUI::IEUpdate() {
    // Ends a sequence that is still running, so that two of them do not drive the same rows.
    StopRoutines("LeaderboardSequence");
    sequence_ = StartRoutine(EndOfGame(), "LeaderboardSequence");
}

// The part before the first wait sets up the starting picture: player's row enlarged, list at 0,
// buttons hidden, back locked. The model pointer is not used after a wait; Scroll fetches it
// again.
engine::Routine LeaderBoardUI::EndOfGame() {
    LeaderboardData* data = model.Get();
    if (data == nullptr) co_return;
    Hud().ResumeTimeScale();
    Hud().SetLockBack(true);
    SetShine(false);
    if (engine::ScrollRect* list = scroll.Get()) list->SetVerticalNormalizedPosition(0.0f);
    data->LoadMyRank();
    HideInfo();
    if (ButtonBase* tap = btnTab2Hide.Get()) tap->SetState(false);
    Show(btnContinue, false);
    Show(btnClose, false);
    if (LeaderBoardItemView* row = myRank.Get()) row->GetTransform().SetLocalScale(engine::Vector3::One() * kPlayerRowScale);
    SetPodium();

    // Must be read before AddScore, which overwrites the saved score with the best one. The larger
    // counts: 300 saved and a best of 450 give the rank for 450.
    const int reach = data->GetReachRank(std::max(PrefData::BestScore(), PrefData::LeaderboardScore()));
    data->MyRank.Rank = reach;
    if (LeaderBoardItemView* row = myRank.Get()) {
        row->UpdateUI(data->MyRank);
        // Comes after UpdateUI, which writes the model's points into the same label; AddScore then
        // replaces them with the start of its count.
        row->AddScore(data->MyRank.Point);
    }
    PlacePlayerRow(reach == 1);
    if (UITimeReset* label = lifeTime.Get()) {
        label->SetDay(data->GetRemainDay());
        label->Active(true);
    }
    data->GenData();
    ShowRows();

    co_await engine::WaitRealSeconds{kBeforeScrollSeconds};
    // Put back to 0 because the list may have moved during the wait, and the climb starts from the
    // position it finds.
    if (engine::ScrollRect* list = scroll.Get()) list->SetVerticalNormalizedPosition(0.0f);
    Scroll();
    co_await engine::WaitRealSeconds{kBeforeContinueSeconds};
    Show(btnContinue, true);
    Hud().SetLockBack(false);
}

// Runs the climb to 1, the roll of the player's rank and, at rank 1, the row's move side by side.
// Shrinking the row, relabelling and the shine wait for the climb to end.
void LeaderBoardUI::Scroll() {
    LeaderboardData* data = model.Get();
    if (data == nullptr) return;
    const engine::Ref<LeaderBoardUI> self(this);
    engine::Tween climb;
    if (engine::ScrollRect* list = scroll.Get())
        climb = engine::Tweens::To(
                    *list, [](engine::ScrollRect& s) { return s.VerticalNormalizedPosition(); },
                    [](engine::ScrollRect& s, float v) { s.SetVerticalNormalizedPosition(v); }, 1.0f, kScrollSeconds)
                    .SetIgnoreTimeScale();
    // Read before the new rank is saved further down, as it is where the roll starts: from 12 to 9
    // the label passes through 11 and 10, and the next run starts at 9.
    const int oldRank = PrefData::LeaderboardCurrentRank();
    data->LoadMyRank();
    const bool first = data->MyRank.Rank == 1;
    LeaderBoardItemView* mine = myRank.Get();
    if (first && mine != nullptr) {
        if (engine::RectTransform* rect = mine->GetComponent<engine::RectTransform>())
            (void)engine::Tweens::To(
                *rect, [](engine::RectTransform& r) { return r.AnchoredPosition().y; },
                [](engine::RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); },
                kPlayerRowFirstY, kPlayerRowMoveSeconds)
                .SetIgnoreTimeScale();
    }
    if (mine != nullptr) {
        const engine::Ref<LeaderBoardItemView> row(mine);
        (void)engine::Tweens::Value(static_cast<float>(oldRank), static_cast<float>(data->MyRank.Rank), kRankRollSeconds,
                                    [row](float value) {
                                        if (LeaderBoardItemView* r = row.Get())
                                            r->UpdateRankString(static_cast<int>(std::lround(value)));
                                    })
            .SetTarget(engine::TweenTarget(*mine))
            .SetIgnoreTimeScale();
    }
    PrefData::SetLeaderboardCurrentRank(data->MyRank.Rank);
    const int score = PrefData::LeaderboardScore();
    // Keeps the leader's displayed score from falling below the player's when the player is not
    // first. For a score of 1000 the addend is drawn between 50 and 100. Only the label changes;
    // the model keeps its points.
    if (!first && !data->Items.empty() && data->Items.front().Point < score && !items.empty())
        if (LeaderBoardItemView* top = items.front().Get())
            top->UpdatePointString(score + engine::Random::Range(score / 20, score / 10));
    // The callbacks hold a reference and test it again, since the panel or the row may be gone by
    // the time a tween completes.
    const auto settle = [self] {
        LeaderBoardUI* panel = self.Get();
        LeaderBoardItemView* row = panel != nullptr ? panel->myRank.Get() : nullptr;
        if (row == nullptr) return;
        (void)engine::Tweens::Scale(row->GetTransform(), 1.0f, kPlayerRowScaleSeconds)
            .SetIgnoreTimeScale()
            .OnComplete([self] {
                if (LeaderBoardUI* p = self.Get()) {
                    p->RelabelRows();
                    p->SetPodium();
                    p->SetShine(true);
                }
            });
    };
    if (climb.IsActive()) {
        (void)climb.OnComplete(settle);
    } else {
        // Without a scroll list there is no climb to wait for, so the closing steps start
        // directly; otherwise the row would stay enlarged and the shine off.
        settle();
    }
}

// Shows the end state without the sequence, which is stopped first so that it cannot resume and
// overwrite this state. It also undoes what the sequence may have left: the enlarged row, the
// disabled background tap and the hidden close button.
void LeaderBoardUI::ForceUpdate() {
    LeaderboardData* data = model.Get();
    if (data == nullptr) return;
    StopRoutines("LeaderboardSequence");
    SetShine(false);
    data->LoadMyRank();
    if (ButtonBase* tap = btnTab2Hide.Get()) tap->SetState(true);
    if (engine::ScrollRect* list = scroll.Get()) list->SetVerticalNormalizedPosition(1.0f);
    HideInfo();
    if (LeaderBoardItemView* row = myRank.Get()) row->GetTransform().SetLocalScale(engine::Vector3::One());
    ShowRows();
    PlacePlayerRow(data->MyRank.Rank == 1);
    if (LeaderBoardItemView* row = myRank.Get()) row->UpdateUI(data->MyRank);
    if (UITimeReset* label = lifeTime.Get()) {
        label->SetDay(data->GetRemainDay());
        label->Active(true);
    }
    Show(btnContinue, false);
    Show(btnClose, true);
    // Runs after ShowRows and the player's UpdateUI: it overwrites rows drawn by the former and
    // compares against the rank text written by the latter.
    RelabelRows();
    SetPodium();
    const int score = PrefData::LeaderboardScore();
    // Comes after RelabelRows, which would overwrite the third row's score. When the third item
    // has more points than the player, the label shows one less than the player's score: 620
    // against 500 gives 499, and a score of 0 or below gives 0.
    if (data->Items.size() >= 3 && items.size() >= 3 && data->Items[2].Point > score)
        if (LeaderBoardItemView* third = items[2].Get()) third->UpdatePointString(score <= 0 ? 0 : score - 1);
    SetShine(true);
    Ads().ShowMRec();
}

void LeaderBoardUI::ButtonContinue_OnClick() {
    // A press while the panel is not marked Opening is ignored, so the point reset and the exit
    // from the game do not run for it.
    if (!Opening) return;
    Ads().HideAllMRec();
    OnClose();
    PrefData::ResetPoint();
    Hud().ExitGame();
}

// Hides the ads here as well, because a panel closed without the continue button has not passed
// through ButtonContinue_OnClick, and ForceUpdate may have shown one.
void LeaderBoardUI::Close() {
    if (UITimeReset* label = lifeTime.Get()) label->Active(false);
    Ads().HideAllMRec();
    Ads().HideAllCollapsibleBanner();
    UIBase::Close();
}
