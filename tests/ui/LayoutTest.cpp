// Screens from designer values: the shipped theme and every shipped layout load and speak English, a
// broken layout is refused with each failure named by its node path, the builder places nodes as the
// layout says, and a window made from a layout opens through the window manager.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "runtime/Json.h"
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

// A suite name for the layout tests; log_, Step() and Tap() come from the UI kit fixture.
class LayoutTest : public UiKitTest {};

TEST_F(LayoutTest, ShippedThemeAndEveryShippedLayoutLoad) {
    const UiTheme& theme = UiTheme::Instance();
    EXPECT_EQ(theme.referenceResolution, (engine::Vector2{1080, 1920}));
    ASSERT_NE(theme.Button("primary"), nullptr);
    EXPECT_GE(theme.Button("close")->size.x, theme.minTouchTarget);
    // FontSize() returns an optional, so a theme without this name counts as 0 and fails here
    // instead of throwing.
    EXPECT_GE(theme.FontSize("caption").value_or(0.0f), 34.0f);  // readable on a phone

    const std::filesystem::path root = std::filesystem::path(NIMBO_TEST_RESOURCES_DIR) / "UI" / "Layouts";
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // Turns a file into the path Load() takes: relative to the resources folder, without
        // extension and with forward slashes. "Samples/Sample Panel.json" below the layouts folder
        // becomes "UI/Layouts/Samples/Sample Panel".
        std::string path = std::filesystem::relative(entry.path(), NIMBO_TEST_RESOURCES_DIR).replace_extension().generic_string();
        SCOPED_TRACE(path);
        EXPECT_NE(UiLayout::Load(path), nullptr) << log_.Dump();
        ++count;
    }
    // An empty folder would let the loop pass without having checked anything.
    EXPECT_GT(count, 0);
}

// Whether UTF-8 `text` holds a letter with a Vietnamese (or any other Latin) diacritic: the game speaks
// English, so none of its screens may.
bool HasAccentedLetter(std::string_view text) {
    // The loop header has no increment, because the step is the length of the character just
    // decoded, one to four bytes.
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes belong to the character: below 0x80 one, below 0xE0
        // two, below 0xF0 three, otherwise four.
        const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // Keeps the payload bits of the lead byte; for two bytes the mask is 0xFF >> 3, or 0x1F.
        // The loop below adds six bits per further byte and stops at the end of a text that is cut
        // short. "Đ" is C4 90: 0x04, shifted by six, plus 0x10 gives 0x110, inside the Latin
        // range.
        uint32_t code = length == 1 ? lead : lead & (0xFFu >> (length + 1));
        for (size_t k = 1; k < length && i + k < text.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3Fu);
        i += length;
        // The range also holds the multiplication sign (0xD7) and the division sign (0xF7), which
        // are no letters and may appear on a screen.
        const bool latinLetter = code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7;
        // Catches accents written as a plain letter followed by a separate mark, where no single
        // code point is an accented letter.
        const bool combiningMark = code >= 0x300 && code <= 0x36F;
        // The block with the letters Vietnamese needs beyond the Latin range above, such as "ẹ"
        // (0x1EB9) in "Mẹo".
        const bool vietnameseLetter = code >= 0x1EA0 && code <= 0x1EF9;
        if (latinLetter || combiningMark || vietnameseLetter) return true;
    }
    return false;
}

// Walks the whole document and extends `where` on the way, with [i] for an array item and .key for
// a member, so a finding reads like "File.json.children[0].text.text: ...". Only values are
// examined, never the keys. Find() can be dereferenced here because the key comes from the same
// object's Keys().
void CollectTexts(const runtime::Json& json, const std::string& where, std::vector<std::string>& found) {
    if (json.IsString() && HasAccentedLetter(json.Text())) found.push_back(where + ": " + json.Text());
    if (json.IsArray())
        for (size_t i = 0; i < json.Items().size(); ++i)
            CollectTexts(json.Items()[i], where + "[" + std::to_string(i) + "]", found);
    if (json.IsObject())
        for (const std::string& key : json.Keys()) CollectTexts(*json.Find(key), where + "." + key, found);
}

TEST_F(LayoutTest, EveryShippedLayoutSpeaksEnglish) {
    // Tries the detector first: if it recognized nothing, the empty list at the end would prove
    // nothing. The third text holds symbols and an ellipsis, which are beyond ASCII but must not
    // count as accents.
    EXPECT_TRUE(HasAccentedLetter("Đang tải"));
    EXPECT_TRUE(HasAccentedLetter("Mẹo"));
    EXPECT_FALSE(HasAccentedLetter("▶ CLAIM x2 ● 500 ✕ ★ Loading…"));

    std::vector<std::string> found;
    const std::filesystem::path root = std::filesystem::path(NIMBO_TEST_RESOURCES_DIR) / "UI" / "Layouts";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream file(entry.path());
        // The extra parentheses around the first iterator are needed, as without them the line
        // would declare a function instead of reading the file.
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::optional<runtime::Json> json = runtime::Json::Parse(text);
        ASSERT_TRUE(json.has_value()) << entry.path();
        CollectTexts(*json, entry.path().filename().string(), found);
    }
    // The texts of all files are gathered before the check, so one failed run names each place
    // that needs changing.
    std::string listed;
    for (const std::string& text : found) listed += "\n  " + text;
    EXPECT_TRUE(found.empty()) << listed;
}

// One layout with several faults, all of which must appear in the same error text: the reader has
// to go on after the first. A wrong member is given as the node's path followed by the member's
// own path, as in "Broken/A.image.colour".
TEST_F(LayoutTest, BrokenLayoutNamesEachFailure) {
    std::string error;
    // Node B has a point anchor without a size, on top of three unknown names. The first C has a
    // button only 60 units high, below the touch target of 144, and the second one repeats its
    // name. D has no rect at all.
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
    // The nodes leave out values the builder has to supply. Title gives neither pivot nor colour,
    // Play gives no size, and Hidden sets its two anchors directly instead of naming one.
    auto layout = UiLayout::FromJson(R"({
        "name": "Panel", "rect": {"anchor": "stretch"}, "canvasGroup": {"alpha": 0.5},
        "children": [
            {"name": "Title", "rect": {"anchor": "top", "pos": [0, -60], "size": [800, 120]},
             "text": {"text": "Cửa hàng", "size": "title", "align": "UpperCenter"}},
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
    // No colour is written for the title, so it takes the theme's "text" colour.
    EXPECT_EQ(title->GetColor(), *UiTheme::Instance().ResolveColor("text"));
    EXPECT_EQ(title->Alignment(), engine::TextAnchor::UpperCenter);
    // A plain text must not take touches, or it would swallow taps meant for a control beneath it.
    EXPECT_FALSE(title->RaycastTarget());
    const engine::RectTransform* titleRect = title->GetRectTransform();
    // The pivot follows from the anchor: "top" puts it in the middle of the upper edge. The y
    // position of -60 is therefore the gap between the parent's top and the title's own top.
    EXPECT_EQ(titleRect->Pivot(), (engine::Vector2{0.5f, 1.0f}));
    EXPECT_EQ(titleRect->AnchoredPosition(), (engine::Vector2{0, -60}));

    auto* play = LayoutBuilder::Find<engine::Button>(root, "Play");
    ASSERT_NE(play, nullptr);
    // With no size in the rect, the button gets the size of its style, the same way it gets its
    // colour two lines further down.
    EXPECT_EQ(play->GetComponent<engine::RectTransform>()->SizeDelta(), UiTheme::Instance().Button("primary")->size);
    EXPECT_EQ(play->TargetGraphic(), play->GetComponent<engine::Image>());
    EXPECT_EQ(play->GetComponent<engine::Image>()->GetColor(), UiTheme::Instance().Button("primary")->color);
    // The label is a child node that the builder adds for the button, reached by its path from the
    // panel.
    auto* label = LayoutBuilder::Find<engine::Text>(root, "Play/Label");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetText(), "Chơi");

    // An inactive node is still built and only switched off, so that code can show it later.
    engine::Transform* hidden = root.GetTransform().Find("Hidden");
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->Owner().ActiveSelf());
    // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, so 128 / 255, about 0.5.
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
    // The middle of the 1080 x 1920 screen, so BtnOpen of the sample layout has to cover that
    // point. The step before it gives the new canvas a frame before the touch.
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

TEST_F(LayoutTest, WindowFromALayoutOpensByName) {
    WindowTemplates::AddLayout("Sample Popup Info", "UI/Layouts/Samples/Sample Popup Info");
    // Opened in lower case although it was registered with capitals: the lookup by name ignores
    // case.
    Window* w = WindowManager::OpenWindow("sample popup info");
    ASSERT_NE(w, nullptr) << log_.Dump();
    EXPECT_TRUE(w->IsOpening());
    EXPECT_TRUE(w->sortingConfig.useWindowSorting);
    EXPECT_EQ(w->GetComponent<engine::Canvas>()->SortingOrder(), 55);
    EXPECT_NE(w->windowAnim, nullptr);
    // The window reports that it is opening right after the call and counts as opened only when
    // its animation is over, for which 0.4 s has to be enough.
    StepSeconds(0.4);
    EXPECT_TRUE(w->IsOpened());
    EXPECT_NE(LayoutBuilder::Find<engine::Button>(w->Owner(), "Content/Header/BtnClose"), nullptr);
}

TEST_F(LayoutTest, WindowFromABrokenLayoutIsNotFound) {
    // Registers a layout object made straight from the JSON. UiLayout::FromJson would return null
    // for a faulty text, so this is how the unknown layer gets as far as the building of the
    // window.
    engine::Resources::RegisterAsset("UI/Layouts/Broken Window", [] {
        return std::make_unique<UiLayout>(*runtime::Json::Parse(R"({"name": "Broken Window", "window": {"layer": "Nowhere"}})"));
    });
    WindowTemplates::AddLayout("Broken Window", "UI/Layouts/Broken Window");
    EXPECT_EQ(WindowManager::OpenWindow("Broken Window"), nullptr);
    // Two errors are expected, the cause first and then the general message that no window was
    // found. The second prints the name in lower case, the form used for the lookup.
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Error, "window.layer: no sorting layer \"Nowhere\""));
    EXPECT_TRUE(log_.ContainsSubstring(engine::LogKind::Error, "Window <color=red>broken window</color> not found"));
}

TEST_F(LayoutTest, ThemeFailures) {
    std::string error;
    // One bad value leads to two messages: "red" is not a hex colour, so "a" never becomes a
    // colour, and the button that refers to it is reported as well. The theme gives no
    // minTouchTarget of its own, so the 40 units are measured against the default.
    EXPECT_EQ(UiTheme::FromJson(R"({"colors": {"a": "red"}, "buttons": {"b": {"size": [40, 40], "color": "a"}}})", error),
              nullptr);
    EXPECT_NE(error.find("colors.a: expected \"#RRGGBB\" or \"#RRGGBBAA\""), std::string::npos) << error;
    EXPECT_NE(error.find("buttons.b.color: unknown colour \"a\""), std::string::npos) << error;
    EXPECT_NE(error.find("buttons.b.size: smaller than minTouchTarget"), std::string::npos) << error;
}

}  // namespace
}  // namespace ui::test
