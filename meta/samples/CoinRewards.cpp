// Sample: coins paid on a home screen and in the embedded more-coins window. A daily-reward claim pays 200
// coins and flies five coins from the centre to the counter's coin icon over the coin notice overlay;
// then the more-coins window opens over a dimmed screen, its free pack pays 150 coins, and they fly to the
// window's own counter, which counts up with them.
//
//   meta_sample_coin_rewards [--screenshots DIR] [--size WxH]
// draws the two moments offscreen into DIR (coin-notice.png, more-coin-embed.png).
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/SaveGame/SaveGame.h"
#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/present/Presenter.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/claims/ItemClaim.h"
#include "meta/claims/ItemClaimHooks.h"
#include "meta/claims/NotificationUI.h"
#include "meta/common/IconSprites.h"
#include "meta/money/MoneyDisplayer.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/UIBase.h"

using namespace engine;
using MoneyDisplayerSystem::MoneyDisplayer;
using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::UiLayout;
using Shared::PopupMoreCoinEmbedManager;

namespace {

// Filled in by BuildScene and read by main after the scene has loaded. It stays null when the
// layout cannot be loaded, which main's first check reports.
Ref<MoneyDisplayer> homeCounter;
Ref<SceneObject> coinIcon;

// Stands for the merge game's more-coins panel: its button pays the free pack.
class SampleMoreCoinPanel final : public UIBase {};

// Builds the sample panel inside the slot the window passes in, and returns an empty Ref when its
// layout does not load. The free button only adds 150 to the balance; it never touches the window,
// whose counter and flying coins follow from the balance change.
Ref<UIBase> MakePanel(RectTransform& slot) {
    Ref<UiLayout> layout = UiLayout::Load("UI/Layouts/Samples/Sample More Coin Panel");
    if (layout == nullptr) return {};
    Ref<RectTransform> rect = LayoutBuilder::Build(*layout, slot);
    // The component goes on the layout's root object, so the panel's Owner() is the root under
    // which main later finds "BtnFree".
    Ref<SampleMoreCoinPanel> panel = rect->Owner().AddComponent<SampleMoreCoinPanel>();
    panel->Group = rect->Owner().GetComponent<CanvasGroup>();
    LayoutBuilder::Find<Button>(rect->Owner(), "BtnFree")->OnClick().AddListener([] {
        (void)CoinBalance::Add(150);
    });
    return panel;
}

// Installed as a function, not as an object, so the icon is read from coinIcon when a claim asks
// for it.
Ref<SceneObject> CoinIcon() {
    return coinIcon;
}

// Runs when the scene loads. The counter and icon are in place before the two hooks that lead to
// them are installed; a missing layout returns early and installs neither.
void BuildScene(Scene) {
    (void)EventSystem::Create();
    Ref<Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Home Canvas", 0);
    Ref<UiLayout> layout = UiLayout::Load("UI/Layouts/Samples/Sample Coin Rewards");
    if (layout == nullptr) return;
    SceneObject& home = LayoutBuilder::Build(*layout, canvas->GetRectTransform())->Owner();
    coinIcon = &home.GetTransform().Find("CoinBar/CoinIcon")->Owner();
    coinIcon->GetComponent<Image>()->SetSprite(Meta::IconSprites::Load("Database/Game Item/Icon/coin"));
    SceneObject& bar = home.GetTransform().Find("CoinBar")->Owner();
    homeCounter = bar.AddComponent<MoneyDisplayer>();
    // The counter's label and landing point are set by hand right after the component is added,
    // before main steps the first frame and reads the label.
    homeCounter->textAmount = home.GetTransform().Find("CoinBar/Amount")->Owner().GetComponent<Text>();
    homeCounter->destFlyPoint = coinIcon->GetComponent<RectTransform>();
    LayoutBuilder::Find<Button>(home, "BtnClaim")->OnClick().AddListener([] {
        ItemClaim{RewardType::Coin, 200}.Claim(1, true);
    });
    LayoutBuilder::Find<Button>(home, "BtnMoreCoins")->OnClick().AddListener([] {
        (void)PopupMoreCoinEmbedManager::SimpleStaticOpen();
    });
    (void)NotificationUI::CreateOverlay();
    ItemClaimHooks::InstallCoinTarget(ItemClaimHooks::CoinTarget(&CoinIcon));
    PopupMoreCoinEmbedManager::InstallPanelMaker(PopupMoreCoinEmbedManager::PanelMaker(&MakePanel));
}

// Steps a fixed 1/60 s per frame whatever the real time, so the counts in main are durations: 30
// frames are half a second, 90 are one and a half.
void Frames(Engine& engine, int frames) {
    engine.StepFrames(frames, 1.0 / 60.0);
}

// Without a folder it neither draws nor checks, so a run without --screenshots has two checks
// fewer.
void Screenshot(const std::string& folder, const char* name, const char* what) {
    if (folder.empty()) return;
    const std::filesystem::path file = std::filesystem::path(folder) / name;
    const bool saved = Presenter::SavePng(file);
    samples::Check(saved, what);
    if (saved) std::printf("wrote %s\n", file.c_str());
}

std::string Label(const MoneyDisplayer& counter) {
    return counter.textAmount->GetText();
}

}  // namespace

int main(int argc, char** argv) {
    std::string screenshots;
    int width = 1080;
    int height = 1920;
    // Each option takes the next argument as its value by moving i on. The test i + 1 < argc comes
    // first, so an option in last place falls to the usage branch instead of reading past the end.
    // "--size 720x1280" yields two numbers and passes; "--size 720" yields one and ends with exit
    // code 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshots" && i + 1 < argc) {
            screenshots = argv[++i];
        } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else {
            std::fprintf(stderr, "usage: %s [--screenshots DIR] [--size WxH]\n", argv[0]);
            return 2;
        }
    }
    EngineConfig config;
    // The process id keeps runs that go on at the same time in separate folders. The folder is
    // emptied first, since an earlier process may have had the same id and left its data behind.
    config.dataPath =
        std::filesystem::temp_directory_path() / ("nimbo-sample-coins-" + std::to_string(::getpid()));
    std::filesystem::remove_all(config.dataPath);
    Engine::Reset(config);
    Engine& engine = Engine::Instance();
    Screen::SetSize(width, height);
    if (!screenshots.empty()) {
        std::filesystem::create_directories(screenshots);
        Presenter::StartOffscreen();
    }
    // Set before the scene loads, so the counter is born with a known balance and every later
    // amount can be worked out from 1250.
    PrefData::SetCash(1250);
    Scenes::Register({"Home", 0, &BuildScene});
    Scenes::Load("Home");
    Frames(engine, 2);
    samples::Check(homeCounter != nullptr && Label(*homeCounter) == "1250",
                   "the counter starts on the balance");

    ItemClaim{RewardType::Coin, 200}.Claim(1, true);
    Frames(engine, 30);  // the coins are on their way
    // The balance is 1250 + 200 = 1450 while the coins are still in the air: paying does not wait
    // for the flight, only the counter does. Its label is checked 60 frames later.
    samples::Check(PrefData::Cash() == 1450, "the claim paid 200 coins");
    Screenshot(screenshots, "coin-notice.png", "the coin notice is drawn");
    Frames(engine, 60);
    samples::Check(Label(*homeCounter) == "1450", "the home counter shows the new balance");

    PopupMoreCoinEmbedManager* popup = PopupMoreCoinEmbedManager::SimpleStaticOpen();
    Frames(engine, 30);
    samples::Check(popup != nullptr && popup->GetWindowComponent()->IsOpened(),
                   "the more-coins window is open");
    if (popup != nullptr) {
        // The window's counter writes amounts short (its layout's choice): 1450 shows as 1.4K.
        samples::Check(Label(*popup->coinDisplayer) == "1.4K", "its counter starts on the balance");
        // Pressed through the button, as a player would, so the balance goes from 1450 to 1600,
        // which the short form writes as 1.6K.
        LayoutBuilder::Find<Button>(popup->moreCoinUI->Owner(), "BtnFree")->Click();
        Frames(engine, 50);
        Screenshot(screenshots, "more-coin-embed.png", "the more-coins window is drawn");
        // Holds for any label short of the end value. It shows that the counter has not jumped to
        // the new balance 50 frames after the click.
        samples::Check(Label(*popup->coinDisplayer) != "1.6K", "its counter counts up with the coins");
        Frames(engine, 60);
        samples::Check(Label(*popup->coinDisplayer) == "1.6K", "and ends on the balance");
        // Closes the panel and not the window, to try the path on which the window sees in its own
        // update that its panel is no longer open.
        popup->moreCoinUI->Close();
        Frames(engine, 30);
        samples::Check(popup->GetWindowComponent()->IsClosed(), "the panel's close closes the window");
    }

    Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
    Engine::Shutdown();
    std::filesystem::remove_all(config.dataPath);
    return samples::ExitCode();
}
