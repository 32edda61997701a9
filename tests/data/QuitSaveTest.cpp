// Quitting the app with the default database open: what the last quit, disable and destroy hooks wrote is
// on disk when Quit() returns, the writer has ended, and no temporary file is left, even when the
// background writer is held in the middle of a pass as the quit begins.
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "data/SaveGame/StorageServiceProvider.h"
#include "engine/App.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "tests/data/StorageTestSupport.h"

namespace {

using namespace StorageTest;
using Nimbo::SaveGameSystem::StorageServiceProvider;

// Writes the final score in its destroy hook, as the board's spawner saves the board when the scene goes.
class SavesWhenDestroyed : public engine::Component {
protected:
    void OnAppQuit() override { SaveGame::Default()->operator[]("score")->SetInt(2); }
    void OnDestroy() override { SaveGame::Default()->operator[]("score")->SetInt(3); }
};

class QuitSave : public StorageFixture {
protected:
    void TearDown() override {
        SaveGame::CloseAll();  // before the storages' hooks, which capture the test's locals, go
        StorageServiceProvider::SetFactory(nullptr);
        StorageFixture::TearDown();
    }
};

TEST_F(QuitSave, AQuitDuringAPassLeavesTheNewestStateAndNoTemporaryFile) {
    const auto clock = std::make_shared<ManualStepClock>();
    const std::thread::id mainThread = std::this_thread::get_id();
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    bool enteredOnce = false;
    std::weak_ptr<StorageService_FileSplit> storage;
    StorageServiceProvider::SetFactory([&] {
        auto made = StorageService_FileSplit::Create(
            {.dataFolder = DataFolder(),
             .stepClock = clock,
             .afterSnapshot = [&, released](std::string_view part) {
                 // Holds the writer's first pass between its snapshot and its write.
                 if (std::this_thread::get_id() == mainThread || part != "db.dat" || enteredOnce) return;
                 enteredOnce = true;
                 entered.set_value();
                 released.wait();
             }});
        storage = made;
        return made;
    });

    const auto db = SaveGame::Default();
    ASSERT_TRUE(clock->WaitUntilWaits(1));
    (*db)["score"]->SetInt(1);
    clock->Release(2);
    ASSERT_EQ(entered.get_future().wait_for(kGenerous), std::future_status::ready);

    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Saver");
    (void)object->AddComponent<SavesWhenDestroyed>();
    const engine::SubscriptionId id = engine::App::SubscribeQuit([&] { release.set_value(); });
    engine::App::Quit();
    engine::App::Unsubscribe(id);

    EXPECT_EQ(Plain("db.dat").find(R"("score":{"nType":20,"val":3})") != std::string::npos, true)
        << Plain("db.dat");
    for (const std::string& name : Listing(Folder())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    const auto held = storage.lock();
    ASSERT_NE(held, nullptr) << "the test holds the database";
    EXPECT_TRUE(held->IsServiceClosed());
    EXPECT_FALSE(held->IsWriterRunning()) << "the writer has ended";
    EXPECT_NE(SaveGame::Default(), db) << "the quit closed the registry's databases; a new login opens anew";
}

}  // namespace
