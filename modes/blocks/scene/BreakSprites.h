#pragma once
// BreakSprites: the block-puzzle scene's sprites (blocks by colour and length, decorations, backgrounds),
// listed by resource path in the table "Database/Break Sprite" with their pixel size and their look. A
// listed sprite is registered on its first load: its image file when the row names one (`texture`), else
// a placeholder shape of its size and colour, so the art replaces the placeholders by filling the rows.
// Main thread only.
#include <string>
#include <string_view>

#include "data/tables/SoTableOneId.h"
#include "engine/Sprite.h"
#include "meta/common/IconSprites.h"

namespace BreakMode {

class BreakSpriteTable
    : public Nimbo::DataTableSystem::SoTableSystem::SoTableOneId<BreakSpriteTable, Meta::IconSpriteRow,
                                                                 std::string> {
public:
    std::string MainPath() const override { return "Database/Break Sprite"; }
    std::string GetRowId(const Meta::IconSpriteRow& row) const override { return row.path; }
};

class BreakSprites final {
public:
    BreakSprites() = delete;

    // The sprite registered at `path`, else the table's row registered now, else none (nothing logged:
    // callers log their own misses).
    static engine::SpriteRef Load(std::string_view path);
};

}  // namespace BreakMode
