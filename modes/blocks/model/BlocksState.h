#pragma once
// Internal to the model: the run-wide state behind Models::Blocks.
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "modes/blocks/model/BlockData.h"
#include "modes/blocks/model/BlocksTables.h"
#include "modes/blocks/model/BlocksTip.h"
#include "modes/blocks/model/Board.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::Models::detail {

// {count, threshold} of one ice band.
using IceBand = std::array<int, 2>;
// {length, colour, column} of a scripted tutorial block.
using GuideBlock = std::array<int, 3>;

struct BlocksState {
    Board board;
    int CurLevel = 1;
    int _loadNum = 0;
    std::unique_ptr<BlocksTip> _blocksTip;

    int _difficulty = 0;
    std::optional<LengthRate> _lengthRate;
    std::optional<LengthRateItem> _curLengthRate;
    std::optional<Level> _levelData;
    std::optional<HangNumByScore> _hangNumByScore;
    std::optional<UnitScore> _unitScore;
    std::optional<SP> _sp;
    std::optional<SPC> _spc;
    bool _spcConverted = false;
    std::array<std::optional<IceBand>, 3> _iceRandomRate{};
    int _iceStep = 0;
    int _blockSpecialHangCount = 0;
    int _specialBronzeRangeStart = 50;
    int _specialBronzeRangeEnd = 100;
    int _specialBronzeInterval = 100;
    int _specialGoldRangeStart = 100;
    int _specialGoldRangeEnd = 150;
    int _specialGoldInterval = 200;
    bool _parsedSpecialBlockRandomString = false;
    int _curStoneHang = 0;
    std::optional<std::vector<std::vector<GuideBlock>>> _guideBlocks;
    std::optional<std::array<int, 3>> _specialGoldEffRandomRate;
};

BlocksState& State();

// One draw of the mode's generator, both ends included.
inline int Rand(int min, int max) {
    return Other::Tools::GetNumFromRange(min, max);
}

}  // namespace BreakMode::Models::detail
