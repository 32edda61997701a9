#pragma once
// TextImageSystem: a label drawn as a row of sprite images, one per character (the combo badge's
// digits, a multiplier's "x2").
//
// CharacterDatabase: the character sprites, a data asset read from JSON
//   {"listCharacterData": [{"character": "0", "sprite": "UI/Digits/0"}, ...]}
// (sprite paths through engine::Sprites); GetCharacterData looks a one-character text up.
//
// TextImage: SetTextAndUpdateUI(text) stores the text and rebuilds; UpdateUI also runs at its first
// frame. A rebuild puts every shown image back into the pool of imageCharacterTemplate, then takes one
// per character of the text (UTF-8 characters), in order, under imageCharacterContainer, at rotation 0
// and scale 1, with the character's sprite, or with none and the error "Không có character data cho
// character: <c>" when the database has none. The container's layout places them. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Component.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "framework/pool/Pool.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace TextImageSystem {

struct CharacterData {
    std::string character;
    engine::SpriteRef sprite;
};

class CharacterDatabase final : public engine::DataAsset {
public:
    // The database at `path`, or none (logged).
    static engine::Ref<CharacterDatabase> Load(std::string_view path);
    // The database of `json`, or null with the reason in `error`; sprites are looked up now.
    static std::unique_ptr<CharacterDatabase> FromJson(std::string_view json, std::string& error);

    std::vector<CharacterData> listCharacterData;

    // The entry of that one-character text, or null.
    const CharacterData* GetCharacterData(std::string_view character);

private:
    std::unordered_map<std::string, size_t> lookup_;
    bool built_ = false;
};

class TextImage final : public engine::Component {
public:
    TextImage() = default;
    TextImage(const TextImage& other);

    std::string text;
    engine::Ref<CharacterDatabase> characterDatabase;
    engine::Ref<engine::Image> imageCharacterTemplate;
    engine::Ref<engine::SceneObject> imageCharacterContainer;

    const std::vector<engine::Ref<engine::Image>>& ListImageCharacter() const { return listImageCharacter_; }
    void SetTextAndUpdateUI(std::string value);
    void UpdateUI();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    // The pool of the image template, shared with every label of that template.
    void UsePool();

    std::vector<engine::Ref<engine::Image>> listImageCharacter_;
    std::shared_ptr<Nimbo::PoolSystem::Pool<engine::Image>> pool_;
};

}  // namespace TextImageSystem
