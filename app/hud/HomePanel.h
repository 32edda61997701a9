#pragma once
// HomePanel: the full-screen home panel of the merge scene: the best score and the play button. Play
// brings the saved board back (first play of a merge-scene life), opens the in-game panel, starts the
// game, sends "level_start" and saves the board at once; the toolbar closes with the game start. Built
// from "UI/Layouts/Merge/Home Panel". Main thread only.
#include "engine/Ref.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

class ButtonBase;

class HomePanel final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Home Panel";

    engine::Ref<engine::Text> txtBestScore;
    engine::Ref<ButtonBase> btnPlay;

    static engine::Ref<HomePanel> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Refresh() override { UpdateUI(); }
    void PlayGame();
};
