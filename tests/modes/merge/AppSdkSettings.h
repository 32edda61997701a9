#pragma once
// The stand-in SDKs' settings for the app's next run, written as <data folder>/sdk.json (read by the next
// engine instance on first use): ads that never fill (the fake network off, both SDK networks' loads
// unanswered), so a boot and a game show no ad unless a test turns a network on, then `members`, more
// sections as JSON object members (`"remoteConfig": {...}`).
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/App.h"
#include "sdk/core/Settings.h"

namespace merge::test {

inline constexpr std::string_view kAdsThatNeverFill =
    R"("ads": {"fake": {"activeMode": "off"}, "adnet_a": {"load": "never"}, "adnet_b": {"load": "never"}})";

inline void WriteAppSdkSettings(const std::filesystem::path& dataFolder, std::string_view members = {}) {
    std::filesystem::create_directories(dataFolder);
    std::string text = "{";
    text += kAdsThatNeverFill;
    if (!members.empty()) text += std::string(", ") + std::string(members);
    text += "}";
    std::ofstream(dataFolder / sdk::Settings::kFileName, std::ios::binary) << text;
}

}  // namespace merge::test
