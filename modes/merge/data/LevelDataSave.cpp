/*
 * Turns the dropped balls into JSON and back, and decides when the stored board may be replaced.
 * LoadData fills Data from the preferences; Spawn puts those balls on the board and sets
 * `spawned`, without which SaveData and ForceSave return at once. Both saves end in Write, which
 * rebuilds Data from the balls before storing it, so snapshot and stored text agree. After
 * ForceSave the next Spawn can therefore restore from Data without another LoadData.
 */
#include "modes/merge/data/LevelDataSave.h"

#include <cmath>
#include <optional>

#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "data/prefs/PrefData.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "runtime/Json.h"

using runtime::Json;

namespace {

constexpr int kIndent = 4;

bool IsFinite(engine::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A float member read over `value`; false when present but not a number.
bool ReadFloatOver(const Json& object, std::string_view key, float& value) {
    const Json* member = object.Find(key);
    if (member == nullptr) return true;
    const std::optional<float> number = member->TryFloat();
    if (!number) return false;
    value = *number;
    return true;
}

// A missing member keeps its default, so an element without "Level" is a ball of level 0. A member
// of the wrong type gives false, and `item` may then be half filled.
bool ReadItem(const Json& element, LevelSaveItemInfo& item) {
    if (!element.IsObject()) return false;
    if (const Json* level = element.Find("Level")) {
        const std::optional<int32_t> number = level->TryInt32();
        if (!number) return false;
        item.Level = *number;
    }
    if (const Json* position = element.Find("Position")) {
        if (!position->IsObject()) return false;
        if (!ReadFloatOver(*position, "x", item.Position.x) ||
            !ReadFloatOver(*position, "y", item.Position.y) ||
            !ReadFloatOver(*position, "z", item.Position.z))
            return false;
    }
    return true;
}

}  // namespace

LevelSaveItemInfo::LevelSaveItemInfo(const BallItem& ball)
    : Level(ball.Level), Position(ball.GetTransform().Position()) {}

std::string LevelDataSave::ToJson(const LevelSaveInfo& info) {
    Json items = Json::Array();
    for (const LevelSaveItemInfo& item : info.Items) {
        Json position = Json::Object();
        position.Set("x", Json(item.Position.x));
        position.Set("y", Json(item.Position.y));
        position.Set("z", Json(item.Position.z));
        Json element = Json::Object();
        element.Set("Level", Json(item.Level));
        element.Set("Position", std::move(position));
        items.Push(std::move(element));
    }
    Json data = Json::Object();
    data.Set("Items", std::move(items));
    Json root = Json::Object();
    root.Set("Data", std::move(data));
    return root.Print(kIndent);
}

bool LevelDataSave::ReadOver(std::string_view text, LevelSaveInfo& info) {
    const std::optional<Json> root = Json::Parse(text);
    if (!root || !root->IsObject()) return false;
    // Works on a copy, so a failure further down leaves `info` untouched. The copy starts from
    // `info` so that a text without "Data" or "Items" keeps the balls it had.
    LevelSaveInfo read = info;
    if (const Json* data = root->Find("Data")) {
        if (!data->IsObject()) return false;
        if (const Json* items = data->Find("Items")) {
            if (!items->IsArray()) return false;
            // Cleared only once "Items" is known to be an array; an empty array thus gives an
            // empty board.
            read.Items.clear();
            for (const Json& element : items->Items()) {
                LevelSaveItemInfo item;
                // A malformed element refuses the whole text, whereas a well-formed ball with an
                // unusable value is only skipped below.
                if (!ReadItem(element, item)) return false;
                // With a top level of 10, a ball of level 11 is left out and the rest are still
                // read.
                if (item.Level < 0 || item.Level > GameSpawner::kMaxLevel || !IsFinite(item.Position)) {
                    engine::Log::Warning(
                        engine::Concat({"LevelDataSave: a saved ball of level ", std::to_string(item.Level),
                                        " cannot be placed and is left out"}));
                    continue;
                }
                read.Items.push_back(item);
            }
        }
    }
    info = std::move(read);
    return true;
}

void LevelDataSave::LoadData() {
    spawned = false;
    const std::string text = PrefData::LevelData();
    if (text.empty()) {
        // Empty text means that no board is stored, so old balls must go; unreadable text keeps
        // them instead.
        Data.Items.clear();
        return;
    }
    if (!ReadOver(text, Data)) engine::Log::Error("Data invalid");
}

void LevelDataSave::Spawn() {
    if (spawned) return;
    spawned = true;
    // An empty snapshot means a fresh board, and points from an earlier one must not carry over to
    // it.
    if (Data.Items.empty()) PrefData::ResetPoint();
    GameManager* manager = GameManager::TryInstance();
    GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    if (spawner == nullptr) {
        engine::Log::Error("LevelDataSave: no merge board to restore the saved balls on");
        return;
    }
    for (const LevelSaveItemInfo& item : Data.Items) {
        // Restored balls are marked as having landed already, since they return to where they lay.
        // A ball that could not be spawned is passed over.
        if (BallItem* ball = spawner->SpawnBallActive(item.Level, item.Position).Get()) ball->Hit = true;
    }
}

void LevelDataSave::SaveData() {
    if (!spawned) return;
    GameManager* manager = GameManager::TryInstance();
    GameSpawner* spawner = manager != nullptr ? manager->spawner.Get() : nullptr;
    if (spawner == nullptr) return;
    Write(spawner->GetAllBall());
}

// Takes the balls from the caller, so unlike SaveData it needs no GameManager. The flag is cleared
// last, and a second call in the same life writes nothing.
void LevelDataSave::ForceSave(const std::vector<engine::Ref<BallItem>>& items) {
    if (!spawned) return;
    Write(items);
    (void)engine::Preferences::Flush();
    spawned = false;
}

// Null references and balls that are not Triggerable are left out; the others keep their order.
// With none left, the text is still a board with an empty "Items" list, not the empty text.
void LevelDataSave::Write(const std::vector<engine::Ref<BallItem>>& items) {
    Data.Items.clear();
    for (const engine::Ref<BallItem>& ref : items) {
        const BallItem* ball = ref.Get();
        if (ball != nullptr && ball->Triggerable) Data.Items.emplace_back(*ball);
    }
    PrefData::SetLevelData(ToJson(Data));
}
