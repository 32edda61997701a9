// App life cycle (quit order, a failure's exit status, data folder, device facts) and the engine log.
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "engine/App.h"
#include "engine/Log.h"
#include "engine/LogCapture.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

class AppTest : public EngineTest {};

// Asks to quit from its update; the quit takes effect at the frame boundary.
struct Quitter : Component {
    void OnUpdate() override { App::Quit(); }
};

TEST_F(AppTest, QuitRunsQuitHooksFirstThenDestroysEverything) {
    Ref<SceneObject> kept = SceneObject::Create("kept");
    (void)kept->AddComponent<Recorder>("kept");
    // Marking this object to outlive scene loads moves it to the end of the teardown: it is
    // created before "plain" and gets its quit hook first, yet is disabled and destroyed after it.
    kept->KeepAcrossLoads();
    (void)SceneObject::Create("plain")->AddComponent<Recorder>("plain");
    const SubscriptionId sub = App::SubscribeQuit([] { Journal().push_back("subscriber:Quit"); });
    (void)sub;
    // This frame runs before the journal is cleared, so whatever the two recorders note while
    // starting up stays out of the comparison below.
    Step();
    Journal().clear();
    (void)SceneObject::Create("quitter")->AddComponent<Quitter>();
    Step();
    EXPECT_FALSE(App::IsPlaying());
    // Only the last seven entries count, so anything journalled earlier in the quitting frame does
    // not matter. They fall into three stages: the components' quit hooks, the subscriber, then
    // Disable and Destroy for one object after the other.
    Hooks tail(Journal().end() - 7, Journal().end());
    EXPECT_EQ(tail, (Hooks{"kept:Quit", "plain:Quit", "subscriber:Quit", "plain:Disable", "plain:Destroy",
                           "kept:Disable", "kept:Destroy"}));
    EXPECT_FALSE(kept.IsAlive());
    // The count is read after the quit, so the extra Step must leave it exactly as it is.
    const int frames = Time::FrameCount();
    Step();
    EXPECT_EQ(Time::FrameCount(), frames) << "no frame runs after quitting";
}

// A quit for a failure carries the status the process ends with; the first failure's is kept, and a
// plain quit is a success.
TEST_F(AppTest, AQuitForAFailureCarriesItsExitStatus) {
    EXPECT_EQ(App::ExitStatus(), 0);
    struct FailingQuitter : Component {
        void OnUpdate() override {
            // Both calls come in the same update, before the quit takes effect, so the second
            // meets a quit that is already pending: 3 stays and 5 is dropped.
            App::Quit(3);
            App::Quit(5);
        }
    };
    (void)SceneObject::Create("failing")->AddComponent<FailingQuitter>();
    Step();
    EXPECT_FALSE(App::IsPlaying());
    EXPECT_EQ(App::ExitStatus(), 3);
    // The status belongs to one engine run. Without the reset, the 3 from above would still be
    // there when the plain quit is checked.
    ResetEngine();
    EXPECT_EQ(App::ExitStatus(), 0) << "a new engine run starts as a success";
    App::Quit();
    EXPECT_EQ(App::ExitStatus(), 0);
}

TEST_F(AppTest, DataFolderComesFromConfigOrEnvironment) {
    EXPECT_EQ(App::DataPath(), dataDir_ / "data");
    EXPECT_TRUE(std::filesystem::is_directory(App::DataPath())) << "created on first use";
    struct EnvCase {
        const char* nimbo;
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // The rows go down in precedence. NIMBO_DATA_DIR is taken as it stands, while XDG_DATA_HOME
    // gets "nimbo" appended. A relative XDG_DATA_HOME is passed over just like an unset one, so
    // both last rows end under HOME.
    const EnvCase cases[] = {
        {"/tmp/n", "/x", "/h", "/tmp/n"},
        {nullptr, "/x", "/h", "/x/nimbo"},
        {nullptr, "relative", "/h", "/h/.local/share/nimbo"},
        {nullptr, nullptr, "/h", "/h/.local/share/nimbo"},
    };
    // A null value removes the variable, which is not the same as setting it to an empty string.
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    // Copied into a string because the pointer from getenv may no longer be valid once the loop
    // calls setenv.
    const std::string savedHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    for (const EnvCase& c : cases) {
        set("NIMBO_DATA_DIR", c.nimbo);
        set("XDG_DATA_HOME", c.xdg);
        set("HOME", c.home);
        EXPECT_EQ(App::DefaultDataPath(), c.expected);
    }
    unsetenv("NIMBO_DATA_DIR");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(AppTest, ADataFolderTheAppCannotUseIsReported) {
    EXPECT_EQ(App::DataPathProblem(), "") << "the test's folder is usable";
    const std::filesystem::path file = dataDir_ / "a-file";
    std::filesystem::create_directories(dataDir_);
    // The temporary stream is closed at the end of this statement, so the file exists on disk
    // before the cases use it.
    std::ofstream(file) << "x";
    // The path is a regular file in the first case, has a regular file as its parent in the
    // second, and lies in /proc, where folders cannot be made, in the third.
    const struct {
        std::filesystem::path folder;
        const char* problem;
    } cases[] = {
        {file, "it is not a folder"},
        {file / "below", "cannot create it: Not a directory"},
        {"/proc/nimbo-data", "cannot create it: No such file or directory"},
    };
    for (const auto& c : cases) {
        // Working on a copy changes the data folder alone and leaves the fixture's own
        // configuration as it was for the next case.
        EngineConfig config = config_;
        config.dataPath = c.folder;
        Engine::Reset(config);
        EXPECT_EQ(App::DataPathProblem(), c.problem) << c.folder;
    }
}

TEST_F(AppTest, DeviceFactsDefaultAndAreSettable) {
    EXPECT_EQ(App::Platform(), RuntimePlatform::Device);
    EXPECT_FALSE(App::IsEditor());
    App::SetPlatform(RuntimePlatform::DesktopEditor);
    EXPECT_TRUE(App::IsEditor());
    EXPECT_EQ(App::Reachability(), InternetReachability::ViaLocalAreaNetwork);
    App::SetReachability(InternetReachability::NotReachable);
    EXPECT_EQ(App::Reachability(), InternetReachability::NotReachable);
    EXPECT_FALSE(App::Version().empty());
}

TEST_F(AppTest, OnlyAPlainWebAddressGoesToTheBrowser) {
    const struct {
        const char* url;
        bool opened;
    } cases[] = {{"https://example.org/privacy", true}, {"http://example.org", true},
                 {"", false}, {"https://", false}, {"file:///etc/passwd", false}, {"javascript:alert(1)", false},
                 {"intent://scan#Intent;end", false}, {"example.org", false}, {"https://a b", false},
                 {"https://a\nb", false}, {"HTTPS://example.org", false}};
    for (const auto& c : cases) {
        // A new capture for each address keeps an earlier case's log line from counting. The line
        // must appear exactly when the address is opened.
        LogCapture capture;
        EXPECT_EQ(App::OpenURL(c.url), c.opened) << c.url;
        EXPECT_EQ(capture.Contains(LogKind::Log, std::string("App.OpenURL: ") + c.url), c.opened) << c.url;
    }
}

class LogTest : public EngineTest {};

TEST_F(LogTest, EntriesCarryKindTextAndContext) {
    LogCapture log;
    Ref<SceneObject> object = SceneObject::Create("Pool Manager");
    Log::Info("Auto Initialize NimboRx");
    Log::Warning("careful", object);
    Log::Error("Button to wait is null!");
    Log::Exception(std::out_of_range("index 3"), object);
    Log::AssertFailure("rule");
    const auto entries = log.Entries();
    // Fatal on a mismatch, because the checks below index up to entry 4.
    ASSERT_EQ(entries.size(), 5u);
    const LogKind kinds[] = {LogKind::Log, LogKind::Warning, LogKind::Error, LogKind::Exception,
                             LogKind::Assert};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(entries[i].kind, kinds[i]);
    EXPECT_EQ(entries[1].contextName, "Pool Manager");
    EXPECT_EQ(entries[1].context, object.Id());
    // The text of an exception entry is its type name, a colon and what(): "index 3" becomes
    // "std::out_of_range: index 3".
    EXPECT_EQ(entries[3].text, "std::out_of_range: index 3");
    EXPECT_TRUE(log.Contains(LogKind::Error, "Button to wait is null!"));
    EXPECT_EQ(Log::Format(entries[1]), "[warning] careful (Pool Manager)");
}

TEST_F(LogTest, SubscribersMayLogAndUnsubscribeAndOtherThreadsMayLog) {
    LogCapture log;
    int seen = 0;
    LogSubscription echo = Log::Subscribe([&](const LogEntry& e) {
        // Counts "ping" and then the "pong" that this subscriber itself logs. "pong" does not
        // match the condition, so the echo ends there.
        ++seen;
        if (e.text == "ping") Log::Info("pong");  // delivered after the current entry
    });
    Log::Info("ping");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"ping", "pong"}));
    // Unsubscribing before the worker starts means the callback never touches the unguarded
    // counter from another thread, and it leaves the final count at 2.
    Log::Unsubscribe(echo);
    std::thread worker([] { Log::Error("from the writer thread"); });
    worker.join();
    EXPECT_TRUE(log.Contains(LogKind::Error, "from the writer thread"));
    EXPECT_EQ(seen, 2);
}

}  // namespace
}  // namespace engine::test
