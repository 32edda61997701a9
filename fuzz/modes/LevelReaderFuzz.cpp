// Outside level files through the drop-ball mode's level reader: every input is read or refused (null)
// without a crash or undefined behaviour, and whatever is read holds only finite numbers and ball levels
// a file can name (1 to 19), so nothing of a damaged file reaches the board as infinity or garbage.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "modes/pegfall/level/LevelDataParser.h"

namespace {

const engine::LogSubscription kQuietLog = engine::Log::Subscribe([](const engine::LogEntry&) {});

bool Finite(const engine::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool FileLevel(int level) {
    return level >= 1 && level <= 19;
}

void Check(const Pegfall::PieceData& piece) {
    if (!Finite(piece.Position) || !Finite(piece.EulerAngles) || !std::isfinite(piece.Size)) std::abort();
    if (piece.EulerAngles.z < 0.0f || piece.EulerAngles.z > 360.0f) std::abort();
    if (const auto* leveled = dynamic_cast<const Pegfall::LeveledPieceData*>(&piece); leveled && !FileLevel(leveled->Level))
        std::abort();
    if (const auto* eater = dynamic_cast<const Pegfall::BallEaterPieceData*>(&piece); eater && !FileLevel(eater->BallLevelToEat))
        std::abort();
    if (const auto* chain = dynamic_cast<const Pegfall::ChainPieceData*>(&piece);
        chain && (!Finite(chain->Anchor1Pos) || !Finite(chain->Anchor2Pos)))
        std::abort();
    if (piece.OverlayData && (piece.OverlayData->Id != Pegfall::PieceOverlayId::ice || !std::isfinite(piece.OverlayData->Size)))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)kQuietLog;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::shared_ptr<Pegfall::LevelData> level = Pegfall::LevelDataParser::Parse(text);
    if (level == nullptr) return 0;
    for (const auto& piece : level->ListPieceData) {
        if (piece == nullptr) std::abort();
        Check(*piece);
    }
    for (const Pegfall::GoalData& goal : level->ListGoalData) {
        if (goal.PieceData == nullptr) std::abort();
        Check(*goal.PieceData);
    }
    if (level->BoardId.find('/') != std::string::npos) std::abort();
    return 0;
}
