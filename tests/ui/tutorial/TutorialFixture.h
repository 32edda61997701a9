#pragma once
// Tutorial fixture: a fresh engine on a manual clock with its own resource folder (the test writes the
// tutorial table there), a fresh default save database, and a loaded scene (so the dispatcher runs).
// Restart() is what a new run of the app sees: the database logged out (writing what is pending), a new
// engine over the same folders, the scene loaded again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "data/SaveGame/SaveGame.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "tests/engine/EngineFixture.h"
#include "ui/tutorial/TutorialMotor.h"
#include "ui/tutorial/TutorialMotor_BaseOnIndex.h"

namespace Nimbo::TutorialSystem::test {

using engine::Ref;
using engine::SceneObject;
using SaveGameSystem::SaveGame;

inline std::vector<std::string>& MotorJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Journals its hooks as "<id>:<hook>"; Finish() completes it as a step does.
template <class Base>
class JournalMotor : public Base {
public:
    void Finish() {
        this->SetCompleted();
        this->NotifyCompleted();
    }

protected:
    void Note(const std::string& what) { MotorJournal().push_back(this->tutorialId + ":" + what); }
    void OnAwakeValid() override { Note("awake"); }
    void OnStartValid() override {
        Note("startValid");
        Base::OnStartValid();
    }
    void OnOtherTutorialCompleted(const OnTutorialCompletedData& data) override {
        Note("otherCompleted " + data.id);
        Base::OnOtherTutorialCompleted(data);
    }
    void OnRegisterRunningTutorialMotor_Other(const OnRegisterRunningTutorialMotorData& data) override {
        Note("otherRunning " + data.id);
    }
    void OnRemoveRunningTutorial_Other(const OnRemoveRunningTutorialMotorData& data) override {
        Note("otherStopped " + data.id);
    }
    void CleanUpBeforeStartMotor() override { Note("cleanUp"); }
    void ExecuteStartMotor() override { Note("execute"); }
};

// No starting rule: something calls StartMotor.
class PlainMotor final : public JournalMotor<TutorialMotor> {};
// Starts when it is its category's next step.
class IndexMotor final : public JournalMotor<TutorialMotor_BaseOnIndex> {};

class TutorialTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MotorJournal().clear();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        LoadScene();
    }
    void TearDown() override {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        EngineTest::TearDown();
    }

    void LoadScene() {
        engine::Scenes::Register({"Main", 0, [](engine::Scene) {}});
        engine::Scenes::Register({"Other", 1, [](engine::Scene) {}});
        engine::Scenes::Load("Main");
        Step();
    }
    void Restart() {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        ResetEngine();
        MotorJournal().clear();
        LoadScene();
    }

    // The tutorial table of this test: rows of "category,id,index".
    void WriteTable(const std::vector<std::string>& rows) {
        std::string text = "{\"rows\": [";
        for (size_t i = 0; i < rows.size(); ++i) {
            const std::string& r = rows[i];
            const size_t a = r.find(',');
            const size_t b = r.find(',', a + 1);
            text += (i > 0 ? ", " : "") + std::string("{\"category\": \"") + r.substr(0, a) + "\", \"id\": \"" +
                    r.substr(a + 1, b - a - 1) + "\", \"index\": " + r.substr(b + 1) + "}";
        }
        text += "]}";
        const std::filesystem::path path = config_.resourcesRoot / "Database" / "tutorial.json";
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // A motor of kind M on a new object, its fields set by `configure` before its creation hooks.
    template <class M>
    Ref<M> MakeMotor(const std::string& category, const std::string& id,
                     const std::function<void(M&)>& configure = {}) {
        Ref<SceneObject> object = SceneObject::Create(category + "/" + id);
        object->SetActive(false);
        Ref<M> motor = object->AddComponent<M>();
        motor->category = category;
        motor->tutorialId = id;
        if (configure) configure(*motor);
        object->SetActive(true);
        return motor;
    }

    static std::vector<std::string> JournalOf(const std::string& id) {
        std::vector<std::string> out;
        for (const std::string& e : MotorJournal())
            if (e.rfind(id + ":", 0) == 0) out.push_back(e.substr(id.size() + 1));
        return out;
    }

    engine::LogCapture log_;
};

}  // namespace Nimbo::TutorialSystem::test
