#pragma once
// PopupMoreCoinEmbedManager: the window "Popup More Coin Embed", which shows the merge game's more-coins
// panel in the other modes with a coin counter of its own: coins bought or watched for fly in from the
// panel to the counter.
//
// The panel belongs to the merge game, a layer above this one: the game installs a panel maker
// (InstallPanelMaker) that builds it into the window's "Content/PanelSlot" when a window is made. A
// window made without one logs "Popup More Coin Embed: no more-coins panel" and closes as soon as it is
// open.
//
//   made     the close button closes the window; event 101 is followed
//   opens    the panel opens (UIBase::Open)
//   a frame  the window is open but the panel no longer is (its own close button): the window closes
//   101      coins fly from "Content/StartPointCoinFly" for what the balance rose above the counter
//
// Designer values: resources/UI/Layouts/Popup More Coin Embed.json. Main thread only.
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "meta/money/MoneyDisplayer.h"
#include "runtime/Callback.h"
#include "ui/panel/UIBase.h"
#include "ui/window/WindowControllerBase.h"

namespace engine {
class Button;
class RectTransform;
}  // namespace engine

namespace Shared {

class PopupMoreCoinEmbedManager final
    : public Nimbo::WindowSystem::WindowControllerBase<PopupMoreCoinEmbedManager> {
public:
    static constexpr std::string_view kWindowPath = "Popup More Coin Embed";
    static constexpr std::string_view kLayoutPath = "UI/Layouts/Popup More Coin Embed";

    // Builds the more-coins panel under `slot` and returns it. Installed by the merge game while it can
    // make one; Uninstall removes only the installed maker (equal identity). Belongs to the engine run.
    using PanelMaker = runtime::Callback<engine::Ref<UIBase>(engine::RectTransform& slot)>;
    static void InstallPanelMaker(PanelMaker maker);
    static bool UninstallPanelMaker(const PanelMaker& maker);

    engine::Ref<engine::Button> buttonClose;
    engine::Ref<UIBase> moreCoinUI;
    engine::Ref<engine::SceneObject> startPointCoinFly;
    engine::Ref<MoneyDisplayerSystem::MoneyDisplayer> coinDisplayer;

    std::string_view WindowPath() const override { return kWindowPath; }

protected:
    void OnAwake() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnCloned(const engine::CloneMap& map) override;
    void Window_OnOpen(const Nimbo::WindowSystem::WindowEventData& data) override;

private:
    void LibTervo_OnCashChanged();
};

}  // namespace Shared
