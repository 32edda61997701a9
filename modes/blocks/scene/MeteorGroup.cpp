/*
 * Keeps background meteors drifting by having each finished flight start the next. AddMeteor
 * launches one chain meteor and at times an extra; Launch takes an object from the pool, places it
 * and starts its tween, whose end returns the object and, for the chain meteor, calls AddMeteor
 * again.
 */
#include "modes/blocks/scene/MeteorGroup.h"

#include "engine/CloneMap.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/Tools.h"

namespace BreakMode::UI {

using Other::Tools;

void MeteorGroup::OnStart() {
    _meteorPool.CreateObject(meteorTemplate, 1, false);
    // The template itself joins its copy in the pool, which also detaches and hides it. Two
    // objects are enough for the chain: an extra flies 30 s at most and is back before the chain
    // meteor's minimum of 35 s.
    _meteorPool.Put(meteorTemplate);
    float width = 0.0f;
    float height = 0.0f;
    if (const engine::RectTransform* rect = Owner().GetComponent<engine::RectTransform>()) {
        width = rect->Width();
        height = rect->Height();
    }
    // Integer division drops the fraction towards zero, so the range stays symmetric: a width of
    // 1081 gives -540 to 540.
    _sx = static_cast<int>(-width) / 2;
    _sy = static_cast<int>(-height) / 2;
    _ex = static_cast<int>(width) / 2;
    _ey = static_cast<int>(height) / 2;
    AddMeteor();
}

void MeteorGroup::AddMeteor() {
    const int size = Tools::GetNumFromRange(75, 100);
    // Sizes 75 to 100 become scales 1.5 to 2.0; the extra's 50 to 100 become 1.0 to 2.0.
    Launch(2.0f * static_cast<float>(size) / 100.0f, 0, true);
    if (Tools::GetNumFromRange(0, 10) > 7) {
        const int extraSize = Tools::GetNumFromRange(50, 100);
        Launch(2.0f * static_cast<float>(extraSize) / 100.0f, 1, false);
    }
}

// `speed` 0: the chain's meteor (35 to 50 s), 1: the extra one (20 to 30 s).
void MeteorGroup::Launch(float scale, int speed, bool chain) {
    const engine::Ref<engine::SceneObject> meteor = _meteorPool.Get();
    engine::SceneObject* object = meteor.Get();
    if (!object) return;
    engine::Transform& transform = object->GetTransform();
    transform.SetParent(&GetTransform(), false);
    transform.SetLocalScale({scale, scale, scale});
    const float x = static_cast<float>(Tools::GetNumFromRange(_sx, _ex));
    const float y = static_cast<float>(Tools::GetNumFromRange(_sy, _ey));
    transform.SetLocalPosition({x, y, 0.0f});
    const int seconds = speed == 0 ? Tools::GetNumFromRange(35, 50) : Tools::GetNumFromRange(20, 30);
    const float distance = 2.0f * Models::BreakModeConstant::Get().ScreenWidth;
    const engine::Ref<MeteorGroup> self(this);
    // The move is relative, so the path has the same length and slope from any starting point.
    engine::Tweens::LocalMove(transform, {distance, -distance, 0.0f}, static_cast<float>(seconds))
        .SetRelative()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, meteor, chain] {
            MeteorGroup* group = self.Get();
            if (!group) return;
            // Returned before AddMeteor runs, so the next launch can reuse it. Only the chain
            // meteor calls on, which keeps extras from starting chains of their own.
            group->_meteorPool.Put(meteor);
            if (chain) group->AddMeteor();
        });
}

void MeteorGroup::OnCloned(const engine::CloneMap& map) {
    meteorTemplate = map.Map(meteorTemplate);
}

}  // namespace BreakMode::UI
