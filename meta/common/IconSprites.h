#pragma once
// IconSprites: the icon sprites of the meta screens (item icons, reward icons, flying coins), listed by
// resource path in the table "Database/Icon Sprite" with their pixel sizes and their look. A listed icon
// is registered with the engine's sprite registry on its first load (as its image file when the row
// names one, else its art when there is some, else as a placeholder shape of its size and colour) and
// loads like any other sprite afterwards.
//
//     engine::SpriteRef icon = IconSprites::Load("Database/Game Item/Icon/coin");
//
// Main thread only (sprite registry and data tables).
#include <string>
#include <string_view>

#include "data/tables/RecordInfo.h"
#include "data/tables/SoTableOneId.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"

namespace Meta {

// One icon: its size, and how it draws while it has no image file (a disc or a rectangle in `color`, with
// `caption` on it), or the image file (`texture`, relative to the resources folder) once there is one.
struct IconSpriteRow {
    std::string path;
    float widthPixels = 100.0f;
    float heightPixels = 100.0f;
    bool disc = false;
    engine::Color color = engine::Color::White();
    std::string caption;
    engine::Color captionColor = engine::Color::Black();
    std::string texture;
};
NIMBO_RECORD(IconSpriteRow, path, widthPixels, heightPixels, disc, color, caption, captionColor, texture);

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
    // now; else its art, when there is some; else none. Logs nothing on a miss (callers log their own
    // miss lines).
    static engine::SpriteRef Load(std::string_view path);
    // Registers the sprite `row` describes under its path (a row of any table of this form) and returns
    // it; none for a row without a positive size.
    static engine::SpriteRef Register(const IconSpriteRow& row);
};

}  // namespace Meta
