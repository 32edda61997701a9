// Resource loading: files, in-memory entries, loaders, misses and refused paths.
#include <fstream>

#include "engine/Resources.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Loads assets by path, without an extension, from a small tree of files that the fixture writes
// anew for each test. Level is an asset type of these tests, and its loader accepts content that
// starts with a digit and returns none for the rest, which gives the tests a file that exists but
// cannot be decoded. In-memory registrations are laid over the same tree to check which source
// wins and how types are matched.
struct Level : DataAsset {
    int rows = 0;
};

class ResourcesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        WriteResource("Database/Campaign Level/Level Data/level_1.json", "{\"rows\": 8}");
        WriteResource("Database/notes.txt", "hello");
        WriteResource("Levels/one.level", "3");
        WriteResource("Levels/two.level", "4");
        WriteResource("Levels/bad.level", "x");
        // The static initializer runs once per process although SetUp runs for each test, so the
        // loader is registered a single time and has to outlast the engine instances of earlier
        // tests.
        static const bool kLoader = [] {
            Resources::RegisterLoader<Level>({".level"},
                                             [](std::string_view bytes) -> std::unique_ptr<Level> {
                                                 // The empty check must come first, because reading
                                                 // the first character of an empty view is undefined.
                                                 if (bytes.empty() || bytes[0] < '0' || bytes[0] > '9')
                                                     return nullptr;
                                                 auto level = std::make_unique<Level>();
                                                 level->rows = bytes[0] - '0';
                                                 return level;
                                             });
            return true;
        }();
        (void)kLoader;
    }
    void WriteResource(const std::string& relative, const std::string& text) {
        const auto path = dataDir_ / "resources" / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
};

struct TextCase {
    const char* path;
    bool present;
    // Compared only when present is true; the cases for a miss leave it empty.
    const char* text;
};

class TextResourceTest : public ResourcesTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(TextResourceTest, TextAssetsArePresentOrNone) {
    LogCapture log;
    const TextCase& c = GetParam();
    Ref<TextAsset> asset = Resources::LoadText(c.path);
    EXPECT_EQ(asset.IsAlive(), c.present);
    if (c.present) {
        EXPECT_EQ(asset->Text(), c.text);
    }
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << "a miss is silent";
}

// Doubled and trailing slashes still reach the same file, so "Database//notes/" finds notes.txt.
// "Levels/one" does exist on disk, but as a .level file, which a text load does not consider.
INSTANTIATE_TEST_SUITE_P(
    Paths, TextResourceTest,
    ::testing::Values(TextCase{"Database/Campaign Level/Level Data/level_1", true, "{\"rows\": 8}"},
                      TextCase{"Database/notes", true, "hello"}, TextCase{"Database//notes/", true, "hello"},
                      TextCase{"Database/missing", false, ""},
                      TextCase{"Levels/one", false, ""}));  // not a text extension

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderAreRefused) {
    LogCapture log;
    // The second path starts inside the folder and climbs out later, and "./x" would stay inside
    // but is refused too. Unlike a plain miss, a refusal is logged: six paths, six errors.
    for (const char* path : {"../secret", "Database/../../etc/passwd", "/etc/passwd", "a\\b", "", "./x"}) {
        EXPECT_EQ(Resources::LoadText(path), nullptr) << path;
    }
    EXPECT_EQ(log.CountKind(LogKind::Error), 6u) << log.Dump();
}

TEST_F(ResourcesTest, TypedLoadersCachingAndUndecodableFiles) {
    LogCapture log;
    Ref<Level> one = Resources::Load<Level>("Levels/one");
    ASSERT_TRUE(one.IsAlive());
    EXPECT_EQ(one->rows, 3);
    EXPECT_EQ(one->Name(), "one");
    // Equal references mean the same object, not just equal contents.
    EXPECT_EQ(Resources::Load<Level>("Levels/one"), one) << "cached while alive";
    EXPECT_EQ(Resources::Load<Level>("Levels/bad"), nullptr);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "could not decode"));
    // The folder holds three .level files; bad.level starts with "x" and drops out.
    EXPECT_EQ(Resources::LoadAll<Level>("Levels").size(), 2u) << "the undecodable one is skipped";
    DestroyImmediate(one);
    Ref<Level> again = Resources::Load<Level>("Levels/one");
    EXPECT_TRUE(again.IsAlive());
    // The old reference still names the destroyed asset, so this shows that the cache did not hand
    // it out again.
    EXPECT_NE(again, one) << "a destroyed asset is loaded afresh";
}

TEST_F(ResourcesTest, InMemoryEntriesComeFirstAndAreTyped) {
    LogCapture log;
    // Uses the same path as notes.txt, whose text is "hello", so the result tells which source was
    // asked first.
    Resources::RegisterText("Database/notes", "from memory");
    Resources::RegisterAsset("Levels/virtual", [] {
        auto level = std::make_unique<Level>();
        level->rows = 9;
        return level;
    });
    EXPECT_EQ(Resources::LoadText("Database/notes")->Text(), "from memory");
    EXPECT_EQ(Resources::Load<Level>("Levels/virtual")->rows, 9);
    EXPECT_EQ(Resources::LoadText("Levels/virtual"), nullptr) << "wrong type reads as none";
    EXPECT_EQ(Resources::Load<DataAsset>("Levels/virtual")->Name(), "virtual") << "a base type matches";
    // The two decodable files plus the registered one; bad.level is skipped again.
    EXPECT_EQ(Resources::LoadAll<Level>("Levels").size(), 3u);
    // "Levels/virtual" has no file behind it, so once the registration is gone the load has
    // nothing to fall back on.
    ResetEngine();
    EXPECT_EQ(Resources::Load<Level>("Levels/virtual"), nullptr)
        << "registrations belong to the engine instance";
}

}  // namespace
}  // namespace engine::test
