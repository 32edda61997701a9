#pragma once
// BreakViews: the block-puzzle scene's mascot and the templates of its small views, built from their own
// layout ("UI/Layouts/Break/Views"): the mascot beside the board (MascotController over a skeletal view
// drawn by MascotFigure), and, hidden under "Templates", the settings dialog, the tutorial guide, the ice
// tip, the feat toast, the offer bubble, the gold countdown badge, the game-over mascot group and the
// game-over script with statistics. The skeletons' animation lengths are the layout's designer values.
// Main thread only.
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace BreakMode {

class MaterPool;

namespace UI {
class EffectController;
class AchievementTips;
}  // namespace UI

class BreakViews {
public:
    BreakViews() = delete;

    static constexpr const char* kLayout = "UI/Layouts/Break/Views";

    struct Built {
        engine::Ref<engine::SceneObject> root;
        engine::Ref<engine::SceneObject> mascot;
        engine::Ref<engine::SceneObject> guideEff;
        engine::Ref<engine::SceneObject> gameOverDialogA;
    };

    // Builds the views under `parent`, gives `pool` the settings dialog and the ice tip, `effects` the
    // offer bubble, `tips` its toast board. A layout that does not load logs and builds nothing.
    static Built Build(engine::RectTransform& parent, MaterPool& pool, UI::EffectController* effects,
                       UI::AchievementTips* tips);
};

}  // namespace BreakMode
