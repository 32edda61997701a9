// Moments of progress: the level-up banner, a new best, the light over rows about to vanish and the wind
// of new ice.
#include <string>
#include <utility>

#include "engine/Object.h"
#include "engine/render/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/EffectParts.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/MaterPool.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;
using namespace fx;

constexpr float kBannerY = 450.0f;
constexpr float kNewBestY = 350.0f;
constexpr float kSoundDelay = 0.4f;
constexpr float kTextHideCheck = 1.7f;
constexpr float kNewBestSeconds = 2.0f;
constexpr float kBarIn = 0.5f;
constexpr float kWindLife = 3.0f;
constexpr float kWindCross = 1.4f;
constexpr float kWindReach = 760.0f;
constexpr int kDigits = 10;

// The banner's entrance and exit inside its `length` seconds: pops in, holds, fades.
void PopBanner(engine::SceneObject& banner, float length) {
    // The entrance takes 0.25 + 0.12 = 0.37 s and the exit 0.35 s; the hold fills the rest, 1.28 s
    // for a length of 2. Below 0.72 s the hold is 0 and the tweens outlast `length`.
    engine::Transform& t = banner.GetTransform();
    engine::CanvasGroup* group = GroupOf(banner);
    (void)engine::Tweens::Kill(engine::TweenTarget(t));
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    t.SetLocalScale({0.2f, 0.2f, 1.0f});
    // The banner is reused, and its last exit left the group at alpha 0.
    group->SetAlpha(1.0f);
    (void)engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(t, 1.12f, 0.25f).SetEase(engine::Ease::OutBack))
        .Append(engine::Tweens::Scale(t, 1.0f, 0.12f))
        .AppendInterval(std::max(length - 0.37f - 0.35f, 0.0f))
        .Append(Fade(*group, 0.0f, 0.35f))
        .SetTarget(engine::TweenTarget(t));
}

// A lasting banner: made hidden over the board at height `y` on first use, kept for the scene.
void Hidden(const engine::Ref<engine::SceneObject>& banner, float y) {
    // An empty reference is accepted, so callers can pass on the result of Instantiate unchecked.
    if (engine::SceneObject* o = banner.Get()) {
        o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        o->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
        o->SetActive(false);
    }
}

void Play(engine::SceneObject& object, std::string_view state) {
    if (engine::Animator* animator = object.GetComponent<engine::Animator>(); animator != nullptr && animator->HasController()) {
        animator->Play(state, 0, 0.0f);
        // The zero-time update applies the start of the state at once, so the pose left from the
        // last showing is not seen first.
        animator->Update(0.0f);
    }
}

}  // namespace

void EffectController::ShowLevelUpEff(int level) {
    if (Models::Blocks::IsTesting()) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    engine::SceneObject* layer = effGroup.Get();
    if (layer == nullptr) return;
    // Versions "1" and "2" show nothing and play no sound; "3" uses digit pictures, and any other
    // value gets the text banner.
    if (k.LevelUpEffVersion == "1" || k.LevelUpEffVersion == "2") return;
    if (k.LevelUpEffVersion == "3") {
        // Digits and banner are set up together on first use. If no banner could be made, the next
        // call comes here again, and clearing the list first keeps it at ten digits.
        if (levelUpEff_ == nullptr) {
            levelUpEffNumFrames.clear();
            for (int d = 0; d < kDigits; ++d) levelUpEffNumFrames.push_back(Sprite(Path("Images3/Eff/LevelUp/", d)));
            const MaterPool* registry = MaterPool::Instace();
            levelUpEff_ = Instantiate(registry != nullptr ? registry->LevelUpEff : MaterPool::Template{}, *layer);
            Hidden(levelUpEff_, kBannerY);
        }
        engine::SceneObject* banner = levelUpEff_.Get();
        if (banner == nullptr) return;
        // The clamp keeps the index within the ten pictures, so a negative level shows 0.
        const auto digit = [this](int d) { return levelUpEffNumFrames[static_cast<size_t>(std::clamp(d, 0, kDigits - 1))]; };
        engine::Image* num = Child<engine::Image>(*banner, "eff/num");
        engine::SceneObject* num1 = ChildObject(*banner, "eff/num1");
        // Level 27 puts 27 / 10 % 10 = 2 in `num` and 27 % 10 = 7 in `num1`. Level 127 shows the
        // same two digits, as the hundreds are not drawn.
        if (level > 9) {
            if (num1 != nullptr) {
                num1->SetActive(true);
                if (engine::Image* units = num1->GetComponent<engine::Image>()) units->SetSprite(digit(level % 10));
            }
            if (num != nullptr) num->SetSprite(digit(level / 10 % 10));
        } else {
            // The banner is reused, so the second digit may still be on from a higher level.
            if (num1 != nullptr) num1->SetActive(false);
            if (num != nullptr) num->SetSprite(digit(level));
        }
        banner->SetActive(true);
        banner->GetTransform().SetAsLastSibling();
        Play(*banner, "levelUp");
        PopBanner(*banner, kLevelUpHideSeconds);
        After(kSoundDelay, [] { Manager::ManagerAudio::PlaySound("newBest"); }, "LevelUp");
        const engine::Ref<engine::SceneObject> ref = levelUpEff_;
        // The same length as given to PopBanner, so the banner is switched off as its fade ends
        // and kept for the next level.
        After(kLevelUpHideSeconds, [ref] {
            if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
        }, "LevelUp");
        return;
    }
    // The text banner: it hides once its animation has left "levelUpEff".
    if (levelUpEff_ == nullptr) {
        levelUpEff_ = Instantiate(levelUpEffTemplate, *layer);
        Hidden(levelUpEff_, kBannerY);
    }
    engine::SceneObject* banner = levelUpEff_.Get();
    if (banner == nullptr) return;
    const engine::Ref<engine::SceneObject> ref = levelUpEff_;
    // Checked once, at the end of the banner's 1.7 s; a banner without an animator under "eff" is
    // hidden too.
    After(kTextHideCheck, [ref] {
        engine::SceneObject* o = ref.Get();
        const engine::Animator* animator = o != nullptr ? Child<engine::Animator>(*o, "eff") : nullptr;
        if (o != nullptr && (animator == nullptr || animator->CurrentStateName(0) != "levelUpEff")) o->SetActive(false);
    }, "LevelUp");
    banner->SetActive(true);
    banner->GetTransform().SetAsLastSibling();
    if (engine::SceneObject* eff = ChildObject(*banner, "eff")) Play(*eff, "levelUpEff");
    if (engine::Text* label = Child<engine::Text>(*banner, "eff/label")) label->SetText(k.LevelUpText + std::to_string(level));
    PopBanner(*banner, kTextHideCheck);
    After(kSoundDelay, [] { Manager::ManagerAudio::PlaySound("newBest"); }, "LevelUp");
}

void EffectController::ShowNewBestEff() {
    if (Models::Blocks::IsTesting()) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    engine::SceneObject* layer = effGroup.Get();
    if (newBestEff_ == nullptr) {
        // As long as no banner exists, versions "1" and "2" leave here without a sound. The layer
        // is needed only for making the banner, not for showing it again.
        if (k.SceneVersion == "1" || k.SceneVersion == "2" || layer == nullptr) return;
        newBestEff_ = Instantiate(newBestEff, *layer);
        Hidden(newBestEff_, kNewBestY);
    }
    engine::SceneObject* banner = newBestEff_.Get();
    if (banner == nullptr) return;
    banner->SetActive(true);
    banner->GetTransform().SetAsLastSibling();
    Play(*banner, "new_best_score");
    PopBanner(*banner, kNewBestSeconds);
    const engine::Ref<engine::SceneObject> ref = newBestEff_;
    After(kNewBestSeconds, [ref] {
        if (engine::SceneObject* o = ref.Get()) o->SetActive(false);
    }, "NewBest");
    After(kSoundDelay, [] { Manager::ManagerAudio::PlaySound("newBest"); }, "NewBest");
}

// Lights up the rows, runs `callback`, then fades the bar out and destroys it. The callback does
// not depend on the bar: with no layer to hold one it still runs after the same delay.
void EffectController::ShowSecondChanceClearHangEff(std::function<void()> callback, int hang) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    engine::Ref<engine::SceneObject> bar;
    if (engine::SceneObject* layer = effGroup.Get()) bar = Instantiate(clearHangLightEff, *layer);
    if (engine::SceneObject* o = bar.Get()) {
        o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        // Eight columns plus 80 to spare, 40 at each end; the heights below get the same margin.
        const int width = 8 * k.BlockWidth + 80;
        // 100 is not a row index here: it selects the whole band of SecondChanceHangNum rows that
        // begins at SecondChanceHangStart.
        if (hang == 100) {
            // The middle of the band: with a row height of 90, a bottom edge of -400 and three
            // rows from row 2, (90 x 7 - 800) / 2 = -85.
            const int y = (k.BlockHeight * (k.SecondChanceHangNum + 2 * k.SecondChanceHangStart) + 2 * k.BlockGroupEdgeBottom) / 2;
            o->GetTransform().SetLocalPosition({0.0f, static_cast<float>(y), 0.0f});
            SetSize(*o, {static_cast<float>(width), static_cast<float>(k.SecondChanceHangNum * k.BlockHeight + 80)});
        } else {
            // The middle of a single row: with the same numbers row 3 gives 270 + 45 - 400 = -85,
            // the centre row of that band.
            const int y = hang * k.BlockHeight + k.BlockHeight / 2 + k.BlockGroupEdgeBottom;
            o->GetTransform().SetLocalPosition({0.0f, static_cast<float>(y), 0.0f});
            SetSize(*o, {static_cast<float>(width), static_cast<float>(k.BlockHeight + 80)});
        }
        if (engine::Image* image = o->GetComponent<engine::Image>()) {
            SetImageAlpha(*image, 0.0f);
            (void)FadeImage(*image, 1.0f, kBarIn);
        }
    }
    // The rows vanish while the bar is at full light: the callback first, then the fade out.
    After(
        kBarIn + k.SecondChanceClearEffTime,
        [bar, callback = std::move(callback)] {
            if (callback) callback();
            // Looked up only now, because the bar may have been destroyed during the delay or by
            // the callback.
            engine::SceneObject* o = bar.Get();
            engine::Image* image = o != nullptr ? o->GetComponent<engine::Image>() : nullptr;
            if (image == nullptr) return;
            (void)FadeImage(*image, 0.0f, BreakModeConstant::Get().BlockRemoveTime).OnComplete([bar] { engine::Destroy(bar); });
        },
        "HangBar");
}

void EffectController::ShowClearToLevelEff(int /*hangNum*/) {
    // Its flash object is not in this layout.
}

void EffectController::ShowWindEff() {
    engine::SceneObject* layer = effGroup.Get();
    const MaterPool* registry = MaterPool::Instace();
    // Comes before the checks, so the wind is heard even when no streaks can be shown.
    Manager::ManagerAudio::PlaySound("wind");
    if (layer == nullptr || registry == nullptr) return;
    Other::ObjectPool* pool = PoolFor(windEffPool_, registry->WindEff, 1, "wind");
    if (pool == nullptr) return;
    const engine::Ref<engine::SceneObject> wind = pool->Get();
    engine::SceneObject* o = wind.Get();
    if (o == nullptr) return;
    o->GetTransform().SetParent(&layer->GetTransform(), false);
    o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    o->GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    o->GetTransform().SetAsLastSibling();
    // Each streak crosses the board from the left, a little after the one above it.
    engine::Transform& root = o->GetTransform();
    for (int i = 0; i < root.ChildCount(); ++i) {
        engine::SceneObject& streak = root.Child(i)->Owner();
        engine::Transform& t = streak.GetTransform();
        (void)engine::Tweens::Kill(engine::TweenTarget(t));
        // Only x goes back to the start, since a reused streak was left at the far right; its own
        // height is kept.
        t.SetLocalPosition({-kWindReach, t.LocalPosition().y, 0.0f});
        engine::CanvasGroup* group = GroupOf(streak);
        // Invisible until its delay is over, or it would stand waiting in view at the left.
        group->SetAlpha(0.0f);
        // Streak 2 starts at 0.3 s and ends at 1.7 s. Its two fades of 0.42 s and the hold of 0.56
        // s between them add up to the 1.4 s of the crossing.
        const float delay = 0.15f * static_cast<float>(i);
        (void)engine::Tweens::LocalMoveX(t, kWindReach, kWindCross).SetDelay(delay).SetEase(engine::Ease::InOutSine);
        (void)engine::Tweens::NewSequence()
            .AppendInterval(delay)
            .Append(Fade(*group, 1.0f, kWindCross * 0.3f))
            .AppendInterval(kWindCross * 0.4f)
            .Append(Fade(*group, 0.0f, kWindCross * 0.3f))
            .SetTarget(engine::TweenTarget(group));
    }
    // The life must outlast the last streak: streak 10 starts at 1.5 s and is across at 2.9 s,
    // just before the wind goes back to the pool.
    After(kWindLife, [this, wind] { PutBack(windEffPool_.pool, wind); }, "Wind");
}

}  // namespace BreakMode::UI
