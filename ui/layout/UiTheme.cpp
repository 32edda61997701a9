/*
 * Turns the theme JSON into a UiTheme and hands out one shared instance of it. FromJson reads the
 * sections in dependency order, because later ones are checked against names stored by earlier
 * ones, and it gathers failures so that one failed load lists them together. Nothing partly read
 * gets out: a recorded failure drops the whole theme. Instance registers FromJson as the resource
 * loader, keeps the loaded asset in a static slot tied to the engine epoch and falls back to an
 * empty theme. The lookups search the filled maps and answer with an empty result for an unknown
 * name.
 */
#include "ui/layout/UiTheme.h"

#include "engine/Concat.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "data/json/JsonReader.h"

namespace Nimbo::UI {

using runtime::Json;

std::unique_ptr<UiTheme> UiTheme::FromJson(std::string_view json, std::string& error) {
    const std::optional<Json> doc = Json::Parse(json, &error);
    if (!doc) return nullptr;
    JsonReader r;
    auto theme = std::make_unique<UiTheme>();
    // A bad top level ends the read at once, since the sections below look their members up in it.
    // From here on failures are recorded and reading goes on.
    if (!r.Object(*doc, "", {"referenceResolution", "screenMatch", "minTouchTarget", "colors", "fontSizes",
                             "buttons", "shapes", "displayFont"})) {
        error = r.Joined();
        return nullptr;
    }
    if (auto v = r.OptionalVector(*doc, "", "referenceResolution")) {
        if (v->x <= 0.0f || v->y <= 0.0f) r.Fail("referenceResolution", "must be positive");
        theme->referenceResolution = *v;
    }
    if (auto match = r.OptionalText(*doc, "", "screenMatch")) {
        if (*match == "expand") {
            theme->screenMatch = engine::ScreenMatchMode::Expand;
        } else if (*match == "width") {
            theme->screenMatch = engine::ScreenMatchMode::MatchWidthOrHeight;
            theme->matchWidthOrHeight = 0.0f;
        } else if (*match == "height") {
            theme->screenMatch = engine::ScreenMatchMode::MatchWidthOrHeight;
            theme->matchWidthOrHeight = 1.0f;
        } else {
            r.Fail("screenMatch", "expected \"expand\", \"width\" or \"height\"");
        }
    }
    // Read before the buttons, whose sizes are measured against it.
    if (auto target = r.OptionalFloat(*doc, "", "minTouchTarget")) theme->minTouchTarget = *target;
    if (const Json* colors = doc->Find("colors")) {
        if (colors->IsObject()) {
            // Keys() and Items() run in parallel, so one index pairs a name with its value.
            for (size_t i = 0; i < colors->Keys().size(); ++i) {
                const std::string& name = colors->Keys()[i];
                const Json& value = colors->Items()[i];
                const std::optional<engine::Color> c =
                    value.IsString() ? JsonReader::ParseHexColor(value.Text()) : std::nullopt;
                // A colour that does not parse is not stored, so a shape or button style naming it
                // reports a failure of its own as well.
                if (!c) {
                    r.Fail(JsonReader::Path("colors", name), "expected \"#RRGGBB\" or \"#RRGGBBAA\"");
                    continue;
                }
                theme->colors[name] = *c;
            }
        } else {
            r.Fail("colors", "expected an object");
        }
    }
    if (const Json* sizes = doc->Find("fontSizes")) {
        if (sizes->IsObject()) {
            for (const std::string& name : sizes->Keys()) {
                if (auto size = r.OptionalFloat(*sizes, "fontSizes", name)) {
                    // The size is stored even when it fails here: a button style naming it still
                    // finds it and adds no second failure, and the check at the end rejects the
                    // theme anyway.
                    if (*size <= 0.0f) r.Fail(JsonReader::Path("fontSizes", name), "must be positive");
                    theme->fontSizes[name] = *size;
                }
            }
        } else {
            r.Fail("fontSizes", "expected an object");
        }
    }
    // Has to come after fontSizes, which its names are checked against, and before buttons, which
    // ask DisplayFont() about their size.
    if (const Json* display = doc->Find("displayFont")) {
        if (display->IsArray()) {
            for (const Json& name : display->Items()) {
                if (name.IsString() && theme->fontSizes.count(name.Text()) != 0) {
                    theme->displayFontSizes.insert(name.Text());
                } else {
                    r.Fail("displayFont", "expected names of font sizes");
                }
            }
        } else {
            r.Fail("displayFont", "expected a list of font size names");
        }
    }
    if (const Json* shapes = doc->Find("shapes")) {
        if (shapes->IsObject()) {
            for (size_t i = 0; i < shapes->Keys().size(); ++i) {
                const std::string& name = shapes->Keys()[i];
                const Json& value = shapes->Items()[i];
                // No skip after this failure: the sprite path is checked too, so one entry can
                // report both problems.
                if (theme->colors.count(name) == 0) r.Fail(JsonReader::Path("shapes", name), "not a theme colour");
                if (!value.IsString() || value.Text().empty()) {
                    r.Fail(JsonReader::Path("shapes", name), "expected a sprite path");
                    continue;
                }
                theme->shapes[name] = value.Text();
            }
        } else {
            r.Fail("shapes", "expected an object");
        }
    }
    if (const Json* buttons = doc->Find("buttons")) {
        if (buttons->IsObject()) {
            for (size_t i = 0; i < buttons->Keys().size(); ++i) {
                const std::string& name = buttons->Keys()[i];
                const Json& b = buttons->Items()[i];
                const std::string where = JsonReader::Path("buttons", name);
                if (!r.Object(b, where, {"size", "color", "textColor", "fontSize", "sprite"})) continue;
                // Members missing from the JSON keep the defaults of ButtonStyle, such as a size
                // of 480 by 150.
                ButtonStyle style;
                if (auto size = r.OptionalVector(b, where, "size")) style.size = *size;
                if (auto color = r.OptionalText(b, where, "color")) {
                    // Looks in the colours stored above, so a style may give either a theme name
                    // or a hex value.
                    if (auto c = theme->ResolveColor(*color)) {
                        style.color = *c;
                    } else {
                        r.Fail(JsonReader::Path(where, "color"), "unknown colour \"" + *color + "\"");
                    }
                }
                if (auto color = r.OptionalText(b, where, "textColor")) {
                    if (auto c = theme->ResolveColor(*color)) {
                        style.textColor = *c;
                    } else {
                        r.Fail(JsonReader::Path(where, "textColor"), "unknown colour \"" + *color + "\"");
                    }
                }
                style.sprite = r.OptionalText(b, where, "sprite").value_or("");
                if (auto size = r.OptionalText(b, where, "fontSize")) {
                    style.displayFont = theme->DisplayFont(*size);
                    if (auto s = theme->FontSize(*size)) {
                        style.fontSize = *s;
                    } else {
                        r.Fail(JsonReader::Path(where, "fontSize"), "unknown font size \"" + *size + "\"");
                    }
                }
                // Tests the final size, so the default counts too: with a minTouchTarget of 160, a
                // style without "size" fails because its height stays 150. A side equal to the
                // target passes.
                if (style.size.x < theme->minTouchTarget || style.size.y < theme->minTouchTarget)
                    r.Fail(JsonReader::Path(where, "size"), "smaller than minTouchTarget");
                theme->buttons[name] = style;
            }
        } else {
            r.Fail("buttons", "expected an object");
        }
    }
    if (!r.Ok()) {
        error = r.Joined();
        return nullptr;
    }
    return theme;
}

// The first character decides: text starting with '#' is parsed as hex and never falls back to a
// name lookup. Empty text skips the look at text[0] and is searched as a name.
std::optional<engine::Color> UiTheme::ResolveColor(std::string_view text) const {
    if (!text.empty() && text[0] == '#') return JsonReader::ParseHexColor(text);
    if (auto it = colors.find(text); it != colors.end()) return it->second;
    return std::nullopt;
}

std::optional<float> UiTheme::FontSize(std::string_view name) const {
    if (auto it = fontSizes.find(name); it != fontSizes.end()) return it->second;
    return std::nullopt;
}

// The view points at the string held in the map, so it must not outlive the theme or that entry.
std::string_view UiTheme::Shape(std::string_view colorName) const {
    if (auto it = shapes.find(colorName); it != shapes.end()) return it->second;
    return {};
}

// Points into the map; adding other styles does not move the entry, but the pointer ends with the
// theme.
const ButtonStyle* UiTheme::Button(std::string_view name) const {
    if (auto it = buttons.find(name); it != buttons.end()) return &it->second;
    return nullptr;
}

namespace {

// The cached theme together with the engine epoch it was loaded in.
struct ThemeSlot {
    uint32_t epoch = 0;
    engine::Ref<UiTheme> theme;
};

}  // namespace

const UiTheme& UiTheme::Instance() {
    // A static initialiser runs once per process, which puts the loader in place before the first
    // Load below and keeps later calls from registering it again.
    static const bool registered = [] {
        engine::Resources::RegisterLoader<UiTheme>({".json"}, [](std::string_view bytes) -> std::unique_ptr<UiTheme> {
            std::string error;
            std::unique_ptr<UiTheme> theme = FromJson(bytes, error);
            if (theme == nullptr) engine::Log::Error(engine::Concat({"UiTheme: \"", kResourcePath, "\": ", error}));
            return theme;
        });
        return true;
    }();
    (void)registered;
    static ThemeSlot slot;
    const uint32_t epoch = engine::Engine::Instance().Epoch();
    // Both tests are needed: a new epoch calls for a fresh load, and within one epoch the asset
    // itself may have been destroyed.
    if (slot.epoch == epoch && slot.theme.IsAlive()) return *slot.theme;
    slot.epoch = epoch;
    slot.theme = engine::Resources::Load<UiTheme>(kResourcePath);
    if (slot.theme == nullptr) {
        engine::Log::Error(engine::Concat({"UiTheme: nothing loaded from \"", kResourcePath,
                                           "\"; screens use an empty theme"}));
        // Kept in the slot like a loaded theme, so while it lives later calls in this epoch
        // neither load nor log again, and there is an object to return a reference to.
        slot.theme = engine::DataAsset::Create<UiTheme>();
    }
    return *slot.theme;
}

}  // namespace Nimbo::UI
