// Qv::IngameConsole: log capture while enabled, tap counting, and the GUI pass drawn headless.
#include <cctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "tests/framework/RecordingConsoleBackend.h"
#include "framework/qv/IngameConsole.h"
#include "tests/framework/FrameworkFixture.h"

namespace framework::test {
namespace {

using engine::LogKind;
using Qv::IngameConsole;
using Lines = std::vector<std::string>;

// "HH:mm:ss" (digits and colons only; std::regex trips a false warning in optimised sanitizer builds).
bool IsClockTime(std::string_view text) {
    if (text.size() != 8) return false;
    for (size_t i = 0; i < 8; ++i) {
        // Positions 2 and 5 hold the colons of "12:34:56". Only the shape is checked, so
        // "99:99:99" passes too.
        const bool colon = i == 2 || i == 5;
        // The cast matters because std::isdigit is undefined for a negative char, which a
        // non-ASCII byte can be.
        if (colon ? text[i] != ':' : !std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// Replaces every "HH:mm:ss: " by "T: ".
std::string WithoutTimes(const std::string& line) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        // The length test comes first so that compare sees both characters after the time. "Label
        // 12:34:56: hi" copies six characters, matches at i = 6, appends "T: " and resumes at 16
        // with "hi".
        if (i + 10 <= line.size() && IsClockTime(std::string_view(line).substr(i, 8)) &&
            line.compare(i + 8, 2, ": ") == 0) {
            out += "T: ";
            i += 10;
        } else {
            out += line[i++];
        }
    }
    return out;
}

class IngameConsoleTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        backend = std::make_shared<RecordingConsoleBackend>();
        // The fixture keeps its own shared pointer to the recorder, so a test can script clicks
        // and read calls on the same object the console draws through.
        IngameConsole::SetBackend(backend);
        console = IngameConsole::Instance();
        ASSERT_NE(console, nullptr);
    }
    void TearDown() override {
        // The backend is set through a static call, so the recorder is taken out here before the
        // engine is torn down; null selects the default backend.
        IngameConsole::SetBackend(nullptr);
        FrameworkTest::TearDown();
    }
    // One tap is one frame with the release flag up. Lowering it afterwards keeps later frames
    // from counting as further releases.
    void Tap(double delta = kFrame) {
        backend->pointerReleased = true;
        Step(1, delta);
        backend->pointerReleased = false;
    }
    // The GUI calls of one frame, with entry times replaced by "T".
    Lines Pass() {
        // Clearing first limits the result to the frame stepped here, whatever earlier taps or
        // steps recorded.
        backend->calls.clear();
        Step();
        Lines out;
        for (const auto& line : backend->calls) out.push_back(WithoutTimes(line));
        return out;
    }

    std::shared_ptr<RecordingConsoleBackend> backend;
    IngameConsole* console = nullptr;
};

TEST_F(IngameConsoleTest, RecordsEveryKindWhileEnabledAndScrollsToTheFilteredCount) {
    engine::Log::Info("one");
    engine::Log::Warning("careful");
    engine::Log::Error("bad");
    engine::Log::Write(LogKind::Assert, "broken rule");
    engine::Log::Write(LogKind::Exception, "thrown", {}, "at frame 1");
    ASSERT_EQ(console->Entries().size(), 5u);
    EXPECT_EQ(console->NormalLogCount(), 1);
    EXPECT_EQ(console->WarningLogCount(), 1);
    // Error, Assert and Exception all count as errors, hence 3.
    EXPECT_EQ(console->ErrorLogCount(), 3);
    // The scroll position grows by 100 per entry that passes the filters: 5 entries less 1 warning
    // give 400.
    EXPECT_EQ(console->ScrollPosition().y, 400.0f) << "warnings are filtered out at start";
    EXPECT_EQ(console->Entries()[4].stackTrace, "at frame 1");
    EXPECT_TRUE(IsClockTime(console->Entries()[0].time)) << console->Entries()[0].time;

    console->SetEnabled(false);
    engine::Log::Info("while disabled");
    EXPECT_EQ(console->Entries().size(), 5u);
    console->SetEnabled(true);
    console->ClearLog();
    EXPECT_TRUE(console->Entries().empty());
    EXPECT_EQ(console->NormalLogCount() + console->WarningLogCount() + console->ErrorLogCount(), 0);
    EXPECT_EQ(console->ScrollPosition().y, 0.0f);
}

TEST_F(IngameConsoleTest, FiveQuickReleasesShowItAndASlowOneRestartsTheCount) {
    for (int i = 0; i < 3; ++i) Tap();
    EXPECT_EQ(console->ClickCount(), 3);
    Step(1, 0.5);  // a pause longer than 0.2 s
    Tap();
    EXPECT_EQ(console->ClickCount(), 1) << "a late tap restarts the count";
    // The restarted count goes 1 + 3 = 4, one short of the five that open the console; the next
    // tap opens it and resets the count to 0.
    for (int i = 0; i < 3; ++i) Tap();
    EXPECT_FALSE(console->IsShown());
    Tap();
    EXPECT_TRUE(console->IsShown());
    EXPECT_EQ(console->ClickCount(), 0);
    Tap();
    EXPECT_EQ(console->ClickCount(), 0) << "taps do not count while shown";
}

TEST_F(IngameConsoleTest, DrawsTheMinimisedButtonThenTheFullListWithFiltersAndButtons) {
    EXPECT_TRUE(Pass().empty()) << "hidden: nothing is drawn";
    console->Show();
    EXPECT_EQ(console->GuiFontSize(), 25) << "17 x 1080 / 720, truncated";
    // The minimised window sits 20 from the top right corner of the recorder's 1080 wide screen:
    // 1080 - 100 - 20 = 960.
    EXPECT_EQ(Pass(), (Lines{"FontSize 25", "Window 960,20 100x50", "Button CONSOLE h50", "EndWindow"}));

    engine::Log::Info("hello");
    engine::Log::Info("hello");
    engine::Log::Warning("warn");
    engine::Log::Error("bad");
    // The pass that answers the click is thrown away; the full layout is compared on the pass
    // after it.
    backend->Click("CONSOLE");
    (void)Pass();
    EXPECT_TRUE(console->IsFullScreen());
    // The full window keeps a margin of 20 on each side: 1080 - 40 = 1040 and 1920 - 40 = 1880.
    // The toggle counts ignore the filters, so WARNING shows (1) while off, whereas the scroll
    // covers just the 3 visible entries. The double space after "Toggle" comes from the leading
    // space in the console's own label.
    const Lines full = {"FontSize 25",
                        "Window 20,20 1040x1880",
                        "Toggle  COLLAPSE off",
                        "Toggle  NORMAL (2) on",
                        "Toggle  ERROR (1) on",
                        "Toggle  WARNING (1) off",
                        "Scroll 0,300",
                        "Label T: hello #ffffff",
                        "Label T: hello #ffffff",
                        "Label T: bad #ff0000",
                        "EndScroll",
                        "Button MINIMIZE",
                        "Button HIDE",
                        "Button CLEAR",
                        "EndWindow"};
    EXPECT_EQ(Pass(), full);

    // A flip needs the exact label, with its leading space and current count. The toggles are
    // drawn before the list, so the pass that flips them already lists the entries under the new
    // settings.
    backend->Flip(" COLLAPSE");
    backend->Flip(" WARNING (1)");
    const Lines flipped = Pass();
    EXPECT_EQ(std::count(flipped.begin(), flipped.end(), "Label T: hello #ffffff"), 1) << "collapsed";
    EXPECT_NE(std::find(flipped.begin(), flipped.end(), "Label T: warn #ffeb04"), flipped.end()) << "yellow";

    backend->Click("CLEAR");
    (void)Pass();
    EXPECT_TRUE(console->Entries().empty());
    backend->Click("MINIMIZE");
    (void)Pass();
    EXPECT_FALSE(console->IsFullScreen());
    EXPECT_EQ(console->WindowRect().width, 100.0f);
    // The minimised window draws only the CONSOLE button, so a click scripted for HIDE would find
    // no match until the window is full again.
    console->ShowFullScreen();
    backend->Click("HIDE");
    (void)Pass();
    EXPECT_FALSE(console->IsShown());
    EXPECT_TRUE(Pass().empty());
}

TEST_F(IngameConsoleTest, TheDefaultBackendDrawsNothingAndLeavesTheConsoleAsItWas) {
    IngameConsole::SetBackend(nullptr);
    engine::Log::Info("hello");
    console->Show();
    console->ShowFullScreen();
    // Kept as a copy to compare after 30 frames, which shows that the default backend hands the
    // window rectangle back unchanged.
    const engine::Rect window = console->WindowRect();
    EXPECT_EQ(window.width, 1040.0f) << "a phone-sized screen";
    Step(30);
    EXPECT_TRUE(console->IsShown());
    EXPECT_TRUE(console->IsFullScreen()) << "no click";
    EXPECT_EQ(console->WindowRect(), window) << "no drag";
    EXPECT_FALSE(console->Collapse()) << "toggles keep their values";
    EXPECT_TRUE(console->ShowNormal());
    EXPECT_EQ(console->Entries().size(), 1u);
}

}  // namespace
}  // namespace framework::test
