/*
 * Builds the home panel from its layout, keeps its rows clear of the board behind it and passes
 * button presses on to the HUD and the game. Build finds the layout's nodes, attaches the widgets
 * and the mascot, and then connects the buttons. UpdateUI refreshes the contents and ends in
 * Place, which OnUpdate repeats when the screen size changes. Placement is a chain in which each
 * step reads the positions left by the one before. Singletons and layout nodes may be absent; the
 * step that needs them is then skipped.
 */
#include "modes/merge/home/HomePanel.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>
#include <vector>

#include "modes/merge/data/MergeData.h"
#include "shell/DataManager.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/home/LevelProgressUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/views/VorlaCharacter.h"
#include "data/prefs/PrefData.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/BoxShape.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/common/MetaViews.h"
#include "meta/missions/MissionSliderUI.h"
#include "meta/shop/CurrencyInfo.h"
#include "runtime/Json.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "ui/panel/ButtonBase.h"

using Meta::Views::Find;
using Meta::Views::Node;

namespace {

// Gives an empty Ref for a null object, so Build can store the result for a node the layout does
// not have.
engine::Ref<engine::SceneObject> RefOf(engine::SceneObject* object) {
    return object != nullptr ? engine::Ref<engine::SceneObject>(object) : engine::Ref<engine::SceneObject>();
}

// Changes the height only and keeps x, so the layout's columns stay as they are. A null rect is
// ignored.
void SetY(engine::RectTransform* rect, float y) {
    if (rect != nullptr) rect->SetAnchoredPosition({rect->AnchoredPosition().x, y});
}

void SetY(const engine::Ref<ButtonBase>& button, float y) {
    if (const ButtonBase* b = button.Get()) SetY(b->GetComponent<engine::RectTransform>(), y);
}

}  // namespace

namespace {

// The mascot: the Vorla character at rest, and over it its frames, which flash through once a second's
// play (VorlaCharacter) each time home opens.
constexpr const char* kMascotRest = "Ball/Vorla/10";
// The last frame is the same sprite as the resting picture under it.
constexpr const char* kMascotFrames[] = {"Ball/Vorla/7", "Ball/Vorla/8", "Ball/Vorla/9", "Ball/Vorla/10"};
constexpr float kMascotSide = 280.0f;
constexpr float kMascotTop = -450.0f;  // below the title, above the best score
constexpr float kMascotMargin = 16.0f;  // at least this much room above and below it

// Returns the component on the "Frames" object, whose parent is the resting "Mascot" image.
// FitMascot relies on this nesting to find the image it has to resize.
engine::Ref<VorlaCharacter> PlaceMascot(engine::SceneObject& home) {
    engine::RectTransform* parent = home.GetComponent<engine::RectTransform>();
    if (parent == nullptr) return {};
    engine::RectDef at;
    // Anchor and pivot are both at the top centre, so the y position is the mascot's top edge
    // measured from the panel's top. FitMascot computes its position in the same terms.
    at.anchorMin = at.anchorMax = {0.5f, 1.0f};
    at.pivot = {0.5f, 1.0f};
    at.position = {0.0f, kMascotTop};
    at.size = {kMascotSide, kMascotSide};
    engine::Ref<engine::Image> rest =
        engine::UiBuilder::CreateImage("Mascot", *parent, at, engine::Color::White(), engine::Sprites::Load(kMascotRest));
    rest->SetRaycastTarget(false);
    engine::RectTransform& box = *rest->Owner().GetComponent<engine::RectTransform>();
    // Anchors from corner to corner with a size of zero make a child fill its parent. The frames
    // therefore follow each later resize of the mascot box.
    engine::RectDef whole;
    whole.anchorMin = {0.0f, 0.0f};
    whole.anchorMax = {1.0f, 1.0f};
    whole.size = {0.0f, 0.0f};
    engine::Ref<engine::RectTransform> frames = engine::UiBuilder::CreateRect("Frames", box, whole);
    // The object stays off until the component has its frames and timings, so it does not become
    // active with an empty icon list.
    frames->Owner().SetActive(false);
    engine::Ref<VorlaCharacter> vorla = frames->Owner().AddComponent<VorlaCharacter>();
    for (const char* frame : kMascotFrames) {
        engine::Ref<engine::Image> image =
            engine::UiBuilder::CreateImage("Frame", *frames, whole, engine::Color(1.0f, 1.0f, 1.0f, 0.0f),
                                           engine::Sprites::Load(frame));
        image->SetRaycastTarget(false);
        vorla->icons.push_back(image);
    }
    vorla->deltaTime = 0.12f;
    vorla->lifeTime = 1.0f;
    vorla->deltaWaitTime = 0.05f;
    frames->Owner().SetActive(true);
    return vorla;
}

}  // namespace

engine::Ref<HomePanel> HomePanel::Build(engine::RectTransform& parent) {
    engine::SceneObject* o = Meta::Views::Build(kLayout, parent);
    if (o == nullptr) return {};
    engine::Ref<HomePanel> panel = o->AddComponent<HomePanel>();
    panel->Group = o->GetComponent<engine::CanvasGroup>();
    panel->txtBestScore = Find<engine::Text>(*o, "ScoreBoard/BestScore");
    panel->btnPlay = Find<ButtonBase>(*o, "BtnPlay");
    panel->btnNewPlay = Find<ButtonBase>(*o, "BtnNewPlay");
    panel->btnSetting = Find<ButtonBase>(*o, "BtnSetting");
    panel->btnDaily = Find<ButtonBase>(*o, "BtnDaily");
    panel->btnLuckyWheel = Find<ButtonBase>(*o, "BtnLuckyWheel");
    panel->btnSkin = Find<ButtonBase>(*o, "BtnSkin");
    panel->leaderboard = Find<engine::RectTransform>(*o, "Leaderboard");
    panel->scoreBoard = Find<engine::RectTransform>(*o, "ScoreBoard");
    panel->notiDaily = RefOf(Node(*o, "BtnDaily/Noti"));
    panel->notiWheel = RefOf(Node(*o, "BtnLuckyWheel/Noti"));
    // The data hub may not exist yet; the mission bar is then attached with an empty mission
    // reference.
    const DataManager* data = DataManager::TryInstance();
    if (engine::SceneObject* bar = Node(*o, "MissionBar"))
        panel->missionSlider = MissionSliderUI::Attach(*bar, data != nullptr ? data->Mission : engine::Ref<MissionData>());
    if (engine::SceneObject* coins = Node(*o, "Coins")) panel->currencyInfo = CurrencyInfo::Attach(*coins);
    if (engine::SceneObject* level = Node(*o, "Leaderboard")) panel->levelProgress = LevelProgressUI::Attach(*level);
    panel->mascot = PlaceMascot(*o);
    // This must follow the lookups above, because AddEvent skips a button whose reference is still
    // empty.
    panel->AddEvent();
    return panel;
}

void HomePanel::AddEvent() {
    if (ButtonBase* b = btnPlay.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::PlayGame));
    if (ButtonBase* b = btnNewPlay.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::OpenNewGamePopup));
    if (ButtonBase* b = btnSetting.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::OpenSetting));
    if (ButtonBase* b = btnDaily.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::OpenDailyReward));
    if (ButtonBase* b = btnLuckyWheel.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::OpenLuckyWheel));
    if (ButtonBase* b = btnSkin.Get()) b->AddListener(ButtonBase::Action(this, &HomePanel::OpenSkinPanel));
}

void HomePanel::UpdateUI() {
    if (engine::Text* best = txtBestScore.Get()) best->SetText(std::to_string(PrefData::BestScore()));
    // The flash is started only when the mascot and all its parents are active.
    if (VorlaCharacter* character = mascot.Get(); character != nullptr && character->Owner().ActiveInHierarchy())
        character->ForcePlay();
    UpdateNotify();
    MissionSliderUI* bar = missionSlider.Get();
    // The bar is updated before Place, which reads whether the bar's object is active to choose
    // the heights.
    if (bar != nullptr) bar->UpdateUI();
    Place();
}

// The order matters. PlaceByMissionBar sets fixed heights, which takes back an earlier lift;
// KeepAboveTheFloor then adds the lift this screen needs; FitMascot measures the room that
// remains. Without the reset, repeated calls would add lift upon lift.
void HomePanel::Place() {
    const MissionSliderUI* bar = missionSlider.Get();
    PlaceByMissionBar(bar != nullptr && bar->Owner().ActiveSelf());
    KeepAboveTheFloor();
    FitMascot();
    // OnUpdate compares against this size, so the rows are placed once per change and not every
    // frame.
    placedWidth_ = engine::Screen::Width();
    placedHeight_ = engine::Screen::Height();
}

void HomePanel::OnUpdate() {
    // A resized window or a turned device moves the board under the panel: place the rows again.
    if (engine::Screen::Width() != placedWidth_ || engine::Screen::Height() != placedHeight_) Place();
}

// Compares the floor's top with the lowest visible point of the rows in screen pixels, then
// converts the gap to canvas units. With the floor top at 300, a scale of 2, the margin of 24 and
// the lowest point at 280, the lift is (300 + 48 - 280) / 2 = 34 units.
void HomePanel::KeepAboveTheFloor() {
    const BackgroundManager* board = BackgroundManager::TryInstance();
    const engine::Camera* camera = engine::Camera::Main();
    const engine::SceneObject* floor = board != nullptr ? board->bottom.Get() : nullptr;
    const engine::RectTransform* own = GetComponent<engine::RectTransform>();
    if (floor == nullptr || camera == nullptr || own == nullptr || own->Width() <= 0.0f) return;
    const engine::BoxShape* shape = floor->GetComponent<engine::BoxShape>();
    // The floor's position is its centre, so half its scaled height is added: a centre at -4.4
    // with a height of 1 and a scale of 1 gives a top at -3.9. Without a box shape the position
    // itself is used.
    const float floorTop = floor->GetTransform().Position().y +
                           (shape != nullptr ? shape->Size().y * 0.5f * floor->GetTransform().LossyScale().y : 0.0f);
    const float floorTopOnScreen = camera->WorldToScreenPoint({0.0f, floorTop, 0.0f}).y;
    // Screen pixels per canvas unit.
    const std::array<engine::Vector3, 4> corners = own->GetWorldCorners();
    // Corners 0 and 2 are opposite ones, so their x difference is the panel's width on screen. The
    // corners are used as screen pixels, which is what lets them be compared with
    // floorTopOnScreen.
    const float scale = (corners[2].x - corners[0].x) / own->Width();
    // Written as a negation so that a NaN is turned away as well as zero and negative scales; the
    // scale is a divisor below.
    if (!(scale > 0.0f)) return;
    std::vector<engine::RectTransform*> rows = {scoreBoard.Get(), leaderboard.Get()};
    for (const engine::Ref<ButtonBase>* button : {&btnSetting, &btnDaily, &btnSkin, &btnLuckyWheel, &btnPlay, &btnNewPlay})
        if (const ButtonBase* b = button->Get()) rows.push_back(b->GetComponent<engine::RectTransform>());
    float lowest = std::numeric_limits<float>::infinity();
    for (const engine::RectTransform* row : rows) {
        if (row == nullptr) continue;
        // The row and what hangs below it (its caption).
        const auto visit = [&lowest](const engine::RectTransform& rect, const auto& self) -> void {
            // A hidden object is left out together with its children, so an invisible caption
            // cannot push the rows up.
            if (!rect.Owner().ActiveSelf()) return;
            for (const engine::Vector3& corner : rect.GetWorldCorners()) lowest = std::min(lowest, corner.y);
            for (int i = 0; i < rect.GetTransform().ChildCount(); ++i)
                if (const engine::RectTransform* child = rect.GetTransform().Child(i)->Owner().GetComponent<engine::RectTransform>())
                    self(*child, self);
        };
        // A lambda cannot name itself in its own body, so it receives itself as an argument in
        // order to recurse.
        visit(*row, visit);
    }
    const float lift = (floorTopOnScreen + kFloorMargin * scale - lowest) / scale;
    // A lift of zero or less means the rows are already clear. With no visible row, lowest stays
    // infinite and the lift is minus infinity, which also ends here.
    if (!(lift > 0.0f) || lift == std::numeric_limits<float>::infinity()) return;
    // All the rows move by the same amount, hidden ones included, so their spacing is kept.
    for (engine::RectTransform* row : rows)
        if (row != nullptr) row->SetAnchoredPosition(row->AnchoredPosition() + engine::Vector2{0.0f, lift});
}

void HomePanel::FitMascot() {
    const VorlaCharacter* vorla = mascot.Get();
    const engine::RectTransform* board = scoreBoard.Get();
    // Despite the variable's name this is the "Mascot" image, the parent of the object that
    // carries the component.
    const engine::Transform* frames = vorla != nullptr ? vorla->GetTransform().Parent() : nullptr;
    engine::RectTransform* box = frames != nullptr ? frames->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (box == nullptr || board == nullptr) return;
    // Heights from the panel's top (anchors at the top, pivots at the centre): the lowest edge above the
    // mascot, and the best score's top edge below it.
    const auto bottomOf = [](const engine::RectTransform& rect) { return rect.AnchoredPosition().y - rect.Height() / 2.0f; };
    // Used as the upper limit only when the panel has no title to measure.
    float above = kMascotTop;
    if (const engine::Transform* title = GetTransform().Find("Title"))
        if (const engine::RectTransform* rect = title->Owner().GetComponent<engine::RectTransform>()) above = bottomOf(*rect);
    // Heights grow more negative downwards, so the minimum picks whichever edge hangs lower, the
    // title's or the bar's.
    if (const MissionSliderUI* bar = missionSlider.Get(); bar != nullptr && bar->Owner().ActiveSelf())
        if (const engine::RectTransform* rect = bar->GetComponent<engine::RectTransform>()) above = std::min(above, bottomOf(*rect));
    const float below = board->AnchoredPosition().y + board->Height() / 2.0f;
    const float room = above - below;
    // With above at -400 and below at -600 the room is 200 and the side 168, which leaves the
    // 16-unit margin at both ends. A room of 350 would allow 318 and is capped at 280; a room
    // under 32 shrinks the mascot to nothing.
    const float side = std::clamp(room - 2.0f * kMascotMargin, 0.0f, kMascotSide);
    box->SetSizeDelta({side, side});
    // Splits the spare room evenly. For a room of 350 and a side of 280 the top edge lies 35 below
    // the upper limit.
    box->SetAnchoredPosition({0.0f, above - (room - side) / 2.0f});
}

// Sets absolute heights from the layout's values, with the numbers written here as fallbacks for
// the play buttons. Place depends on these being absolute, since the later lift is relative.
void HomePanel::PlaceByMissionBar(bool barShown) {
    // The play buttons' own heights, before any lift above the floor.
    SetY(btnPlay, Meta::Views::Number(Meta::Views::LayoutValues(kLayout), "play", -1340.0f));
    SetY(btnNewPlay, Meta::Views::Number(Meta::Views::LayoutValues(kLayout), "newPlay", -1530.0f));
    const runtime::Json* values = Meta::Views::LayoutValues(kLayout);
    // The layout holds two sets of heights, one for each state of the mission bar. If the set is
    // absent the remaining rows stay where they are.
    const runtime::Json* heights = values != nullptr ? values->Find(barShown ? "withMissionBar" : "withoutMissionBar") : nullptr;
    if (heights == nullptr) return;
    const auto height = [heights](std::string_view key) { return Meta::Views::Number(heights, key, 0.0f); };
    SetY(scoreBoard.Get(), height("scoreBoard"));
    if (engine::RectTransform* level = leaderboard.Get()) {
        // The level widget gets its x from the shared values as well, unlike the other rows, which
        // keep theirs.
        level->SetAnchoredPosition({Meta::Views::Number(values, "leaderboardX", 110.0f), height("leaderboard")});
    }
    SetY(btnSetting, height("setting"));
    SetY(btnDaily, height("daily"));
    SetY(btnSkin, height("skin"));
    SetY(btnLuckyWheel, height("wheel"));
}

// A notice is hidden when the hub or its data is missing, so a badge appears only for a reward
// known to be claimable.
void HomePanel::UpdateNotify() {
    const DataManager* data = DataManager::TryInstance();
    const DailyRewardData* daily = data != nullptr ? data->Daily.Get() : nullptr;
    const LuckyWheelData* wheel = data != nullptr ? data->Wheel.Get() : nullptr;
    Meta::Views::Show(notiDaily, daily != nullptr && daily->Claimable);
    Meta::Views::Show(notiWheel, wheel != nullptr && wheel->Claimable());
}

void HomePanel::Close() {
    UIBase::Close();
    if (MissionSliderUI* bar = missionSlider.Get()) bar->Close();
}

// Spawn comes before StartGame so that the saved board is back when the game starts, and SaveData
// comes last to record the state after both. The snapshot pointer is tested each time because the
// data holder may be absent; the game then starts without restoring or saving.
void HomePanel::PlayGame() {
    const MergeData* data = MergeData::TryInstance();
    LevelDataSave* snapshot = data != nullptr ? data->LevelDataSave.Get() : nullptr;
    if (snapshot != nullptr) snapshot->Spawn();
    Close();
    if (HUD* hud = HUD::TryInstance()) hud->OpenGamePopup();
    if (GameManager* manager = GameManager::TryInstance()) manager->StartGame();
    AnalyticsLogEventLibrary::PlayGame();
    if (snapshot != nullptr) snapshot->SaveData();
}

// Like the other shortcuts below, this only asks the HUD for a popup or panel and does nothing
// without one. It does not close home itself, as PlayGame does.
void HomePanel::OpenNewGamePopup() {
    if (HUD* hud = HUD::TryInstance()) hud->OpenNewGamePopup();
}

void HomePanel::OpenSetting() {
    if (HUD* hud = HUD::TryInstance()) hud->OpenSettingPopup();
}

void HomePanel::OpenDailyReward() {
    if (HUD* hud = HUD::TryInstance()) hud->OpenDailyPopup();
}

void HomePanel::OpenLuckyWheel() {
    if (HUD* hud = HUD::TryInstance()) hud->OpenLuckyWheelPopup();
}

void HomePanel::OpenSkinPanel() {
    if (HUD* hud = HUD::TryInstance()) hud->OpenSkinPanel();
}
