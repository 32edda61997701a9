/*
 * Parses the ball style asset into per-style tables and answers sprite and name lookups from them.
 * Read checks the document and hands out an object only if nothing failed, which lets the lookups
 * index a group by level without testing its sizes. A lookup first resolves the style to a group,
 * then tests the level, and gives an empty value when there is no group or no such level. Load and
 * FromJson both go through Read, so they accept the same documents.
 */
#include "modes/merge/data/BallConfigData.h"

#include <memory>
#include <string>

#include "modes/merge/GameMode.h"
#include "modes/merge/data/JsonAsset.h"
#include "data/json/JsonReader.h"
#include "modes/merge/data/MergeBoardData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/render/Sprites.h"

using runtime::Json;

namespace {

// Sizes every per-level table here and is the number of names a style must bring. The error texts
// below spell the range out as 0 to 10 and have to be changed along with it.
constexpr int kLevelCount = MergeBoardData::kLevelCount;
// GetRandomBallIcon draws from the first five styles only.
constexpr int kRandomStyleCount = 5;

// The sprite registered at `path`, registered first (a placeholder of the given size, named after the path)
// when missing.
engine::SpriteRef SpriteAt(const std::string& path, const engine::Sprite& shape) {
    // A sprite already registered wins and `shape` is then ignored, so reading the asset again
    // does not change the look of sprites made earlier.
    if (engine::SpriteRef found = engine::Sprites::Find(path)) return found;
    engine::Sprite sprite = shape;
    sprite.name = path;
    engine::Sprites::Register(path, sprite);
    return engine::Sprites::Load(path);
}

// Problems are gathered in `f` and tested at a few points, so one bad value does not need its own
// return. On failure the half-built object is dropped and `error` gets the reader's text.
std::unique_ptr<BallConfigData> Read(std::string_view text, std::string& error) {
    const std::optional<Json> document = Json::Parse(text, &error);
    if (!document) return nullptr;
    Nimbo::JsonReader f;
    engine::Sprite shape;
    if (const Json* sprite = f.ObjectMember(*document, "", "sprite")) {
        // A size that cannot be read becomes 0, which the test for positive sizes refuses.
        shape.sizePixels.x = f.Float(*sprite, "sprite", "widthPixels").value_or(0.0f);
        shape.sizePixels.y = f.Float(*sprite, "sprite", "heightPixels").value_or(0.0f);
        shape.pixelsPerUnit = f.Float(*sprite, "sprite", "pixelsPerUnit").value_or(0.0f);
        if (shape.sizePixels.x <= 0.0f || shape.sizePixels.y <= 0.0f || shape.pixelsPerUnit <= 0.0f)
            f.Fail("sprite", "sizes must be positive");
    }
    // Until the balls have their art, each level is a disc in its colour with its level written on it.
    std::vector<engine::SpritePlaceholder> looks(kLevelCount, {engine::PlaceholderShape::Disc, engine::Color::White(), {},
                                                               engine::Color::Black()});
    for (int level = 0; level < kLevelCount; ++level)
        looks[static_cast<size_t>(level)].caption = std::to_string(level);
    // Tested first because the section is optional: without it the balls stay white discs with
    // black captions.
    if (document->Find("placeholder") != nullptr) {
        const Json* placeholder = f.ObjectMember(*document, "", "placeholder");
        if (const Json* levels = placeholder != nullptr ? f.ArrayMember(*placeholder, "placeholder", "levels") : nullptr) {
            if (levels->Size() != static_cast<size_t>(kLevelCount))
                f.Fail("placeholder.levels", "expected one look per level, 0 to 10");
            // Both bounds are needed, since a wrong count is only noted above and the loop still
            // runs. With 13 entries for 11 levels it stops after the eleventh; with 9 the last two
            // levels keep their default look.
            for (size_t i = 0; i < levels->Size() && i < looks.size(); ++i) {
                const std::string where = engine::Concat({"placeholder.levels[", std::to_string(i), "]"});
                looks[i].color = f.Color(levels->Items()[i], where, "color").value_or(looks[i].color);
                looks[i].captionColor = f.Color(levels->Items()[i], where, "caption").value_or(looks[i].captionColor);
            }
        }
    }
    auto data = std::make_unique<BallConfigData>();
    if (const Json* groups = f.ArrayMember(*document, "", "BallGroup")) {
        // Stops at the first failure, including one from the sections above, so a document already
        // refused registers no further sprites.
        for (size_t g = 0; g < groups->Size() && f.Ok(); ++g) {
            const Json& item = groups->Items()[g];
            const std::string where = engine::Concat({"BallGroup[", std::to_string(g), "]"});
            BallConfigGroup group;
            group.IsAnim = f.Bool(item, where, "IsAnim").value_or(false);
            const std::string folder = f.Text(item, where, "sprites").value_or("");
            // A still style counts as one frame and needs no "frames" in the asset. An animated
            // one without a readable number gets 0 and is refused below.
            const int frames = group.IsAnim ? f.Int(item, where, "frames").value_or(0) : 1;
            if (frames < 1) f.Fail(where, "an animated style needs at least one frame");
            if (const Json* names = f.ArrayMember(item, where, "BallName")) {
                if (names->Size() != static_cast<size_t>(kLevelCount))
                    f.Fail(where, "expected one name per level, 0 to 10");
                for (size_t i = 0; i < names->Size(); ++i)
                    group.BallName.push_back(
                        f.TextValue(names->Items()[i],
                                    engine::Concat({where, ".BallName[", std::to_string(i), "]"}))
                            .value_or(""));
            }
            // Leaves before sprites are made, so no path is built from a missing folder or a bad
            // frame count.
            if (!f.Ok()) break;
            for (int level = 0; level < kLevelCount; ++level) {
                // `shape` is reused for all levels: its size is shared, while look and label are
                // overwritten on each pass.
                shape.placeholder = looks[static_cast<size_t>(level)];
                shape.label.text = std::to_string(level);
                // With folder "A", level 3 gives "A/3", and its first animation frame is "A/3/0".
                const std::string icon = engine::Concat({folder, "/", std::to_string(level)});
                group.Icons.push_back(SpriteAt(icon, shape));
                BallConfigItem frameList;
                if (group.IsAnim) {
                    for (int frame = 0; frame < frames; ++frame)
                        frameList.Icons.push_back(
                            SpriteAt(engine::Concat({icon, "/", std::to_string(frame)}), shape));
                } else {
                    // A still style gets a list of one, its icon, so GetBallListIcon works for
                    // both kinds of style.
                    frameList.Icons.push_back(group.Icons.back());
                }
                group.Ball.push_back(std::move(frameList));
            }
            data->BallGroup.push_back(std::move(group));
        }
        // Tested only when nothing has failed, because a failure in the first group also leaves
        // the list empty and has its own reason.
        if (f.Ok() && data->BallGroup.empty()) f.Fail("BallGroup", "expected at least one style");
    }
    if (!f.Ok()) {
        error = f.Error();
        return nullptr;
    }
    return data;
}

// GetBallListIcon returns a reference, so its empty answer must outlive the call; a local vector
// would dangle.
const std::vector<engine::SpriteRef>& NoFrames() {
    static const std::vector<engine::SpriteRef> kNone;
    return kNone;
}

bool LevelInRange(int level) {
    if (level >= 0 && level < kLevelCount) return true;
    engine::Log::Error(engine::Concat({"BallConfigData: no ball of level ", std::to_string(level)}));
    return false;
}

}  // namespace

// Null only when there are no groups at all. With 5 groups, style 4 gives the last one, while 5 or
// -1 logs an error and gives the first. The pointer leads into BallGroup and is good only while
// that vector is unchanged.
const BallConfigGroup* BallConfigData::Group(int style) const {
    if (BallGroup.empty()) return nullptr;
    if (style >= 0 && static_cast<size_t>(style) < BallGroup.size())
        return &BallGroup[static_cast<size_t>(style)];
    engine::Log::Error(engine::Concat(
        {"BallConfigData: no ball style ", std::to_string(style), "; the first style is drawn"}));
    return &BallGroup.front();
}

// Without a GameMode, style 0 is used.
const BallConfigGroup* BallConfigData::CurrentGroup() const {
    const GameMode* mode = GameMode::Instance();
    return Group(mode != nullptr ? static_cast<int>(mode->gameStyle) : 0);
}

bool BallConfigData::IsAnim() const {
    const BallConfigGroup* group = CurrentGroup();
    return group != nullptr && group->IsAnim;
}

engine::SpriteRef BallConfigData::GetBallIcon(int level) const {
    const GameMode* mode = GameMode::Instance();
    return GetBallIcon(level, mode != nullptr ? static_cast<int>(mode->gameStyle) : 0);
}

engine::SpriteRef BallConfigData::GetBallIcon(int level, int style) const {
    const BallConfigGroup* group = Group(style);
    if (group == nullptr || !LevelInRange(level)) return {};
    const auto index = static_cast<size_t>(level);
    // An animated style answers with frame 0 from its frame list, not with the separate icon: for
    // level 3 that is "A/3/0" and not "A/3".
    if (group->IsAnim) {
        const std::vector<engine::SpriteRef>& frames = group->Ball[index].Icons;
        return frames.empty() ? engine::SpriteRef() : frames.front();
    }
    return group->Icons[index];
}

const std::vector<engine::SpriteRef>& BallConfigData::GetBallListIcon(int level) const {
    const BallConfigGroup* group = CurrentGroup();
    if (group == nullptr || !LevelInRange(level)) return NoFrames();
    return group->Ball[static_cast<size_t>(level)].Icons;
}

std::string BallConfigData::GetBallName(int level) const {
    const BallConfigGroup* group = CurrentGroup();
    if (group == nullptr || !LevelInRange(level)) return {};
    return group->BallName[static_cast<size_t>(level)];
}

// The upper bounds are counts and are not drawn themselves, so the style is 0 to 4. If the asset
// has fewer groups, a style beyond them falls back to the first group and logs an error, which
// makes that group come up more often.
engine::SpriteRef BallConfigData::GetRandomBallIcon() const {
    const int style = engine::Random::Range(0, kRandomStyleCount);
    const int level = engine::Random::Range(0, kLevelCount);
    return GetBallIcon(level, style);
}

engine::Ref<BallConfigData> BallConfigData::Load() {
    return LoadJsonAsset<BallConfigData>(kResourcePath, "BallConfigData", &Read);
}

// Sprites are registered in the shared table here too, just as when the asset is loaded by path.
engine::Ref<BallConfigData> BallConfigData::FromJson(std::string_view text, std::string* error) {
    return JsonAssetFromText<BallConfigData>(text, error, &Read);
}
