// Models::Blocks: the special blocks and the board-wide operations of the boosters and the switched-off
// offers and props.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>
#include <string>

#include "framework/common/Seam.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BlocksState.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/model/QueuedRows.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::Models {

using detail::Rand;
using detail::State;
using Other::Tools;

namespace {

bool IsGoldOrBronze(const BlockData& block) {
    return block.Special == static_cast<int>(Special::Gold) ||
           block.Special == static_cast<int>(Special::Bronze);
}

// The heads of the blocks touching `special` from the row above and the row below: heads on the cells
// over and under its cells (above before below, per column), then the block covering the cell over its
// head from the left, then the one covering the cell under it from the left.
std::vector<int> EdgeCells(const BlockData& special) {
    const int p = special.Pos;
    std::vector<int> cells;
    for (int i = 0; i < special.Length; ++i) {
        if (Blocks::HaveBlock(p + i + kLie)) cells.push_back(p + i + kLie);
        if (Blocks::HaveBlock(p + i - kLie)) cells.push_back(p + i - kLie);
    }
    // Adds the block that covers the cell without starting on it. As its head lies left of the
    // special's own columns, the loop above cannot have listed it already.
    const auto coveredFromLeft = [&cells](int cell, int walkFrom) {
        // The cell must be on the board, occupied and not a head. Only then is the first head met
        // on the walk to the left the block covering it.
        if (!IsOnBoard(cell) || Blocks::IsEmpty(cell) || Blocks::HaveBlock(cell)) return;
        for (int q = walkFrom; q >= 0; --q) {
            if (Blocks::HaveBlock(q)) {
                cells.push_back(q);
                return;
            }
        }
    };
    coveredFromLeft(p + kLie, p + kLie - 1);
    coveredFromLeft(p - kLie, p - kLie - 1);
    return cells;
}

// A frozen block loses one ice layer; any other is emptied. The map is not rebuilt.
void Hit(int cell) {
    if (Blocks::HaveIce(cell)) {
        // A block that loses its last layer stays on the board and needs another hit to be
        // removed. Callers run UpdateMap once after their whole batch.
        Blocks::GetBlockDataByIndex(cell)->Ice -= 1;
    } else {
        Blocks::ClearBlockDataByIndex(cell);
    }
}

// Lists cells in ascending order. The filter is a plain function pointer, so the lambdas passed in
// cannot capture anything.
std::vector<int> Heads(bool (*keep)(const BlockData&)) {
    std::vector<int> heads;
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = Blocks::GetBlockDataByIndex(p);
        if (block && keep(*block)) heads.push_back(p);
    }
    return heads;
}

int CountSpecial(Special special) {
    int count = 0;
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = Blocks::GetBlockDataByIndex(p);
        if (block && block->Special == static_cast<int>(special)) ++count;
    }
    return count;
}

// Single-cell pieces over the cells of `block` with its colour, special, ice and prop, stored in their
// slots.
BlockRow CutToSingles(const BlockData& block) {
    // A block of length 3 at 10 becomes singles at 10, 11 and 12. The first piece takes the old
    // head's slot, so the block needs no separate clearing.
    BlockRow pieces;
    for (int i = 0; i < block.Length; ++i) {
        pieces.push_back(NewBlock(1, block.Color, block.Pos + i, block.Special, block.Ice, block.Prop));
        Blocks::SetBlockDataByIndex(block.Pos + i, pieces.back());
    }
    return pieces;
}

}  // namespace

// Cuts each neighbour of the special in two and returns the old heads. newBlocks receives the
// halves in pairs, left then right, in the order of the returned list.
std::vector<int> Blocks::SplitSpecialEdgeBlocks(const BlockData& specialData, BlockRow& newBlocks,
                                                std::vector<std::array<int, 2>>& edgeToNew) {
    newBlocks.clear();
    edgeToNew.clear();
    std::vector<int> split;
    for (const int q : EdgeCells(specialData)) {
        const BlockRef block = GetBlockDataByIndex(q);
        // Gold and bronze neighbours stay whole, and a single cell cannot be cut.
        if (!block || IsGoldOrBronze(*block) || block->Length < 2) continue;
        // Copied because the slot is cleared before the colour, ice and other fields are read for
        // the halves.
        const BlockData old = *block;
        split.push_back(q);
        ClearBlockDataByIndex(q);
        // Length 4 splits into 2 and 2, length 2 into 1 and 1, and length 3 into 1 and 2 or 2 and
        // 1 with equal chance. A length 3 block at 17 with a left part of 1 gets its right part of
        // 2 at 18.
        int leftLength = 2;
        if (old.Length == 2) leftLength = 1;
        if (old.Length == 3) leftLength = Rand(1, 10) <= 5 ? 1 : 2;
        const BlockRef left = NewBlock(leftLength, old.Color, q, old.Special, old.Ice, old.Prop);
        const BlockRef right =
            NewBlock(old.Length - leftLength, old.Color, q + leftLength, old.Special, old.Ice, old.Prop);
        SetBlockDataByIndex(left->Pos, left);
        SetBlockDataByIndex(right->Pos, right);
        newBlocks.push_back(left);
        newBlocks.push_back(right);
        // The left half keeps the old cell, so the pair links that cell to the head of the right
        // half.
        edgeToNew.push_back({q, right->Pos});
    }
    if (!split.empty()) UpdateMap();
    return split;
}

// The returned cells include frozen neighbours that only lost a layer and are still on the board,
// so a listed cell is not necessarily empty.
std::vector<int> Blocks::ClearSpecialEdgeBlocks(const BlockData& specialData) {
    const std::vector<int> cells = EdgeCells(specialData);
    for (const int cell : cells) {
        if (HaveBlock(cell)) Hit(cell);
    }
    if (!cells.empty()) UpdateMap();
    return cells;
}

int Blocks::GetSpecialGoldEffType() {
    detail::BlocksState& s = State();
    // The thresholds are worked out once and kept, so a later change of the weight text has no
    // effect on them.
    if (!s._specialGoldEffRandomRate) {
        std::vector<int> weights;
        std::stringstream text(BreakModeConstant::Get().SpecialGoldEffWeight);
        for (std::string part; std::getline(text, part, ':');) {
            int value = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
            if (error != std::errc() || end != part.data() + part.size()) {
                // One unreadable part discards the weights read so far, which leads to the
                // fallback below.
                weights.clear();
                break;
            }
            weights.push_back(value);
        }
        float sum = 0.0f;
        for (const int w : weights) sum += static_cast<float>(w);
        s._specialGoldEffRandomRate.emplace();
        // At least two weights are needed for the two computed thresholds. "1:1:2" gives 25, 50
        // and 100; with exactly two weights the second threshold is already 100, so index 2 is not
        // drawn.
        if (weights.size() >= 2 && sum > 0.0f) {
            (*s._specialGoldEffRandomRate)[0] =
                static_cast<int>(std::ceil(static_cast<float>(weights[0]) / sum * 100.0f));
            (*s._specialGoldEffRandomRate)[1] =
                static_cast<int>(std::ceil(static_cast<float>(weights[0] + weights[1]) / sum * 100.0f));
            (*s._specialGoldEffRandomRate)[2] = 100;
        } else {
            // Unreadable weights: every draw falls past the thresholds, so the colour effect is chosen.
            *s._specialGoldEffRandomRate = {-1, -1, -1};
        }
    }
    // Starts at 1, so a threshold of 0 from a zero weight cannot match. With 25, 50 and 100, draws
    // 1 to 25 give 0, 26 to 50 give 1 and the rest give 2.
    const int n = Rand(1, 100);
    for (size_t i = 0; i < s._specialGoldEffRandomRate->size(); ++i) {
        if ((*s._specialGoldEffRandomRate)[i] >= n) return static_cast<int>(i);
    }
    return 0;
}

// Hits all plain blocks of the most frequent colour, counted in blocks rather than cells. Frozen
// ones count too and are in the result, though they only lose a layer. No value is returned if the
// board has no plain block.
std::optional<std::vector<int>> Blocks::ClearColorBlocks() {
    std::array<std::vector<int>, kColorCount + 1> groups;
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = GetBlockDataByIndex(p);
        if (block && block->Special == 0 && block->Color >= 1 && block->Color <= kColorCount) {
            groups[static_cast<size_t>(block->Color)].push_back(p);
        }
    }
    const std::vector<int>* chosen = nullptr;
    for (int color = 1; color <= kColorCount; ++color) {
        const std::vector<int>& group = groups[static_cast<size_t>(color)];
        if (group.empty()) continue;
        // Ties are settled by a coin toss as each colour is reached, so in a three-way tie the
        // last colour has one chance in two and the others one in four.
        if (!chosen || group.size() > chosen->size() || (group.size() == chosen->size() && Rand(0, 1) == 1)) {
            chosen = &group;
        }
    }
    if (!chosen) return std::nullopt;
    for (const int cell : *chosen) Hit(cell);
    UpdateMap();
    return *chosen;
}

// Cuts all plain blocks of length 4 into singles, or all those of length 3 when there is no 4.
// Each entry of edgeToNew lists the new cells for the block at the same position in clearBlocks.
// Unlike SplitSpecialEdgeBlocks, it does not rebuild the map.
void Blocks::SplitB421(std::vector<int>& clearBlocks, BlockRow& newBlocks,
                       std::vector<std::vector<int>>& edgeToNew) {
    clearBlocks.clear();
    newBlocks.clear();
    edgeToNew.clear();
    const std::vector<int> fours = Heads([](const BlockData& b) { return b.Special == 0 && b.Length == 4; });
    const std::vector<int> threes = Heads([](const BlockData& b) { return b.Special == 0 && b.Length == 3; });
    for (const int q : fours.empty() ? threes : fours) {
        // A copy, because the slot is cleared on the next line and the pieces still need the old
        // fields.
        const BlockData old = *GetBlockDataByIndex(q);
        ClearBlockDataByIndex(q);
        clearBlocks.push_back(q);
        BlockData plain = old;
        plain.Special = 0;
        const BlockRow pieces = CutToSingles(plain);
        std::vector<int> cells;
        for (const BlockRef& piece : pieces) {
            newBlocks.push_back(piece);
            cells.push_back(piece->Pos);
        }
        edgeToNew.push_back(std::move(cells));
    }
}

// Queued rows are asked as well, so that a gold block waiting there keeps a further one from being
// generated or offered as a reward.
bool Blocks::BlocksHaveSpecialGold() {
    return CountSpecial(Special::Gold) > 0 ||
           Nimbo::Seam<QueuedRows>::Get().ReadyGroupHaveBlockSpecialType(static_cast<int>(Special::Gold), 1);
}

// Changes only the gold block with the lowest cell and returns that cell, or -1 without gold. The
// block itself stays, so the map needs no rebuild.
int Blocks::ChangeGoldToCommon() {
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = GetBlockDataByIndex(p);
        if (block && block->Special == static_cast<int>(Special::Gold)) {
            block->Special = 0;
            return p;
        }
    }
    return -1;
}

// Works like ChangeGoldToCommon but leaves the block special, so it still counts as bronze in the
// edge splitting.
int Blocks::ChangeGoldToBronze() {
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = GetBlockDataByIndex(p);
        if (block && block->Special == static_cast<int>(Special::Gold)) {
            block->Special = static_cast<int>(Special::Bronze);
            return p;
        }
    }
    return -1;
}

// Types other than stone, including 0, get a factor of 2.
int Blocks::GetSpecialScoreTimesBySpecialType(int specialType) {
    return specialType == static_cast<int>(Special::Stone) ? BreakModeConstant::Get().StoneScoreTimes : 2;
}

// Turns one random small block into a stone and returns its cell. The switch, the score, the stone
// limit and the number of rows generated since the last stone must all permit it.
std::optional<int> Blocks::GetStoneBlocks() {
    BreakModeValues& k = BreakModeConstant::Get();
    detail::BlocksState& s = State();
    if (!k.StoneSwitch || Player::Get()._curScore < k.StoneScoreGenerate || BlockHaveStone() ||
        s._curStoneHang < k.StoneGenerateHang) {
        return std::nullopt;
    }
    // Limited to plain blocks of at most two cells and one ice layer. When none fits, the row
    // counter is kept, so the next call can try again without waiting.
    const std::vector<int> candidates =
        Heads([](const BlockData& b) { return b.Special == 0 && b.Ice <= 1 && b.Length <= 2; });
    if (candidates.empty()) return std::nullopt;
    const int cell = candidates[static_cast<size_t>(Rand(0, static_cast<int>(candidates.size()) - 1))];
    GetBlockDataByIndex(cell)->Special = static_cast<int>(Special::Stone);
    // GetNextBlocksData must produce StoneGenerateHang more rows before another stone is possible.
    s._curStoneHang = 0;
    k.GameStatusData.StoneCountGenerate += 1;
    return cell;
}

// True when the limit is reached on the board or in the queued rows; the two are tested separately
// and not added up. A limit of 0 is met at once and stops stones altogether.
bool Blocks::BlockHaveStone() {
    const int max = BreakModeConstant::Get().StoneMaxCount;
    return CountSpecial(Special::Stone) >= max ||
           Nimbo::Seam<QueuedRows>::Get().ReadyGroupHaveBlockSpecialType(static_cast<int>(Special::Stone),
                                                                         max);
}

// Finds a block of length 4 to cut, searching from the top down. One with an empty cell beneath it
// is preferred, otherwise the first one met is returned, or -1 if there is none.
int Blocks::GetB421Block() {
    int fallback = -1;
    // Stops at the second row, since blocks in the bottom row have no cells below to test.
    for (int p = kCells - 1; p >= kLie; --p) {
        const BlockRef block = GetBlockDataByIndex(p);
        if (!block || block->Length != 4) continue;
        for (int i = 0; i < block->Length; ++i) {
            // With rows 8 wide, a block at 17 is tested over cells 9 to 12; one free cell among
            // them is enough.
            if (IsEmpty(p - kLie + i)) return p;
        }
        if (fallback == -1) fallback = p;
    }
    return fallback;
}

// Accepts a block of any length and keeps its special, ice and prop on each single. No value is
// returned if no block starts at the cell.
std::optional<BlockRow> Blocks::ChangeB421(int posIndex) {
    const BlockRef block = GetBlockDataByIndex(posIndex);
    if (!block) return std::nullopt;
    return CutToSingles(*block);
}

// Replaces all blocks of length 3 and 4 with pieces of 1 and 2, steering the mix towards a
// configured ratio. Both outputs are indexed by board cell: delBlocks marks the old heads and
// newBlocks holds the pieces at their own cells.
void Blocks::ChangeB43221(std::array<bool, kCells>& delBlocks, BlocksArray& newBlocks) {
    delBlocks.fill(false);
    newBlocks.fill(nullptr);
    // The wanted ratio is a singles to b doubles, 2 to 1 unless the setting can be read.
    float a = 2.0f;
    float b = 1.0f;
    {
        const std::string& pro = BreakModeConstant::Get().B43221BlockPro;
        const size_t colon = pro.find(':');
        int wa = 0;
        int wb = 0;
        // Both numbers must parse or both defaults stay. The first must be positive because it is
        // the divisor in b / a, while the second may be 0.
        if (colon != std::string::npos &&
            std::from_chars(pro.data(), pro.data() + colon, wa).ec == std::errc() &&
            std::from_chars(pro.data() + colon + 1, pro.data() + pro.size(), wb).ec == std::errc() &&
            wa > 0) {
            a = static_cast<float>(wa);
            b = static_cast<float>(wb);
        }
    }
    int ones = 0;
    int twos = 0;
    BlockRow singles;
    BlockRow doubles;
    for (int p = 0; p < kCells; ++p) {
        const BlockRef block = GetBlockDataByIndex(p);
        if (!block || (block->Length != 3 && block->Length != 4)) continue;
        delBlocks[static_cast<size_t>(p)] = true;
        std::vector<int> lengths;
        if (block->Length == 3) {
            lengths = Rand(1, 2) == 1 ? std::vector<int>{1, 2} : std::vector<int>{2, 1};
        } else if (ones > 0 && static_cast<float>(twos) / static_cast<float>(ones) < b / a) {
            // Chosen while doubles lag behind the ratio. At 2 to 1 the target is 0.5, so 1 double
            // to 4 singles, or 0.25, brings two more doubles. The first block of length 4 gets
            // here only if a cut block of length 3 has already produced a single.
            lengths = {2, 2};
        } else {
            // Otherwise the four cells give one double and two singles, with the place of the
            // double drawn at random.
            switch (Rand(1, 3)) {
                case 1:
                    lengths = {2, 1, 1};
                    break;
                case 2:
                    lengths = {1, 2, 1};
                    break;
                default:
                    lengths = {1, 1, 2};
                    break;
            }
        }
        int at = block->Pos;
        for (const int length : lengths) {
            BlockRef piece = NewBlock(length, block->Color, at, block->Special, block->Ice, block->Prop);
            (length == 1 ? singles : doubles).push_back(piece);
            (length == 1 ? ones : twos) += 1;
            at += length;
        }
    }
    // Storing waits until the scan is over, so the loop above reads the board as it was before the
    // change. The first piece of each block takes over the old head's slot.
    for (const BlockRow* pieces : {&singles, &doubles}) {
        for (const BlockRef& piece : *pieces) {
            SetBlockDataByIndex(piece->Pos, piece);
            newBlocks[static_cast<size_t>(piece->Pos)] = piece;
        }
    }
}

// Returns the heads that were affected, an empty list when the prop found nothing to act on, and
// no value for an unknown id. newBlocks is filled only by Prop3 and Prop4.
std::optional<std::vector<int>> Blocks::UseProp(std::string_view propId, BlockRow& newBlocks) {
    newBlocks.clear();
    const std::vector<int> heads = Heads([](const BlockData&) { return true; });
    std::vector<int> hit;
    // Each cell is hit once per use, so a frozen block reached from two sides loses a single
    // layer.
    const auto hitOnce = [&hit](int cell) {
        if (!HaveBlock(cell) || std::find(hit.begin(), hit.end(), cell) != hit.end()) return;
        Hit(cell);
        hit.push_back(cell);
    };
    // Hits a random block and its neighbours above, below, left and right.
    if (propId == BreakModeConstant::Prop1) {
        if (heads.empty()) return hit;
        const int cell = heads[static_cast<size_t>(Rand(0, static_cast<int>(heads.size()) - 1))];
        // The block is copied and its left and edge neighbours are found before anything is hit,
        // because the search needs the board still complete.
        const BlockData block = *GetBlockDataByIndex(cell);
        const int rowStart = GetHangByPos(cell) * kLie;
        int left = -1;
        // Only the nearest head to the left in the same row matters, and it touches only if it
        // ends at the cell: a block at 9 of length 2 touches cell 11.
        for (int q = cell - 1; q >= rowStart; --q) {
            if (!HaveBlock(q)) continue;
            if (q + GetBlockDataByIndex(q)->Length == cell) left = q;
            break;
        }
        const std::vector<int> edges = EdgeCells(block);
        hitOnce(cell);
        for (const int edge : edges) hitOnce(edge);
        if (left >= 0) hitOnce(left);
        // The column test keeps the step to the right from landing on the first cell of the next
        // row.
        if (GetLieByPos(cell) + block.Length < kLie) hitOnce(cell + block.Length);
        UpdateMap();
        return hit;
    }
    if (propId == BreakModeConstant::Prop2) {
        // Indexed by colour, so slot 0 stays false.
        std::array<bool, kColorCount + 1> present{};
        for (const int cell : heads) {
            const BlockData& block = *GetBlockDataByIndex(cell);
            if (block.Special == 0 && block.Color >= 1 && block.Color <= kColorCount) {
                present[static_cast<size_t>(block.Color)] = true;
            }
        }
        // Without this exit the redraw below would never end on a board with no plain block.
        if (std::none_of(present.begin(), present.end(), [](bool p) { return p; })) return hit;
        // Redrawing gives each colour present the same chance, however many blocks it has.
        int color = Rand(1, kColorCount);
        while (!present[static_cast<size_t>(color)]) color = Rand(1, kColorCount);
        for (const int cell : heads) {
            const BlockData& block = *GetBlockDataByIndex(cell);
            if (block.Special == 0 && block.Color == color) hitOnce(cell);
        }
        UpdateMap();
        return hit;
    }
    // Both props act on blocks of length 4: Prop3 cuts them into four singles, Prop4 keeps one
    // single at the head and frees the other three cells.
    if (propId == BreakModeConstant::Prop3 || propId == BreakModeConstant::Prop4) {
        std::vector<int> longs = Heads([](const BlockData& b) { return b.Length == 4; });
        std::vector<int> picks;
        // Up to three such blocks are all taken. From four on, three positions are drawn.
        if (longs.size() < 4) {
            picks = longs;
        } else {
            const int count = static_cast<int>(longs.size());
            const int first = Rand(0, count - 1);
            int second = Rand(0, count - 1);
            while (second == first) second = Rand(0, count - 1);
            int third = Rand(0, count - 1);
            while (third == second) third = Rand(0, count - 1);
            for (const int at : {first, second, third}) picks.push_back(longs[static_cast<size_t>(at)]);
        }
        for (const int cell : picks) {
            const BlockRef block = GetBlockDataByIndex(cell);
            // The third draw is only kept apart from the second and may repeat the first. That
            // block has already been shortened by then, so this test skips it and two blocks are
            // changed.
            if (!block || block->Length != 4) continue;
            const BlockData old = *block;
            if (propId == BreakModeConstant::Prop3) {
                for (const BlockRef& piece : CutToSingles(old)) newBlocks.push_back(piece);
            } else {
                BlockRef piece = NewBlock(1, old.Color, old.Pos, old.Special, old.Ice, old.Prop);
                SetBlockDataByIndex(old.Pos, piece);
                newBlocks.push_back(piece);
            }
            hit.push_back(cell);
        }
        // Needed above all for Prop4, which leaves cells uncovered that the old map still counts
        // as occupied.
        UpdateMap();
        return hit;
    }
    return std::nullopt;
}

}  // namespace BreakMode::Models
