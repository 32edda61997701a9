// Models::Blocks: row generation, the difficulty tables, levels, protection and ice.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "framework/common/Seam.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BlocksState.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::Models {

using detail::Rand;
using detail::State;
using Other::Tools;

namespace {

// The table is built on first use: ParseLengthRate stores it in the shared state, so the
// dereference below has a value. The reference stays tied to that state, and rows found through it
// are lost when UpdateDifficulty rebuilds the table.
const LengthRate& LengthTable() {
    detail::BlocksState& s = State();
    if (!s._lengthRate) Blocks::ParseLengthRate();
    return *s._lengthRate;
}

// Built on first use by UpdateLevelData, whose argument has no effect on the result. Row pointers
// taken from the table, as LevelRow does, hold until UpdateLevelData next replaces it.
const Level& LevelTable() {
    detail::BlocksState& s = State();
    if (!s._levelData) Blocks::UpdateLevelData(0);
    return *s._levelData;
}

const SP& ProtectTable() {
    detail::BlocksState& s = State();
    if (!s._sp) Blocks::UpdateSpecialProtect(0);
    return *s._sp;
}

// Returned non-const because CheckSpecialProtect turns the weights into running percentages in
// place.
SPC& ComboTable() {
    detail::BlocksState& s = State();
    if (!s._spc) {
        s._spc = BuildSPC();
        // The flag belongs to the table just built: fresh rows hold raw weights, so they must be
        // marked as not yet converted.
        s._spcConverted = false;
    }
    return *s._spc;
}

// "50,100,50" into {start, end, interval}; none (logged) for another text or an interval below 1.
std::optional<std::array<int, 3>> ParseWindow(std::string_view text, std::string_view name) {
    std::array<int, 3> values{};
    size_t count = 0;
    bool ok = true;
    // The bound includes text.size(), so a trailing comma yields one more, empty part, which
    // fails. For "50,100,50" the parts start at 0, 3 and 7; at then becomes 10, past the size of
    // 9, and count ends at 3.
    for (size_t at = 0; ok && at <= text.size(); ++count) {
        const size_t comma = std::min(text.find(',', at), text.size());
        std::string_view part = text.substr(at, comma - at);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
        int value = 0;
        // from_chars does not skip leading spaces and stops quietly at the first character that is
        // not part of the number. Hence the trimming above and the check that end reaches the end
        // of the part, which rejects "50x".
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // Testing count first rejects a fourth number before it could be written past the array.
        ok = count < values.size() && !part.empty() && error == std::errc() &&
             end == part.data() + part.size();
        if (ok) values[count] = value;
        at = comma + 1;
    }
    // The interval must be at least 1 because ShouldSpecial uses it as the divisor and the width
    // of each later window.
    if (!ok || count != values.size() || values[2] < 1) {
        engine::Log::Error(engine::Concat({"Blocks: the placement \"", text, "\" of ", name,
                                           " is not \"start,end,interval\"; the built-in window stays"}));
        return std::nullopt;
    }
    return values;
}

// Copies the configured windows into the state once. While both switches are off nothing is parsed
// and the flag stays clear, so turning one on later still takes effect at the next generated row.
void ParsePlacementWindows() {
    detail::BlocksState& s = State();
    const BreakModeValues& k = BreakModeConstant::Get();
    if (s._parsedSpecialBlockRandomString || !(k.SpecialBronzeSwitch || k.SpecialGoldSwitch)) return;
    // Set before parsing, so a malformed text is logged once and not again for each row.
    s._parsedSpecialBlockRandomString = true;
    if (const auto bronze = ParseWindow(k.SpecialBronzeRandom, "SpecialBronzeRandom")) {
        s._specialBronzeRangeStart = (*bronze)[0];
        s._specialBronzeRangeEnd = (*bronze)[1];
        s._specialBronzeInterval = (*bronze)[2];
    }
    if (const auto gold = ParseWindow(k.SpecialGoldRandom, "SpecialGoldRandom")) {
        s._specialGoldRangeStart = (*gold)[0];
        s._specialGoldRangeEnd = (*gold)[1];
        s._specialGoldInterval = (*gold)[2];
    }
}

// Fills columns [from, to) of `row` with blocks whose drawn lengths are cut to the room left.
void FillCut(BlockRow& row, int from, int to) {
    // Leaves no gap, and an empty range adds nothing. For columns 0 to 3, draws of 2 and then 4
    // give lengths 2 and 1, as only one column is left for the second.
    for (int column = from; column < to;) {
        const int length = std::min(Blocks::GetRandomLength(), to - column);
        const int color = Rand(1, kColorCount);
        row.push_back(NewBlock(length, color, column));
        column += length;
    }
}

// Returns the first row with this level number, or null when there is none. Levels are matched by
// value, not by position in the table.
const LevelItem* LevelRow(int level) {
    for (const LevelItem& item : LevelTable().data) {
        if (item.level == level) return &item;
    }
    return nullptr;
}

}  // namespace

// ---- rows ----

BlockRow Blocks::GetNextBlocksData() {
    // Serves scripted rows while the guide has some left, then random ones. A random row is made
    // in a fixed order: number of empty cells, lengths, shuffle, colours, then at most one
    // special. Scripted rows skip the block totals, the special counters and the stone row
    // counter.
    detail::BlocksState& s = State();
    BreakModeValues& k = BreakModeConstant::Get();
    Manager::GameStatus& status = k.GameStatusData;

    if (Player::IsInGuide()) {
        // Must come before the size test, as it gives _guideBlocks its value. When the script is
        // empty or used up, control falls through to the random row.
        GenerateGuideBlocks();
        const int next = Player::Get()._guideDataNextHangIndex;
        if (next >= 0 && next < static_cast<int>(s._guideBlocks->size())) {
            Player::AddGuideStepNextHangIndex();
            BlockRow row;
            for (const detail::GuideBlock& block : (*s._guideBlocks)[static_cast<size_t>(next)]) {
                row.push_back(NewBlock(block[0], block[1], block[2]));
            }
            return row;
        }
    }

    const int e = Rand(0, 100);
    int empties = 0;
    // The position of the first band holding the draw decides the count: index 0 means one empty
    // cell, index 1 two. Unset bands are skipped, and a draw outside the bands leaves no empty
    // cell.
    for (size_t i = 0; i < k.EmptyBlockRate.size(); ++i) {
        const std::optional<RateBand>& band = k.EmptyBlockRate[i];
        if (band && (*band)[0] <= e && e <= (*band)[1]) {
            empties = static_cast<int>(i) + 1;
            break;
        }
    }
    // Zeros stand for single empty cells and are shuffled together with the block lengths. In a
    // row 8 wide, 2 empties leave room for 6, so pieces might be 0, 0, 3, 1, 2 before the shuffle.
    std::vector<int> pieces(static_cast<size_t>(empties), 0);
    for (int room = kLie - empties; room >= 1;) {
        // A length that does not fit is drawn again, not cut, so small remainders favour short
        // blocks. A draw of 0 gives length 1 even when rate_1 is 0, which lets the redraw end with
        // a room of 1.
        int length = GetRandomLength();
        while (length > room) length = GetRandomLength();
        pieces.push_back(length);
        room -= length;
    }
    pieces = Tools::RandomSortList(pieces);

    BlockRow row;
    int column = 0;
    for (const int piece : pieces) {
        if (piece == 0) {
            ++column;
            continue;
        }
        row.push_back(NewBlock(piece, Rand(1, kColorCount), column));
        column += piece;
    }
    // Added before the specials are chosen, because ShouldSpecial compares its windows with a
    // total that includes this row.
    status.TotalBlockCount += static_cast<int>(row.size());
    const int last = static_cast<int>(row.size()) - 1;
    // Without blocks last is -1 and no random index exists. This exit also leaves the rainbow and
    // stone counters as they were.
    if (row.empty()) return row;

    // Rainbow goes first, then bronze, then gold; an earlier hit blocks the later kinds, so one
    // row carries one special at most.
    bool rainbow = false;
    if (k.SpecialRainbowSwitch) {
        s._blockSpecialHangCount += 1;
        // Below the minimum count there is no chance, from the minimum on each row draws against
        // the rate, and at the maximum the rainbow is certain. The counter restarts after a
        // placement.
        if ((s._blockSpecialHangCount >= k.BlockSpecialHangCountMin && Rand(0, 100) <= k.BlockSpecialRate) ||
            s._blockSpecialHangCount >= k.BlockSpecialHangCountMax) {
            row[static_cast<size_t>(Rand(0, last))]->Special = static_cast<int>(Special::Rainbow);
            s._blockSpecialHangCount = 0;
            rainbow = true;
        }
    }
    ParsePlacementWindows();
    bool bronze = false;
    // A row taken by a rainbow leaves LastBronze alone, so the bronze window is still open. If the
    // total then passes its end, ShouldSpecial forces the placement on a later row.
    if (!rainbow && k.SpecialBronzeSwitch) {
        const int b = ShouldSpecial(s._specialBronzeRangeStart, s._specialBronzeRangeEnd,
                                    s._specialBronzeInterval, status.TotalBlockCount, status.LastBronze);
        if (b != 0) {
            status.LastBronze = b;
            row[static_cast<size_t>(Rand(0, last))]->Special = static_cast<int>(Special::Bronze);
            bronze = true;
        }
    }
    // Gold also waits while another gold block is on the board or in the queued rows; its window
    // stays open in the same way.
    if (!rainbow && !bronze && k.SpecialGoldSwitch && !BlocksHaveSpecialGold()) {
        const int g = ShouldSpecial(s._specialGoldRangeStart, s._specialGoldRangeEnd, s._specialGoldInterval,
                                    status.TotalBlockCount, status.LastGold);
        if (g != 0) {
            status.LastGold = g;
            row[static_cast<size_t>(Rand(0, last))]->Special = static_cast<int>(Special::Gold);
        }
    }
    // Counts generated rows for GetStoneBlocks, which compares it with StoneGenerateHang and
    // resets it when it places a stone.
    s._curStoneHang += 1;
    return row;
}

// Builds a row whose only gap has the columns of one random block from the board, so that block
// would complete the row if it landed there. Blocks longer than 3 are not considered, and without
// a candidate an ordinary row is returned. These rows carry no specials and do not advance the
// stone row counter.
BlockRow Blocks::GetNextBlocksDataCanClear() {
    std::vector<int> candidates;
    for (int p = 0; p < kLie; ++p) {
        if (HaveBlock(p) && GetBlockDataByIndex(p)->Length <= 3) candidates.push_back(p);
    }
    if (candidates.empty()) return GetNextBlocksData();
    const BlockRef chosen = GetBlockDataByIndex(
        candidates[static_cast<size_t>(Rand(0, static_cast<int>(candidates.size()) - 1))]);
    const int column = GetLieByPos(chosen->Pos);
    BlockRow row;
    // The two fills leave exactly the chosen block's columns open. For length 2 at column 3 in a
    // row 8 wide, they cover columns 0 to 2 and 5 to 7.
    FillCut(row, 0, column);
    FillCut(row, column + chosen->Length, kLie);
    BreakModeConstant::Get().GameStatusData.TotalBlockCount += static_cast<int>(row.size());
    return row;
}

// Compares one draw with the running percentages of the row set by UpdateLengthRate. With
// thresholds 40, 70, 90 and 100, a draw of 70 gives 2 and 71 gives 3. Until a row has been set,
// lengths are uniform from 1 to kMaxBlockLength.
int Blocks::GetRandomLength() {
    const std::optional<LengthRateItem>& rates = State()._curLengthRate;
    const int n = Rand(0, 100);
    if (rates) {
        if (n <= rates->rate_1) return 1;
        if (n <= rates->rate_2) return 2;
        if (n <= rates->rate_3) return 3;
        if (n <= rates->rate_4) return 4;
    }
    return Rand(1, kMaxBlockLength);
}

// Decides whether a special is due for the current block total. Returns 0 for no, otherwise the
// number the caller must store as its last placement, since that number selects the next window.
int Blocks::ShouldSpecial(int rangeStart, int rangeEnd, int intervalNum, int curTotalCount, int lastNum) {
    int start = rangeStart;
    int end = rangeEnd;
    // A placement past the start moves on to a later window. With 50, 100, 50 and a last placement
    // at 73, passed is 23 / 50 = 0 and the window becomes 100 to 150; with 120 it is 70 / 50 = 1,
    // giving 150 to 200.
    if (lastNum > start && intervalNum > 0) {
        const int passed = (lastNum + intervalNum - end) / intervalNum;
        start = end + intervalNum * passed;
        end = start + intervalNum;
    }
    // Inside the window, each call has one chance in its width, 1 in 50 for 50 to 100. The start
    // is excluded and the end included.
    if (start < curTotalCount && curTotalCount <= end) return Rand(start + 1, end) == end ? curTotalCount : 0;
    // The window ran out, so the placement is forced. Returning end - 1 rather than the total
    // keeps the following window: 99 leads to 100 to 150, while a stored 100 would lead to 150 to
    // 200.
    if (curTotalCount > end) return end - 1;
    return 0;
}

void Blocks::GenerateGuideBlocks() {
    detail::BlocksState& s = State();
    if (s._guideBlocks) return;
    // Created before the version test, so an empty script also counts as generated and the work is
    // not repeated.
    s._guideBlocks.emplace();
    // The ten scripted rows of the four-step tutorial, {length, colour, column}.
    if (!BreakModeConstant::Get().GuideVersion.empty()) return;
    *s._guideBlocks = {
        {{2, 1, 0}, {3, 1, 3}}, {{2, 2, 0}, {3, 2, 2}},
        {{2, 3, 0}, {4, 3, 4}}, {{2, 4, 0}, {2, 5, 4}, {2, 1, 6}},
        {{3, 2, 0}, {3, 3, 5}}, {{2, 4, 2}, {4, 5, 4}},
        {{4, 1, 0}, {2, 2, 4}}, {{2, 3, 0}, {3, 4, 4}},
        {{2, 5, 0}, {3, 1, 2}}, {{1, 3, 0}, {3, 4, 3}, {2, 1, 6}},
    };
}

// ---- lengths and difficulty ----

bool Blocks::UpdateDifficulty(int difficulty) {
    // Rebuilds the length table. The row in effect is a separate copy, so GetRandomLength keeps
    // its old thresholds until UpdateLengthRate runs again.
    State()._difficulty = difficulty;
    ParseLengthRate();
    return true;
}

int Blocks::GetDifficulty() {
    return State()._difficulty;
}

// Turns each row's four weights into running percentages for GetRandomLength. Weights 1, 2, 3, 4
// add up to 10 and become 10, 30, 60, 100. It starts from newly built rows each time, so
// percentages are not converted twice.
void Blocks::ParseLengthRate() {
    LengthRate table = BuildLengthRate();
    for (LengthRateItem& item : table.data) {
        const float sum = static_cast<float>(item.rate_1 + item.rate_2 + item.rate_3 + item.rate_4);
        // The partial sums are taken before the fields they come from are overwritten.
        const int w1 = item.rate_1;
        const int w12 = item.rate_1 + item.rate_2;
        const int w123 = w12 + item.rate_3;
        item.rate_1 = Tools::ChinaRound(static_cast<float>(w1) / sum * 100.0f);
        item.rate_2 = Tools::ChinaRound(static_cast<float>(w12) / sum * 100.0f);
        item.rate_3 = Tools::ChinaRound(static_cast<float>(w123) / sum * 100.0f);
        // Fixed at 100 so that rounding cannot leave the highest draws without a length.
        item.rate_4 = 100;
    }
    State()._lengthRate = std::move(table);
}

// Picks the last row whose score_min does not exceed the slide count, so rows must be in ascending
// order. With minimums 0, 10 and 30, a count of 12 selects the row for 10. If no row qualifies,
// the previous choice stays in effect.
void Blocks::UpdateLengthRate(int slideNumber) {
    const std::vector<LengthRateItem>& rows = LengthTable().data;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->score_min <= slideNumber) {
            State()._curLengthRate = *row;
            return;
        }
    }
}

const LengthRate& Blocks::GetLengthRate() {
    return LengthTable();
}

// Null until UpdateLengthRate has found a row. The pointer refers to the shared state, so a later
// update changes what it shows.
const LengthRateItem* Blocks::GetCurLengthRate() {
    const std::optional<LengthRateItem>& rates = State()._curLengthRate;
    return rates ? &*rates : nullptr;
}

int Blocks::GetMaxHangNumByScore(int score) {
    // In the guide the score is ignored: step 2 gets 5 and the other steps get 2.
    if (Player::IsInGuide()) return Player::GetGuideStep() == 2 ? 5 : 2;
    detail::BlocksState& s = State();
    if (!s._hangNumByScore) s._hangNumByScore = BuildHangNumByScore();
    const std::vector<HangNumByScoreItem>& rows = s._hangNumByScore->data;
    // Searching backwards finds the highest minimum reached, which relies on ascending rows.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->score_min <= score) return row->hangNum;
    }
    // A score below the first minimum uses the first row instead of keeping an earlier result, as
    // UpdateLengthRate does.
    return rows.empty() ? 0 : rows.front().hangNum;
}

// Same backward search and fallbacks as GetMaxHangNumByScore, on a table that is also built once
// and kept.
int Blocks::GetUnitBlockScoreByCurScore(int score) {
    detail::BlocksState& s = State();
    if (!s._unitScore) s._unitScore = BuildUnitScore();
    const std::vector<UnitScoreItem>& rows = s._unitScore->data;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->score_min <= score) return row->score_unit;
    }
    return rows.empty() ? 0 : rows.front().score_unit;
}

// ---- levels ----

bool Blocks::UpdateLevelData(int /*level*/) {
    // Replaces the whole table whatever level is passed. CurLevel is not touched.
    State()._levelData = BuildLevel();
    return true;
}

const Level& Blocks::GetLevelData() {
    return LevelTable();
}

// Sets CurLevel to the last row whose score has been reached, so a lower score can also bring the
// level down. A score below the first row leaves the level as it was.
int Blocks::UpdateLevelByScore(int score) {
    const std::vector<LevelItem>& rows = LevelTable().data;
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (row->score <= score) {
            State().CurLevel = row->level;
            break;
        }
    }
    return State().CurLevel;
}

int Blocks::GetLevelScoreByLevel(int lvl) {
    const LevelItem* row = LevelRow(lvl);
    return row ? row->score : 0;
}

int Blocks::GetCurLevelScore() {
    return GetLevelScoreByLevel(CurLevel());
}

int Blocks::GetNextLevelScore() {
    // Past the last level there is no next row, so the last row's score is returned; an empty
    // table gives 0.
    if (const LevelItem* row = LevelRow(CurLevel() + 1)) return row->score;
    const std::vector<LevelItem>& rows = LevelTable().data;
    return rows.empty() ? 0 : rows.back().score;
}

// Each character of level_reward is one reward code. Codes that are unknown or not usable now are
// dropped and one of the rest is drawn, so a repeated code is proportionally more likely. The
// result is empty when the level is missing or nothing remains.
std::string Blocks::GetLevelUpReward(int level) {
    const LevelItem* row = LevelRow(level);
    if (!row) return {};
    const bool goldAllowed = BreakModeConstant::Get().SpecialGoldSwitch && !BlocksHaveSpecialGold();
    std::vector<std::string> codes;
    for (const char code : row->level_reward) {
        const std::string text(1, code);
        if (text == LEVEL_REWARD_TYPE_CLEAR_BLOCKS_1 || text == LEVEL_REWARD_TYPE_CLEAR_BLOCKS_2 ||
            text == LEVEL_REWARD_TYPE_CLEAR_BLOCKS_3 ||
            (text == LEVEL_REWARD_TYPE_BLOCK_TO_GOLD && goldAllowed)) {
            codes.push_back(text);
        }
    }
    if (codes.empty()) return {};
    return codes[static_cast<size_t>(Rand(0, static_cast<int>(codes.size()) - 1))];
}

// Applies a code from GetLevelUpReward and reports what changed: the cleared cells, or the cell
// turned to gold, with -1 for none. An unknown code changes nothing on the board.
void Blocks::UseLevelReward(std::string_view levelReward, std::vector<int>& clearBlocks, int& goldPosIndex) {
    clearBlocks.clear();
    goldPosIndex = -1;
    std::vector<int> candidates;
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = GetBlockDataByIndex(p);
        // Only plain, unfrozen blocks of two or more cells can be rewarded, so existing specials
        // and ice stay untouched.
        if (block && block->Special == 0 && block->Ice == 0 && block->Length >= 2) candidates.push_back(p);
    }
    // Removes the cell it returns, so no block is picked twice. The list must not be empty, which
    // both uses below check first.
    const auto take = [&candidates] {
        const size_t at = static_cast<size_t>(Rand(0, static_cast<int>(candidates.size()) - 1));
        const int cell = candidates[at];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
        return cell;
    };
    if (levelReward == LEVEL_REWARD_TYPE_BLOCK_TO_GOLD) {
        if (candidates.empty()) return;
        goldPosIndex = take();
        GetBlockDataByIndex(goldPosIndex)->Special = static_cast<int>(Special::Gold);
        return;
    }
    int count = 0;
    if (levelReward == LEVEL_REWARD_TYPE_CLEAR_BLOCKS_1) count = 1;
    if (levelReward == LEVEL_REWARD_TYPE_CLEAR_BLOCKS_2) count = 2;
    if (levelReward == LEVEL_REWARD_TYPE_CLEAR_BLOCKS_3) count = 3;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int cell = take();
        ClearBlockDataByIndex(cell);
        clearBlocks.push_back(cell);
    }
    // One rebuild after the last removal is enough, because the candidates were collected before
    // the first one.
    if (!clearBlocks.empty()) UpdateMap();
}

// ---- protection ----

bool Blocks::UpdateSpecialProtect(int /*specialProtectLevel*/) {
    State()._sp = BuildSP();
    return true;
}

namespace {

using BandField = int SPItem::*;

// Field `index` (1 to 5) of a protection row among `fields`; 0 for any other index.
int BandValue(const SPItem& item, int index, const std::array<BandField, 5>& fields) {
    // The range test comes before the subtraction, so an index of 0 cannot wrap to a huge array
    // position.
    return index >= 1 && index <= 5 ? item.*fields[static_cast<size_t>(index - 1)] : 0;
}

}  // namespace

// The four getters from here on differ only in the fields they list; the order of the list ties
// band 1 to 5 to its field.
int Blocks::GetcurScore_min(const SPItem& item, int index) {
    return BandValue(item, index,
                     {&SPItem::curScore_min_1, &SPItem::curScore_min_2, &SPItem::curScore_min_3,
                      &SPItem::curScore_min_4, &SPItem::curScore_min_5});
}

int Blocks::GetcurScore_max(const SPItem& item, int index) {
    return BandValue(item, index,
                     {&SPItem::curScore_max_1, &SPItem::curScore_max_2, &SPItem::curScore_max_3,
                      &SPItem::curScore_max_4, &SPItem::curScore_max_5});
}

int Blocks::GetcurRatedie(const SPItem& item, int index) {
    return BandValue(item, index,
                     {&SPItem::rate_die_1, &SPItem::rate_die_2, &SPItem::rate_die_3, &SPItem::rate_die_4,
                      &SPItem::rate_die_5});
}

int Blocks::GetcurNotRatedie(const SPItem& item, int index) {
    return BandValue(item, index,
                     {&SPItem::rate_notDie_1, &SPItem::rate_notDie_2, &SPItem::rate_notDie_3,
                      &SPItem::rate_notDie_4, &SPItem::rate_notDie_5});
}

// Returns the combo number of a protection to apply, or 0 for none. The best score selects a row,
// the slide count a band within it, and the danger state one of two rates. If that rate passes a
// draw, a second weighted draw picks the combo.
int Blocks::CheckSpecialProtect() {
    const std::vector<SPItem>& rows = ProtectTable().data;
    const int best = Player::Get()._bestScore;
    const int moves = BreakModeConstant::Get().GameStatusData.SlideNumber;
    // The emptiness test guards back(). A best score at or above the last row's maximum turns the
    // protection off.
    if (rows.empty() || best >= rows.back().bestScore_max) return 0;
    const bool dangerous = IsDangerous();
    int rate = 0;
    for (const SPItem& row : rows) {
        if (best < row.bestScore_min || best >= row.bestScore_max) continue;
        for (int band = 1; band <= 5; ++band) {
            // Bands include their minimum and exclude their maximum, so a slide count on a shared
            // border belongs to the later band. The values are compared with slides, not points.
            if (GetcurScore_min(row, band) <= moves && moves < GetcurScore_max(row, band)) {
                rate = dangerous ? GetcurRatedie(row, band) : GetcurNotRatedie(row, band);
                break;
            }
        }
    }
    // A rate of 0 is refused separately, because a draw of 0 would otherwise pass. A rate of 30
    // passes for draws 0 to 30.
    if (rate <= 0 || Rand(0, 100) > rate) return 0;

    detail::BlocksState& s = State();
    SPC& combos = ComboTable();
    // Done once per table, since the rows are overwritten in place and a second pass would add up
    // percentages as if they were weights.
    if (!s._spcConverted) {
        s._spcConverted = true;
        float die = 0.0f;
        float notDie = 0.0f;
        // The totals need their own pass, because the next loop overwrites the weights as it goes.
        for (const SPCItem& item : combos.data) {
            die += static_cast<float>(item.rate_die);
            notDie += static_cast<float>(item.rate_notDie);
        }
        int dieSoFar = 0;
        int notDieSoFar = 0;
        for (SPCItem& item : combos.data) {
            // The raw weight is added before the field is replaced. Weights 2, 3 and 5 end up as
            // 20, 50 and 100.
            dieSoFar += item.rate_die;
            notDieSoFar += item.rate_notDie;
            item.rate_die = Tools::ChinaRound(static_cast<float>(dieSoFar) / die * 100.0f);
            item.rate_notDie = Tools::ChinaRound(static_cast<float>(notDieSoFar) / notDie * 100.0f);
        }
    }
    const int m = Rand(0, 100);
    for (const SPCItem& item : combos.data) {
        // The first threshold not below the draw wins: with 20, 50 and 100, a draw of 50 picks the
        // second row and 51 the third.
        if ((dangerous ? item.rate_die : item.rate_notDie) >= m) return item.combo_num;
    }
    return 0;
}

// ---- ice ----

void Blocks::SetIceRandomRate(const LevelItem& levelData) {
    auto& bands = State()._iceRandomRate;
    for (std::optional<detail::IceBand>& band : bands) {
        // Gives each unset band a count of 1, while counts already present are kept. Afterwards
        // all bands have values, which GetIceBlocks relies on when it dereferences them.
        if (!band) band = detail::IceBand{1, 0};
    }
    const float sum = static_cast<float>(levelData.ice_1 + levelData.ice_2 + levelData.ice_3);
    // Avoids dividing by zero when the level has no ice weights; draws above 0 then fall to the
    // third band. Otherwise weights 5, 3 and 2 give thresholds 50, 80 and 100.
    if (sum == 0.0f) {
        (*bands[0])[1] = 0;
        (*bands[1])[1] = 0;
    } else {
        (*bands[0])[1] = Tools::ChinaRound(static_cast<float>(levelData.ice_1) / sum * 100.0f);
        (*bands[1])[1] =
            Tools::ChinaRound(static_cast<float>(levelData.ice_1 + levelData.ice_2) / sum * 100.0f);
    }
    (*bands[2])[1] = 100;
}

// Counts frozen blocks, not the cells they cover, as the limit max_ice_num is applied per block.
int Blocks::GetCurIceCount() {
    int count = 0;
    for (int p = 0; p < kCells; ++p) {
        if (HaveBlock(p) && HaveIce(p)) ++count;
    }
    return count;
}

// Freezes some blocks near the top of the stack and returns their cells. No value means that
// nothing was attempted; an empty list means that the attempt found no suitable block.
std::optional<std::vector<int>> Blocks::GetIceBlocks() {
    if (!BreakModeConstant::Get().IceBlockSwitch) return std::nullopt;
    const std::vector<LevelItem>& rows = LevelTable().data;
    const int score = Player::Get()._curScore;
    const LevelItem* level = nullptr;
    for (auto row = rows.rbegin(); row != rows.rend() && !level; ++row) {
        // The last row whose ice score is reached sets the rules, even if it is not the current
        // level. The current level's row serves only when no ice score has been reached.
        if (row->score_ice <= score) level = &*row;
    }
    if (!level) level = LevelRow(CurLevel());
    if (!level) return std::nullopt;
    SetIceRandomRate(*level);

    detail::BlocksState& s = State();
    s._iceStep += 1;
    // The step counter keeps its value here and when the allowance is 0, so once delta_step is
    // reached every later call tries again until an attempt gets through.
    if (s._iceStep < level->delta_step) return std::nullopt;

    const int frozen = GetCurIceCount();
    const int n = Rand(0, 100);
    int allowance = 0;
    for (const std::optional<detail::IceBand>& band : s._iceRandomRate) {
        // The band's count is capped by what max_ice_num still allows: with a limit of 5 and 3
        // frozen, a count of 3 becomes 2. No room at all leaves the allowance at 0.
        if (n <= (*band)[1] && std::min((*band)[0], level->max_ice_num - frozen) >= 1) {
            allowance = std::min((*band)[0], level->max_ice_num - frozen);
            break;
        }
    }
    if (allowance == 0) return std::nullopt;

    std::vector<int> candidates;
    const int top = GetHangNum() - 1;
    // Looks only at the top hang_num rows: with 6 rows and hang_num 2, rows 5 and 4. The test for
    // row 0 stops the walk when the stack is lower than that.
    for (int row = top; row >= 0 && row > top - level->hang_num; --row) {
        for (int p = row * kLie; p < (row + 1) * kLie; ++p) {
            if (HaveBlock(p) && !HaveSpecial(p) && !HaveIce(p)) candidates.push_back(p);
        }
    }
    std::vector<int> picked;
    for (int i = 0; i < allowance && !candidates.empty(); ++i) {
        const size_t at = static_cast<size_t>(Rand(0, static_cast<int>(candidates.size()) - 1));
        picked.push_back(candidates[at]);
        // Removing each pick keeps the chosen cells distinct.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    for (const int cell : picked) GetBlockDataByIndex(cell)->Ice = kIceFrozen;
    // Restarts the wait even when no block could be picked.
    s._iceStep = 0;
    return picked;
}

}  // namespace BreakMode::Models
