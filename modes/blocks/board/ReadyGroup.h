#pragma once
// ReadyGroup: the preview of the row that rises next, under the board: one image per block of the row,
// in the block's colour and length (BreakBlockConfigData::GetBlockIcon), at its column. Shown only once
// the scene's booster bar stands (BreakBoosterController), as the HUD it sits in is then up. Main thread.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "modes/blocks/model/Blocks.h"

namespace engine {
class Image;
}

namespace BreakMode::UI {

class ReadyGroup final : public engine::Component {
public:
    static constexpr int kItemOffsetY = -18;
    // Slots of the preview: at least as many as a row can have blocks.
    std::vector<engine::Ref<engine::Image>> first;

    void InitRes() {}
    void UpdateReadyGroup(const Models::BlockRow& row);
};

}  // namespace BreakMode::UI
