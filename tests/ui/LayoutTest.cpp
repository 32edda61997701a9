// Screens from designer values: the shipped theme and every shipped layout load, a broken layout is
// refused with each failure named by its node path, the builder places nodes as the layout says, and a
// window made from a layout opens through the window manager.
#include <filesystem>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiKitFixture.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/layout/UiTheme.h"
#include "ui/window/WindowManager.h"
#include "ui/window/WindowTemplates.h"

namespace ui::test {
namespace {

using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::UiLayout;
using Nimbo::UI::UiTheme;
using Nimbo::WindowSystem::WindowManager;
using Nimbo::WindowSystem::WindowTemplates;

class LayoutTest : public UiKitTest {};

TEST_F(LayoutTest, ShippedThemeAndEveryShippedLayoutLoad) {
    const UiTheme& theme = UiTheme::Instance();
    EXPECT_EQ(theme.referenceResolution, (engine::Vector2{1080, 1920}));
    ASSERT_NE(theme.Button("primary"), nullptr);
    EXPECT_GE(theme.Button("close")->size.x, theme.minTouchTarget);
    EXPECT_GE(theme.FontSize("caption").value_or(0.0f), 34.0f);  // readable on a phone

    const std::filesystem::path root = std::filesystem::path(NIMBO_TEST_RESOURCES_DIR) / "UI" / "Layouts";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::string path = std::filesystem::relative(entry.path(), NIMBO_TEST_RESOURCES_DIR).replace_extension().generic_string();
        SCOPED_TRACE(path);
        EXPECT_NE(UiLayout::Load(path), nullptr) << log_.Dump();
        ++count;
    }
    EXPECT_GT(count, 0);
}

TEST_F(LayoutTest, BrokenLayoutNamesEachFailure) {
    std::string error;
    const char* text = R"({
        "name": "Broken",
        "children": [
            {"name": "A", "rect": {"size": [10, 10]}, "image": {"colour": "panel"}},
            {"name": "B", "rect": {"anchor": "middle"}, "text": {"text": "x", "size": "huge", "color": "nope"}},
            {"name": "C", "rect": {"anchor": "bottom", "size": [100, 60]}, "button": {"style": "primary"}},
            {"name": "C", "rect": {"anchor": "stretch"}},
            {"name": "D"}
        ]})";
    EXPECT_EQ(UiLayout::FromJson(text, UiTheme::Instance(), error), nullptr);
    for (const char* expected : {"Broken/A.image.colour: unknown member",
                                 "Broken/B.rect.anchor: unknown anchor \"middle\"",
                                 "Broken/B.rect.size: needed for a rect anchored to a point",
                                 "Broken/B.text.size: unknown font size \"huge\"",
                                 "Broken/B.text.color: unknown colour \"nope\"",
                                 "Broken/C.rect.size: a button smaller than the touch target of 144 units",
                                 "Broken/C: two children share this name",
                                 "Broken/D.rect: a rect with a size is needed (or \"anchor\": \"stretch\")"})
        EXPECT_NE(error.find(expected), std::string::npos) << expected << "\n in: " << error;
}

TEST_F(LayoutTest, MissingLayoutIsReported) {
    EXPECT_EQ(UiLayout::Load("UI/Layouts/Nothing Here"), nullptr);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Error, "UiLayout \"UI/Layouts/Nothing Here\": nothing loaded"));
}

TEST_F(LayoutTest, BuilderPlacesNodesAsWritten) {
    std::string error;
    auto layout = UiLayout::FromJson(R"({
        "name": "Panel", "rect": {"anchor": "stretch"}, "canvasGroup": {"alpha": 0.5},
        "children": [
            {"name": "Title", "rect": {"anchor": "top", "pos": [0, -60], "size": [800, 120]},
             "text": {"text": "Cửa hàng", "size": "title", "align": "UpperCenter"}},
            {"name": "Coins", "rect": {"size": [200, 80]},
             "text": {"text": "99999999", "size": "heading", "autoSize": true, "minSize": 24, "wrap": false}},
            {"name": "Play", "rect": {"anchor": "bottomRight", "pos": [-40, 40]},
             "button": {"style": "primary", "label": "Chơi"}},
            {"name": "Hidden", "active": false, "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0.5]},
             "image": {"color": "#FF000080", "raycast": false}}
        ]})",
                                     UiTheme::Instance(), error);
    ASSERT_NE(layout, nullptr) << error;
    engine::Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Screen", 0);
    engine::Ref<engine::RectTransform> panel = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    engine::SceneObject& root = panel->Owner();
    EXPECT_EQ(root.Name(), "Panel");
    EXPECT_FLOAT_EQ(root.GetComponent<engine::CanvasGroup>()->Alpha(), 0.5f);

    auto* title = LayoutBuilder::Find<engine::Text>(root, "Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetText(), "Cửa hàng");
    EXPECT_FLOAT_EQ(title->FontSize(), *UiTheme::Instance().FontSize("title"));
    EXPECT_EQ(title->GetColor(), *UiTheme::Instance().ResolveColor("text"));
    EXPECT_EQ(title->Alignment(), engine::TextAnchor::UpperCenter);
    EXPECT_FALSE(title->RaycastTarget());
    const engine::RectTransform* titleRect = title->GetRectTransform();
    EXPECT_EQ(titleRect->Pivot(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(titleRect->AnchoredPosition(), (engine::Vector2{0, -60}));

    EXPECT_TRUE(title->WordWrap()) << "lines break at the box by default";
    auto* coins = LayoutBuilder::Find<engine::Text>(root, "Coins");
    ASSERT_NE(coins, nullptr);
    EXPECT_TRUE(coins->AutoSize());
    EXPECT_FALSE(coins->WordWrap()) << "a counter stays on one line";
    EXPECT_FLOAT_EQ(coins->FontSizeMax(), *UiTheme::Instance().FontSize("heading"));
    EXPECT_FLOAT_EQ(coins->FontSizeMin(), 24.0f);

    auto* play = LayoutBuilder::Find<engine::Button>(root, "Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->GetComponent<engine::RectTransform>()->SizeDelta(), UiTheme::Instance().Button("primary")->size);
    EXPECT_EQ(play->TargetGraphic(), play->GetComponent<engine::Image>());
    EXPECT_EQ(play->GetComponent<engine::Image>()->GetColor(), UiTheme::Instance().Button("primary")->color);
    auto* label = LayoutBuilder::Find<engine::Text>(root, "Play/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Chơi");

    engine::Transform* hidden = root.GetTransform().Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(hidden->Owner().GetComponent<engine::Image>()->GetColor().a, 128.0f / 255.0f);
}

TEST_F(LayoutTest, ButtonFromALayoutTakesTheTap) {
    engine::Ref<UiLayout> layout = UiLayout::Load("UI/Layouts/Samples/Sample Panel");
    ASSERT_NE(layout, nullptr);
    engine::Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Screen", 0);
    engine::Ref<engine::RectTransform> panel = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    int clicks = 0;
    LayoutBuilder::Find<engine::Button>(panel->Owner(), "BtnOpen")->OnClick().AddListener([&] { ++clicks; });
    Step();
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTest, WindowFromALayoutOpensByName) {
    WindowTemplates::AddLayout("Sample Popup Info", "UI/Layouts/Samples/Sample Popup Info");
    Window* w = WindowManager::OpenWindow("sample popup info");
    ASSERT_NE(w, nullptr) << log_.Dump();
    EXPECT_TRUE(w->IsOpening());
    EXPECT_TRUE(w->sortingConfig.useWindowSorting);
    EXPECT_EQ(w->GetComponent<engine::Canvas>()->SortingOrder(), 55);
    EXPECT_NE(w->windowAnim, nullptr);
    StepSeconds(0.4);
    EXPECT_TRUE(w->IsOpened());
    EXPECT_NE(LayoutBuilder::Find<engine::Button>(w->Owner(), "Content/Header/BtnClose"), nullptr);
}

TEST_F(LayoutTest, WindowFromABrokenLayoutIsNotFound) {
    engine::Resources::RegisterAsset("UI/Layouts/Broken Window", [] {
        return std::make_unique<UiLayout>(*runtime::Json::Parse(R"({"name": "Broken Window", "window": {"layer": "Nowhere"}})"));
    });
    WindowTemplates::AddLayout("Broken Window", "UI/Layouts/Broken Window");
    EXPECT_EQ(WindowManager::OpenWindow("Broken Window"), nullptr);
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Error, "window.layer: no sorting layer \"Nowhere\""));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Error, "Window <color=red>broken window</color> not found"));
}

TEST_F(LayoutTest, ThemeFailures) {
    std::string error;
    EXPECT_EQ(UiTheme::FromJson(R"({"colors": {"a": "red"}, "buttons": {"b": {"size": [40, 40], "color": "a"}}})", error),
              nullptr);
    EXPECT_NE(error.find("colors.a: expected \"#RRGGBB\" or \"#RRGGBBAA\""), std::string::npos) << error;
    EXPECT_NE(error.find("buttons.b.color: unknown colour \"a\""), std::string::npos) << error;
    EXPECT_NE(error.find("buttons.b.size: smaller than minTouchTarget"), std::string::npos) << error;
}

}  // namespace
}  // namespace ui::test
