#pragma once
// PopupAllRankGroupManager: the window "Popup All Rank Group", the six rank groups with a mark on the
// player's, and a description of how groups change.
//
//   open      every cell learns whether it is the player's group and refreshes (name and colour, cup; the
//             cup grows by 5 % a group, Bronze 1.0 to Legend 1.25); then
//             - after a group change (StaticOpenAndChangeRankGroup): the continue button and the description
//               hide, the mark starts on the old group, grows to 1.2 (0.35 s, out-back), moves to the new
//               group (0.35 s, linear), shrinks back (0.35 s, in-back), and the button and description
//               come back; the change is played once
//             - otherwise: the mark sits on the player's group and pulses to 1.2 and back (0.25 s each)
//   continue  closes the window
//
// Marks are placed one frame after the open, once the cells are laid out, and move when the window is
// open. Animations run on the unscaled clock. Designer values: resources/UI/Layouts/Trophy League/Popup All
// Rank Group.json. Main thread only.
#include <string_view>
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "meta/league/RankGroup.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace TrophyLeagueSystem {

// One group's cell.
class RankGroupCellUI final : public engine::Component {
public:
    static constexpr float kIconGrowthPerGroup = 0.05f;

    RankGroup rankGroup = RankGroup::Bronze;
    engine::Ref<engine::Text> textName;
    engine::Ref<engine::SceneObject> iconContainer;
    engine::Ref<engine::Image> imageCupIcon;
    engine::Ref<engine::SceneObject> line;
    bool IsCurrent = false;

    // Name, its colour and the cup from the group's row; the cup's holder scaled by the group.
    void UpdateUI();

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class PopupAllRankGroupManager final : public Nimbo::WindowSystem::WindowControllerBase<PopupAllRankGroupManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup All Rank Group";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Trophy League/Popup All Rank Group";

    engine::Ref<engine::Button> buttonContinue;
    engine::Ref<engine::SceneObject> descriptionPanel;
    std::vector<engine::Ref<RankGroupCellUI>> listCellUI;
    engine::Ref<engine::SceneObject> markCurrent;
    bool changeRankGroup = false;
    RankGroup oldRankGroup = RankGroup::Gold;
    RankGroup newRankGroup = RankGroup::Gold;

    // The window's controller, obtained through the window manager (made when needed; a made window
    // opens itself one frame later), with the change marked for its next open; null when missing.
    static PopupAllRankGroupManager* StaticOpenAndChangeRankGroup(RankGroup oldGroup, RankGroup newGroup);
    void OpenAndChangeRankGroup(RankGroup oldGroup, RankGroup newGroup);

    std::string_view WindowPath() const override { return kWindowPath; }

protected:
    void OnAwake() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;

private:
    engine::Routine NormalTimeline();
    engine::Routine ChangeTimeline(RankGroup from, RankGroup to);
    engine::Routine WaitOpened();
    // The first cell of `group`, or null.
    RankGroupCellUI* CellOf(RankGroup group) const;
    void PutMarkOn(RankGroup group);
    void Continue();
};

}  // namespace TrophyLeagueSystem
