#pragma once
// ManagerLocalData: the block-puzzle mode's keys in the game's one preference store (engine::Preferences,
// shared with PrefData and the other modes). Plain values are texts, whole numbers or floats; tables are
// records stored as their JSON text (TableJson). Nothing is cached: every Get reads the store and every
// Set writes it (made durable by SaveData or the store's own writer).
//
// Tables read back are checked: a text that is not a whole record of its kind is logged once per read
//     "ManagerLocalData: the table \"<key>\" is damaged (<reason>); it is read as absent"
// and read as absent, so the caller installs a fresh record (and a later store replaces the damaged
// text); a partly read record is never handed out or written back. An absent key, an empty text and the
// text null read as absent without a log line. Main thread only.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "modes/blocks/model/TableJson.h"

namespace BreakMode::Manager {

class ManagerLocalData {
public:
    ManagerLocalData() = delete;

    // Key constants; each value equals its name.
    static constexpr std::string_view BLOCKS_DATA = "BLOCKS_DATA";
    static constexpr std::string_view SCORE_CUR = "SCORE_CUR";
    static constexpr std::string_view SCORE_BEST = "SCORE_BEST";
    static constexpr std::string_view LEFT_INNING_TIME = "LEFT_INNING_TIME";
    static constexpr std::string_view TOTAL_SCORE = "TOTAL_SCORE";
    static constexpr std::string_view TOTAL_ROUND = "TOTAL_ROUND";
    static constexpr std::string_view MUSIC_ON_OFF = "MUSIC_ON_OFF";
    static constexpr std::string_view MUSIC_VOLUME = "MUSIC_VOLUME";
    static constexpr std::string_view SOUND_ON_OFF = "SOUND_ON_OFF";
    static constexpr std::string_view SOUND_VOLUME = "SOUND_VOLUME";
    static constexpr std::string_view NEW_BEST_STATUS = "NEW_BEST_STATUS";
    static constexpr std::string_view NO_NEW_BEST_ROUND = "NO_NEW_BEST_ROUND";
    static constexpr std::string_view NEW_BEST_ROUND = "NEW_BEST_ROUND";
    static constexpr std::string_view RATE = "RATE";
    static constexpr std::string_view LOGIN = "LOGIN";
    static constexpr std::string_view SECONDCHANCE_USED = "SECONDCHANCE_USED";
    static constexpr std::string_view SHOW_REWARD_VIDEO_SUCCESS = "SHOW_REWARD_VIDEO_SUCCESS";
    static constexpr std::string_view GUIDE = "GUIDE";
    static constexpr std::string_view AF = "AF";
    static constexpr std::string_view AF_PLAY_ROUND = "AF_PLAY_ROUND";
    static constexpr std::string_view AF_ROUND_OVER_SCORE = "AF_ROUND_OVER_SCORE";
    static constexpr std::string_view AF_PLAY_DAY = "AF_PLAY_DAY";
    static constexpr std::string_view GAME_STATUS = "GAME_STATUS";
    static constexpr std::string_view ICE_TIP_GUIDE = "ICE_TIP_GUIDE";
    static constexpr std::string_view GOLD = "GOLD";
    static constexpr std::string_view PROP_DATA = "PROP_DATA";
    static constexpr std::string_view VIBRATE_SWITCH = "VIBRATE_SWITCH";
    static constexpr std::string_view STONE_TIP_GUIDE = "STONE_TIP_GUIDE";
    static constexpr std::string_view ADREVENUE = "ADREVENUE";

    // Every key of the mode, in declared order.
    static const std::array<std::string_view, 29>& Keys();

    // Nothing to prepare (the store opens on first use).
    static void InitData() {}
    static bool HaveData(std::string_view key);
    // The stored value, or "" / 0 / 0.0 when absent (or stored as another kind).
    static std::string GetStringData(std::string_view key);
    static int GetIntData(std::string_view key);
    static float GetFloatData(std::string_view key);
    // Writes at once, without a flush.
    static void SetStringData(std::string_view key, std::string_view value);
    static void SetIntData(std::string_view key, int value);
    static void SetFloatData(std::string_view key, float value);
    // Deletes the key when present.
    static void ClearData(std::string_view key);
    // Deletes every key of this mode (Keys()); the other modes' keys and the shared coins stay.
    static void DeleteAll();
    // Flushes the store to disk; false when the file could not be written (the changes stay pending).
    static bool SaveData();

    // The record stored under `key`, or none when absent or damaged (see above).
    template <class T>
    static std::optional<T> GetTableData(std::string_view key) {
        const std::optional<std::string> text = TableText(key);
        if (!text) return std::nullopt;
        std::string error;
        std::optional<T> value = TableJson::Read<T>(*text, &error);
        if (!value) LogDamagedTable(key, error);
        return value;
    }
    // Writes the record's text under `key`, without a flush.
    template <class T>
    static void SetTableData(std::string_view key, const T& value) {
        SetStringData(key, TableJson::Write(value));
    }

    // The text stored under `key` for a table read, or none when absent, empty or null.
    static std::optional<std::string> TableText(std::string_view key);
    static void LogDamagedTable(std::string_view key, std::string_view reason);
};

}  // namespace BreakMode::Manager
