#pragma once
// BreakScene: the block-puzzle scene (build index 3, "Break"), built by code from its layout
// ("UI/Layouts/Break/Board Scene": the board, its preview, the HUD, the effect templates and the
// designer values) over the mode's background and decorations. The merge scene's mode panel opens it
// through SceneLoader::LoadBreakMode; the way home is SceneLoader::LoadEndless(BackHomeType::Puzzle).
//
//     BreakScene::Register();   // with the shell, before the boot scene loads (AppStart::Prepare)
//
// What is built, bottom first: the background and decorations; the board (GamePlayDialog with its
// EffectController: frame, start tiles, highlights, block views, preview, effects); the HUD (home button,
// coins, score panel, the dialogs' container); hidden templates (MaterPool). The scene start (SceneInit)
// runs as the build ends. Main thread only.
#include <string_view>

#include "engine/Scene.h"
#include "shell/scenes/GameScenes.h"

namespace BreakMode {

class BreakScene {
public:
    BreakScene() = delete;

    static constexpr std::string_view kSceneName = "Break";
    static constexpr int kBuildIndex = GameScenes::kBlockPuzzleBuildIndex;
    static constexpr std::string_view kLayout = "UI/Layouts/Break/Board Scene";

    // Registers the scene with the shell (again after an engine reset).
    static void Register();
    static void Build(engine::Scene scene);
};

}  // namespace BreakMode
