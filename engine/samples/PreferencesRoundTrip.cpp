// Sample: the preference store. Values are visible at once, written atomically on Flush, and read
// back by the next engine instance; unflushed values are lost with it.
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Preferences.h"
#include "engine/samples/SampleCheck.h"

using namespace engine;

int main() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "nimbo-sample-preferences";
    std::filesystem::remove_all(dir);
    EngineConfig config;
    config.dataPath = dir;

    Engine::Reset(config);
    Preferences::SetInt("cash", 120);
    Preferences::SetString("gameStyle", "Fruit");
    samples::Check(Preferences::Flush(), "flush succeeded");
    Preferences::SetInt("unsaved", 1);

    Engine::Reset(config);  // a restart
    samples::Check(Preferences::GetInt("cash") == 120, "cash read back");
    samples::Check(Preferences::GetString("gameStyle") == "Fruit", "text read back");
    samples::Check(!Preferences::HasKey("unsaved"), "the unflushed write was dropped");
    Engine::Shutdown();
    std::filesystem::remove_all(dir);
    return samples::ExitCode();
}
