#include "shell/scenes/GameScenes.h"

#include <map>

#include "engine/Scenes.h"
#include "framework/common/RunScope.h"
#include "shell/boot/BootScene.h"

namespace GameScenes {
namespace {

// The modes' boot parts of this run, by build index.
Nimbo::PerRun<std::map<int, std::function<void()>>> gBootParts;

}  // namespace

void RegisterBoot() {
    engine::Scenes::Register({std::string(kBootScene), kBootBuildIndex, &BootScene::Build});
}

void Register(Mode mode) {
    std::map<int, std::function<void()>>& parts = gBootParts.Get();
    if (mode.boot) {
        parts[mode.buildIndex] = std::move(mode.boot);
    } else {
        parts.erase(mode.buildIndex);
    }
    engine::Scenes::Register({std::move(mode.scene), mode.buildIndex, std::move(mode.build)});
}

bool IsInBuild(int buildIndex) {
    return engine::Scenes::IsRegistered(buildIndex);
}

void BuildBootParts() {
    // A copy: a boot part may register further scenes.
    const std::map<int, std::function<void()>> parts = gBootParts.Get();
    for (const auto& [index, part] : parts) part();
}

}  // namespace GameScenes
