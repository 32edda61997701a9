/*
 * Shows floating texts and combo badges from pooled copies and keeps lists of those on screen. For
 * a hit text, GetPosition adds a random offset, Place moves the point into the board's view and
 * away from live texts, and only then is a copy spawned, listed and animated. The lists are not
 * told when an animation ends, so each is cleared of dead entries before its next use. That has to
 * come before the spawn, since the pool may hand out an object that is still listed. Texts run on
 * tweens alone, badges on a coroutine that waits for its tweens.
 */
#include "modes/merge/visuals/TextShowupManager.h"

#include <algorithm>

#include "engine/CloneMap.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/qv/PoolExtensions.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"

namespace {

template <class T>
engine::Ref<T> Template(const char* path, void (*build)(engine::SceneObject&)) {
    // The builder is registered only if this lookup finds nothing, so a template that already
    // exists under the path is used as it is.
    engine::Ref<engine::SceneObject> root = engine::Resources::LoadTemplate(path);
    if (root == nullptr) {
        engine::Resources::RegisterTemplate(path, build);
        root = engine::Resources::LoadTemplate(path);
    }
    return root != nullptr ? engine::Ref<T>(root->GetComponent<T>()) : engine::Ref<T>();
}

void BuildHitText(engine::SceneObject& root) {
    engine::Ref<TextIngame> text = root.AddComponent<TextIngame>();
    text->txtContent = root.AddComponent<engine::TextRenderer>();
    text->txtContent->SetFontSize(48.0f);
    // A tenth of the font size a line: about half a unit, a third of a small ball.
    text->txtContent->SetCharacterSize(0.1f);
    text->txtContent->SetColor(engine::Color::White());
    text->txtContent->SetFont("display");
    // Over the balls and the effects of the merge that scored it.
    text->txtContent->SetSortingOrder(TextIngame::kSortingOrder);
}

void BuildBadge(engine::SceneObject& root) {
    engine::Ref<engine::RectTransform> rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta({520.0f, 120.0f});
    engine::Ref<ComboBadge> badge = root.AddComponent<ComboBadge>();
    badge->group = root.AddComponent<engine::CanvasGroup>();
    // The badge lies over the screen while play goes on, so neither the group nor its label may
    // catch taps meant for what is beneath.
    badge->group->SetBlocksRaycasts(false);
    badge->group->SetInteractable(false);
    badge->label = root.AddComponent<engine::Text>();
    badge->label->SetFontSize(84.0f);
    badge->label->SetFontName("display");
    badge->label->SetColor(engine::Color{1.0f, 0.78f, 0.24f, 1.0f});
    badge->label->SetRaycastTarget(false);
}

// A pooled object outlives its time on screen, so a reference that is not null proves little;
// being active in the hierarchy is what counts as shown.
bool Live(const engine::Component* c) {
    return c != nullptr && c->Owner().ActiveInHierarchy();
}

}  // namespace

// The label sits on the same object as this component, yet the copied reference still names the
// template's label until it is mapped.
void TextIngame::OnCloned(const engine::CloneMap& map) {
    txtContent = map.Map(txtContent);
}

// Runs one timeline: grow from 0.4 to full size in 0.2 s, rise 0.6 units over 0.7 s, then shrink
// and fade together until 0.9 s, when Hide gives the object back. The object must already stand at
// its start position, because the rise is measured from there.
void TextIngame::Show(std::string_view content) {
    engine::Transform& t = GetTransform();
    engine::Vector3 at = t.Position();
    at.z = 0.0f;
    t.SetPosition(at);
    // Kept in a field so that Sweep() can tell later texts how far this one will still climb.
    endY_ = at.y + kRise;
    // Ends what an earlier use may have left running, above all a pending shrink that would hide
    // the text too soon. It has to come before the new tweens, which have the same target.
    engine::Tweens::Kill(engine::TweenTarget(t));
    t.SetLocalScale(engine::Vector3::One() * 0.4f);
    (void)engine::Tweens::Scale(t, 1.0f, kPopSeconds).SetEase(engine::Ease::OutBack);
    (void)engine::Tweens::MoveY(t, endY_, kShownSeconds).SetEase(engine::Ease::OutQuad);
    if (engine::TextRenderer* label = txtContent.Get()) {
        label->SetText(std::string(content));
        // The fade has the label as its target, not the transform, so it needs a kill of its own.
        // The alpha goes back to 1 because the last fade ended at 0.
        engine::Tweens::Kill(engine::TweenTarget(*label));
        engine::Color color = label->GetColor();
        color.a = 1.0f;
        label->SetColor(color);
        color.a = 0.0f;
        (void)engine::Tweens::To(*label, &engine::TextRenderer::GetColor, &engine::TextRenderer::SetColor, color,
                                 kPopSeconds)
            .SetDelay(kShownSeconds)
            .SetEase(engine::Ease::Linear);
    }
    const engine::Ref<TextIngame> self(this);
    (void)engine::Tweens::Scale(t, 0.0f, kPopSeconds)
        .SetDelay(kShownSeconds)
        .SetEase(engine::Ease::InBack)
        .OnComplete([self] {
            // The text can be destroyed during the 0.9 s, so the reference is looked up again
            // instead of capturing this.
            if (TextIngame* text = self.Get()) text->Hide();
        });
}

engine::Vector2 TextIngame::SizeOf(std::string_view content) const {
    const engine::TextRenderer* label = txtContent.Get();
    // For the hit text this is 48 * 0.1 / 10 = 0.48 units a line. "+128" has 4 glyphs, so it is
    // 0.48 * 0.62 * 4 = 1.19 wide, and with the overshoot about 1.31 by 0.53.
    const float line = label != nullptr ? label->FontSize() * label->CharacterSize() / 10.0f : 0.5f;
    size_t glyphs = 0;
    // Continuation bytes look like 10xxxxxx and are not counted, so a letter stored in two bytes,
    // such as C3 A9, counts as one glyph.
    for (const char c : content) glyphs += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u ? 1 : 0;  // UTF-8 starts
    return engine::Vector2{line * kGlyphWidthPerLine * static_cast<float>(glyphs), line} * kPopOvershoot;
}

// The box of the text at its start, with the top edge raised by the whole climb. A text 0.53 high
// that starts at y = 0 covers about -0.26 to 0.86.
engine::Rect TextIngame::Sweep(engine::Vector2 at, std::string_view content) const {
    const engine::Vector2 size = SizeOf(content);
    return engine::Rect::MinMax(at.x - size.x * 0.5f, at.y - size.y * 0.5f, at.x + size.x * 0.5f,
                                at.y + kRise + size.y * 0.5f);
}

engine::Rect TextIngame::Sweep() const {
    const engine::TextRenderer* label = txtContent.Get();
    const std::string_view content = label != nullptr ? std::string_view(label->Text()) : std::string_view();
    const engine::Vector3 at = GetTransform().Position();
    const engine::Vector2 size = SizeOf(content);
    // The part already climbed is left out and is free for other texts again. The larger of the
    // two heights keeps the rectangle from turning upside down if the text stands above its stored
    // end.
    return engine::Rect::MinMax(at.x - size.x * 0.5f, at.y - size.y * 0.5f, at.x + size.x * 0.5f,
                                std::max(at.y, endY_) + size.y * 0.5f);
}

void TextIngame::Hide() {
    Qv::PoolExtensions::Recycle(engine::Ref<engine::SceneObject>(&Owner()));
}

void TextIngame::PreloadOpenApp() {
    // This very object serves as the template of the pool, so it must stay alive as long as copies
    // are wanted.
    Qv::PoolExtensions::RegisterPool(engine::Ref<TextIngame>(this), numberPreload);
}

void ComboBadge::OnCloned(const engine::CloneMap& map) {
    label = map.Map(label);
    group = map.Map(group);
}

void ComboBadge::SetCombo(int value) {
    if (engine::Text* text = label.Get()) text->SetText("COMBO x" + std::to_string(value));
}

engine::Ref<TextIngame> TextShowupManager::HitTextTemplate() {
    return Template<TextIngame>("Game/Text/Hit", &BuildHitText);
}

engine::Ref<ComboBadge> TextShowupManager::BadgeTemplate() {
    return Template<ComboBadge>("Game/Text/ComboBadge", &BuildBadge);
}

void TextShowupManager::Preload() {
    Qv::PoolExtensions::RegisterPool(normalHitText, 10);
    Qv::PoolExtensions::RegisterPool(comboText, 2);
    Qv::PoolExtensions::RegisterPool(comboImage, 3);
}

engine::Vector2 TextShowupManager::GetPosition(engine::Vector2 position) const {
    // A uniform point inside the unit circle.
    engine::Vector2 inside;
    // Points of the square that lie outside the circle are thrown away, as (1, 1) with 2 > 1.
    // About 79 in 100 are kept, so the loop seldom runs more than a few times, and the spread
    // stays even without bunching at the centre.
    do {
        inside = {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
    } while (inside.x * inside.x + inside.y * inside.y > 1.0f);
    // With the default radius of 0.3 the result lies 0.2 to 0.8 above the given position.
    return position + inside * radiusOffset + engine::Vector2{0.0f, 0.5f};
}

void TextShowupManager::ShowHitText(std::string_view text, engine::Vector2 position) {
    if (normalHitText == nullptr) return;
    // Place runs before the spawn: it clears ended texts from hitTexts, so a reused object is not
    // listed twice, and the new text is not yet there to block its own place.
    const engine::Vector2 at = Place(GetPosition(position), text);
    TextIngame* shown = Qv::PoolExtensions::Spawn(normalHitText, container, engine::Vector3(at)).Get();
    if (shown == nullptr) return;
    hitTexts.emplace_back(shown);
    shown->Show(text);
}

engine::Rect TextShowupManager::BoardView() {
    const engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) return {};
    engine::Rect screen{0.0f, 0.0f, static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    // The in-game panel narrows the area only while the HUD and its panel exist; otherwise the
    // full screen stands.
    if (const HUD* hud = HUD::TryInstance(); hud != nullptr && hud->Game.IsAlive()) screen = hud->Game->BoardArea();
    // Only two opposite corners are converted, which describes the view as long as the camera is
    // not rotated.
    const engine::Vector3 low = camera->ScreenToWorldPoint({screen.XMin(), screen.YMin(), 0.0f});
    const engine::Vector3 high = camera->ScreenToWorldPoint({screen.XMax(), screen.YMax(), 0.0f});
    return engine::Rect::MinMax(low.x, low.y, high.x, high.y);
}

engine::Vector2 TextShowupManager::Place(engine::Vector2 at, std::string_view text) {
    const TextIngame* shape = normalHitText.Get();
    if (shape == nullptr) return at;
    // Must come before the loop below, which follows each reference without a check.
    std::erase_if(hitTexts, [](const engine::Ref<TextIngame>& t) { return !Live(t.Get()); });
    const engine::Rect view = BoardView();
    const engine::Vector2 size = shape->SizeOf(text);
    // Inside the view from its pop to the top of its rise.
    const auto inside = [&](engine::Vector2 p) {
        // The limits are for the centre of the text, so half its size is taken off at both sides,
        // and the top also gives up the height of the rise. Where the text is larger than the view
        // the limits cross, which std::clamp does not allow, so the centre of the view is used on
        // that axis.
        const float lowX = view.XMin() + size.x * 0.5f;
        const float highX = view.XMax() - size.x * 0.5f;
        const float lowY = view.YMin() + size.y * 0.5f;
        const float highY = view.YMax() - size.y * 0.5f - TextIngame::kRise;
        p.x = lowX <= highX ? std::clamp(p.x, lowX, highX) : view.Center().x;
        p.y = lowY <= highY ? std::clamp(p.y, lowY, highY) : view.Center().y;
        return p;
    };
    // The live texts hold still while a place is chosen: their ways are read once, not once per try.
    liveSweeps_.clear();
    for (const engine::Ref<TextIngame>& t : hitTexts) liveSweeps_.push_back(t->Sweep());
    const auto free = [&](engine::Vector2 p) {
        const engine::Rect sweep = shape->Sweep(p, text);
        return std::none_of(liveSweeps_.begin(), liveSweeps_.end(),
                            [&sweep](const engine::Rect& live) { return live.Overlaps(sweep); });
    };
    const engine::Vector2 wanted = inside(at);
    // Beside it first (a row of merges), then above the texts it meets, then below them.
    const float aside = size.x + kTextGap;
    // One text with its rise and the gap: about 0.53 + 0.6 + 0.1 = 1.23 units. Shifted by this
    // much, the new sweep clears that of an equal text that has just started at the same point.
    const float over = size.y + TextIngame::kRise + kTextGap;
    const engine::Vector2 steps[] = {{0.0f, 0.0f},   {aside, 0.0f},     {-aside, 0.0f},      {0.0f, over},
                                     {aside, over},  {-aside, over},    {0.0f, 2.0f * over}, {0.0f, -over},
                                     {aside, -over}, {-aside, -over},   {0.0f, -2.0f * over}};
    for (const engine::Vector2 step : steps) {
        // Each try is clamped again, so near an edge a step may be cut short and land on texts it
        // was meant to pass. The free test then rejects it and the next step is tried.
        const engine::Vector2 p = inside(wanted + step);
        if (free(p)) return p;
    }
    // With all eleven places taken the text is shown at the wanted one, overlapping others, rather
    // than not at all.
    return wanted;
}

void TextShowupManager::ShowComboText(std::string_view text) {
    if (comboText == nullptr) return;
    (void)HasCombo();
    engine::Vector3 at = comboSpawnPos.IsAlive() ? comboSpawnPos->GetTransform().Position() : engine::Vector3();
    // Each live combo text pushes the new one down by 0.5 units: with two on screen the third
    // starts 1.0 below the spawn point. The count is right only because HasCombo has just dropped
    // the ended ones.
    at.y -= 0.5f * static_cast<float>(combos.size());
    TextIngame* shown = Qv::PoolExtensions::Spawn(comboText, container, at).Get();
    if (shown == nullptr) return;
    combos.emplace_back(shown);
    shown->Show(text);
}

bool TextShowupManager::HasCombo() {
    // The question also tidies the list, so asking it changes state; ShowComboText calls it for
    // that alone.
    std::erase_if(combos, [](const engine::Ref<TextIngame>& c) { return !Live(c.Get()); });
    return !combos.empty();
}

bool TextShowupManager::HasComboUI() {
    std::erase_if(comboUiList, [](const engine::Ref<ComboBadge>& b) { return !Live(b.Get()); });
    return !comboUiList.empty();
}

void TextShowupManager::ShowComboImage(int count) {
    if (comboImage == nullptr) return;
    (void)HasComboUI();
    // Read after the clearing and before the new badge is added, so the first badge on screen gets
    // n = 0. Badge needs the same n for the end of the rise.
    const int n = static_cast<int>(comboUiList.size());
    ComboBadge* badge = Qv::PoolExtensions::Spawn(comboImage, comboContainer).Get();
    if (badge == nullptr) return;
    const engine::Vector2 anchor = comboSpawnPos.IsAlive() ? comboSpawnPos->AnchoredPosition() : engine::Vector2();
    // The start has to be set before the routine begins, because the rise tween goes from wherever
    // the badge stands.
    if (engine::RectTransform* rect = badge->Owner().GetComponent<engine::RectTransform>())
        rect->SetAnchoredPosition(anchor - engine::Vector2{0.0f, kBadgeStart - kBadgeStep * static_cast<float>(n)});
    badge->SetCombo(count);
    comboUiList.emplace_back(badge);
    // The last use of this copy ended shrunk to 0, so without this a reused badge would stay
    // invisible.
    badge->GetTransform().SetLocalScale(engine::Vector3::One());
    (void)StartRoutine(Badge(engine::Ref<ComboBadge>(badge), n), "ComboBadge");
}

// Takes the reference by value, since the coroutine lives on after ShowComboImage has returned.
// The first badge (n = 0) goes from 400 below the anchor to 300 above it, the second (n = 1) from
// 300 below to 200 above, so badges that overlap in time come to rest 100 apart.
engine::Routine TextShowupManager::Badge(engine::Ref<ComboBadge> badge, int n) {
    ComboBadge* b = badge.Get();
    engine::RectTransform* rect = b != nullptr ? b->Owner().GetComponent<engine::RectTransform>() : nullptr;
    if (rect == nullptr) co_return;
    const engine::Vector2 anchor = comboSpawnPos.IsAlive() ? comboSpawnPos->AnchoredPosition() : engine::Vector2();
    const float endY = anchor.y + (kBadgeStart - kBadgeStep * static_cast<float>(n + 1));
    engine::Tween rise = engine::Tweens::To(
                             *rect, [](engine::RectTransform& r) { return r.AnchoredPosition().y; },
                             [](engine::RectTransform& r, float y) { r.SetAnchoredPosition({r.AnchoredPosition().x, y}); },
                             endY, kBadgeRiseSeconds)
                             .SetEase(engine::Ease::OutQuint)
                             .SetIgnoreTimeScale();
    if (engine::CanvasGroup* group = b->group.Get()) {
        group->SetAlpha(0.0f);
        (void)engine::Tweens::To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 1.0f,
                                 kBadgeFadeInSeconds)
            .SetEase(engine::Ease::Linear)
            .SetIgnoreTimeScale();
    }
    co_await rise.WaitForCompletion();
    // The badge may have been destroyed during the wait, so the raw pointer from before it must
    // not be used again.
    b = badge.Get();
    if (b == nullptr) co_return;
    engine::Tween shrink = engine::Tweens::Scale(b->GetTransform(), 0.0f, kBadgeShrinkSeconds)
                               .SetEase(engine::Ease::InBack)
                               .SetIgnoreTimeScale();
    // The fade takes 0.4 s and the shrink 0.5 s, so waiting for the shrink alone covers both.
    if (engine::CanvasGroup* group = b->group.Get()) {
        (void)engine::Tweens::To(*group, &engine::CanvasGroup::Alpha, &engine::CanvasGroup::SetAlpha, 0.0f,
                                 kBadgeFadeOutSeconds)
            .SetEase(engine::Ease::Linear)
            .SetIgnoreTimeScale();
    }
    co_await shrink.WaitForCompletion();
    // Skips a badge that was destroyed or already put back while it shrank, so it is not recycled
    // twice.
    if (ComboBadge* done = badge.Get(); done != nullptr && done->Owner().ActiveSelf())
        Qv::PoolExtensions::Recycle(engine::Ref<engine::SceneObject>(&done->Owner()));
}
