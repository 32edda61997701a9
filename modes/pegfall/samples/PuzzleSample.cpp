// Sample: a drop-ball level built into a puzzle scene and played by a few scripted drops: the board, its
// pieces and the shooter with its next ball, then balls falling, merging and breaking pieces.
//
//   pegfall_sample_puzzle [--level FILE] [--scene] [--drops N] [--screenshot FILE] [--size WxH]
// plays the shipped level with every piece kind (or FILE), drops N balls (default 0) spread over the
// board a second apart, and draws the last frame offscreen to FILE (PNG). With --scene the level is
// played in the whole puzzle scene (its play screen, goals, moves and popups) once its goal intro is over.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scenes.h"
#include "engine/TextAsset.h"
#include "engine/camera/Camera.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/level/LevelDataParser.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PegfallScene.h"
#include "modes/pegfall/scene/PuzzleScene.h"
#include "modes/pegfall/shooter/PieceShooter.h"
#include "ui/samples/SampleArgs.h"

namespace {

constexpr std::string_view kShippedLevel = "Pegfall/Levels/Every Kind";
constexpr double kFrame = 1.0 / 60.0;

struct Options {
    ui::samples::Args screen;
    std::string level;
    int drops = 0;
    bool scene = false;
};

bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--level" && i + 1 < argc) {
            options.level = argv[++i];
        } else if (arg == "--scene") {
            options.scene = true;
        } else if (arg == "--drops" && i + 1 < argc) {
            options.drops = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            options.screen.screenshot = argv[++i];
        } else if (arg == "--size" && i + 1 < argc &&
                   std::sscanf(argv[++i], "%dx%d", &options.screen.width, &options.screen.height) == 2) {
        } else {
            std::fprintf(stderr, "usage: %s [--level FILE] [--scene] [--drops N] [--screenshot FILE] [--size WxH]\n", argv[0]);
            return false;
        }
    }
    return true;
}

std::shared_ptr<const Pegfall::LevelData> LevelOf(const Options& options) {
    if (!options.level.empty()) return Pegfall::PuzzleScene::ReadLevelFile(options.level);
    const engine::Ref<engine::TextAsset> text = engine::Resources::LoadText(kShippedLevel);
    return text != nullptr ? Pegfall::LevelDataParser::Parse(text->Text()) : nullptr;
}

// A press at world x on the shooter's height, a slide there, and the release.
void DropAt(engine::Engine& engine, float worldX) {
    const engine::Camera* camera = engine::Camera::Main();
    const Pegfall::PegfallGamePlay* gamePlay = Pegfall::PegfallGamePlay::TryInstance();
    if (camera == nullptr || gamePlay == nullptr || gamePlay->shooter == nullptr) return;
    const engine::Vector3 at{worldX, gamePlay->shooter->GetTransform().Position().y, 0.0f};
    const engine::Vector3 screen = camera->WorldToScreenPoint(at);
    engine::InputInjector::TouchDown(0, {screen.x, screen.y});
    engine.StepFrames(3, kFrame);
    engine::InputInjector::TouchUp(0);
    engine.StepFrames(2, kFrame);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    engine::EngineConfig config;
    config.dataPath = ui::samples::FreshDataPath("pegfall-puzzle");
    ui::samples::StartEngine(options.screen, config);
    engine::Engine& engine = engine::Engine::Instance();
    const std::shared_ptr<const Pegfall::LevelData> level = LevelOf(options);
    engine::samples::Check(level != nullptr, "the level reads");
    if (level == nullptr) return engine::samples::ExitCode();
    Pegfall::PuzzleScene::SetLevelToPlay(level);
    if (options.scene) {
        engine::Scenes::Register({std::string(Pegfall::PuzzleScene::kSceneName), 0, &Pegfall::PegfallScene::Build});
    } else {
        engine::Scenes::Register({std::string(Pegfall::PuzzleScene::kSceneName), 0, [](engine::Scene) {
                                      (void)Pegfall::PuzzleScene::Build(Pegfall::PuzzleScene::LevelToPlay());
                                  }});
    }
    engine::Scenes::Load(Pegfall::PuzzleScene::kSceneName);
    engine.StepFrames(options.scene ? 150 : 30, kFrame);
    const Pegfall::PegfallGamePlay* gamePlay = Pegfall::PegfallGamePlay::TryInstance();
    engine::samples::Check(gamePlay != nullptr && gamePlay->board != nullptr, "the board is up");
    if (gamePlay == nullptr) return engine::samples::ExitCode();
    const size_t pieces = gamePlay->pieceManager->ListPiece().size();
    engine::samples::Check(pieces >= level->ListPieceData.size(), "every piece of the level is on the board");
    const float xs[] = {-2.3f, 2.2f, 0.4f, -0.6f, 1.4f, -2.0f, 2.4f, 0.0f};
    for (int i = 0; i < options.drops; ++i) {
        DropAt(engine, xs[i % 8]);
        engine.StepFrames(55, kFrame);
    }
    engine.StepFrames(20, kFrame);
    std::printf("pieces on the board: %zu\n", gamePlay->pieceManager->ListPiece().size());
    if (!options.screen.screenshot.empty()) (void)ui::samples::SaveScreenshot(options.screen.screenshot, "the board is drawn");
    engine::Engine::Shutdown();
    return engine::samples::ExitCode();
}
