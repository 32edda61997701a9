// The preference store's writer thread while the main thread keeps changing values: every background
// write holds a complete store, a flush waits for the writer, and the last state is the one on disk.
#include <fstream>
#include <sstream>

#include "engine/Preferences.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

using PreferencesThreadTest = EngineTest;

TEST_F(PreferencesThreadTest, ChangesWhileTheWriterWritesEndInTheNewestFile) {
    constexpr double kFrameSeconds = 1.0 / 60.0;
    for (int i = 0; i < 600; ++i) {  // ten seconds: about ten background writes, each racing new changes
        Preferences::SetInt("frame", i);
        Preferences::SetString("text", std::string(static_cast<size_t>(i % 50), 'x'));
        Step(1, kFrameSeconds);
    }
    ASSERT_TRUE(Preferences::Flush());
    std::ifstream in(Preferences::FilePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("\"frame\": {\n      \"int\": 599\n    }"), std::string::npos) << text.str();
    ResetEngine();
    EXPECT_EQ(Preferences::GetInt("frame"), 599);
    EXPECT_EQ(Preferences::GetString("text"), std::string(599 % 50, 'x'));
}

}  // namespace
}  // namespace engine::test
