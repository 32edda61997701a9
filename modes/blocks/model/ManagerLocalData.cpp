/*
 * Maps the mode's typed reads and writes straight onto the shared preference store and holds no
 * state of its own. A table read first passes through the text filter here, which turns empty and
 * null texts into "none"; the header's template then parses what is left and reports a failed
 * parse through the log function. Writes stay pending until a flush, and the mode-wide delete
 * walks the key list so that keys of other modes are not touched.
 */
#include "modes/blocks/model/ManagerLocalData.h"

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Preferences.h"

namespace BreakMode::Manager {

// This list decides what DeleteAll removes: a key constant declared in the header but not entered
// here would survive a reset. The array size appears here, in the declaration and in the
// definition's return type, so a new key means changing all of them together. The array is static,
// so the returned reference stays valid.
const std::array<std::string_view, 29>& ManagerLocalData::Keys() {
    static constexpr std::array<std::string_view, 29> kKeys = {BLOCKS_DATA,
                                                               SCORE_CUR,
                                                               SCORE_BEST,
                                                               LEFT_INNING_TIME,
                                                               TOTAL_SCORE,
                                                               TOTAL_ROUND,
                                                               MUSIC_ON_OFF,
                                                               MUSIC_VOLUME,
                                                               SOUND_ON_OFF,
                                                               SOUND_VOLUME,
                                                               NEW_BEST_STATUS,
                                                               NO_NEW_BEST_ROUND,
                                                               NEW_BEST_ROUND,
                                                               RATE,
                                                               LOGIN,
                                                               SECONDCHANCE_USED,
                                                               SHOW_REWARD_VIDEO_SUCCESS,
                                                               GUIDE,
                                                               AF,
                                                               AF_PLAY_ROUND,
                                                               AF_ROUND_OVER_SCORE,
                                                               AF_PLAY_DAY,
                                                               GAME_STATUS,
                                                               ICE_TIP_GUIDE,
                                                               GOLD,
                                                               PROP_DATA,
                                                               VIBRATE_SWITCH,
                                                               STONE_TIP_GUIDE,
                                                               ADREVENUE};
    return kKeys;
}

bool ManagerLocalData::HaveData(std::string_view key) {
    return engine::Preferences::HasKey(key);
}

std::string ManagerLocalData::GetStringData(std::string_view key) {
    return engine::Preferences::GetString(key);
}

int ManagerLocalData::GetIntData(std::string_view key) {
    return engine::Preferences::GetInt(key);
}

float ManagerLocalData::GetFloatData(std::string_view key) {
    return engine::Preferences::GetFloat(key);
}

void ManagerLocalData::SetStringData(std::string_view key, std::string_view value) {
    engine::Preferences::SetString(key, value);
}

void ManagerLocalData::SetIntData(std::string_view key, int value) {
    engine::Preferences::SetInt(key, value);
}

void ManagerLocalData::SetFloatData(std::string_view key, float value) {
    engine::Preferences::SetFloat(key, value);
}

void ManagerLocalData::ClearData(std::string_view key) {
    // An absent key causes no delete call on the store.
    if (engine::Preferences::HasKey(key)) engine::Preferences::DeleteKey(key);
}

void ManagerLocalData::DeleteAll() {
    // The removals are not flushed here; a caller that needs them on disk at once must follow with
    // SaveData.
    for (std::string_view key : Keys()) ClearData(key);
}

bool ManagerLocalData::SaveData() {
    return engine::Preferences::Flush();
}

// Separates "nothing stored" from "something to parse", so that only the latter can be logged as
// damaged. The text is returned with its surrounding whitespace; trimming serves the null test
// alone.
std::optional<std::string> ManagerLocalData::TableText(std::string_view key) {
    std::string text = engine::Preferences::GetString(key);
    const size_t first = text.find_first_not_of(" \t\r\n");
    // Covers the absent key, which reads as "", as well as a text of whitespace only.
    if (first == std::string::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(" \t\r\n");
    // Compares the whole trimmed text: " null " counts as absent, while "nullx" is passed on to
    // the parser. The second search cannot fail, because the first one found a character.
    if (text.compare(first, last - first + 1, "null") == 0) return std::nullopt;
    return text;
}

void ManagerLocalData::LogDamagedTable(std::string_view key, std::string_view reason) {
    engine::Log::Error(engine::Concat(
        {"ManagerLocalData: the table \"", key, "\" is damaged (", reason, "); it is read as absent"}));
}

}  // namespace BreakMode::Manager
