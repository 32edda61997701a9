/*
 * Builds the coin popup's template from its layout and runs each opened copy. Configure wires a
 * coin counter, its fly effect and the controller onto the layout nodes; the more-coins panel
 * comes from an installed maker when the controller awakes. From then on the panel drives the
 * popup's life: it opens with the window, and once it is no longer open the window closes. Cash
 * events make the counter fly in the gained coins.
 */
#include "meta/money/PopupMoreCoinEmbedManager.h"

#include <exception>
#include <utility>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/common/IconSprites.h"
#include "ui/fly/EmissionAndFlyEffectUI.h"
#include "runtime/Json.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/WindowTemplates.h"

namespace Shared {

namespace {

using Nimbo::UI::LayoutBuilder;

// The one coin picture, on the counter and in flight.
constexpr std::string_view kCoinIcon = "Database/Game Item/Icon/coin";

// Holds the installed maker, through which the controller gets its panel knowing it only as a
// UIBase.
struct Hooks {
    PopupMoreCoinEmbedManager::PanelMaker panelMaker;
};
Nimbo::PerRun<Hooks> gHooks;

// The path is relative to the root. A missing node is logged and given as null, and the caller
// decides whether it can go on without it.
engine::SceneObject* Node(engine::SceneObject& root, std::string_view path) {
    engine::Transform* t = root.GetTransform().Find(path);
    if (t == nullptr)
        engine::Log::Error(std::string("Popup More Coin Embed: the layout has no \"") + std::string(path) +
                           "\"");
    return t != nullptr ? &t->Owner() : nullptr;
}

// The template: the layout's nodes, then the counter, its fly effect and the controller wired to them.
void Configure(engine::SceneObject& root) {
    engine::SceneObject* bar = Node(root, "Content/CoinBar");
    engine::SceneObject* icon = Node(root, "Content/CoinBar/CoinIcon");
    engine::SceneObject* amount = Node(root, "Content/CoinBar/Amount");
    engine::SceneObject* flyArea = Node(root, "Content/FlyArea");
    engine::SceneObject* cell = Node(root, "Content/FlyArea/CoinCell");
    // These five nodes are required: without one of them the template gets neither counter nor
    // controller. The close button and the fly start point looked up further down may be absent.
    if (bar == nullptr || icon == nullptr || amount == nullptr || flyArea == nullptr || cell == nullptr)
        return;
    if (engine::Image* image = icon->GetComponent<engine::Image>())
        image->SetSprite(Meta::IconSprites::Load(kCoinIcon));
    if (engine::Image* image = cell->GetComponent<engine::Image>())
        image->SetSprite(Meta::IconSprites::Load(kCoinIcon));

    engine::Ref<Nimbo::UI::EmissionAndFlyEffectUI> effect =
        flyArea->AddComponent<Nimbo::UI::EmissionAndFlyEffectUI>();
    effect->cellContainer = flyArea->GetComponent<engine::RectTransform>();
    effect->cellTemplate = cell;
    engine::Ref<MoneyDisplayerSystem::MoneyDisplayer> counter =
        bar->AddComponent<MoneyDisplayerSystem::MoneyDisplayer>();
    counter->textAmount = amount->GetComponent<engine::Text>();
    counter->destFlyPoint = icon->GetComponent<engine::RectTransform>();
    counter->emissionAndFlyEffect = effect;
    // The designer's choice of short amounts (12.5K) for the counter.
    if (const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(PopupMoreCoinEmbedManager::kLayoutPath)) {
        const runtime::Json* values = layout->Values("Content/CoinBar");
        const runtime::Json* abbreviated = values != nullptr ? values->Find("abbreviated") : nullptr;
        // Only a boolean true turns short amounts on; a missing entry or another kind of value
        // gives false.
        counter->useAbbreviated = abbreviated != nullptr && abbreviated->TryBool().value_or(false);
    }

    engine::Ref<PopupMoreCoinEmbedManager> controller = root.AddComponent<PopupMoreCoinEmbedManager>();
    if (engine::SceneObject* close = Node(root, "Content/BtnClose"))
        controller->buttonClose = close->GetComponent<engine::Button>();
    controller->startPointCoinFly = Node(root, "Content/StartPointCoinFly");
    controller->coinDisplayer = counter;
}

// The registration happens as this constant is initialised, with Configure as the step that
// completes the layout.
const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupMoreCoinEmbedManager::kWindowPath, std::string(PopupMoreCoinEmbedManager::kLayoutPath), Configure);

// Adding and removing the listener both build their callback here, so the two name the same object
// and method.
Qv::EventDispatcher::SimpleCallback CashChanged(PopupMoreCoinEmbedManager* manager,
                                                void (PopupMoreCoinEmbedManager::*method)()) {
    return Qv::EventDispatcher::SimpleCallback(manager, method);
}

}  // namespace

void PopupMoreCoinEmbedManager::InstallPanelMaker(PanelMaker maker) {
    gHooks.Get().panelMaker = std::move(maker);
}

bool PopupMoreCoinEmbedManager::UninstallPanelMaker(const PanelMaker& maker) {
    PanelMaker& installed = gHooks.Get().panelMaker;
    // Only the maker that is still installed can be removed, so a late uninstall by an earlier
    // owner leaves its successor's maker in place.
    if (!installed || !(installed == maker)) return false;
    installed = PanelMaker();
    return true;
}

void PopupMoreCoinEmbedManager::OnAwake() {
    (void)kTemplate;
    if (engine::Button* close = buttonClose.Get()) close->OnClick().AddListener([this] { SimpleClose(); });
    // A panel that is already set is kept, and the maker is not asked.
    if (moreCoinUI == nullptr) {
        // A copy, so the call stays valid even if the maker installs or removes one while it runs.
        const PanelMaker maker = gHooks.Get().panelMaker;
        engine::Transform* slot = Owner().GetTransform().Find("Content/PanelSlot");
        engine::RectTransform* slotRect =
            slot != nullptr ? slot->Owner().GetComponent<engine::RectTransform>() : nullptr;
        if (maker && slotRect != nullptr) {
            try {
                moreCoinUI = maker(*slotRect);
            } catch (...) {
                // A throwing maker leaves the panel null, so the error below is logged as well and
                // the popup closes itself on an update once its window is opened.
                engine::Log::Exception(std::current_exception(), this);
            }
        }
        if (moreCoinUI == nullptr) engine::Log::Error("Popup More Coin Embed: no more-coins panel", this);
    }
    Qv::EventDispatcher::Instance().AddListener(
        Qv::EventCodes::OnCashChanged, CashChanged(this, &PopupMoreCoinEmbedManager::LibTervo_OnCashChanged));
}

void PopupMoreCoinEmbedManager::OnDestroy() {
    // The callback refers to this object, so it has to be gone before the object is.
    Qv::EventDispatcher::Instance().RemoveListener(
        Qv::EventCodes::OnCashChanged, CashChanged(this, &PopupMoreCoinEmbedManager::LibTervo_OnCashChanged));
    WindowControllerBase::OnDestroy();
}

// Turns the references copied from the template into those of the clone's own objects. A new
// reference wired in Configure needs a line here too, or the clone keeps pointing into the
// template.
void PopupMoreCoinEmbedManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    buttonClose = map.Map(buttonClose);
    moreCoinUI = map.Map(moreCoinUI);
    startPointCoinFly = map.Map(startPointCoinFly);
    coinDisplayer = map.Map(coinDisplayer);
}

void PopupMoreCoinEmbedManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    if (UIBase* panel = moreCoinUI.Get()) panel->Open();
}

void PopupMoreCoinEmbedManager::OnUpdate() {
    const Nimbo::WindowSystem::Window* w = window.Get();
    // Until the window counts as opened, a panel that is not open yet must not close the popup.
    if (w == nullptr || !w->IsOpened()) return;
    const UIBase* panel = moreCoinUI.Get();
    // The panel's state is polled, so closing the panel by its own means also closes the window;
    // having no panel counts as closed.
    if (panel == nullptr || !panel->Opening) SimpleClose();
}

void PopupMoreCoinEmbedManager::LibTervo_OnCashChanged() {
    MoneyDisplayerSystem::MoneyDisplayer* counter = coinDisplayer.Get();
    const engine::SceneObject* start = startPointCoinFly.Get();
    // No amount is passed, so the counter works out the gain itself: showing 100 with a real
    // balance of 350, it flies in 250. After a spend nothing flies.
    if (counter != nullptr && start != nullptr) counter->ShowPlusEffect(*start);
}

}  // namespace Shared
