// The block-puzzle board's model work per turn against a plain board. 1,000 scripted turns (a slide, the
// falls and row clears until the board is stable, the rise of a new row; a board that overflows starts
// again empty) are recorded once on the model, headless, with its specials and ice switched off so both
// boards play the same rules; then each iteration replays them. Reported per turn:
//   model_us   the model (Models::Blocks: shared block records, the cover map, its checks);
//   plain_us   a plain 80-cell array (a length at each head, a cover flag per cell) doing the same moves,
//              falls, clears and rises;
//   x_plain    model_us / plain_us (goal: at most 2).
// And the hint solver's time per board (Blocks::GetClearTip) over the boards the turns left.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "bench/PairTiming.h"
#include "engine/Engine.h"
#include "modes/blocks/model/BoardText.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/Tools.h"

namespace {

using BreakMode::Models::BlockData;
using BreakMode::Models::BlockRow;
using BreakMode::Models::Blocks;
using BreakMode::Models::BlocksArray;
using BreakMode::Models::kCells;
using BreakMode::Models::kHang;
using BreakMode::Models::kLie;
using BreakMode::Models::MoveData;

constexpr int kTurns = 1000;

struct Piece {
    int length;
    int color;
    int column;
};

struct Turn {
    MoveData move;            // {columns, 0, head}; columns 0: no block could slide
    std::vector<Piece> row;   // the row that rises
    bool restart = false;     // the board overflowed: it starts again empty before this turn
};

// ---- the model ----

BlocksArray Empty() {
    BlocksArray board;
    for (auto& slot : board) slot = BreakMode::Models::NewEmptyBlock();
    return board;
}

BlockRow MakeRow(const std::vector<Piece>& row) {
    BlockRow out;
    for (const Piece& p : row) out.push_back(BreakMode::Models::NewBlock(p.length, p.color, p.column));
    return out;
}

// A block that can slide: the highest, one column to whichever side is free.
std::optional<MoveData> AnySlide() {
    for (int cell = kCells - 1; cell >= 0; --cell) {
        const BreakMode::Models::BlockRef block = Blocks::GetBlockDataByIndex(cell);
        if (block == nullptr || block->Length == 0) continue;
        const BreakMode::Models::EdgeIndex edges = Blocks::GetEdgeIndex(*block);
        const int column = cell % kLie;
        if (edges[1] > column) return MoveData{1, 0, cell};
        if (edges[0] < column) return MoveData{-1, 0, cell};
    }
    return std::nullopt;
}

void SettleModel() {
    std::vector<int> rows;
    std::vector<BreakMode::Models::BlockRef> specials;
    do {
        (void)Blocks::DownBlocks();
    } while (Blocks::ClearBlocks(rows, specials));
}

// One turn on the model; false when the board overflowed.
bool ModelTurn(const MoveData& move, const BlockRow& row) {
    if (move[0] != 0) (void)Blocks::MoveBlock(move);
    SettleModel();
    if (!Blocks::UpBlocks() || !Blocks::AddBlocks(row)) return false;
    SettleModel();
    return Blocks::GetHangNum() < kHang;
}

// ---- the plain board ----

struct Plain {
    std::array<int, kCells> length{};  // at a head cell
    std::array<bool, kCells> cover{};

    void Put(int head, int len) {
        length[static_cast<size_t>(head)] = len;
        for (int i = 0; i < len; ++i) cover[static_cast<size_t>(head + i)] = true;
    }
    void Take(int head) {
        const int len = length[static_cast<size_t>(head)];
        length[static_cast<size_t>(head)] = 0;
        for (int i = 0; i < len; ++i) cover[static_cast<size_t>(head + i)] = false;
    }
    bool FreeBelow(int head, int len) const {
        if (head < kLie) return false;
        for (int i = 0; i < len; ++i)
            if (cover[static_cast<size_t>(head - kLie + i)]) return false;
        return true;
    }
    void Fall() {
        for (int cell = kLie; cell < kCells; ++cell) {
            const int len = length[static_cast<size_t>(cell)];
            if (len == 0) continue;
            int to = cell;
            Take(cell);
            while (FreeBelow(to, len)) to -= kLie;
            Put(to, len);
        }
    }
    bool Clear() {
        bool any = false;
        for (int row = 0; row < kHang; ++row) {
            bool full = true;
            for (int c = 0; c < kLie && full; ++c) full = cover[static_cast<size_t>(row * kLie + c)];
            if (!full) continue;
            any = true;
            for (int c = 0; c < kLie; ++c)
                if (length[static_cast<size_t>(row * kLie + c)] > 0) Take(row * kLie + c);
        }
        return any;
    }
    void Settle() {
        do {
            Fall();
        } while (Clear());
    }
    bool Turn(const MoveData& move, const std::vector<Piece>& row) {
        if (move[0] != 0) {
            const int len = length[static_cast<size_t>(move[2])];
            Take(move[2]);
            Put(move[2] + move[0], len);
        }
        Settle();
        for (int c = 0; c < kLie; ++c)
            if (cover[static_cast<size_t>((kHang - 1) * kLie + c)]) return false;
        for (int cell = kCells - 1 - kLie; cell >= 0; --cell) {
            const int len = length[static_cast<size_t>(cell)];
            if (len == 0) continue;
            Take(cell);
            Put(cell + kLie, len);
        }
        for (const Piece& p : row) Put(p.column, p.length);
        Settle();
        int rows = 0;
        for (int cell = 0; cell < kCells; ++cell)
            if (cover[static_cast<size_t>(cell)]) rows = cell / kLie + 1;
        return rows < kHang;
    }
};

// ---- the script ----

struct Script {
    std::vector<Turn> turns;
    std::vector<std::string> boards;  // the board after each turn, for the hint solver
};

void StartEngine() {
    engine::EngineConfig config;
    config.dataPath = std::filesystem::temp_directory_path() / ("nimbo-bench-blocks-" + std::to_string(::getpid()));
    engine::Engine::Reset(config);
    BreakMode::Other::Tools::SeedRandom(20240601);
    BreakMode::Models::BreakModeValues& k = BreakMode::Models::BreakModeConstant::Get();
    k.SpecialBronzeSwitch = false;
    k.SpecialGoldSwitch = false;
    k.IceBlockSwitch = false;
    k.EmptyBlockRate = {BreakMode::Models::RateBand{0, 55}, BreakMode::Models::RateBand{55, 82},
                        BreakMode::Models::RateBand{82, 100}};
    (void)Blocks::InitData();
}

std::vector<Piece> Pieces(const BlockRow& row) {
    std::vector<Piece> out;
    for (const auto& block : row) out.push_back({block->Length, block->Color, block->Pos % kLie});
    return out;
}

const Script& Recorded() {
    static const Script script = [] {
        StartEngine();
        Script s;
        Blocks::SetBlocksData(Empty());
        bool restart = false;
        for (int t = 0; t < kTurns; ++t) {
            Turn turn;
            turn.restart = restart;
            if (restart) Blocks::SetBlocksData(Empty());
            // Every third turn the solver's clearing move, else any slide.
            std::optional<MoveData> move = t % 3 == 0 ? Blocks::GetClearTip() : std::nullopt;
            if (!move) move = AnySlide();
            turn.move = move.value_or(MoveData{0, 0, 0});
            BlockRow row = Blocks::GetNextBlocksData();
            turn.row = Pieces(row);
            restart = !ModelTurn(turn.move, row);
            s.boards.push_back(BreakMode::Models::BoardText::Write(Blocks::GetBlocksData()));
            s.turns.push_back(std::move(turn));
        }
        return s;
    }();
    return script;
}

void BM_TurnModelAgainstPlainArray(benchmark::State& state) {
    const Script& script = Recorded();
    bench::PairTiming timing(state);
    for (auto _ : state) {
        std::vector<BlockRow> rows;
        rows.reserve(script.turns.size());
        for (const Turn& turn : script.turns) rows.push_back(MakeRow(turn.row));
        Plain plain;
        bool same = true;
        timing.Run(
            [&] {
                Blocks::SetBlocksData(Empty());
                for (size_t i = 0; i < script.turns.size(); ++i) {
                    if (script.turns[i].restart) Blocks::SetBlocksData(Empty());
                    (void)ModelTurn(script.turns[i].move, rows[i]);
                }
            },
            [&] {
                plain = Plain{};
                for (const Turn& turn : script.turns) {
                    if (turn.restart) plain = Plain{};
                    (void)plain.Turn(turn.move, turn.row);
                }
            });
        for (int cell = 0; cell < kCells; ++cell)
            same = same && plain.cover[static_cast<size_t>(cell)] == !Blocks::IsEmpty(cell);
        if (!same) state.SkipWithError("the plain board ended unlike the model");
        benchmark::DoNotOptimize(plain);
    }
    timing.Report("model_ms_per_1000", "plain_ms_per_1000", "x_plain");
    state.counters["model_us"] = state.counters["model_ms_per_1000"];  // ms per 1,000 turns = us per turn
    state.counters["plain_us"] = state.counters["plain_ms_per_1000"];
}
BENCHMARK(BM_TurnModelAgainstPlainArray)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_HintSolverPerBoard(benchmark::State& state) {
    const Script& script = Recorded();
    size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::optional<BlocksArray> board = BreakMode::Models::BoardText::Read(script.boards[next]);
        next = (next + 1) % script.boards.size();
        if (board) Blocks::SetBlocksData(*board);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Blocks::GetClearTip());
    }
}
BENCHMARK(BM_HintSolverPerBoard)->Unit(benchmark::kMicrosecond);

}  // namespace
