// The game's art against what names it: every sprite the designer tables, the screens' layouts, the theme
// and the board's parts name has its picture ("Art/<sprite>.svg") and librsvg reads it whole; every
// picture under resources/Art reads. A missing or broken file fails here, named with what asked for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "modes/merge/data/BallConfigData.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/render/Sprites.h"
#include "engine/render/VectorArt.h"
#include "runtime/Json.h"

namespace merge::test {
namespace {

namespace fs = std::filesystem;
using runtime::Json;

struct Named {
    std::string where;   // what names it: "Database/Shop.json", "UI/Layouts/Merge/Home Panel.json"
    std::string sprite;  // its resource path
};

std::optional<Json> ReadJson(const fs::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Json::Parse(text.str(), error);
}

// Every string member `key` anywhere in `json`.
void EachMember(const Json& json, std::string_view key, const std::function<void(const std::string&)>& visit) {
    if (json.IsObject()) {
        for (size_t i = 0; i < json.Keys().size(); ++i) {
            if (json.Keys()[i] == key && json.Items()[i].IsString()) visit(json.Items()[i].Text());
            EachMember(json.Items()[i], key, visit);
        }
    } else if (json.IsArray()) {
        for (const Json& item : json.Items()) EachMember(item, key, visit);
    }
}

// The sprites the shipped data names, with what names each. Failures to read a table are problems too.
std::vector<Named> NamedSprites(const fs::path& resources, std::vector<std::string>& problems) {
    std::vector<Named> named;
    const auto table = [&](const std::string& relative, std::string_view key, const std::string& prefix) {
        std::string error;
        const std::optional<Json> json = ReadJson(resources / relative, &error);
        if (!json) {
            problems.push_back(relative + ": " + error);
            return;
        }
        EachMember(*json, key, [&](const std::string& value) {
            if (!value.empty()) named.push_back({relative, prefix + value});
        });
    };
    table("Database/Icon Sprite.json", "path", "");
    table("Database/Reward Config.json", "icon", "");
    table("Database/Booster Info.json", "icon", "");
    table("Database/Shop.json", "Icon", "");
    table("Database/Game Item.json", "linkIcon", "Database/Game Item/Icon/");
    table("Database/Trophy League Rank Group.json", "linkCupIcon", "Database/Trophy League Rank Group/Cup Icon/");
    // The balls: every style's eleven levels, and each animated style's frames.
    {
        const std::string relative = "Database/Ball Config.json";
        std::string error;
        const std::optional<Json> json = ReadJson(resources / relative, &error);
        const Json* groups = json ? json->Find("BallGroup") : nullptr;
        if (groups == nullptr) problems.push_back(relative + ": no ball styles " + error);
        for (const Json& group : groups != nullptr ? groups->Items() : std::vector<Json>{}) {
            const Json* folder = group.Find("sprites");
            const Json* frames = group.Find("frames");
            if (folder == nullptr || !folder->IsString()) continue;
            for (int level = 0; level < 11; ++level) {
                const std::string icon = folder->Text() + "/" + std::to_string(level);
                named.push_back({relative, icon});
                const int count = frames != nullptr ? frames->TryInt32().value_or(0) : 0;
                for (int frame = 0; frame < count; ++frame) named.push_back({relative, icon + "/" + std::to_string(frame)});
            }
        }
    }
    // The screens and the theme.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(resources / "UI")) {
        if (entry.path().extension() != ".json") continue;
        const std::string relative = fs::relative(entry.path(), resources).string();
        table(relative, "sprite", "");
        if (entry.path().filename() == "Theme.json") {
            std::string error;
            if (const std::optional<Json> json = ReadJson(entry.path(), &error); json && json->Find("shapes") != nullptr)
                for (const Json& shape : json->Find("shapes")->Items()) named.push_back({relative, shape.Text()});
        }
    }
    // The board's parts and effects, named by the merge scene.
    for (const char* part : {"Game/box", "Game/Left", "Game/Right", "Game/Bottom", "Game/danger_line",
                             "Game/xmas_background", "Game/Effect/spark"})
        named.push_back({"the merge scene", part});
    for (int i = 0; i < 6; ++i) named.push_back({"the merge scene", "Game/Background/" + std::to_string(i)});
    return named;
}

// What is wrong with the named sprites' art: a missing file, or one librsvg cannot read.
std::vector<std::string> ArtProblems(const fs::path& resources, const std::vector<Named>& named) {
    std::vector<std::string> problems;
    for (const Named& n : named) {
        const fs::path file = resources / std::string(engine::kArtFolder) / (n.sprite + std::string(engine::kArtExtension));
        std::string error;
        if (!fs::is_regular_file(file)) {
            problems.push_back(n.where + ": " + n.sprite + ": no art (" + file.string() + ")");
        } else if (engine::VectorPicture::Open(file, &error) == nullptr) {
            problems.push_back(n.where + ": " + n.sprite + ": " + error);
        }
    }
    return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += "\n  " + line;
    return out;
}

TEST(ArtTest, EverySpriteTheTablesScreensAndBoardNameHasArtThatReads) {
    const fs::path resources = NIMBO_TEST_RESOURCES_DIR;
    std::vector<std::string> problems;
    const std::vector<Named> named = NamedSprites(resources, problems);
    // The tables were read: the last frame of the last animated style is among the names.
    EXPECT_TRUE(std::any_of(named.begin(), named.end(), [](const Named& n) { return n.sprite == "Ball/Vorla/10/5"; }));
    const std::vector<std::string> art = ArtProblems(resources, named);
    problems.insert(problems.end(), art.begin(), art.end());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(ArtTest, EveryPictureUnderTheArtFolderReads) {
    const fs::path art = fs::path(NIMBO_TEST_RESOURCES_DIR) / std::string(engine::kArtFolder);
    std::vector<std::string> problems;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        if (!entry.is_regular_file()) continue;
        std::string error;
        if (entry.path().extension() != engine::kArtExtension) {
            problems.push_back(entry.path().string() + ": not a picture the game reads");
        } else if (engine::VectorPicture::Open(entry.path(), &error) == nullptr) {
            problems.push_back(error);
        }
    }
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// A sliced picture stretches its middle row and column over the rest of its image: a picture whose borders
// meet leaves nothing to stretch, and a bar drawn from it shows its two ends with a gap between them.
TEST(ArtTest, EverySlicedPictureKeepsAMiddleToStretch) {
    const fs::path art = fs::path(NIMBO_TEST_RESOURCES_DIR) / std::string(engine::kArtFolder);
    std::vector<std::string> problems;
    int sliced = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(art)) {
        if (!entry.is_regular_file() || entry.path().extension() != engine::kArtExtension) continue;
        const std::unique_ptr<engine::VectorPicture> picture = engine::VectorPicture::Open(entry.path());
        if (picture == nullptr || !picture->Border().Any()) continue;
        ++sliced;
        const engine::SliceBorder& b = picture->Border();
        if (b.left + b.right >= picture->Size().x || b.bottom + b.top >= picture->Size().y)
            problems.push_back(fs::relative(entry.path(), art).string() + ": its borders leave no middle");
    }
    EXPECT_GT(sliced, 3);
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(ArtTest, AMissingOrUnreadablePictureIsNamedWithWhatAskedForIt) {
    const fs::path root = fs::temp_directory_path() / ("nimbo-art-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(root);
    fs::create_directories(root / "Art/Icon");
    std::ofstream(root / "Art/Icon/good.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    std::ofstream(root / "Art/Icon/cut.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect wid)";
    std::ofstream(root / "Art/Icon/sizeless.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg"><rect/></svg>)";
    const std::vector<std::string> problems = ArtProblems(
        root, {{"a table", "Icon/good"}, {"a table", "Icon/cut"}, {"a screen", "Icon/sizeless"}, {"a screen", "Icon/gone"}});
    ASSERT_EQ(problems.size(), 3u) << Joined(problems);
    EXPECT_NE(problems[0].find("a table: Icon/cut"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("a screen: Icon/sizeless: "), std::string::npos) << problems[1];
    EXPECT_NE(problems[1].find("no size"), std::string::npos) << problems[1];
    EXPECT_NE(problems[2].find("a screen: Icon/gone: no art"), std::string::npos) << problems[2];
    fs::remove_all(root);
}

// The game's own loading gives every ball its picture: the art is found by the sprite's path.
TEST(ArtTest, TheBallStylesLoadWithTheirPictures) {
    engine::EngineConfig config;
    config.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
    engine::Engine::Reset(config);
    const engine::Ref<BallConfigData> balls = BallConfigData::Load();
    ASSERT_NE(balls, nullptr);
    ASSERT_EQ(balls->BallGroup.size(), 7u);
    for (size_t style = 0; style < balls->BallGroup.size(); ++style) {
        const BallConfigGroup& group = balls->BallGroup[style];
        for (size_t level = 0; level < group.Icons.size(); ++level) {
            SCOPED_TRACE("style " + std::to_string(style) + " level " + std::to_string(level));
            EXPECT_FALSE(group.Icons[level]->texture.empty());
            EXPECT_EQ(group.Icons[level]->label.text, std::to_string(level));
            for (const engine::SpriteRef& frame : group.Ball[level].Icons) EXPECT_FALSE(frame->texture.empty());
        }
    }
    engine::Engine::Shutdown();
}

}  // namespace
}  // namespace merge::test
