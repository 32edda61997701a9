/*
 * Looks up booster rows by kind and flattens their descriptions; Icon keeps the loaded sprite in
 * the row, so later calls skip the load.
 */
#include "meta/common/BoosterInfo.h"

#include "meta/common/IconSprites.h"

std::shared_ptr<const BoosterInfoRow> BoosterInfoTable::Find(BoosterType type) {
    return GetRowByIdWithLog(type);
}

engine::SpriteRef BoosterInfoTable::Icon(BoosterType type) {
    const RowRef row = GetRowByIdWithLog(type);
    if (!row) return {};
    if (!row->iconCached) row->iconCached = Meta::IconSprites::Load(row->icon);
    return row->iconCached;
}

std::string BoosterInfoTable::OneLine(std::string_view description) {
    std::string line;
    bool space = false;
    for (const char c : description) {
        if (c == '\n' || c == ' ') {
            // A gap is only noted here and written before the next character, so runs shrink to
            // one space and both ends are trimmed.
            space = !line.empty();
            continue;
        }
        if (space) line += ' ';
        space = false;
        line += c;
    }
    return line;
}
