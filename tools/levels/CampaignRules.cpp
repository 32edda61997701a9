/*
 * Turns a JSON file into the campaign rules the level tools run on, handing back either a filled
 * record or nothing plus a reason, and answers on which level an element is introduced.
 */
#include "tools/levels/CampaignRules.h"

#include <fstream>
#include <sstream>

#include "data/json/JsonReader.h"

namespace PegfallLevels {

// Campaign levels count from 1, so the 0 for an unnamed element never reads as a later
// introduction in LevelCheck.
int CampaignRules::IntroductionOf(const std::string& element) const {
    for (const Introduction& introduction : introductions)
        if (introduction.element == element) return introduction.level;
    return 0;
}

std::optional<CampaignRules> CampaignRules::Read(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error != nullptr) *error = "cannot read " + file.string();
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    CampaignRules rules;
    std::string reason;
    if (!Nimbo::JsonReader::Read(text.str(), rules, &reason)) {
        if (error != nullptr) *error = file.string() + ": " + reason;
        return std::nullopt;
    }
    return rules;
}

std::filesystem::path CampaignRules::DefaultFile() {
    return std::filesystem::path(NIMBO_LEVEL_TOOLS_DIR) / kFileName;
}

}  // namespace PegfallLevels
