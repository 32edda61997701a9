/*
 * Connects the merge scene to the meta layer in both directions. InstallSceneLinks registers
 * adapters and plain functions through which meta code reaches the HUD, board, toolbar and ball
 * table; Build calls it first, then creates the panels and stores them in the HUD's fields. The
 * adapters hold no scene objects: they look them up on each call and do nothing, or return an
 * empty value, when one is missing. Panels that need data receive it from DataManager as
 * references, which are empty when there is no manager.
 */
#include "modes/merge/home/MetaPanels.h"

#include <memory>

#include "modes/merge/data/MergeData.h"
#include "shell/DataManager.h"
#include "shell/TimeManager.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/data/BallConfigData.h"
#include "modes/merge/home/HomePanel.h"
#include "modes/merge/home/HomePopups.h"
#include "modes/merge/home/RewardPopup.h"
#include "modes/merge/home/SkinPanel.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/hud/Toolbar.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/common/Seam.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/claims/NotificationUI.h"
#include "meta/common/BallPictures.h"
#include "meta/common/IconSprites.h"
#include "meta/common/SceneLink.h"
#include "meta/daily/DailyRewardUI.h"
#include "meta/leaderboard/LeaderBoardUI.h"
#include "meta/missions/MissionRewardUI.h"
#include "meta/missions/MissionSliderUI.h"
#include "meta/missions/MissionUI.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "meta/shop/CurrencyInfo.h"
#include "meta/shop/ShopPanel.h"
#include "meta/wheel/LuckyWheelUI.h"
#include "ui/panel/UIBase.h"

namespace MetaPanels {
namespace {

constexpr const char* kCoinIcon = "Database/Game Item/Icon/coin";

// Null when there is no MergeData or its ball table is not set, so each caller checks before use.
// The pointer is fetched per call and should not be kept.
const BallConfigData* Balls() {
    const MergeData* data = MergeData::TryInstance();
    return data != nullptr ? data->BallConfig.Get() : nullptr;
}

// The merge scene as the meta panels see it; every call looks the scene's objects up.
class SceneHudLink final : public SceneLink {
public:
    void SetLockBack(bool status) override {
        if (HUD* hud = HUD::TryInstance()) hud->SetLockBack(status);
    }
    void OpenRewardPopup(const std::vector<ItemClaim>& rewards, int multi) override {
        // The reward list opens on what was granted, never as an empty box.
        if (rewards.empty()) {
            engine::Log::Warning("HUD: no rewards to show; the reward list stays closed");
            return;
        }
        // The callback captures `rewards` by reference, so it is valid only while this call runs.
        // It must not be stored for later; RewardPopup::SetData takes its own copy of the list.
        if (HUD* hud = HUD::TryInstance())
            hud->OpenRewardPopup([&rewards, multi](UIBase& panel) {
                // The HUD hands the panel over as a UIBase. The cast finds the reward list, and a
                // panel of another type is left untouched.
                if (auto* popup = dynamic_cast<RewardPopup*>(&panel)) popup->SetData(rewards, multi);
            });
    }
    void OpenMissionUI() override {
        if (HUD* hud = HUD::TryInstance()) hud->OpenMissionUI();
    }
    void OpenMissionRewardPopup(const MissionItemData& model) override {
        // As with the reward list, `model` is captured by reference and must be used before this
        // call returns.
        if (HUD* hud = HUD::TryInstance())
            hud->OpenMissionRewardPopup([&model](UIBase& panel) {
                if (auto* popup = dynamic_cast<MissionRewardUI*>(&panel)) popup->SetReward(model);
            });
    }
    void TurnBlackFrame(bool status) override {
        if (HUD* hud = HUD::TryInstance()) {
            // Moved behind its siblings in the order, which draws it over them, and this happens
            // before it is turned on. Turning it off leaves the order alone.
            if (engine::SceneObject* frame = hud->blackFrame.Get(); frame != nullptr && status)
                frame->GetTransform().SetAsLastSibling();
            hud->TurnBlackFrame(status);
        }
    }
    void OpenMoreCoinPopup() override {
        if (HUD* hud = HUD::TryInstance()) hud->OpenMoreCoinPopup();
    }
    void OpenStore() override {
        // The store is reached through the toolbar and not the HUD, so without a toolbar the
        // request is dropped.
        if (ToolbarManager* toolbar = ToolbarManager::TryInstance()) toolbar->OpenStore();
    }
    bool IsPlaying() const override { return HUD::IsGamePlaying(); }
    void SetPlaying(bool playing) override {
        // Writes the flag on the game manager; with no board in the scene the request has no
        // effect.
        if (GameManager* manager = GameManager::TryInstance()) manager->IsPlaying = playing;
    }
    void ExitGame() override {
        if (GameManager* manager = GameManager::TryInstance()) manager->ExitGame();
    }
    void ResumeTimeScale() override {
        if (TimeManager* time = TimeManager::Instance()) time->ResumeTimeScale();
    }
};

// The merge game's ball table as the meta panels see it.
class MergeBallPictures final : public BallPictures {
public:
    engine::SpriteRef BallIcon(int level) const override {
        const BallConfigData* balls = Balls();
        // An empty sprite stands for "no ball table"; the other pictures below follow the same
        // rule, and the name falls back to an empty string.
        return balls != nullptr ? balls->GetBallIcon(level) : engine::SpriteRef();
    }
    engine::SpriteRef StyleIcon(int level, int style) const override {
        const BallConfigData* balls = Balls();
        return balls != nullptr ? balls->GetBallIcon(level, style) : engine::SpriteRef();
    }
    std::string BallName(int level) const override {
        const BallConfigData* balls = Balls();
        return balls != nullptr ? balls->GetBallName(level) : std::string();
    }
    engine::SpriteRef RandomBallIcon() const override {
        const BallConfigData* balls = Balls();
        return balls != nullptr ? balls->GetRandomBallIcon() : engine::SpriteRef();
    }
};

// Walks from the HUD to the home panel to its coin counter. A gap anywhere in that chain gives an
// empty target. It runs when a target is asked for, so it finds the home panel even though the
// hook is installed before that panel is built.
engine::Ref<engine::SceneObject> HomeCoinIcon() {
    const HUD* hud = HUD::TryInstance();
    const HomePanel* home = hud != nullptr ? hud->Home.Get() : nullptr;
    const CurrencyInfo* counter = home != nullptr ? home->currencyInfo.Get() : nullptr;
    return counter != nullptr ? counter->CoinTarget() : engine::Ref<engine::SceneObject>();
}

void ShowBackground() {
    if (BackgroundManager* background = BackgroundManager::TryInstance()) background->ChangeBackground();
}

void RedrawBalls(BallStyle style) {
    if (GameManager* manager = GameManager::TryInstance()) manager->ChangeBallStyle(style);
}

engine::Ref<UIBase> MakeMoreCoinPanel(engine::RectTransform& slot) {
    return MoreCoinUI::MakeEmbedded(slot);
}

// A free function, because the notice overlay outlives the scene: it can keep this without holding
// on to a scene object.
engine::SpriteRef MissionBallIcon(int level) {
    const BallConfigData* balls = Balls();
    return balls != nullptr ? balls->GetBallIcon(level) : engine::SpriteRef();
}

// The black frame behind the mission bar's tutorial: the whole screen, dark, hidden until asked for.
engine::Ref<engine::SceneObject> BlackFrame(engine::RectTransform& parent) {
    engine::Ref<engine::RectTransform> rect = engine::RectTransform::Create("Black Frame", &parent.Owner());
    rect->Stretch();
    engine::Ref<engine::Image> image = rect->Owner().AddComponent<engine::Image>();
    // At 0.82 opacity, 18 percent of the picture behind still shows through.
    image->SetColor({0.0f, 0.0f, 0.0f, 0.82f});
    // Starts hidden; SceneHudLink::TurnBlackFrame raises it and has the HUD switch it.
    rect->Owner().SetActive(false);
    return engine::Ref<engine::SceneObject>(&rect->Owner());
}

}  // namespace

void InstallSceneLinks() {
    Nimbo::Seam<SceneLink>::Install(std::make_shared<SceneHudLink>());
    Nimbo::Seam<BallPictures>::Install(std::make_shared<MergeBallPictures>());
    ItemClaimHooks::InstallCoinTarget(ItemClaimHooks::CoinTarget(&HomeCoinIcon));
    ItemClaimHooks::InstallChangeBackground(ItemClaimHooks::ChangeBackground(&ShowBackground));
    ItemClaimHooks::InstallChangeBallStyle(ItemClaimHooks::ChangeBallStyle(&RedrawBalls));
    Shared::PopupMoreCoinEmbedManager::InstallPanelMaker(Shared::PopupMoreCoinEmbedManager::PanelMaker(&MakeMoreCoinPanel));
    NotificationUI* notice = NotificationUI::TryInstance();
    // The overlay is kept across scene loads, so one is created only when none exists; a second
    // scene build reuses the first overlay.
    if (notice == nullptr) {
        engine::Ref<NotificationUI> overlay = NotificationUI::CreateOverlay();
        notice = overlay.Get();
    }
    // Set on a reused overlay as well as on a new one. It stays null-checked because creating the
    // overlay may have given nothing.
    if (notice != nullptr) notice->ballIcon = &MissionBallIcon;
}

void Build(HUD& hud, engine::RectTransform& parent) {
    // Comes before the panels, so the links are already in place while they are built.
    InstallSceneLinks();
    // The layouts draw the coin by its sprite path: listed icons are registered on their first load.
    (void)Meta::IconSprites::Load(kCoinIcon);
    const DataManager* data = DataManager::TryInstance();
    // A missing DataManager does not stop the build: the panels are still created, with empty data
    // references.
    const engine::Ref<ShopData> shop = data != nullptr ? data->Shop : engine::Ref<ShopData>();
    engine::Ref<ShopPanel> shopPanel = ShopPanel::Build(parent, shop);
    hud.Shop = shopPanel;
    engine::Ref<HomePanel> home = HomePanel::Build(parent);
    hud.Home = home;
    hud.Skin = SkinPanel::Build(parent, shop);
    hud.Setting = SettingPopup::Build(parent);
    hud.NewGame = NewGamePopup::Build(parent);
    hud.MoreCoin = MoreCoinUI::Build(parent);
    hud.Daily = DailyRewardUI::Build(parent, data != nullptr ? data->Daily : engine::Ref<DailyRewardData>());
    engine::Ref<LeaderBoardUI> leaderboard =
        LeaderBoardUI::Build(parent, data != nullptr ? data->Leaderboard : engine::Ref<LeaderboardData>());
    hud.Leaderboard = leaderboard;
    // The mission list and its claim popup share this one reference, so both work on the same
    // mission data.
    const engine::Ref<MissionData> mission = data != nullptr ? data->Mission : engine::Ref<MissionData>();
    hud.Mission = MissionUI::Build(parent, mission);
    engine::Ref<MissionRewardUI> missionReward = MissionRewardUI::Build(parent, mission);
    // The claim popup borrows the home panel's mission slider, which is why the home panel has to
    // be built earlier. If either panel failed to build, the link is left out.
    if (MissionRewardUI* popup = missionReward.Get(); popup != nullptr && home != nullptr) popup->slider = home->missionSlider;
    hud.MissionReward = missionReward;
    hud.Wheel = LuckyWheelUI::Build(parent, data != nullptr ? data->Wheel : engine::Ref<LuckyWheelData>());
    hud.Reward = RewardPopup::Build(parent);
    hud.blackFrame = BlackFrame(parent);
    // The hooks hold a copy of the panel reference and test it on each call, so one that fires
    // after the panel is destroyed does nothing. They differ in the refresh they start: IEUpdate
    // at the end of a game, ForceUpdate when browsing, which LevelProgressUI::OpenLeaderboard
    // triggers.
    hud.hooks.leaderboardEndOfGame = [leaderboard] {
        if (LeaderBoardUI* panel = leaderboard.Get()) panel->IEUpdate();
    };
    hud.hooks.leaderboardBrowse = [leaderboard] {
        if (LeaderBoardUI* panel = leaderboard.Get()) panel->ForceUpdate();
    };
}

}  // namespace MetaPanels
