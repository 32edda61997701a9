#pragma once
// UI::GuideEff: the first game's tutorial overlay, laid out in the board's canvas units for one scripted
// move {start cell, destination cell}: a mask over the rows in play, a hand looping from the block's centre
// to where it must go and back (unscaled time, tween id "guideHand", mirrored when it points left), a frame
// the block's length wide at the destination, and a skip button that ends the tutorial for good. Laying
// out a new step stops the previous hand loop first. Main thread only.
#include <array>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

class ButtonBase;

namespace BreakMode::UI {

class GuideEff final : public engine::Component {
public:
    static constexpr const char* kHandTweenId = "guideHand";

    engine::Ref<engine::SceneObject> guideMask;
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<engine::SceneObject> dstTip;
    engine::Ref<ButtonBase> btnSkip;

    void UpdateGuidePos(const std::array<int, 2>& guideData);
    void SkipTutorial();

protected:
    void OnCloned(const engine::CloneMap& map) override {
        guideMask = map.Map(guideMask);
        hand = map.Map(hand);
        dstTip = map.Map(dstTip);
        btnSkip = map.Map(btnSkip);
    }
    void OnStart() override;
};

}  // namespace BreakMode::UI
