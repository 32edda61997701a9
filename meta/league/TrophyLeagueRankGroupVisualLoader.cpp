/*
 * Keeps small rank-group views in step with the player's current group. The base class decides
 * when to refresh and looks up the group's table row, and the subclasses' Show overrides copy one
 * part of that row into their widgets. Creation hooks up two triggers, the window's open event and
 * the group-change subscription, and destruction undoes both, so a trigger added to one side needs
 * its counterpart on the other.
 */
#include "meta/league/TrophyLeagueRankGroupVisualLoader.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/rx/SubscribeExtension.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueTables.h"

namespace TrophyLeagueSystem::Code::UI {

namespace {
using Nimbo::WindowSystem::Window;
using Nimbo::WindowSystem::WindowEditorEvent;
}  // namespace

// The subscription handle is deliberately not copied: the copy makes its own in OnCreate, and a
// shared handle would let one component's destruction end the other's updates.
TrophyLeagueRankGroupVisualLoader::TrophyLeagueRankGroupVisualLoader(const TrophyLeagueRankGroupVisualLoader& other)
    : engine::Component(other), window(other.window) {}

void TrophyLeagueRankGroupVisualLoader::OnCloned(const engine::CloneMap& map) {
    window = map.Map(window);
}

void TrophyLeagueRankGroupVisualLoader::OnCreate() {
    if (window == nullptr) window = GetComponentInParent<Window>(true);
    if (Window* w = window.Get())
        w->OnOpen().AddListener(WindowEditorEvent::Listener(this, &TrophyLeagueRankGroupVisualLoader::Window_OnOpen));
    // The callback holds a Ref and tests it, so a group change that arrives once the component is
    // gone does nothing.
    const engine::Ref<TrophyLeagueRankGroupVisualLoader> self(this);
    onRankGroupChanged_ = Nimbo::RxSystem::SubscribeExtension::Subscribe(TrophyLeagueDI::onPlayerRankGroupChanged(), [self] {
        if (TrophyLeagueRankGroupVisualLoader* loader = self.Get()) loader->UpdateUI();
    });
}

void TrophyLeagueRankGroupVisualLoader::OnEnable() {
    // A view that has a window leaves the refresh to the window's open event.
    if (window == nullptr) UpdateUI();
}

void TrophyLeagueRankGroupVisualLoader::OnDestroy() {
    // The listener must be built from the same object and method as in OnCreate, or the removal
    // would not match it.
    if (Window* w = window.Get())
        w->OnOpen().RemoveListener(WindowEditorEvent::Listener(this, &TrophyLeagueRankGroupVisualLoader::Window_OnOpen));
    if (onRankGroupChanged_) onRankGroupChanged_->Dispose();
    onRankGroupChanged_.reset();
}

void TrophyLeagueRankGroupVisualLoader::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    UpdateUI();
}

void TrophyLeagueRankGroupVisualLoader::UpdateUI() {
    if (const TrophyLeagueRankGroupTable::RowRef row =
            TrophyLeagueRankGroupTable::GetRowByIdWithLog(TrophyLeagueDI::PlayerRankGroup()))
        Show(*row);
}

void TrophyLeagueRankGroupVisualLoader_CupIcon::Show(TrophyLeagueRankGroupRow& row) {
    if (engine::Image* image = imageCupIcon.Get()) image->SetSprite(row.CupIcon());
}

void TrophyLeagueRankGroupVisualLoader_CupIcon::OnCloned(const engine::CloneMap& map) {
    // The base call remaps the window; without it a clone would keep following the window of its
    // template.
    TrophyLeagueRankGroupVisualLoader::OnCloned(map);
    imageCupIcon = map.Map(imageCupIcon);
}

void TrophyLeagueRankGroupVisualLoader_Name::Show(TrophyLeagueRankGroupRow& row) {
    if (engine::Text* text = textName.Get()) text->SetText(row.name);
}

void TrophyLeagueRankGroupVisualLoader_Name::OnCloned(const engine::CloneMap& map) {
    TrophyLeagueRankGroupVisualLoader::OnCloned(map);
    textName = map.Map(textName);
}

void TrophyLeagueRankGroupVisualLoader_TextColor::Show(TrophyLeagueRankGroupRow& row) {
    for (const engine::Ref<engine::Text>& text : listTextComp)
        if (engine::Text* t = text.Get()) t->SetColor(row.textColor);
}

void TrophyLeagueRankGroupVisualLoader_TextColor::OnCloned(const engine::CloneMap& map) {
    TrophyLeagueRankGroupVisualLoader::OnCloned(map);
    for (engine::Ref<engine::Text>& text : listTextComp) text = map.Map(text);
}

}  // namespace TrophyLeagueSystem::Code::UI
