/*
 * Turns layout assets into the fake network's placeholder screens and runs them once they are
 * cloned. RegisterFakeAdsTemplates ties each resource path to a builder; the builder lays out the
 * nodes and adds the screen component, which looks its nodes up by path in OnCreate. The window
 * screens hold their possible answers as functions set from outside, and a button or the back key
 * runs one through Press. The box screens clone a template cell for each Show and keep the clones
 * in listCellUI, which Hide uses to decide when the screen goes inactive. Node paths such as
 * "Content/BtnSkip" must match the layouts, or the reference stays empty.
 */
#include "ads/networks/fake/FakeAdsScreens.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "ads/networks/fake/FakeAdsService.h"
#include "engine/App.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/camera/Screen.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "runtime/Json.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/Window.h"

namespace Nimbo::AdsSystem::AdsServices::Fake {

namespace {

using UI::LayoutBuilder;
using UI::UiLayout;
using WindowSystem::Window;

constexpr std::string_view kFullScreenLayout = "UI/Layouts/Fake Full Screen Ads UI";
constexpr std::string_view kAppOpenLayout = "UI/Layouts/Fake App Open Ads UI";
constexpr std::string_view kBannerLayout = "UI/Layouts/Fake Banner Ads UI";
constexpr std::string_view kMRecLayout = "UI/Layouts/Fake MRec Ads UI";
// The sizes of the native placeholder textures (the headless engine keeps no pixels).
constexpr std::string_view kTexturesAsset = "Nimbo/AdsSystem/FakeAds/Fake Ads Textures";

template <class T>
engine::Ref<T> FindNode(const engine::SceneObject& root, std::string_view path) {
    return LayoutBuilder::Find<T>(root, path);
}

template <class Screen>
void BuildWindowScreen(std::string_view layoutPath, engine::SceneObject& root) {
    const engine::Ref<UiLayout> layout = UiLayout::Load(layoutPath);
    if (layout == nullptr || !LayoutBuilder::BuildWindow(*layout, root)) return;
    (void)root.AddComponent<Screen>();
}

// Builds a box screen: canvas first, then the layout's nodes, then the components. A failure at
// any step returns before Screen is added, so a half-built root is never taken for a usable
// screen.
template <class Screen, class CellUI>
void BuildViewScreen(std::string_view layoutPath, engine::SceneObject& root) {
    const engine::Ref<UiLayout> layout = UiLayout::Load(layoutPath);
    if (layout == nullptr) return;
    // The root needs a RectTransform before it is fitted as a canvas and given children.
    if (engine::RectTransform::Ensure(root) == nullptr) return;
    LayoutBuilder::FitCanvas(root);
    (void)root.AddComponent<engine::GraphicRaycaster>();
    LayoutBuilder::BuildInto(*layout, root);
    // This node is the model that Show clones for each box. It gets its CellUI before the screen
    // component is added, because the screen's OnCreate looks for a CellUI at this same path.
    engine::Transform* cellTemplate = root.GetTransform().Find("CellContainer/CellTemplate");
    if (cellTemplate == nullptr) {
        engine::Log::Error(
            engine::Concat({"Fake ads: layout ", layoutPath, " has no CellContainer/CellTemplate"}));
        return;
    }
    (void)cellTemplate->Owner().AddComponent<CellUI>();
    (void)root.AddComponent<Screen>();
}

// Each key of the JSON object names a texture and its value gives the size. A missing or
// unreadable document registers nothing, while a bad entry costs only that one texture.
void RegisterTextures() {
    const engine::Ref<engine::TextAsset> asset = engine::Resources::LoadText(kTexturesAsset);
    if (asset == nullptr) {
        engine::Log::Error(engine::Concat({"Fake ads: no texture sizes at Resources/", kTexturesAsset}));
        return;
    }
    std::string error;
    const std::optional<runtime::Json> document = runtime::Json::Parse(asset->Text(), &error);
    if (!document || !document->IsObject()) {
        engine::Log::Error(engine::Concat({"Fake ads: ", kTexturesAsset, " is not a JSON object: ", error}));
        return;
    }
    for (const std::string& name : document->Keys()) {
        const runtime::Json& size = *document->Find(name);
        // The order of the tests matters: the array check and the length check come before
        // Items()[0] and Items()[1] are read. [128, 64] passes; [128], [128, 0] and [128, "64"]
        // are logged and skipped.
        const bool valid = size.IsArray() && size.Size() == 2 && size.Items()[0].TryInt32() &&
                           size.Items()[1].TryInt32() && *size.Items()[0].TryInt32() > 0 &&
                           *size.Items()[1].TryInt32() > 0;
        if (!valid) {
            engine::Log::Error(engine::Concat({"Fake ads: ", kTexturesAsset, ": \"", name,
                                               "\" is not a [width, height] of positive whole numbers"}));
            continue;
        }
        engine::Texture::Register(engine::Concat({"Nimbo/AdsSystem/FakeAds/", name}),
                                  *size.Items()[0].TryInt32(), *size.Items()[1].TryInt32());
    }
}

// Held through PerRun, so a new engine run starts again with done false and registers its own
// templates and textures.
struct Registered {
    bool done = false;
};

// A placeholder must take the player's press whatever scene it opens over: the boot scene, where the
// app-open placeholder opens, has no event system of its own.
void OpenAnswerable(Window& window) {
    if (engine::EventSystem::Current() == nullptr) (void)engine::EventSystem::Create();
    window.Open();
}

// The back key (a phone's back button, the desktop's Escape) pressed this frame over an open screen.
bool BackPressed(const Window* window) {
    return window != nullptr && window->IsOpeningOrOpened() && engine::Input::GetKeyDown(engine::KeyCode::Escape);
}

}  // namespace

void RegisterFakeAdsTemplates() {
    static PerRun<Registered> registered;
    if (registered.Get().done) return;
    // Set before the work, so the registration is tried once per run: a texture document that
    // failed to load is not read again by later calls.
    registered.Get().done = true;
    engine::Resources::RegisterTemplate(
        std::string(FakeAdsService::fullScreenUiPath),
        [](engine::SceneObject& root) { BuildWindowScreen<FakeAdsFullScreenUI>(kFullScreenLayout, root); });
    engine::Resources::RegisterTemplate(
        std::string(FakeAdsService::appOpenUiPath),
        [](engine::SceneObject& root) { BuildWindowScreen<FakeAdsAppOpenUI>(kAppOpenLayout, root); });
    engine::Resources::RegisterTemplate(
        std::string(FakeAdsService::bannerUiPath), [](engine::SceneObject& root) {
            BuildViewScreen<FakeBannerAdsUI, FakeBannerAdsCellUI>(kBannerLayout, root);
        });
    engine::Resources::RegisterTemplate(
        std::string(FakeAdsService::mRecUiPath), [](engine::SceneObject& root) {
            BuildViewScreen<FakeMRecAdsUI, FakeMRecAdsCellUI>(kMRecLayout, root);
        });
    RegisterTextures();
}

// ---- full screen ----

void FakeAdsFullScreenUI::OnCreate() {
    // A node missing from the layout leaves its reference empty, and the null checks below then
    // skip its listener instead of failing.
    buttonSkip = FindNode<engine::Button>(Owner(), "Content/BtnSkip");
    buttonFinish = FindNode<engine::Button>(Owner(), "Content/BtnFinish");
    buttonFail = FindNode<engine::Button>(Owner(), "Content/BtnFail");
    textTitleAds = FindNode<engine::Text>(Owner(), "Content/Title");
    // The listener passes the field itself, not a copy of its present value. The action is looked
    // up at the press, so a show can assign skip, finish and fail long after this listener was
    // added.
    if (engine::Button* button = buttonSkip.Get()) button->OnClick().AddListener([this] { Press(skip); });
    if (engine::Button* button = buttonFinish.Get()) button->OnClick().AddListener([this] { Press(finish); });
    if (engine::Button* button = buttonFail.Get()) button->OnClick().AddListener([this] { Press(fail); });
}

void FakeAdsFullScreenUI::Open(std::string_view title) {
    // Looked up by path here rather than read from textTitleAds, so setting the title does not
    // depend on OnCreate having run.
    if (engine::Text* text = FindNode<engine::Text>(Owner(), "Content/Title").Get())
        text->SetText(std::string(title));
    if (Window* window = GetComponent<Window>()) OpenAnswerable(*window);
}

void FakeAdsFullScreenUI::OnUpdate() {
    // The key takes the same path as the button, so the show gets its answer and does not stay
    // waiting behind a closed window.
    if (BackPressed(GetComponent<Window>())) Press(skip);
}

void FakeAdsFullScreenUI::Close() {
    if (Window* window = GetComponent<Window>()) window->Close();
}

bool FakeAdsFullScreenUI::IsOpen() const {
    const Window* window = GetComponent<Window>();
    return window != nullptr && window->IsOpeningOrOpened();
}

// Shared end of the buttons and the back key. `action` is one of this object's own fields, passed
// by reference so that it can be emptied here; when it is already empty, the press only closes the
// window.
void FakeAdsFullScreenUI::Press(std::function<void()>& action) {
    Close();
    // The action is taken out and its field cleared before the call. If the call leads to a new
    // show that assigns this field again, the new action survives; clearing afterwards would wipe
    // it. The explicit nullptr is needed because a moved-from std::function has an unspecified
    // state.
    std::function<void()> taken = std::move(action);
    action = nullptr;
    if (taken) taken();
}

// ---- app open ----

void FakeAdsAppOpenUI::OnCreate() {
    textAppName = FindNode<engine::Text>(Owner(), "Content/AppName");
    buttonSuccess = FindNode<engine::Button>(Owner(), "Content/BtnSuccess");
    buttonFailed = FindNode<engine::Button>(Owner(), "Content/BtnFailed");
    if (engine::Button* button = buttonSuccess.Get())
        button->OnClick().AddListener([this] { Press(success); });
    if (engine::Button* button = buttonFailed.Get()) button->OnClick().AddListener([this] { Press(failed); });
}

void FakeAdsAppOpenUI::OnStart() {
    if (engine::Text* text = textAppName.Get()) text->SetText(engine::App::ProductName());
}

void FakeAdsAppOpenUI::Open() {
    if (Window* window = GetComponent<Window>()) OpenAnswerable(*window);
}

void FakeAdsAppOpenUI::OnUpdate() {
    if (BackPressed(GetComponent<Window>())) Press(success);
}

void FakeAdsAppOpenUI::Close() {
    if (Window* window = GetComponent<Window>()) window->Close();
}

bool FakeAdsAppOpenUI::IsOpen() const {
    const Window* window = GetComponent<Window>();
    return window != nullptr && window->IsOpeningOrOpened();
}

// Works like the full-screen Press: close, empty the field, then call, so an action can set up the
// next opening without losing it.
void FakeAdsAppOpenUI::Press(std::function<void()>& action) {
    Close();
    std::function<void()> taken = std::move(action);
    action = nullptr;
    if (taken) taken();
}

// ---- boxes ----

template <class Position, class Size>
void FakeViewAdsCellUI<Position, Size>::UpdateUI(Position position, const Size& /*size*/) {
    // The box is placed by its centre: the anchor picks a point of the parent and the offset moves
    // the centre inwards by half the box. A 320 x 50 box at TopLeft gets anchor (0, 1) and offset
    // (160, -25), so its left and top edges touch the parent's. At BottomRight it gets (1, 0) and
    // (-160, 25).
    engine::RectTransform* rect = GetComponent<engine::RectTransform>();
    if (rect == nullptr) return;
    // Read before the pivot and anchors change below, so the offsets come from the size the box
    // has on entry.
    const float w = rect->Width();
    const float h = rect->Height();
    struct Place {
        engine::Vector2 anchor;
        engine::Vector2 offset;
    };
    std::optional<Place> place;
    switch (position) {
        case Position::TopLeft:
            place = Place{{0.0f, 1.0f}, {w / 2, -h / 2}};
            break;
        case Position::TopCenter:
            place = Place{{0.5f, 1.0f}, {0.0f, -h / 2}};
            break;
        case Position::TopRight:
            place = Place{{1.0f, 1.0f}, {-w / 2, -h / 2}};
            break;
        case Position::BottomLeft:
            place = Place{{0.0f, 0.0f}, {w / 2, h / 2}};
            break;
        case Position::BottomCenter:
            place = Place{{0.5f, 0.0f}, {0.0f, h / 2}};
            break;
        case Position::BottomRight:
            place = Place{{1.0f, 0.0f}, {-w / 2, h / 2}};
            break;
        default:
            // Positions along the middle row are compared only when the class is built for
            // MRecPosition. The banner build drops this branch, where its own position type could
            // not be compared with MRecPosition values.
            if constexpr (std::is_same_v<Position, MRecPosition>) {
                if (position == MRecPosition::CenterLeft) place = Place{{0.0f, 0.5f}, {w / 2, 0.0f}};
                if (position == MRecPosition::Centered) place = Place{{0.5f, 0.5f}, {0.0f, 0.0f}};
                if (position == MRecPosition::CenterRight) place = Place{{1.0f, 0.5f}, {-w / 2, 0.0f}};
            }
            break;
    }
    if (!place) return;
    // The offsets above are measured to the box's centre, so the pivot has to be the centre too;
    // with another pivot the box would sit half its size off.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchors(place->anchor, place->anchor);
    rect->SetAnchoredPosition(place->offset);
}

// The member bodies live in this .cpp, so the two forms in use are instantiated here for other
// files to link against. A new position and size pair needs its own line.
template class FakeViewAdsCellUI<BannerPosition, BannerSize>;
template class FakeViewAdsCellUI<MRecPosition, MRecSize>;

// ---- box screens ----

template <class CellUI, class Position, class Size>
void FakeViewAdsUI<CellUI, Position, Size>::OnCreate() {
    canvasScaler = GetComponent<engine::CanvasScaler>();
    cellUiContainer = FindNode<engine::RectTransform>(Owner(), "CellContainer");
    cellUiTemplate = FindNode<CellUI>(Owner(), "CellContainer/CellTemplate");
    // A screen without boxes starts inactive. Show turns it on and the Hide that removes the last
    // box turns it off again.
    if (listCellUI.empty()) Owner().SetActive(false);
}

// The returned reference is the caller's handle to the box and is what Hide expects back. It is
// null when the template or container was not found, or when cloning fails, and then nothing is
// added to the list.
template <class CellUI, class Position, class Size>
engine::Ref<CellUI> FakeViewAdsUI<CellUI, Position, Size>::Show(Position position, const Size& size) {
    Owner().SetActive(true);
    CellUI* model = cellUiTemplate.Get();
    engine::RectTransform* container = cellUiContainer.Get();
    if (model == nullptr || container == nullptr) return nullptr;
    const engine::Ref<engine::SceneObject> copy =
        engine::SceneObject::Clone(model->Owner(), engine::CloneOptions::Under(&container->Owner()));
    if (copy == nullptr) return nullptr;
    // Activated explicitly, so the box shows even if the template node itself is kept inactive.
    copy->SetActive(true);
    engine::Ref<CellUI> box = copy->GetComponent<CellUI>();
    listCellUI.push_back(box);
    // Placed only after it was cloned under the container, because UpdateUI works from the copy's
    // own rectangle.
    if (CellUI* cell = box.Get()) cell->UpdateUI(position, size);
    return box;
}

template <class CellUI, class Position, class Size>
bool FakeViewAdsUI<CellUI, Position, Size>::Hide(const engine::Ref<CellUI>& cellUI) {
    // Boxes are matched by reference. Hiding the same box twice therefore removes it once; the
    // second call finds no entry, logs the error and returns false.
    const auto found = std::find(listCellUI.begin(), listCellUI.end(), cellUI);
    if (found == listCellUI.end()) {
        engine::Log::Error(MissingBoxText(), this);
        return false;
    }
    // Taken off the list before the object is destroyed, so the emptiness test below counts only
    // remaining boxes. With two boxes, the first Hide leaves the screen active and the second
    // deactivates it.
    listCellUI.erase(found);
    if (CellUI* cell = cellUI.Get()) engine::Destroy(&cell->Owner());
    if (listCellUI.empty()) Owner().SetActive(false);
    return true;
}

template <class CellUI, class Position, class Size>
void FakeViewAdsUI<CellUI, Position, Size>::AdjustCanvasScalerByScreen() {
    if (engine::CanvasScaler* scaler = canvasScaler.Get()) {
        // A 2400 x 1080 screen gets the landscape reference. The comparison is strict, so a square
        // screen gets the portrait one.
        scaler->SetReferenceResolution(engine::Screen::Width() > engine::Screen::Height()
                                           ? engine::Vector2{1920, 1080}
                                           : engine::Vector2{1080, 1920});
    }
}

template class FakeViewAdsUI<FakeBannerAdsCellUI, BannerPosition, BannerSize>;
template class FakeViewAdsUI<FakeMRecAdsCellUI, MRecPosition, MRecSize>;

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
