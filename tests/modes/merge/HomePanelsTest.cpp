// The home side of the merge scene as the player meets it: the home panel's best score and notices, the
// settings switches (kept across a restart), the new-game confirmation, the skins popup's tabs and the
// reward list's reveal with its coin flight.
#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "modes/merge/home/HomePanel.h"
#include "modes/merge/home/HomePopups.h"
#include "modes/merge/home/RewardPopup.h"
#include "modes/merge/home/SkinPanel.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/popups/TutorialUI.h"
#include "modes/merge/data/LevelDataSave.h"
#include "engine/App.h"
#include "engine/Scenes.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/BoxShape.h"
#include "engine/ui/RectTransform.h"
#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "meta/claims/ItemClaim.h"
#include "meta/claims/RewardItemView.h"
#include "framework/common/Seam.h"
#include "meta/common/SceneLink.h"
#include "meta/daily/DailyRewardData.h"
#include "meta/missions/MissionSliderUI.h"
#include "meta/shop/CurrencyInfo.h"
#include "meta/shop/ShopItemViews.h"
#include "meta/shop/ShopPanel.h"
#include "meta/wheel/LuckyWheelData.h"
#include "tests/modes/merge/MergeFixture.h"
#include "ui/panel/ButtonBase.h"

namespace merge::test {
namespace {

// Home() goes through Hud() on each call, which matters after a scene load or Relaunch(): a panel
// reference taken before either belongs to the old scene and must be fetched again.
class HomePanelsTest : public MergeTest {
protected:
    static HomePanel& Home() { return *Hud().Home; }
    // A failed ASSERT here leaves only Press(), not the test that called it, so later expectations
    // may fail as a consequence. The click is invoked on the button directly, and only its being
    // active is checked, not whether UI input is enabled.
    static void Press(const engine::Ref<ButtonBase>& button) {
        ASSERT_NE(button.Get(), nullptr);
        ASSERT_TRUE(button->Owner().ActiveInHierarchy()) << button->Owner().Name();
        button->InvokeOnClick();
    }
    // Active in the hierarchy, not just by its own flag: an object under a closed panel is not
    // shown. A null object counts as not shown, so callers need no check first.
    static bool Shown(const engine::SceneObject* o) { return o != nullptr && o->ActiveInHierarchy(); }
    template <class T>
    static bool Shown(const engine::Ref<T>& ref) {
        return ref.Get() != nullptr && Shown(&ref->Owner());
    }
    // An exact match wins over the template above, so a reference to a scene object is tested
    // itself and not through an owner.
    static bool Shown(const engine::Ref<engine::SceneObject>& ref) { return Shown(ref.Get()); }
    // The app sent to the background (preferences written), closed (the save database first, its writer
    // not left writing) and launched again over the same data folder.
    void Relaunch() {
        engine::App::Pause(true);
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        engine::Engine::Shutdown();
        ResetEngine();
        InstallRecorders();
        BootIntoGame(1);
    }
    // The largest scale the object reached over `seconds`, frame by frame.
    float LargestScale(const engine::SceneObject& o, double seconds) {
        // Starts from the scale at the time of the call, so the result is never below it. Each
        // frame is sampled because a swelling that has ended by the last frame would be missed by
        // a single look at the end.
        float largest = o.GetTransform().LocalScale().x;
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) {
            Frame();
            largest = std::max(largest, o.GetTransform().LocalScale().x);
        }
        return largest;
    }
};

// The lowest screen point of the home's buttons (their captions included) against the top of the floor band
// behind the panel, on the screen as it is.
struct Clearance {
    // Both heights are screen points with y growing upwards, so the buttons are clear of the floor
    // when lowestButton is the greater. The panel's world corners are used as screen points
    // directly; only the floor goes through the camera.
    float lowestButton = 0.0f;
    float floorTop = 0.0f;
    std::string lowestName;
};

Clearance HomeClearance(const HomePanel& home, const BackgroundManager& board) {
    Clearance c;
    // Starts at infinity so that the first corner visited replaces it, whatever the screen.
    c.lowestButton = std::numeric_limits<float>::infinity();
    // The lambda receives itself as `self` because it cannot name itself to recurse. `name` stays
    // that of the starting button all the way down, so a caption hanging below its button is
    // reported under the button's path.
    const auto visit = [&c](const engine::Transform& t, const std::string& name, const auto& self) -> void {
        // An inactive object is skipped with its whole subtree: a hidden button may lie anywhere
        // without failing the test.
        if (!t.Owner().ActiveSelf()) return;
        if (const engine::RectTransform* rect = t.Owner().GetComponent<engine::RectTransform>()) {
            for (const engine::Vector3& corner : rect->GetWorldCorners()) {
                if (corner.y < c.lowestButton) {
                    c.lowestButton = corner.y;
                    c.lowestName = name;
                }
            }
        }
        for (int i = 0; i < t.ChildCount(); ++i) self(*t.Child(i), name, self);
    };
    // Each path is dereferenced without a check, so renaming or moving one of these children of
    // the home panel means changing this list too.
    for (const char* path : {"BtnPlay", "BtnNewPlay", "BtnSetting", "BtnDaily", "BtnSkin", "BtnLuckyWheel", "ScoreBoard", "Leaderboard"})
        visit(*home.GetTransform().Find(path), path, visit);
    const engine::SceneObject& floor = *board.bottom;
    // The position is the middle of the band, so half its height is added: a band at y = -6 that
    // is 2 high has its top at -5.
    const float top = floor.GetTransform().Position().y + floor.GetComponent<engine::BoxShape>()->Size().y * 0.5f;
    c.floorTop = engine::Camera::Main()->WorldToScreenPoint({0.0f, top, 0.0f}).y;
    return c;
}

TEST_F(HomePanelsTest, TheHomesButtonsNeverSitOnTheFloorBandWhateverTheScreen) {
    for (const bool missions : {false, true}) {
        // Set before the scene loads below, so that each home panel opens with the mission bar
        // already decided.
        PrefData::SetMissionUnlocked(missions);
        for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{720, 1280}, std::pair{1080, 2340}, std::pair{1536, 2048},
                                   std::pair{1920, 1080}, std::pair{1000, 1000}}) {
            const std::string screen = std::to_string(w) + "x" + std::to_string(h) + (missions ? " with" : " without") +
                                       " the mission bar";
            // The size comes before the load because the floor is placed for the screen the scene
            // opens on; the resize part at the end covers the other order.
            engine::Screen::SetSize(w, h);
            ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
            Frame(3);
            ASSERT_TRUE(Shown(Hud().Home));
            EXPECT_EQ(Shown(Home().missionSlider), missions) << screen;
            const Clearance c = HomeClearance(Home(), BackgroundOf());
            EXPECT_GT(c.lowestButton, c.floorTop) << screen << ": " << c.lowestName << " sits on the floor band";
            // The rows keep their designer spacing: 200 units between the shortcuts.
            const float step = Home().btnDaily->GetComponent<engine::RectTransform>()->AnchoredPosition().y -
                               Home().btnLuckyWheel->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
            // Measured on anchored positions, which are in the layout's own units and not in
            // pixels, so the same 200 holds on each screen size.
            EXPECT_NEAR(step, 200.0f, 1e-3f) << screen;
            // The mascot keeps out of the title, the mission bar and the best score the rows lifted.
            const auto span = [](const engine::Transform& t) {
                const auto corners = t.Owner().GetComponent<engine::RectTransform>()->GetWorldCorners();
                return std::pair{corners[0].y, corners[1].y};  // bottom, top
            };
            const auto mascot = span(*Home().GetTransform().Find("Mascot"));
            // A mascot squeezed to no height could still pass the comparisons below, so its height
            // is checked first.
            EXPECT_GT(mascot.second - mascot.first, 0.0f) << screen;
            // Touching edges are allowed here and in the two checks below: the mascot's bottom may
            // equal the top of the score board, and its top the bottom of what is above it.
            EXPECT_GE(mascot.first, span(*Home().GetTransform().Find("ScoreBoard")).second) << screen;
            EXPECT_LE(mascot.second, span(*Home().GetTransform().Find("Title")).first) << screen;
            if (missions) {
                EXPECT_LE(mascot.second, span(*Home().GetTransform().Find("MissionBar")).first) << screen;
            }
        }
    }
    // A window resized under the open home: the floor stays where it was placed, the rows follow it.
    engine::Screen::SetSize(1536, 2048);
    // The mission bar is still unlocked from the last pass of the loop above, so the resizes are
    // tried with the fuller layout.
    ASSERT_TRUE(engine::Scenes::Load(MergeScenes::kGameScene));
    Frame(3);
    // No scene is loaded between these sizes: the rows have to move by themselves within the three
    // frames, from portrait to landscape and back.
    for (const auto& [w, h] : {std::pair{1080, 1920}, std::pair{1920, 1080}, std::pair{1080, 2340}}) {
        engine::Screen::SetSize(w, h);
        Frame(3);
        const Clearance c = HomeClearance(Home(), BackgroundOf());
        EXPECT_GT(c.lowestButton, c.floorTop) << "resized to " << w << "x" << h << ": " << c.lowestName;
    }
}

TEST_F(HomePanelsTest, TheRewardListNeverOpensAsAnEmptyBox) {
    // An empty list is turned down before the popup opens, so nothing is put on the router's stack
    // that the player would have to close.
    Nimbo::Seam<SceneLink>::Get().OpenRewardPopup({}, 1);
    Frame(2);
    EXPECT_FALSE(Hud().Reward->Opening);
    EXPECT_TRUE(Hud().router->Stacked().empty());
    EXPECT_TRUE(log.Contains(engine::LogKind::Warning, "HUD: no rewards to show; the reward list stays closed"));
    // The counterpart through the same call: with one reward the popup does open, so the checks
    // above do not pass merely because the link is dead.
    Nimbo::Seam<SceneLink>::Get().OpenRewardPopup({ItemClaim{RewardType::Coin, 5}}, 1);
    Frame(2);
    EXPECT_TRUE(Hud().Reward->Opening) << "a list with a reward opens";
}

TEST_F(HomePanelsTest, TheHomePanelShowsTheBestScoreAndANoticeOnlyWhileSomethingIsClaimable) {
    ASSERT_TRUE(Home().Opening) << "the scene opens on the home panel";
    EXPECT_TRUE(Shown(Home().notiDaily)) << "a first launch's day-one reward";
    EXPECT_TRUE(Shown(Home().notiWheel)) << "a first launch's free spin";

    PrefData::SetBestScore(1234);
    Data().Daily->ClaimReward(1);
    // Asserted because a spin that could not be used would leave the notice on, and the last
    // expectation would then blame the panel.
    ASSERT_TRUE(LuckyWheelData::UseFreeSpin());
    // The score, the claim and the spin were changed behind the panel's back; opening it again,
    // though it is already open, makes it read them anew.
    Hud().OpenHomePanel();
    EXPECT_EQ(Home().txtBestScore->GetText(), "1234");
    EXPECT_FALSE(Shown(Home().notiDaily)) << "today's reward is taken";
    EXPECT_FALSE(Shown(Home().notiWheel)) << "the free spin is used";
}

TEST_F(HomePanelsTest, TheSettingsSwitchesFlipTheirPreferencesAtOnceAndAreKeptAcrossALaunch) {
    // Counts are compared with their value just before the action, so shows from earlier in the
    // scene do not matter.
    const int mrecShown = ads->mrecShown;
    Press(Home().btnSetting);
    SettingPopup& settings = *dynamic_cast<SettingPopup*>(Hud().Setting.Get());
    ASSERT_TRUE(settings.Opening);
    EXPECT_TRUE(Shown(settings.soundOn));
    EXPECT_FALSE(Shown(settings.soundOff));
    EXPECT_EQ(ads->mrecShown, mrecShown + 1) << "a medium rectangle shows while it is open";

    Press(settings.btnSound);
    Press(settings.btnMusic);
    Press(settings.btnVibration);
    EXPECT_FALSE(PrefData::Sound());
    EXPECT_FALSE(PrefData::Music());
    EXPECT_FALSE(PrefData::Vibration());
    // Each switch has two objects, one per state, and exactly one of them may show; checking both
    // catches a switch that turns on one and forgets the other.
    for (const auto& [on, off] : {std::pair{settings.soundOn, settings.soundOff},
                                  std::pair{settings.musicOn, settings.musicOff},
                                  std::pair{settings.vibrationOn, settings.vibrationOff}}) {
        EXPECT_FALSE(Shown(on));
        EXPECT_TRUE(Shown(off));
    }
    const int pulses = sound->pulses;
    // Vibration is off at this point, so the first press turns it on and the second off again. The
    // pair has to end on off, because the checks after Relaunch() expect all three preferences
    // off.
    Press(settings.btnVibration);
    EXPECT_EQ(sound->pulses, pulses + 1) << "switching vibration on vibrates once";
    Press(settings.btnVibration);
    EXPECT_EQ(sound->pulses, pulses + 1) << "switching it off does not";
    const int mrecHidden = ads->mrecHidden;
    settings.OnClose();
    EXPECT_EQ(ads->mrecHidden, mrecHidden + 1) << "and goes with it";

    Relaunch();
    EXPECT_FALSE(PrefData::Sound());
    EXPECT_FALSE(PrefData::Music());
    EXPECT_FALSE(PrefData::Vibration());
    Hud().OpenSettingPopup();
    // Fetched anew: `settings` went away with the engine that Relaunch() shut down.
    const auto* again = dynamic_cast<SettingPopup*>(Hud().Setting.Get());
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(Shown(again->soundOff));
    EXPECT_TRUE(Shown(again->musicOff));
    EXPECT_TRUE(Shown(again->vibrationOff));
}

TEST_F(HomePanelsTest, PlayBringsTheSavedBoardBackAndANewGameThrowsItAwayOnceConfirmed) {
    Play();
    (void)OnFloor(3, 0.0f);
    (void)OnFloor(2, 1.5f);
    // Set by hand, since balls placed by the test earn no points; a value other than 0 is needed
    // to tell a kept score from a cleared one.
    PrefData::SetCurrentPoint(480);
    // Two balls are stored here, so the empty board read back further down can only come from the
    // new game saving over them.
    Merge().LevelDataSave->SaveData();
    Hud().OpenHomePanel();

    // Cancelled: nothing changes.
    Press(Home().btnNewPlay);
    auto& confirm = *dynamic_cast<NewGamePopup*>(Hud().NewGame.Get());
    ASSERT_TRUE(confirm.Opening);
    Press(confirm.btnCancel);
    // Time for the popup to fade out before it is expected to be closed.
    Seconds(0.5);
    EXPECT_FALSE(confirm.Opening);
    EXPECT_EQ(Dropped().size(), 2u);
    EXPECT_EQ(PrefData::CurrentPoint(), 480);

    Press(Home().btnNewPlay);
    Press(confirm.btnConfirm);
    // Called directly and in the same frame as the confirm press, while the popup is still on its
    // way out. It must not start a second game on top of the first.
    confirm.PlayNewGame();  // a second press while it fades out
    EXPECT_TRUE(Dropped().empty());
    EXPECT_EQ(PrefData::CurrentPoint(), 0);
    EXPECT_EQ(PrefData::RewardIngameShowed(), 0) << "the thousands gifts are offered again";
    EXPECT_FALSE(Home().Opening);
    EXPECT_TRUE(Hud().Game->Opening);
    LevelSaveInfo stored;
    // Asserted, not expected: if the read failed, an untouched `stored` could look just like an
    // empty saved board.
    ASSERT_TRUE(LevelDataSave::ReadOver(PrefData::LevelData(), stored));
    EXPECT_TRUE(stored.Items.empty()) << "the empty board is what is saved";
    Seconds(0.6);
    EXPECT_NE(Input().CurrentBall(), nullptr) << "one fresh game, with its held ball";
}

TEST_F(HomePanelsTest, ANewPlayersFirstGameOpensHowToPlayOverTheBoardAndNoLaterGameDoes) {
    firstPlayShowsHowToPlay = true;
    // Zero means not shown yet, which makes this player a new one whatever the fixture's boot left
    // in the preferences.
    engine::Preferences::SetInt(GameUI::kHowToPlayShownKey, 0);
    MergeScenario::PlayGame();
    Seconds(0.6);
    TutorialUI& overlay = *Hud().Game->tutorial;
    ASSERT_TRUE(overlay.Owner().ActiveInHierarchy()) << "the first game opens with how to play";
    Press(overlay.btnClose);
    Seconds(0.3);
    EXPECT_FALSE(overlay.Owner().ActiveInHierarchy());
    // A real drop through the input, not a placed ball: an overlay still taking touches would
    // leave the board empty.
    DropAt(0.5f);
    Seconds(0.6);
    EXPECT_EQ(Dropped().size(), 1u) << "closed, the board takes the player's touches";

    Hud().OpenHomePanel();
    // The second game of the same launch, with the preference now written by the first.
    MergeScenario::PlayGame();
    Seconds(0.6);
    EXPECT_FALSE(overlay.Owner().ActiveInHierarchy()) << "only the first game opens it by itself";
    Relaunch();
    MergeScenario::PlayGame();
    Seconds(0.6);
    // Looked up again through Hud(), since `overlay` belonged to the scene before the relaunch.
    // The fixture's switch is still on, so only the stored preference keeps the overlay closed.
    EXPECT_FALSE(Hud().Game->tutorial->Owner().ActiveInHierarchy()) << "nor the first game of a later launch";
}

TEST_F(HomePanelsTest, TheSkinsPopupAlwaysOpensOnTheBallStylesAndItsTabsSwapTheLists) {
    Press(Home().btnSkin);
    auto& skins = *dynamic_cast<SkinPanel*>(Hud().Skin.Get());
    ASSERT_TRUE(skins.Opening);
    EXPECT_TRUE(Shown(skins.tabObjectGroup));
    EXPECT_FALSE(Shown(skins.tabBackgroundGroup));
    // The cell counts are compared with the shop data instead of fixed numbers, so adding a style
    // or a background needs no change here.
    EXPECT_EQ(skins.objectItems.size(), Data().Shop->Object.Items.size()) << "one cell per ball style";
    EXPECT_EQ(skins.backgroundItems.size(), Data().Shop->Background.Items.size()) << "one per background";
    EXPECT_EQ(skins.currentBallItemSelect.Get(), skins.objectItems[0].Get()) << "the free style is selected";

    skins.OpenTabBackground();
    EXPECT_FALSE(Shown(skins.tabObjectGroup));
    EXPECT_TRUE(Shown(skins.tabBackgroundGroup));
    EXPECT_EQ(skins.currentBackgroundItemSelect.Get(), skins.backgroundItems[0].Get());

    // Closed on purpose while the backgrounds are showing: had the popup been left on the ball
    // styles, opening on them again would prove nothing.
    skins.OnClose();
    Seconds(0.5);
    Hud().OpenSkinPanel();
    EXPECT_TRUE(Shown(skins.tabObjectGroup)) << "back on the ball styles";
    EXPECT_FALSE(Shown(skins.tabBackgroundGroup));
}

TEST_F(HomePanelsTest, TheRewardListRevealsItsRowsWithInputHeldThenFliesCoinsToTheOpenCounter) {
    const std::vector<ItemClaim> rewards{ItemClaim{RewardType::Coin, 100}, ItemClaim{RewardType::Coin, 50}};
    // The data is handed over in the callback, which receives the popup as a plain UIBase. The
    // lambda holds `rewards` by reference, so the list has to outlive the call.
    Hud().OpenRewardPopup([&rewards](UIBase& panel) { dynamic_cast<RewardPopup&>(panel).SetData(rewards, 2); });
    auto& popup = *dynamic_cast<RewardPopup*>(Hud().Reward.Get());
    ASSERT_TRUE(popup.Opening);
    Frame();
    EXPECT_FALSE(engine::EventSystem::Current()->IsEnabled()) << "input held while it reveals";
    EXPECT_FALSE(Shown(popup.btnClose));
    // 0.3 s, the title's 0.2 s inside the following 0.5 s, a row each 0.2 s, 1 s: 2.2 s in all.
    Seconds(2.0);
    // Two rows make 0.3 + 0.5 + 2 x 0.2 + 1 = 2.2 s. At 2.0 s the button must still be hidden, and
    // at 2.3 s it must be there. Another number of rewards moves both times by 0.2 s a row.
    EXPECT_FALSE(Shown(popup.btnClose));
    Seconds(0.3);
    EXPECT_TRUE(Shown(popup.btnClose));
    EXPECT_TRUE(engine::EventSystem::Current()->IsEnabled());
    size_t rows = 0;
    // Only active rows are counted, so the list may hold spare ones without upsetting the result.
    for (const auto& row : popup.items) rows += Shown(row) ? 1u : 0u;
    EXPECT_EQ(rows, 2u);

    // Kept before closing, so the scale can be followed from the moment the coins leave. The coin
    // swelling past 1.05 is taken as the sign that they arrived.
    const engine::SceneObject& homeCoin = *Home().currencyInfo->CoinTarget();
    Press(popup.btnClose);
    EXPECT_GT(LargestScale(homeCoin, 2.0), 1.05f) << "the coins reached the home panel's counter";

    // While the shop is open, they fly to its counter instead.
    Hud().OpenShopPanel();
    Seconds(0.5);
    ShopPanel* shop = ShopPanel::Live();
    ASSERT_NE(shop, nullptr);
    // The shop has to be open before the reward list is closed, as that decides which counter the
    // coins fly to.
    ASSERT_TRUE(shop->Opening);
    Hud().OpenRewardPopup([&rewards](UIBase& panel) { dynamic_cast<RewardPopup&>(panel).SetData(rewards, 1); });
    // Longer than the 2.2 s reveal: pressed any sooner, the close button would still be inactive
    // and Press() would fail.
    Seconds(2.5);
    const engine::SceneObject& shopCoin = *shop->currency->CoinTarget();
    Press(popup.btnClose);
    EXPECT_GT(LargestScale(shopCoin, 2.0), 1.05f) << "the coins reached the shop's counter";
}

}  // namespace
}  // namespace merge::test
