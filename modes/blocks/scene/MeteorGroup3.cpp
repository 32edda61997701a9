/*
 * Flies a single image across the screen in an endless loop: ShowMeteorEff draws new random
 * values, starts the tween and is called again when it completes. Without an image the loop does
 * not start.
 */
#include "modes/blocks/scene/MeteorGroup3.h"

#include <cmath>

#include "engine/CloneMap.h"
#include "engine/tween/Tweens.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::UI {

using Other::Tools;

void MeteorGroup3::ShowMeteorEff() {
    engine::Image* image = meteorEff.Get();
    if (!image) return;
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();
    const float scale = static_cast<float>(Tools::GetNumFromRange(1, 100)) / 100.0f * 0.8f + 0.2f;
    engine::Transform& transform = image->GetTransform();
    transform.SetLocalScale({scale, scale, scale});
    // Small meteors are fainter: a draw of 25 gives scale 0.4 and opacity 0.20 to 0.50, a draw of
    // 75 gives scale 0.8 and 0.50 to 0.80.
    const int low = scale < 0.6f ? 20 : 50;
    image->SetAlpha(static_cast<float>(Tools::GetNumFromRange(low, low + 30)) / 100.0f);
    float x = 0.0f;
    float y = 0.0f;
    if (Tools::GetNumFromRange(1, 2) == 1) {
        const int width = static_cast<int>(k.ScreenWidth);
        // On a screen 1080 wide this gives x from -170 to 640, always 100 above the top edge.
        x = static_cast<float>(Tools::GetNumFromRange(-width / 4, width / 2) + 100);
        y = k.ScreenHeight * 0.5f + 100.0f;
    } else {
        const int height = static_cast<int>(k.ScreenHeight);
        x = k.ScreenWidth * 0.5f + 100.0f;
        y = static_cast<float>(Tools::GetNumFromRange(-height / 4, height / 2) + 100);
    }
    const float speed = static_cast<float>(Tools::GetNumFromRange(100, 300));
    // The end x is the same for each run: with width 1080 and x = 340 the distance is 980, ending
    // at -640. At speed 200 that takes 4.9 s. The same distance is taken off y, so the path is a
    // 45 degree diagonal, and speed counts horizontal units.
    const float distance = x + k.ScreenWidth * 0.5f + 100.0f;
    transform.SetLocalPosition({x, y, 0.0f});
    const engine::Ref<MeteorGroup3> self(this);
    engine::Tweens::LocalMove(transform, {x - distance, y - distance, 0.0f}, std::fabs(distance) / speed)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (MeteorGroup3* group = self.Get()) group->ShowMeteorEff();
        });
}

void MeteorGroup3::OnCloned(const engine::CloneMap& map) {
    meteorEff = map.Map(meteorEff);
}

}  // namespace BreakMode::UI
