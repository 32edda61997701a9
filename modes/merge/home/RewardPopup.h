#pragma once
// RewardPopup: the list of rewards just granted (a stacked popup of the merge HUD): the rows come from the
// pool under the container (the list only grows; rows beyond the current rewards stay hidden) and are
// revealed one by one with the multiplier, in game time, UI input blocked: 0.3 s, the title fades in over
// 0.2 s, 0.5 s, the glow, each row's effect 0.2 s apart, 1 s, the close button and input back. Closing
// it flies coins, when a reward is coins, to the shop's counter while the shop is open, else to the home
// panel's. Granting is the caller's job. Built from "UI/Layouts/Merge/Reward Popup" with rows of
// "UI/Layouts/Merge/Reward Row". Main thread only.
#include <vector>

#include "engine/Ref.h"
#include "engine/Routine.h"
#include "meta/claims/ItemClaim.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class RewardItemView;

class RewardPopup final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Reward Popup";
    static constexpr const char* kRowLayout = "UI/Layouts/Merge/Reward Row";

    engine::Ref<engine::Text> title;
    engine::Ref<engine::SceneObject> glow;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<RewardItemView> rowTemplate;
    engine::Ref<ButtonBase> btnClose;
    std::vector<engine::Ref<RewardItemView>> items;
    std::vector<ItemClaim> model;
    int multi = 1;

    static engine::Ref<RewardPopup> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void SetData(const std::vector<ItemClaim>& rewards, int multiplier);
    void SetData(const ItemClaim& reward, int multiplier);
    void UpdateUI() override;
    void Close() override;

private:
    void EnsureRows(size_t count);
    engine::Routine Reveal();

    engine::RoutineHandle revealing_;
};
