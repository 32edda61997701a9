/*
 * Reads the HUD's JSON text into a MergeHudData and gives the scene a set of values it can use
 * even when that fails. Read fills a new object, collects failures in one JsonReader and returns
 * the object only if there were none. Load passes Read to the shared asset helper, and Current
 * puts a default-built object in place of a missing asset.
 */
#include "modes/merge/data/MergeHudData.h"

#include <memory>

#include "modes/merge/data/JsonAsset.h"
#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "runtime/Json.h"

using runtime::Json;

namespace {

std::unique_ptr<MergeHudData> Read(std::string_view text, std::string& error) {
    const std::optional<Json> document = Json::Parse(text, &error);
    if (!document) return nullptr;
    Nimbo::JsonReader f;
    auto data = std::make_unique<MergeHudData>();
    // A price of 0 is allowed, so the fallback for an absent value must be negative to be caught
    // by the next check. The times and pool sizes below use -1 for the same reason.
    data->revivePrice = f.Int(*document, "", "revivePrice").value_or(-1);
    if (data->revivePrice < 0) f.Fail("revivePrice", "a price is not negative");
    if (const Json* tags = f.ObjectMember(*document, "", "rewarded")) {
        // The key is both the JSON member's name and part of the path in error messages, such as
        // "rewarded.revive"; the pointer leads to the tag to fill.
        for (auto [key, tag] : {std::pair{"revive", &data->revive}, std::pair{"rewardIngame", &data->rewardIngame},
                                std::pair{"newBall", &data->newBall}, std::pair{"recommend", &data->recommend},
                                std::pair{"booster", &data->booster}}) {
            const std::string where = engine::Concat({"rewarded.", key});
            if (const Json* t = f.ObjectMember(*tags, "rewarded", key)) {
                tag->where = f.Text(*t, where, "where").value_or("");
                tag->reason = f.Text(*t, where, "reason").value_or("");
            }
        }
    }
    if (const Json* tutorial = f.ObjectMember(*document, "", "tutorial")) {
        data->deltaShot = f.Float(*tutorial, "tutorial", "deltaShot").value_or(-1.0f);
        data->arrowSpeed = f.Float(*tutorial, "tutorial", "arrowSpeed").value_or(-1.0f);
        if (data->deltaShot < 0.0f || data->arrowSpeed < 0.0f) f.Fail("tutorial", "times are not negative");
    }
    if (const Json* texts = f.ObjectMember(*document, "", "texts")) {
        data->radiusOffset = f.Float(*texts, "texts", "radiusOffset").value_or(-1.0f);
        data->hitTextPool = f.Int(*texts, "texts", "hitTextPool").value_or(-1);
        data->comboTextPool = f.Int(*texts, "texts", "comboTextPool").value_or(-1);
        data->comboBadgePool = f.Int(*texts, "texts", "comboBadgePool").value_or(-1);
        if (data->radiusOffset < 0.0f || data->hitTextPool < 0 || data->comboTextPool < 0 || data->comboBadgePool < 0)
            f.Fail("texts", "sizes are not negative");
    }
    if (const Json* backgrounds = f.ArrayMember(*document, "", "backgrounds")) {
        for (size_t i = 0; i < backgrounds->Size(); ++i) {
            const std::string where = engine::Concat({"backgrounds[", std::to_string(i), "]"});
            if (auto color = f.ColorValue(backgrounds->Items()[i], where)) data->backgrounds.push_back(*color);
        }
        // An array with no usable colour fails the whole asset, so a loaded object has at least
        // one background.
        if (data->backgrounds.empty()) f.Fail("backgrounds", "at least the default background");
    }
    data->greenColor = f.Color(*document, "", "greenColor").value_or(engine::Color::White());
    if (!f.Ok()) {
        error = f.Error();
        return nullptr;
    }
    return data;
}

}  // namespace

engine::Ref<MergeHudData> MergeHudData::Load() {
    return LoadJsonAsset<MergeHudData>(kPath, "MergeHudData", &Read);
}

const MergeHudData& MergeHudData::Current() {
    // A function static outlives every caller, so a reference to it can be returned. It is
    // default-built, which leaves its backgrounds list empty; code that indexes the list must
    // allow for that.
    static MergeHudData defaults;
    const MergeHudData* loaded = Load().Get();
    return loaded != nullptr ? *loaded : defaults;
}
