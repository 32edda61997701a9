#pragma once
// Shared fixture of the block-puzzle tests: a fresh engine run (so every run-wide holder of the mode
// starts from its defaults), a seeded generator, boards drawn as pictures and scripted draws.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/LogCapture.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/scene/Tools.h"
#include "tests/engine/EngineFixture.h"

namespace BreakMode::test {

// Draws handed out in order; each must lie in the range asked (a script that drifts fails loudly).
// Once the script is used up, draws come from the fallback generator.
class ScriptedDraws final : public Other::RandomSource {
public:
    explicit ScriptedDraws(std::vector<int> values) : values_(values.begin(), values.end()) {}
    int Range(int minInclusive, int maxInclusive) override {
        asked.push_back({minInclusive, maxInclusive});
        if (values_.empty()) return minInclusive + (next_++ % (maxInclusive - minInclusive + 1));
        const int value = values_.front();
        values_.pop_front();
        EXPECT_GE(value, minInclusive) << "scripted draw " << asked.size();
        EXPECT_LE(value, maxInclusive) << "scripted draw " << asked.size();
        return value;
    }
    size_t Left() const { return values_.size(); }
    std::vector<std::pair<int, int>> asked;

private:
    std::deque<int> values_;
    int next_ = 0;
};

// A board drawn as rows, the top row first and row 0 last (rows above the picture are empty). Each run of
// one letter is a block whose colour is (letter - 'a') % 5 + 1; '.' is an empty cell; an upper-case
// letter is the same block frozen (the whole run must share the case).
inline Models::BlocksArray Picture(const std::vector<std::string>& rows) {
    Models::BlocksArray blocks;
    for (auto& slot : blocks) slot = Models::NewEmptyBlock();
    const int count = static_cast<int>(rows.size());
    for (int r = 0; r < count; ++r) {
        const std::string& line = rows[static_cast<size_t>(r)];
        const int row = count - 1 - r;
        for (int column = 0; column < static_cast<int>(line.size());) {
            const char c = line[static_cast<size_t>(column)];
            if (c == '.') {
                ++column;
                continue;
            }
            int length = 1;
            while (column + length < static_cast<int>(line.size()) &&
                   line[static_cast<size_t>(column + length)] == c)
                ++length;
            const bool frozen = c >= 'A' && c <= 'Z';
            const int letter = frozen ? c - 'A' : c - 'a';
            const int head = row * Models::kLie + column;
            blocks[static_cast<size_t>(head)] =
                Models::NewBlock(length, letter % 5 + 1, head, 0, frozen ? Models::kIceFrozen : 0);
            column += length;
        }
    }
    return blocks;
}

// The cover map as rows, top row first, only the `rows` lowest rows.
inline std::vector<std::string> MapRows(const Models::Board& board, int rows) {
    std::vector<std::string> out;
    for (int row = rows - 1; row >= 0; --row) {
        std::string line;
        for (int column = 0; column < Models::kLie; ++column)
            line += board.IsEmpty(row * Models::kLie + column) ? '.' : '#';
        out.push_back(line);
    }
    return out;
}

class BlocksTest : public engine::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Other::Tools::SeedRandom(20240601);
    }
    std::shared_ptr<ScriptedDraws> Script(std::vector<int> values) {
        auto draws = std::make_shared<ScriptedDraws>(std::move(values));
        Other::Tools::SetRandomSource(draws);
        return draws;
    }
    static void Load(const std::vector<std::string>& rows) { Models::Blocks::SetBlocksData(Picture(rows)); }
};

}  // namespace BreakMode::test
