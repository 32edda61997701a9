// The board's parts that the tunables keep switched off: the gold countdown's end (behind
// SpecialGoldCountDownSwitch). The rate and gold dialog openers, the prop refresh and the no-new-rows test
// are in the header; the offers' results are not built, as no scene can reach them.
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/model/Player.h"

namespace BreakMode::UI {

namespace {

constexpr float kFlashDelay = 0.0f;
constexpr float kFlashOpacity = 1.0f;
constexpr float kFlashFade = 0.5f;

}  // namespace

void GamePlayDialog::SpecialGoldEffCountDownEnd(bool isCountDownEnd) {
    if (!Models::BreakModeConstant::Get().SpecialGoldCountDownSwitch || !Models::Player::Get().UserCanMove) return;
    if (!isCountDownEnd) return;
    const int cell = Models::Blocks::ChangeGoldToCommon();
    if (cell < 0) return;
    RebuildViews(false);
    if (EffectController* effects = Effects())
        if (BlockItem* view = GetBlockItemByPosIndex(cell)) effects->ShowClearSpecialEdgeEff(view, kFlashDelay, kFlashOpacity, kFlashFade);
    Models::Blocks::SaveBlocksData();
    (void)Manager::ManagerLocalData::SaveData();
}

}  // namespace BreakMode::UI
