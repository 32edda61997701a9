/*
 * Reads the mode's look data from one JSON resource and builds sprites from it on demand. The
 * parsed look and the finished sprites live together in a per-run state, so both are made anew in
 * each engine run. Current loads the look on its first call; the Find methods search its lists by
 * id, and Sprite uses FindSprite to build what the cache does not hold yet.
 */
#include "modes/pegfall/catalog/PegfallLook.h"

#include <map>
#include <utility>

#include "data/json/JsonReader.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/render/VectorArt.h"
#include "framework/common/RunScope.h"

namespace Pegfall {
namespace {

constexpr float kPixelsPerUnit = 100.0f;

struct RunState {
    bool read = false;
    PegfallLook look;
    // The transparent comparator std::less<> lets find take a string_view without building a
    // std::string first.
    std::map<std::string, engine::SpriteRef, std::less<>> sprites;
};

RunState& Run() {
    static Nimbo::PerRun<RunState> state;
    return state.Get();
}

// A linear search in which the first entry wins if an id occurs twice. The pointer leads into the
// list itself, so it holds only while that list is neither changed nor destroyed.
template <class T>
const T* FindById(const std::vector<T>& list, std::string_view id) {
    for (const T& entry : list) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

}  // namespace

const PegfallLook& PegfallLook::Current() {
    RunState& run = Run();
    if (run.read) return run.look;
    // Set before the load, so a missing or unfit file is logged once and not tried again in this
    // run.
    run.read = true;
    const engine::Ref<engine::TextAsset> text = engine::Resources::LoadText(kPath);
    if (text == nullptr) {
        engine::Log::Error(engine::Concat({"PegfallLook: no look at \"", kPath, "\"; no template can be built"}));
        return run.look;
    }
    std::string error;
    if (!Read(text->Text(), run.look, &error))
        engine::Log::Error(engine::Concat({"PegfallLook: \"", kPath, "\" does not fit (", error, "); no template can be built"}));
    return run.look;
}

bool PegfallLook::Read(std::string_view text, PegfallLook& look, std::string* error) {
    return Nimbo::JsonReader::Read(text, look, error);
}

const SpriteLook* PegfallLook::FindSprite(std::string_view spriteId) const {
    return FindById(sprites, spriteId);
}
const EffectLook* PegfallLook::FindEffect(std::string_view effectId) const {
    return FindById(effects, effectId);
}
const PieceLook* PegfallLook::FindPiece(std::string_view templateId) const {
    return FindById(pieces, templateId);
}
const OverlayLook* PegfallLook::FindOverlay(std::string_view templateId) const {
    return FindById(overlays, templateId);
}
const BoardLook* PegfallLook::FindBoard(std::string_view templateId) const {
    return FindById(boards, templateId);
}
const BallSkinLook* PegfallLook::FindBallSkin(std::string_view modelId) const {
    return FindById(ballSkins, modelId);
}

engine::SpriteRef PegfallLook::Sprite(std::string_view spriteId) const {
    // An empty id means no picture is wanted, so it gives none without an error.
    if (spriteId.empty()) return nullptr;
    RunState& run = Run();
    if (auto cached = run.sprites.find(spriteId); cached != run.sprites.end()) return cached->second;
    const SpriteLook* look = FindSprite(spriteId);
    if (look == nullptr) {
        engine::Log::Error(engine::Concat({"PegfallLook: no sprite \"", spriteId, "\""}));
        // A miss is not cached, so each further request for the same id searches and logs again.
        return nullptr;
    }
    // Look sizes are in world units: a width of 1.5 becomes 150 pixels, which at 100 pixels per
    // unit is drawn 1.5 units wide. Scaling and pixelsPerUnit must use the same constant or
    // sprites change size.
    engine::Sprite sprite{.name = look->id,
                          .sizePixels = {look->width * kPixelsPerUnit, look->height * kPixelsPerUnit},
                          .pivot = {0.5f, 0.5f},
                          .pixelsPerUnit = kPixelsPerUnit,
                          .atlas = {},
                          // The art of the sprite's path (the piece icons' folder) unless an image is named.
                          .texture = !look->texture.empty() ? look->texture
                                                            : engine::ArtFileFor(engine::Concat({kArtFolder, look->id})),
                          .placeholder = {}};
    // Any shape other than Disc is drawn as a rectangle.
    sprite.placeholder.shape =
        look->shape == LookShape::Disc ? engine::PlaceholderShape::Disc : engine::PlaceholderShape::Rectangle;
    sprite.placeholder.color = look->color;
    sprite.placeholder.caption = look->caption;
    sprite.placeholder.captionColor = look->captionColor;
    engine::SpriteRef made = std::make_shared<const engine::Sprite>(std::move(sprite));
    // The key is copied into a string of its own, because the caller's view may not outlive this
    // call.
    run.sprites.emplace(std::string(spriteId), made);
    return made;
}

}  // namespace Pegfall
