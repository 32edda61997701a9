/*
 * Builds the in-game panel from its layout, binds its parts and refreshes them from the
 * preferences and the HUD's display switches. Build binds first, places the booster bar around the
 * banner and then attaches the listeners. UpdateUI does the work of an opening, including the back
 * lock and the bubble, and Close undoes those two before the base class closes the panel. Coin
 * changes arrive through the event dispatcher, while the score is pushed in through UpdatePoint.
 * Parts the layout lacks stay null and are skipped.
 */
#include "modes/merge/hud/GameUI.h"

#include <algorithm>
#include <array>
#include <optional>

#include "ads/autoshow/AutoShowBannerAds.h"
#include "ads/overlays/BannerRoom.h"
#include "ads/overlays/FitPositionRemoveAds.h"

#include "shell/CountTimeOneSession.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/boosters/BoosterController.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/popups/RecommendBallBubble.h"
#include "modes/merge/popups/TutorialUI.h"
#include "data/prefs/PrefData.h"
#include "engine/Preferences.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/camera/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"
#include "ui/panel/Constant.h"

using Nimbo::UI::LayoutBuilder;

namespace {

constexpr int kBubbleLevels = 7;  // the bubble offers levels 0 to 6

// Can be null when there is no HUD, so the callers test the result.
HUD* Hud() {
    return HUD::TryInstance();
}

// Changes the image on the button's first child and leaves the button object active. A missing
// button, child or image is passed over.
void SetFirstChildAlpha(ButtonBase* button, float alpha) {
    engine::Transform* first = button != nullptr ? button->GetTransform().Child(0) : nullptr;
    if (first == nullptr) return;
    if (engine::Image* image = first->Owner().GetComponent<engine::Image>()) Constant::SetAlpha(*image, alpha);
}

// A game's ads: the automatic collapsible banner, whose object the panel turns on when it opens (it shows
// the banner once per run, on the first game; the HUD's own show at every game finds it up), and the
// booster bar above where the banner sits, down in its place once the player has removed ads.
void PlaceAdsAround(GameUI& panel) {
    engine::Ref<engine::SceneObject> banner = engine::SceneObject::Create("Auto Banner", &panel.Owner());
    // Switched off before the component is added, so the component first finds itself on an active
    // object when UpdateUI turns the banner on.
    banner->SetActive(false);
    (void)banner->AddComponent<Nimbo::AdsSystem::AutoShowBannerAds>();
    panel.autoBanner = banner;
    BoosterController* bar = panel.boosterController.Get();
    engine::RectTransform* rect = bar != nullptr ? bar->Owner().GetComponent<engine::RectTransform>() : nullptr;
    // Without a booster bar the banner object is still made and kept; only the placement is left
    // out.
    if (rect == nullptr) return;
    // Read before the bar is moved: this is the layout's own height, which both components below
    // need as the place without ads.
    const float noAdsY = rect->AnchoredPosition().y;
    // The bar is raised but not lowered: if the banner needed 150, a bar laid out at 100 would go
    // to 150 and one at 200 would stay.
    Constant::SetAnchorPositionY(*rect, std::max(noAdsY, Nimbo::AdsSystem::BannerRoom::kPixelsAt1080));
    bar->Owner().AddComponent<Nimbo::AdsSystem::KeepAboveBanner>()->laidOutY = noAdsY;
    engine::Ref<FitPositionRemoveAds> fit = bar->Owner().AddComponent<FitPositionRemoveAds>();
    // The fraction is dropped here, so 120.6 becomes 120.
    fit->positionYWithNoAds = static_cast<int>(noAdsY);
}

}  // namespace

// Returns null when the layout does not load. Once it does, the panel is returned even if some of
// its parts were not found.
engine::Ref<GameUI> GameUI::Build(engine::RectTransform& parent) {
    engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) return {};
    engine::Ref<engine::RectTransform> root = LayoutBuilder::Build(*layout, parent);
    engine::SceneObject& o = root->Owner();
    engine::Ref<GameUI> panel = o.AddComponent<GameUI>();
    panel->Group = o.GetComponent<engine::CanvasGroup>();
    panel->txtCurrentPoint = LayoutBuilder::Find<engine::Text>(o, "Header/Score");
    panel->btnClose = LayoutBuilder::Find<ButtonBase>(o, "Header/BtnClose");
    panel->btnShowTutorial = LayoutBuilder::Find<ButtonBase>(o, "Header/BtnHowToPlay");
    panel->btnCheatEnd = LayoutBuilder::Find<ButtonBase>(o, "Header/BtnCheatEnd");
    panel->bonusProgress = LayoutBuilder::Find<engine::Image>(o, "Header/BonusBack/BonusFill");
    // Set up as a horizontal fill and emptied, so that UpdatePoint has only to set a fraction from
    // 0 to 1.
    if (engine::Image* fill = panel->bonusProgress.Get()) {
        fill->SetType(engine::ImageType::Filled);
        fill->SetFillMethod(engine::FillMethod::Horizontal);
        fill->SetFillAmount(0.0f);
    }
    panel->currency = LayoutBuilder::Find<engine::RectTransform>(o, "Header/Coins");
    panel->txtCoins = LayoutBuilder::Find<engine::Text>(o, "Header/Coins/Amount");
    panel->coinIcon = LayoutBuilder::Find<engine::RectTransform>(o, "Header/Coins/CoinIcon");
    panel->boosterController = BoosterController::Bind(o.GetTransform().Find("Boosters"));
    // Has to follow the binding of the booster bar, which it reads from the panel.
    PlaceAdsAround(*panel);
    panel->countTimeOneSession = o.AddComponent<CountTimeOneSession>();
    panel->recommendBallBubble = RecommendBallBubble::Bind(o.GetTransform().Find("Bubble"));
    panel->tutorial = TutorialUI::Bind(o.GetTransform().Find("Tutorial"));
    // The bindings above ran before the panel's own creation hook: bind its buttons now.
    panel->AddEvent();
    return panel;
}

void GameUI::AddEvent() {
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &GameUI::ExitGame));
    if (ButtonBase* b = btnShowTutorial.Get()) b->AddListener(ButtonBase::Action(this, &GameUI::ShowTutorial));
    if (ButtonBase* b = btnCheatEnd.Get()) b->AddListener(ButtonBase::Action(this, &GameUI::CheatEndGame));
    // The coin counter follows the balance through this event; RemoveEvent must name the same
    // event, object and method to take the listener off again.
    Qv::EventDispatcher::Instance().AddListener(Qv::EventCodes::OnCashChanged,
                                                Qv::EventDispatcher::SimpleCallback(this, &GameUI::OnCashChanged));
}

void GameUI::RemoveEvent() {
    // The callback is made anew from the same object and method, as no handle was kept. Changing
    // it in AddEvent alone would leave the old listener registered.
    Qv::EventDispatcher::Instance().RemoveListener(
        Qv::EventCodes::OnCashChanged, Qv::EventDispatcher::SimpleCallback(this, &GameUI::OnCashChanged));
}

void GameUI::OnCashChanged() {
    UpdateCoins();
}

void GameUI::UpdateCoins() {
    // The balance is read from the preferences, not carried by the event, so this also works for
    // the first display at opening.
    if (engine::Text* coins = txtCoins.Get()) coins->SetText(std::to_string(PrefData::Cash()));
}

// Runs at an opening and brings the whole panel up to date, so nothing shown depends on the
// previous game.
void GameUI::UpdateUI() {
    HUD* hud = Hud();
    if (hud != nullptr) hud->SetLockBack(true);
    // The score comes from the saved points, so a game that is continued shows its score and bonus
    // bar at once.
    UpdatePoint(PrefData::CurrentPoint());
    UpdateCoins();
    if (BoosterController* boosters = boosterController.Get()) boosters->UpdateUI();
    // Both switches are read once here; a change while the panel is open shows at the next
    // UpdateUI.
    const bool hideUI = HUD::IsHideUI();
    const bool hideHeader = HUD::IsHideHeaderGameUI();
    // The condition groups as (hideUI || hideHeader). Hiding the header alone clears the close
    // image but leaves the how-to-play image visible, since that one follows hideUI.
    SetFirstChildAlpha(btnClose.Get(), hideUI || hideHeader ? 0.0f : 1.0f);
    SetFirstChildAlpha(btnShowTutorial.Get(), hideUI ? 0.0f : 1.0f);
    if (engine::RectTransform* coins = currency.Get()) coins->Owner().SetActive(!hideUI && !hideHeader);
    if (BoosterController* boosters = boosterController.Get()) {
        // The bar is made transparent through its group and stays active, unlike the coins and the
        // score, which are switched off.
        if (engine::CanvasGroup* group = boosters->Owner().GetComponent<engine::CanvasGroup>())
            group->SetAlpha(hideUI ? 0.0f : 1.0f);
    }
    if (engine::Text* score = txtCurrentPoint.Get()) score->Owner().SetActive(!hideUI && !hideHeader);
    if (CountTimeOneSession* count = countTimeOneSession.Get()) count->StartCount();
    if (RecommendBallBubble* bubble = recommendBallBubble.Get()) {
        // The upper bound is exclusive, so 7 gives levels 0 to 6.
        bubble->ShowBubble(engine::Random::Range(0, kBubbleLevels));
        bubble->ResumeTweener();
    }
    if (engine::SceneObject* banner = autoBanner.Get()) banner->SetActive(true);
    // A player's first game opens with how to play (later ones on the info button).
    if (engine::Preferences::GetInt(kHowToPlayShownKey, 0) == 0 && tutorial.IsAlive()) {
        // Stored before the overlay opens, so it opens by itself once. A panel without an overlay
        // does not get here and leaves the preference unset.
        engine::Preferences::SetInt(kHowToPlayShownKey, 1);
        ShowTutorial();
    }
}

engine::Rect GameUI::BoardArea() const {
    float bottom = 0.0f;
    float top = static_cast<float>(engine::Screen::Height());
    // Yields the bottom or top edge of a child in screen pixels, or nothing when it is absent.
    // Corners 0 and 1 are taken as the two ends of one side, and the lower or higher y is picked
    // from them.
    const auto edge = [this](const char* path, bool lowest) -> std::optional<float> {
        const engine::Transform* node = GetTransform().Find(path);
        const engine::RectTransform* rect = node != nullptr ? node->Owner().GetComponent<engine::RectTransform>() : nullptr;
        if (rect == nullptr) return std::nullopt;
        const std::array<engine::Vector3, 4> corners = rect->GetWorldCorners();
        return lowest ? std::min(corners[0].y, corners[1].y) : std::max(corners[0].y, corners[1].y);
    };
    // On a 1080 by 1920 screen with the header's bottom at 1700 and the bar's top at 300, the area
    // runs from y 300 to 1700. An edge outside the screen does not widen it.
    if (const std::optional<float> header = edge("Header", true)) top = std::min(top, *header);
    if (const std::optional<float> bar = edge("Boosters", false)) bottom = std::max(bottom, *bar);
    // If the bar reaches above the header, the top is raised to the bottom: 400 and 300 give an
    // area of height 0, not a negative one.
    return engine::Rect::MinMax(0.0f, bottom, static_cast<float>(engine::Screen::Width()), std::max(top, bottom));
}

void GameUI::Close() {
    // The back lock and the bubble are undone before the base class starts closing; the session
    // count is paused by ExitGame instead.
    if (HUD* hud = Hud()) hud->SetLockBack(false);
    if (RecommendBallBubble* bubble = recommendBallBubble.Get()) bubble->PauseTweener();
    UIBase::Close();
}

void GameUI::UpdatePoint(int point) {
    if (engine::Text* score = txtCurrentPoint.Get()) score->SetText(std::to_string(point));
    // 2350 points leave 350 and fill the bar to 0.35; at exactly 3000 the bar is empty again.
    if (engine::Image* fill = bonusProgress.Get())
        fill->SetFillAmount(static_cast<float>(point % kPointsPerBonus) / static_cast<float>(kPointsPerBonus));
}

// Empties the bar without touching the score; the next UpdatePoint fills it again from the points
// it is given.
void GameUI::ResetBonusProgress() {
    if (engine::Image* fill = bonusProgress.Get()) fill->SetFillAmount(0.0f);
}

void GameUI::ExitGame() {
    // The game is left first, then the session count is paused and the interstitial requested. The
    // last two happen even when there is no GameManager.
    if (GameManager::Initialized()) GameManager::Instance()->ExitGame();
    if (CountTimeOneSession* count = countTimeOneSession.Get()) count->PauseCount();
    if (HUD* hud = Hud()) hud->ShowInterAds();
}

void GameUI::ShowTutorial() {
    if (TutorialUI* overlay = tutorial.Get()) overlay->Open();
}

void GameUI::CheatEndGame() {
    if (GameManager::Initialized()) GameManager::Instance()->EndGame();
}

const std::string& GameUI::ScoreText() const {
    // The result is a reference, so the missing-label case needs a string that outlives the call.
    static const std::string empty;
    const engine::Text* score = txtCurrentPoint.Get();
    return score != nullptr ? score->GetText() : empty;
}

float GameUI::BonusFill() const {
    const engine::Image* fill = bonusProgress.Get();
    return fill != nullptr ? fill->FillAmount() : 0.0f;
}
