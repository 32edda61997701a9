#pragma once
// The small views of the player's rank group, placed wherever a screen shows it: the group's cup picture,
// its name, and its colour on a list of texts. Each refreshes from the rank-group row of the player's group
// when its window opens (found among its parents when it is created), when it becomes active outside any
// window, and at every onPlayerRankGroupChanged while it lives. A group without a row leaves the view as it
// was (the table logs the miss). Main thread only.
#include <vector>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "framework/rx/Disposable.h"
#include "ui/window/Window.h"
#include "ui/window/WindowTypes.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace TrophyLeagueSystem {
struct TrophyLeagueRankGroupRow;
}  // namespace TrophyLeagueSystem

namespace TrophyLeagueSystem::Code::UI {

class TrophyLeagueRankGroupVisualLoader : public engine::Component {
public:
    TrophyLeagueRankGroupVisualLoader() = default;
    TrophyLeagueRankGroupVisualLoader(const TrophyLeagueRankGroupVisualLoader& other);

    engine::Ref<Nimbo::WindowSystem::Window> window;

    // Shows the player's group.
    void UpdateUI();

protected:
    virtual void Show(TrophyLeagueRankGroupRow& row) = 0;

    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data);

    Nimbo::RxSystem::DisposablePtr onRankGroupChanged_;
};

class TrophyLeagueRankGroupVisualLoader_CupIcon final : public TrophyLeagueRankGroupVisualLoader {
public:
    engine::Ref<engine::Image> imageCupIcon;

protected:
    void Show(TrophyLeagueRankGroupRow& row) override;
    void OnCloned(const engine::CloneMap& map) override;
};

class TrophyLeagueRankGroupVisualLoader_Name final : public TrophyLeagueRankGroupVisualLoader {
public:
    engine::Ref<engine::Text> textName;

protected:
    void Show(TrophyLeagueRankGroupRow& row) override;
    void OnCloned(const engine::CloneMap& map) override;
};

class TrophyLeagueRankGroupVisualLoader_TextColor final : public TrophyLeagueRankGroupVisualLoader {
public:
    std::vector<engine::Ref<engine::Text>> listTextComp;

protected:
    void Show(TrophyLeagueRankGroupRow& row) override;
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace TrophyLeagueSystem::Code::UI
