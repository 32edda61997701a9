#pragma once
// TextShowupManager: the floating score texts and the combo badges of the merge scene, a singleton
// placed in the scene. Texts and badges come from the Qv pool (templates built by code once per engine
// run) and go back to it when their animation ends.
//
// A hit text (TextIngame) shows near the merge, at the position plus a random point in the unit circle
// x radiusOffset plus (0, 0.5), pops in, rises, then shrinks and fades out. It stays inside the board's part
// of the screen (between the in-game panel's header and booster bar) for its whole rise, and steps aside
// from the live texts whose way it would cross, so a chain of merges lines its texts up instead of piling
// them on each other. A combo badge (ComboBadge, a label on the screen
// canvas of the badges) starts 400 - 100 n below its anchor (n: badges on screen), rises over 1 s to
// 400 - 100 (n + 1) above it while fading in over 0.5 s, then shrinks and fades out over 0.5 s; its
// tweens run on the unscaled clock, so badges play on while a popup holds the time scale at 0.
// HasComboUI tells the HUD whether a badge is still on screen. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "framework/qv/SingletonBind.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class SceneObject;
class Text;
class TextRenderer;
}  // namespace engine

// A floating text: a world label that pops in and rises, then shrinks and fades away together, then goes
// back to the pool.
class TextIngame final : public engine::Component {
public:
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kRise = 0.6f;
    static constexpr float kShownSeconds = 0.7f;
    // A glyph of the display font is about this share of a line as wide (digits and "+").
    static constexpr float kGlyphWidthPerLine = 0.62f;
    // The pop overshoots its size by about a tenth.
    static constexpr float kPopOvershoot = 1.1f;
    // Drawn over the balls (their container sorts at 1) and the coin effects (20).
    static constexpr int kSortingOrder = 30;

    engine::Ref<engine::TextRenderer> txtContent;
    int numberPreload = 10;

    void Show(std::string_view content);
    void Hide();
    void PreloadOpenApp();

    // The size `content` takes at full scale, in world units (from its font size, without font metrics).
    engine::Vector2 SizeOf(std::string_view content) const;
    // The world rectangle a text showing `content` from `at` sweeps through as it rises.
    engine::Rect Sweep(engine::Vector2 at, std::string_view content) const;
    // What this shown text still sweeps through, from where it is now to the top of its rise.
    engine::Rect Sweep() const;

protected:
    void OnCloned(const engine::CloneMap& map) override;

private:
    float endY_ = 0.0f;
};

// The combo badge: "COMBO x<count>" on a canvas group that the badge routine fades.
class ComboBadge final : public engine::Component {
public:
    engine::Ref<engine::Text> label;
    engine::Ref<engine::CanvasGroup> group;

    void SetCombo(int value);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

class TextShowupManager final : public Qv::SingletonBind<TextShowupManager> {
public:
    static constexpr float kBadgeStart = 400.0f;
    static constexpr float kBadgeStep = 100.0f;
    static constexpr float kBadgeRiseSeconds = 1.0f;
    static constexpr float kBadgeFadeInSeconds = 0.5f;
    static constexpr float kBadgeShrinkSeconds = 0.5f;
    static constexpr float kBadgeFadeOutSeconds = 0.4f;
    // The room kept between two hit texts, in world units.
    static constexpr float kTextGap = 0.1f;

    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::SceneObject> comboContainer;
    engine::Ref<engine::RectTransform> comboSpawnPos;
    engine::Ref<TextIngame> normalHitText;
    engine::Ref<TextIngame> comboText;
    engine::Ref<ComboBadge> comboImage;
    float radiusOffset = 0.3f;
    std::vector<engine::Ref<TextIngame>> combos;
    std::vector<engine::Ref<ComboBadge>> comboUiList;
    // The hit texts on screen, oldest first.
    std::vector<engine::Ref<TextIngame>> hitTexts;

    // The pools: 10 hit texts, 2 combo texts, 3 badges (or the designer's sizes).
    void Preload() override;
    // A floating text near `position` (the points of a merge).
    void ShowHitText(std::string_view text, engine::Vector2 position);
    engine::Vector2 GetPosition(engine::Vector2 position) const;
    // Where a hit text reading `text` wanted at `at` shows: moved inside the board's view and, when it
    // would cross a live text's way, beside or above it (below when there is no room above).
    engine::Vector2 Place(engine::Vector2 at, std::string_view text);
    // The world rectangle of the board's part of the screen (the whole view without an in-game panel).
    static engine::Rect BoardView();
    // A combo badge showing `count`.
    void ShowComboImage(int count);
    // Whether a combo badge is on screen (the HUD holds the new-ball popup back while one is).
    bool HasComboUI();
    void ShowComboText(std::string_view text);
    bool HasCombo();

    // The shared templates of this run (built on first use).
    static engine::Ref<TextIngame> HitTextTemplate();
    static engine::Ref<ComboBadge> BadgeTemplate();

private:
    engine::Routine Badge(engine::Ref<ComboBadge> badge, int n);

    std::vector<engine::Rect> liveSweeps_;
};
