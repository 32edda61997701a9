/*
 * Turns a string into a row of pooled images by looking up a sprite for each character. The
 * database is parsed from JSON through a loader registered on first use, and builds its lookup
 * index on the first query. A label gets its pool from its template, then each rebuild returns the
 * old images, splits the text and takes new ones in reading order. The pool must exist before a
 * rebuild can draw; without a template the rebuild does nothing.
 */
#include "ui/popups/TextImage.h"

#include "engine/CloneMap.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "framework/pool/PoolManager.h"
#include "runtime/Json.h"

namespace TextImageSystem {

namespace {

// The UTF-8 characters of `text` (a malformed byte stands alone).
std::vector<std::string_view> Characters(std::string_view text) {
    // The returned views point into the caller's text, which must stay alive and unchanged while
    // they are used.
    std::vector<std::string_view> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte's high bits give the length: 0xC3 shifted right by 5 is 6, so "ô" (0xC3
        // 0xB4) takes 2 bytes. A stray continuation byte such as 0x80 matches no pattern and takes
        // 1.
        size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken one byte at a time, so no view is
        // shorter than its stated length.
        if (i + length > text.size()) length = 1;
        out.push_back(text.substr(i, length));
        i += length;
    }
    return out;
}

}  // namespace

// ---- database ----

std::unique_ptr<CharacterDatabase> CharacterDatabase::FromJson(std::string_view json, std::string& error) {
    const std::optional<runtime::Json> doc = runtime::Json::Parse(json, &error);
    if (!doc) return nullptr;
    // A document that is not an object takes the same error path as one without the list.
    const runtime::Json* list = doc->IsObject() ? doc->Find("listCharacterData") : nullptr;
    if (list == nullptr || !list->IsArray()) {
        error = "listCharacterData: expected a list";
        return nullptr;
    }
    auto db = std::make_unique<CharacterDatabase>();
    for (size_t i = 0; i < list->Size(); ++i) {
        const runtime::Json& item = list->Items()[i];
        const runtime::Json* character = item.Find("character");
        const runtime::Json* sprite = item.Find("sprite");
        // Counting characters rather than bytes accepts "ô" and rejects both "" and "10". One bad
        // entry rejects the whole database, not just itself.
        if (character == nullptr || !character->IsString() || Characters(character->Text()).size() != 1) {
            error = engine::Concat({"listCharacterData[", std::to_string(i), "].character: expected one character"});
            return nullptr;
        }
        CharacterData data;
        data.character = character->Text();
        // An entry without a usable sprite is still kept. Its character is then found by the
        // lookup and drawn with no sprite, without the missing-data error of UpdateUI.
        if (sprite != nullptr && sprite->IsString()) {
            data.sprite = engine::Sprites::Load(sprite->Text());
            if (data.sprite == nullptr)
                engine::Log::Warning("CharacterDatabase: no sprite \"" + sprite->Text() + "\" for \"" + data.character + "\"");
        }
        db->listCharacterData.push_back(std::move(data));
    }
    return db;
}

engine::Ref<CharacterDatabase> CharacterDatabase::Load(std::string_view path) {
    // The static initialiser runs once, on the first call, so the loader is registered before the
    // Resources::Load below needs it and is not registered again.
    static const bool registered = [] {
        engine::Resources::RegisterLoader<CharacterDatabase>({".json"}, [](std::string_view bytes) {
            std::string error;
            std::unique_ptr<CharacterDatabase> db = FromJson(bytes, error);
            if (db == nullptr) engine::Log::Error("CharacterDatabase: " + error);
            return db;
        });
        return true;
    }();
    (void)registered;
    engine::Ref<CharacterDatabase> db = engine::Resources::Load<CharacterDatabase>(path);
    if (db == nullptr) engine::Log::Error(engine::Concat({"CharacterDatabase: nothing loaded from \"", path, "\""}));
    return db;
}

const CharacterData* CharacterDatabase::GetCharacterData(std::string_view character) {
    // The index is built once, so entries added to listCharacterData after the first query are not
    // found. The flag, rather than an empty map, marks it as built, so an empty list is not
    // scanned again.
    if (!built_) {
        built_ = true;
        // emplace keeps the existing key, so the first of duplicate characters wins. Indexes are
        // stored instead of pointers because they survive a reallocation of the vector.
        for (size_t i = 0; i < listCharacterData.size(); ++i) lookup_.emplace(listCharacterData[i].character, i);
    }
    const auto it = lookup_.find(std::string(character));
    // The pointer refers to an element of listCharacterData and must not be held across changes to
    // that list.
    return it == lookup_.end() ? nullptr : &listCharacterData[it->second];
}

// ---- label ----

TextImage::TextImage(const TextImage& other)
    : engine::Component(other),
      text(other.text),
      characterDatabase(other.characterDatabase),
      imageCharacterTemplate(other.imageCharacterTemplate),
      imageCharacterContainer(other.imageCharacterContainer) {}

void TextImage::OnCloned(const engine::CloneMap& map) {
    imageCharacterTemplate = map.Map(imageCharacterTemplate);
    imageCharacterContainer = map.Map(imageCharacterContainer);
}

void TextImage::OnCreate() {
    UsePool();
}

void TextImage::UsePool() {
    // Once a pool is held, assigning another template has no effect on this label. With no
    // template yet, the call leaves pool_ null and a later rebuild tries again.
    if (pool_ != nullptr || imageCharacterTemplate == nullptr) return;
    // Keyed by the template's identity as text: every label of one template shares the pool.
    const engine::ObjectId templateId = imageCharacterTemplate.Id();
    // The generation separates a new object from an earlier one that had the same index, and the
    // dot keeps the pairs 1, 23 and 12, 3 from giving the same text.
    const Nimbo::PoolSystem::PoolId id(engine::Concat(
        {"TextImage ", std::to_string(templateId.index), ".", std::to_string(templateId.generation)}));
    pool_ = Nimbo::PoolSystem::PoolManager::GetOrCreatePool<engine::Image>(id, imageCharacterTemplate);
}

void TextImage::OnStart() {
    UpdateUI();
}

void TextImage::SetTextAndUpdateUI(std::string value) {
    text = std::move(value);
    UpdateUI();
}

void TextImage::UpdateUI() {
    // Repeated here because the template may have been assigned after OnCreate ran.
    UsePool();
    if (pool_ == nullptr) return;
    // All old images go back before any is taken, so the rebuild can reuse them. References whose
    // image is gone are skipped.
    for (const engine::Ref<engine::Image>& image : listImageCharacter_)
        if (image != nullptr) pool_->PutIn(image, true);
    listImageCharacter_.clear();
    const engine::Ref<engine::SceneObject> container = imageCharacterContainer;
    CharacterDatabase* db = characterDatabase.Get();
    for (std::string_view character : Characters(text)) {
        engine::Ref<engine::Image> image = pool_->GetOut(container);
        // When the pool gives nothing, that character is left out and the list holds no null entry
        // from this loop.
        if (image == nullptr) continue;
        listImageCharacter_.push_back(image);
        engine::Transform& t = image->GetTransform();
        // A reused image may sit anywhere among the container's children. Moving each one to the
        // end in turn makes the sibling order match the text.
        t.SetAsLastSibling();
        t.SetLocalRotation(engine::Quaternion::Identity());
        t.SetLocalScale(engine::Vector3::One());
        const CharacterData* data = db != nullptr ? db->GetCharacterData(character) : nullptr;
        if (data == nullptr)
            engine::Log::Error(engine::Concat({"Không có character data cho character: ", character}), &Owner());
        // The sprite is assigned even when it is null, since a pooled image may still carry the
        // one from its previous use.
        image->SetSprite(data != nullptr ? data->sprite : nullptr);
    }
}

}  // namespace TextImageSystem
