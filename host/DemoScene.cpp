/*
 * Registers a boot scene whose one object carries a logging component. Building the scene creates
 * the object and adds the component; on its first frame the component reads the run count from the
 * default save database, stores it raised by one and starts the heartbeat routine. That routine
 * logs each beat until the engine's clock reaches the run limit, then asks the app to quit. The
 * other callbacks only log.
 */
#include "host/DemoScene.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/App.h"
#include "engine/Component.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"

namespace host {
namespace {

// Two decimals, so 1.5 becomes "1.50"; snprintf cuts a longer text to 31 characters and the
// terminator.
std::string Seconds(double s) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", s);  // the host runs in the C locale
    return buffer;
}

class DemoBehaviour final : public engine::Component {
protected:
    void OnCreate() override { engine::Log::Info("Demo: created", this); }
    void OnEnable() override { engine::Log::Info("Demo: enabled", this); }
    void OnStart() override {
        engine::Log::Info(engine::Concat({"Demo: first frame ", std::to_string(engine::Time::FrameCount())}),
                          this);
        // The save database in use: each run is counted in the default database (written in the background).
        const auto runs = (*Nimbo::SaveGameSystem::SaveGame::Default())["demo"];
        const std::int32_t run = (*runs)["runs"]->GetInt() + 1;
        (*runs)["runs"]->SetInt(run);
        engine::Log::Info(engine::Concat({"Demo: run ", std::to_string(run)}), this);
        (void)StartRoutine(Heartbeat(), "Heartbeat");
    }
    void OnAppPause(bool paused) override {
        engine::Log::Info(paused ? "Demo: paused" : "Demo: resumed", this);
    }
    void OnAppQuit() override {
        engine::Log::Info(
            engine::Concat({"Demo: quitting after ", std::to_string(engine::Time::FrameCount()), " frames"}),
            this);
    }
    void OnDisable() override { engine::Log::Info("Demo: disabled", this); }
    void OnDestroy() override { engine::Log::Info("Demo: destroyed", this); }

private:
    engine::Routine Heartbeat() {
        static const engine::WaitSeconds kBeat{0.5f};
        for (int beat = 1;; ++beat) {
            co_await kBeat;
            engine::Log::Info(engine::Concat({"Demo: heartbeat ", std::to_string(beat), " at ",
                                              Seconds(engine::Time::NowAsDouble()), " s"}),
                              this);
            // The limit is tested only after a beat, so the quit can come up to about one beat
            // late: with beats at 2.9 and 3.4 s it is asked for at 3.4.
            if (engine::Time::Now() >= kDemoRunSeconds) {
                engine::App::Quit();
                // Ends the routine; otherwise the loop would go on to await another beat.
                co_return;
            }
        }
    }
};

void BuildBoot(engine::Scene) {
    engine::Ref<engine::SceneObject> demo = engine::SceneObject::Create("Demo");
    (void)demo->AddComponent<DemoBehaviour>();
}

}  // namespace

void RegisterDemoScenes() {
    engine::Scenes::Register({"Boot", 0, &BuildBoot});
}

}  // namespace host
