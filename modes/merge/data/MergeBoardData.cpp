/*
 * Turns the merge board's JSON text into a MergeBoardData, whole or not at all. Both public entry
 * points hand the same Read function to the shared asset helpers, so the resource and a text
 * passed in directly meet the same checks. Read parses the text and fills a fresh object section
 * by section while one JsonReader gathers the failures. Only at the end does it decide whether the
 * object may leave; a parse error and a failed check both give a null pointer and a reason in the
 * error string.
 */
#include "modes/merge/data/MergeBoardData.h"

#include <memory>
#include <string>

#include "modes/merge/data/JsonAsset.h"
#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using runtime::Json;

namespace {

// After a successful parse a failed check does not stop the reading, so each value_or fallback has
// to be something the rest of the function can work with.
std::unique_ptr<MergeBoardData> Read(std::string_view text, std::string& error) {
    const std::optional<Json> document = Json::Parse(text, &error);
    if (!document) return nullptr;
    Nimbo::JsonReader f;
    auto data = std::make_unique<MergeBoardData>();

    if (const Json* balls = f.ArrayMember(*document, "", "balls")) {
        // A wrong count is only recorded here. The loop below runs over the array's real size, so
        // a short or long list is never indexed out of range.
        if (balls->Size() != static_cast<size_t>(MergeBoardData::kLevelCount))
            f.Fail("balls", "expected one ball per level, 0 to 10");
        // Starting at 0 lets one comparison test both rules: the first radius must be above 0 and
        // each later one above its predecessor. Radii of 0.3, 0.5, 0.5 fail at index 2, because
        // 0.5 <= 0.5.
        float previous = 0.0f;
        for (size_t i = 0; i < balls->Size(); ++i) {
            const std::string where = engine::Concat({"balls[", std::to_string(i), "]"});
            const float radius = f.Float(balls->Items()[i], where, "radius").value_or(0.0f);
            if (radius <= previous) f.Fail(where, "radius must be positive and grow with the level");
            previous = radius;
            data->ballRadius.push_back(radius);
        }
    }
    data->ballDensity = f.Float(*document, "", "ballDensity").value_or(0.0f);
    if (data->ballDensity <= 0.0f) f.Fail("ballDensity", "must be positive");
    if (const Json* weights = f.ArrayMember(*document, "", "spawnPercent")) {
        for (size_t i = 0; i < weights->Size(); ++i) {
            const std::string where = engine::Concat({"spawnPercent[", std::to_string(i), "]"});
            const int weight = f.IntValue(weights->Items()[i], where).value_or(0);
            if (weight < 0 || weight > 100) f.Fail(where, "a weight is 0 to 100");
            data->spawnPercent.push_back(weight);
        }
        // Fewer weights than levels are accepted; the list then covers the lowest levels only.
        if (data->spawnPercent.size() > static_cast<size_t>(MergeBoardData::kLevelCount))
            f.Fail("spawnPercent", "at most one weight per level");
    }
    if (const Json* materials = f.ObjectMember(*document, "", "materials")) {
        // Each key is paired with a pointer into data, so the loop variable is a copy but the
        // writes reach the real material.
        for (auto [key, material] :
             {std::pair{"normal", &data->normal}, std::pair{"noBounce", &data->noBounce}}) {
            const std::string where = engine::Concat({"materials.", key});
            if (const Json* m = f.ObjectMember(*materials, "materials", key)) {
                // Zero is a legal friction and bounciness, so the fallback is -1, which the check
                // below rejects.
                material->friction = f.Float(*m, where, "friction").value_or(-1.0f);
                material->bounciness = f.Float(*m, where, "bounciness").value_or(-1.0f);
                if (material->friction < 0.0f || material->bounciness < 0.0f)
                    f.Fail(where, "friction and bounciness are not negative");
            }
        }
    }
    data->comboIndex = f.Int(*document, "", "comboIndex").value_or(0);
    // The fallback is -1 and not 0, because 0 is a valid percent and would hide an absent value
    // from the range check.
    data->percent = f.Int(*document, "", "percent").value_or(-1);
    if (data->percent < 0 || data->percent > 100) f.Fail("percent", "a percent is 0 to 100");
    if (const Json* box = f.ObjectMember(*document, "", "box")) {
        MergeBoardData::Box& b = data->box;
        b.leftWallX = f.Float(*box, "box", "leftWallX").value_or(0.0f);
        b.rightWallX = f.Float(*box, "box", "rightWallX").value_or(0.0f);
        b.wallWidth = f.Float(*box, "box", "wallWidth").value_or(0.0f);
        b.wallHeight = f.Float(*box, "box", "wallHeight").value_or(0.0f);
        b.floorY = f.Float(*box, "box", "floorY").value_or(0.0f);
        b.floorWidth = f.Float(*box, "box", "floorWidth").value_or(0.0f);
        b.floorHeight = f.Float(*box, "box", "floorHeight").value_or(0.0f);
        if (b.wallWidth <= 0.0f || b.wallHeight <= 0.0f || b.floorWidth <= 0.0f || b.floorHeight <= 0.0f)
            f.Fail("box", "sizes must be positive");
        // Walls at -4.5 and 4.5 with a width of 1 pass, as 9 > 1. A distance equal to the width
        // fails, and so do swapped walls, whose distance is negative.
        if (b.rightWallX - b.leftWallX <= b.wallWidth) f.Fail("box", "the walls must stand apart");
    }
    data->dangerLineY = f.Float(*document, "", "dangerLineY").value_or(0.0f);
    if (const Json* camera = f.ObjectMember(*document, "", "camera")) {
        data->cameraOrthographicSize = f.Float(*camera, "camera", "orthographicSize").value_or(0.0f);
        data->cameraY = f.Float(*camera, "camera", "y").value_or(0.0f);
        if (data->cameraOrthographicSize <= 0.0f) f.Fail("camera.orthographicSize", "must be positive");
    }
    data->inputInteractableAtStart = f.Bool(*document, "", "inputInteractableAtStart").value_or(false);
    // Find is asked first because the section is optional. Without it, or without one of its keys,
    // a colour keeps the value that Look gives it.
    if (document->Find("look") != nullptr) {
        if (const Json* look = f.ObjectMember(*document, "", "look")) {
            MergeBoardData::Look& l = data->look;
            for (auto [key, colour] : {std::pair{"background", &l.background}, std::pair{"wall", &l.wall},
                                       std::pair{"floor", &l.floor}, std::pair{"dangerLine", &l.dangerLine}})
                if (look->Find(key) != nullptr) *colour = f.Color(*look, "look", key).value_or(*colour);
        }
    }

    // Returning null here destroys the partly filled object, so no caller sees values from a
    // rejected file.
    if (!f.Ok()) {
        error = f.Error();
        return nullptr;
    }
    return data;
}

}  // namespace

engine::Ref<MergeBoardData> MergeBoardData::Load() {
    return LoadJsonAsset<MergeBoardData>(kResourcePath, "MergeBoardData", &Read);
}

engine::Ref<MergeBoardData> MergeBoardData::FromJson(std::string_view text, std::string* error) {
    return JsonAssetFromText<MergeBoardData>(text, error, &Read);
}
