#pragma once
// InputModel: the block-puzzle board's touch router, on the board controller's object. Each frame it runs
// the mode's finger input (Pryne::TouchManager) and hands a finger to the block view under it: a press
// (while the player may move and no drag runs, on a touchable that carries a block record) picks the
// board's view at the record's cell and begins its drag; the moves and the release go to the view picked
// last, which drops them unless it runs a drag. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Signal.h"

namespace BreakMode::UI {
class BlockItem;
}

namespace BreakMode::Pryne {
struct TouchFinger;
}

namespace BreakMode::Models {

class InputModel final : public engine::Component {
public:
    InputModel() = default;
    InputModel(const InputModel&) : engine::Component() {}

    UI::BlockItem* CurrentBlockItem() const;

    void OnTouchDown(Pryne::TouchFinger& finger);
    void OnTouchMove(Pryne::TouchFinger& finger);
    void OnTouchUp(Pryne::TouchFinger& finger);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    engine::Ref<UI::BlockItem> _currentBlockItem;
    engine::SubscriptionId down_ = 0;
    engine::SubscriptionId move_ = 0;
    engine::SubscriptionId up_ = 0;
};

}  // namespace BreakMode::Models
