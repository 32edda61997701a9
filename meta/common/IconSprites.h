#pragma once
// IconSprites: the icon sprites of the meta screens (item icons, reward icons, flying coins), listed by
// resource path with their pixel sizes in the table "Database/Icon Sprite". The game ships no image
// files: a listed icon is registered with the engine's sprite registry on its first load, so it draws as
// a placeholder of its size and loads like any other sprite afterwards.
//
//     engine::SpriteRef icon = IconSprites::Load("Database/Game Item/Icon/coin");
//
// Main thread only (sprite registry and data tables).
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"
#include "engine/Sprite.h"

namespace Meta {

struct IconSpriteRow {
    std::string path;
    float widthPixels = 100.0f;
    float heightPixels = 100.0f;
};
NIMBO_RECORD(IconSpriteRow, path, widthPixels, heightPixels);

class IconSpriteTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<IconSpriteTable, IconSpriteRow,
                                                                 std::string> {
public:
    std::string MainPath() const override { return "Database/Icon Sprite"; }
    std::string GetRowId(const IconSpriteRow& row) const override { return row.path; }
};

class IconSprites final {
public:
    IconSprites() = delete;

    // The sprite registered at `path`; else, when the icon table lists the path, that icon registered
    // now; else none. Logs nothing on a miss (callers log their own miss lines).
    static engine::SpriteRef Load(std::string_view path);
};

}  // namespace Meta
