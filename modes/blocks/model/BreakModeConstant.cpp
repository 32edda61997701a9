/*
 * Fills and recomputes the mode's shared values, which one per-run holder hands out by reference,
 * so a write here is seen by the other readers in the same run. The records come from the
 * preference store, while the geometry and the generator's bands are derived from numbers the
 * caller passes in. The steps write different fields, so they do not depend on each other's order.
 */
#include "modes/blocks/model/BreakModeConstant.h"

#include "engine/camera/Screen.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/model/ManagerLocalData.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::Models {

BreakModeValues::BreakModeValues()
    : ScreenWidth(static_cast<float>(engine::Screen::Width())),
      ScreenHeight(static_cast<float>(engine::Screen::Height())) {}

BreakModeValues& BreakModeConstant::Get() {
    static Nimbo::PerRun<BreakModeValues> values;
    return values.Get();
}

void BreakModeConstant::InitData() {
    // Both records are replaced whole, so changes to them that were not stored before this call
    // are lost.
    BreakModeValues& values = Get();
    values.AFData = Manager::ManagerLocalData::GetTableData<Manager::AFData>(Manager::ManagerLocalData::AF)
                        .value_or(Manager::AFData{});
    values.GameStatusData =
        Manager::ManagerLocalData::GetTableData<Manager::GameStatus>(Manager::ManagerLocalData::GAME_STATUS)
            .value_or(Manager::GameStatus{});
}

void BreakModeConstant::UpdateBlockSize(int sizeWidth, int sizeHeight) {
    BreakModeValues& values = Get();
    const int height = sizeHeight == 0 ? sizeWidth : sizeHeight;
    // The ratio is taken against the fixed default, not the current size, so repeated calls do not
    // compound: 90 gives 0.75 each time.
    values.WRatio = static_cast<float>(sizeWidth) / static_cast<float>(kDefaultBlockSize);
    values.HRatio = static_cast<float>(height) / static_cast<float>(kDefaultBlockSize);
    values.BlockWidth = sizeWidth;
    values.BlockHeight = height;
    values.BlockGroupEdgeLeft = values.BlockWidth * -Lie / 2;
    values.BlockGroupEdgeBottom = values.BlockHeight * -Hang / 2;
}

float BreakModeConstant::UpdateScreenScale(float referenceWidth, float referenceHeight, int screenWidth,
                                           int screenHeight, float matchValue) {
    BreakModeValues& values = Get();
    const float rx = static_cast<float>(static_cast<int>(referenceWidth));
    const float ry = static_cast<float>(static_cast<int>(referenceHeight));
    const float w = static_cast<float>(screenWidth);
    const float h = static_cast<float>(screenHeight);
    // A zero size would be a divisor below; the stored values then stay as they were.
    if (rx <= 0.0f || ry <= 0.0f || w <= 0.0f || h <= 0.0f) return matchValue;
    if (w / h > rx / ry) {
        matchValue = 1.0f;
    } else if (h / w > ry / rx + 0.1f) {
        values.IsDeviceSoHeight = true;
    }
    // With reference 1080x1920, a 540x960 screen and match 0, the scale is 1080 / 540 = 2 and the
    // canvas is 1080x1920.
    values.DragDelta = matchValue < 0.5f ? rx / w : ry / h;
    values.ScreenWidth = values.DragDelta * w;
    values.ScreenHeight = values.DragDelta * h;
    return matchValue;
}

void BreakModeConstant::UpdateEmptyBlockRate(int weight1, int weight2, int weight3) {
    const float sum = static_cast<float>(weight1 + weight2 + weight3);
    const int first = Other::Tools::ChinaRound(static_cast<float>(weight1) / sum * 100.0f);
    // The second bound is rounded from the running total, so the bands meet without a gap: 6, 3, 2
    // give 6/11 = 54.5 and 9/11 = 81.8 percent.
    const int second = Other::Tools::ChinaRound(static_cast<float>(weight1 + weight2) / sum * 100.0f);
    Get().EmptyBlockRate = {RateBand{0, first}, RateBand{first, second}, RateBand{second, 100}};
}

}  // namespace BreakMode::Models
