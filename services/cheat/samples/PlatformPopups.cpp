// The platform services' popups on a plain screen, headless: the star popup of the rating flow after four
// stars were touched, the consent popup, the cheat password popup with a password typed, and the cheat popup. Each check
// fails the run (exit 1).
//
//   services_sample_platform_popups [--screenshot-dir DIR] [--size WxH]
//
// With --screenshot-dir it writes rate-popup.png, consent-popup.png, cheat-password.png and cheat-panel.png
// there.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/present/Presenter.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "services/cheat/CheatDI.h"
#include "services/cheat/PopupCheatManager.h"
#include "services/cheat/PopupEnableCheat.h"
#include "services/rating/PopupGdprManager.h"
#include "services/rating/PopupRateManager.h"
#include "services/rating/RateManager.h"

using namespace engine;

namespace {

// Empty unless --screenshot-dir is given; Shot then does nothing and the presenter is not started.
std::filesystem::path gDir;

// Steps by a fixed 1/60 s, so waits are counted in engine time and not by the clock: 30 frames are
// 0.5 s and 120 are 2 s.
void Frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
}

void Shot(const char* name) {
    if (gDir.empty()) return;
    const std::string file = (gDir / name).string();
    const bool saved = Presenter::SavePng(file);
    // A picture that cannot be saved counts as a failed check, not just as a missing file.
    samples::Check(saved, "the screen is drawn");
    if (saved) std::printf("wrote %s\n", file.c_str());
}

}  // namespace

// Drives the popups one after another in a single engine run, closing each of the first three
// before the next opens. Returns 2 for bad arguments, otherwise the result of the checks.
int main(int argc, char** argv) {
    int width = 1080;
    int height = 1920;
    // An option without its value falls through to the usage text. So does a size that does not
    // give two numbers: "720x1280" is accepted, "720" is not.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--screenshot-dir" && i + 1 < argc) {
            gDir = argv[++i];
        } else if (arg == "--size" && i + 1 < argc && std::sscanf(argv[++i], "%dx%d", &width, &height) == 2) {
        } else {
            std::fprintf(stderr, "usage: %s [--screenshot-dir DIR] [--size WxH]\n", argv[0]);
            return 2;
        }
    }
    EngineConfig config;
    // The process id gives parallel runs separate folders. The folder is cleared first, so saves
    // left by an earlier process with the same id cannot affect the popups.
    config.dataPath = std::filesystem::temp_directory_path() / ("nimbo-sample-platform-" + std::to_string(::getpid()));
    std::filesystem::remove_all(config.dataPath);
    Engine::Reset(config);
    Engine& engine = Engine::Instance();
    Screen::SetSize(width, height);
    // Started before the first Shot, and only when pictures are wanted.
    if (!gDir.empty()) Presenter::StartOffscreen();
    (void)EventSystem::Create();
    // The scene's setup function is empty, so the popups appear on a plain screen.
    Scenes::Register({"Home", 0, [](Scene) {}});
    Scenes::Load("Home");
    Frames(engine, 2);

    (void)RateSystem::RateManager::ShowRate(true);
    Frames(engine, 120);  // opened, and the close button back after 1.5 s
    RateSystem::PopupRateManager* rate = RateSystem::PopupRateManager::GetWindow();
    samples::Check(rate != nullptr && rate->window->IsOpened(), "the star popup is open");
    // Stars are counted from 0, so index 3 is the fourth.
    rate->ButtonStar_OnClick(3);
    Frames(engine, 2);
    Shot("rate-popup.png");
    rate->ButtonClose_OnClick();
    // Gives the popup about 0.67 s to close before the next one opens.
    Frames(engine, 40);

    // The token is kept so that the check after ButtonAccept_OnClick can see that accepting
    // resolved it.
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
    // The field is activated before the text is injected, and frames are stepped before it is read
    // back.
    popup->ipfPassword->ActivateInputField();
    InputInjector::TypeText("secret");
    Frames(engine, 2);
    samples::Check(popup->ipfPassword->GetText() == "secret", "the box takes typed text");
    Shot("cheat-password.png");
    popup->SimpleClose();
    Frames(engine, 40);

    // The switch is set directly, since the password popup was closed without submitting the typed
    // text.
    CheatSystem::CheatDI::SetCheatEnabled(true);
    samples::Check(CheatSystem::PopupCheatManager::OpenStatic() != nullptr, "the cheat popup opens");
    Frames(engine, 30);
    Shot("cheat-panel.png");

    // Saves are closed before the engine shuts down, and the data folder is removed last.
    Nimbo::SaveGameSystem::SaveGame::CloseAll();
    Engine::Shutdown();
    std::filesystem::remove_all(config.dataPath);
    return samples::ExitCode();
}
