// The platform services' popups on a plain screen, headless: the star popup of the rating flow after four
// stars were touched, the consent popup, the cheat password popup with a password typed, and the cheat popup. Each check
// fails the run (exit 1).
//
//   services_sample_platform_popups [--screenshot-dir DIR] [--size WxH]
//
// With --screenshot-dir it writes rate-popup.png, consent-popup.png, cheat-password.png and cheat-panel.png
// there.
#include <filesystem>

#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "shell/cheat/CheatDI.h"
#include "shell/cheat/PopupCheatManager.h"
#include "shell/cheat/PopupEnableCheat.h"
#include "ui/rating/PopupGdprManager.h"
#include "ui/rating/PopupRateManager.h"
#include "ui/rating/RateManager.h"
#include "ui/samples/SampleArgs.h"

using namespace engine;

namespace {

std::filesystem::path gDir;

void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
}

void Shot(const char* name) {
    if (gDir.empty()) return;
    (void)ui::samples::SaveScreenshot((gDir / name).string(), "the screen is drawn");
}

}  // namespace

int main(int argc, char** argv) {
    ui::samples::Args args;
    if (!ui::samples::ParseArgs(argc, argv, args, "--screenshot-dir", "DIR")) return 2;
    gDir = args.screenshot;
    EngineConfig config;
    config.dataPath = ui::samples::FreshDataPath("platform");
    ui::samples::StartEngine(args, config);
    Engine& engine = Engine::Instance();
    (void)EventSystem::Create();
    Scenes::Register({"Home", 0, [](Scene) {}});
    Scenes::Load("Home");
    Frames(engine, 2);

    (void)RateSystem::RateManager::ShowRate(true);
    Frames(engine, 120);  // opened, and the close button back after 1.5 s
    RateSystem::PopupRateManager* rate = RateSystem::PopupRateManager::GetWindow();
    samples::Check(rate != nullptr && rate->window->IsOpened(), "the star popup is open");
    rate->ButtonStar_OnClick(3);
    Frames(engine, 2);
    Shot("rate-popup.png");
    rate->ButtonClose_OnClick();
    Frames(engine, 40);

    const auto consent = GdprSystem::PopupGdprManager::Show();
    Frames(engine, 30);
    samples::Check(GdprSystem::PopupGdprManager::GetWindow() != nullptr && GdprSystem::PopupGdprManager::GetWindow()->window->IsOpened(),
                   "the consent popup is open");
    Shot("consent-popup.png");
    GdprSystem::PopupGdprManager::GetWindow()->ButtonAccept_OnClick();
    Frames(engine, 40);
    samples::Check(consent->HasResulted(), "accepting resolves the consent token");

    CheatSystem::PopupEnableCheat* popup = CheatSystem::PopupEnableCheat::OpenStatic();
    samples::Check(popup != nullptr, "the password popup opens");
    Frames(engine, 30);
    popup->ipfPassword->ActivateInputField();
    InputInjector::TypeText("secret");
    Frames(engine, 2);
    samples::Check(popup->ipfPassword->GetText() == "secret", "the box takes typed text");
    Shot("cheat-password.png");
    popup->SimpleClose();
    Frames(engine, 40);

    CheatSystem::CheatDI::SetCheatEnabled(true);
    samples::Check(CheatSystem::PopupCheatManager::OpenStatic() != nullptr, "the cheat popup opens");
    Frames(engine, 30);
    Shot("cheat-panel.png");

    Nimbo::SaveGameSystem::SaveGame::CloseAll();
    Engine::Shutdown();
    std::filesystem::remove_all(config.dataPath);
    return samples::ExitCode();
}
