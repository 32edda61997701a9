#pragma once
// MaterPool: the block-puzzle scene's registry of effect and dialog templates. The scene places one;
// while it lives MaterPool::Instace() is it, and the mode's effects, views and dialogs take their
// templates from its fields (set by the scene's builder). Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace BreakMode {

class MaterPool final : public engine::Component {
public:
    using Template = engine::Ref<engine::SceneObject>;

    // The scene's registry, or null when none lives.
    static MaterPool* Instace();

    Template ComboEff;
    Template ScoreEff;
    Template BlockScoreEff;
    Template BlockScoreEff1;
    Template ClearSpecialEffBronze;
    Template ClearSpecialEffBronzeLine;
    Template SpecialEffBronze;
    Template ClearSpecialEffGold;
    Template ClearSpecialEffGoldLine;
    Template SpecialEffGold;
    Template IceEff;
    Template ToIceEff_0;
    Template ToIceEff_1;
    Template ToIceEff_2;
    Template ToIceEff_3;
    Template LevelUpEff;
    Template WindEff;
    Template DeadWarning;
    Template IceTip;
    Template GuideEff;
    Template BlockItem;
    Template SecondChanceDialog;
    Template GameOverDialog;
    Template SettingsDialog;
    Template boardEffectItem1;
    Template boardEffectItem2;
    Template BoardEffItem;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace BreakMode
