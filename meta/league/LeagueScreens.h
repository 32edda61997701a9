#pragma once
// How the league's screens are put together from their layouts under resources/UI/Layouts/Trophy League/
// (ui/README.md, "Building a screen"): node lookups that name what is missing, the ranking list built into
// a layout node, and the league's controls for a mode's home screen. Main thread only.
//
// A ranking list node holds "Viewport/Content/ZoneUp", "…/ZoneSame", "…/ZoneDown" and an inactive
// "Templates"; its layout "values" give the gap between rows ("spacing"). The four row templates are built from
// "UI/Layouts/Trophy League/Leaderboard Row", coloured by the row layout's values ("colors": rankUp,
// noChanges, rankDown, player).
//
// The home controls ("UI/Layouts/Trophy League/League Home Controls"): the open-league button, the
// multiplier button, the running multiplier mark with its card and countdown, and the league countdown.
// The mode card controls ("UI/Layouts/Trophy League/League Mode Card Controls") are the same without the
// open-league button, for a mode's card whose own button opens the league.
#include <string_view>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace engine {
class RectTransform;
}  // namespace engine

namespace runtime {
class Json;
}  // namespace runtime

namespace TrophyLeagueSystem {

class TrophyLeagueLeaderboard;
class ButtonOpenTrophyLeague;
class ButtonOpenTrophyMultiplier;
class TrophyMultiplierRunningMarkAtButtonPlay;
class TrophyLeagueTimeDisplayer;

namespace Screens {

inline constexpr std::string_view kRowLayout = "UI/Layouts/Trophy League/Leaderboard Row";
inline constexpr std::string_view kHomeControlsLayout = "UI/Layouts/Trophy League/League Home Controls";
inline constexpr std::string_view kModeCardControlsLayout = "UI/Layouts/Trophy League/League Mode Card Controls";

// The object at `path` under `root`; null after "<screen>: the layout has no \"<path>\"".
engine::SceneObject* Node(engine::SceneObject& root, std::string_view path, std::string_view screen);
// "<screen>: \"<path>\" has no <what>".
void ReportMissingComponent(std::string_view screen, std::string_view path, std::string_view what);
// The component T on the object at `path`, logged as above when either is missing.
template <class T>
T* Find(engine::SceneObject& root, std::string_view path, std::string_view screen, std::string_view what) {
    engine::SceneObject* node = Node(root, path, screen);
    T* component = node != nullptr ? node->GetComponent<T>() : nullptr;
    if (node != nullptr && component == nullptr) ReportMissingComponent(screen, path, what);
    return component;
}

// The ranking list on `list` (scroll view, layouts, zones, row templates), its row gap from `listValues`
// ("spacing", default 12); null when a node is missing.
engine::Ref<TrophyLeagueLeaderboard> BuildLeaderboard(engine::SceneObject& list, std::string_view screen,
                                                      const runtime::Json* listValues);
// A row of children centred in `object`, each keeping its size.
void AddRowLayout(engine::SceneObject& object, float spacing);

// The player's group as a header: "Cup" (image) and "Name" (text, also coloured) under the node at `path`.
bool BuildRankGroupHeader(engine::SceneObject& root, std::string_view path, std::string_view screen);
// A league countdown on the text at `path`.
engine::Ref<TrophyLeagueTimeDisplayer> BuildLeagueCountdown(engine::SceneObject& root, std::string_view path,
                                                            std::string_view screen);

struct HomeControls {
    engine::Ref<engine::SceneObject> root;
    engine::Ref<ButtonOpenTrophyLeague> openLeague;
    engine::Ref<ButtonOpenTrophyMultiplier> openMultiplier;
    engine::Ref<TrophyMultiplierRunningMarkAtButtonPlay> runningMark;
    engine::Ref<TrophyLeagueTimeDisplayer> countdown;
};
// The home controls built under `parent` (a screen canvas or a panel of a mode's home); empty (logged)
// when the layout does not load or lacks a node.
HomeControls BuildHomeControls(engine::RectTransform& parent);
// The mode card controls built into `card` (openLeague stays empty); empty (logged) as above.
HomeControls BuildModeCardControls(engine::RectTransform& card);

}  // namespace Screens
}  // namespace TrophyLeagueSystem
