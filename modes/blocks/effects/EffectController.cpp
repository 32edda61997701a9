/*
 * Shows the board's short-lived effects on copies of scene templates. A loader fills the sprite
 * lists and makes the pool, then a Show method takes a copy, resets what its last use left behind,
 * animates it and leaves a delayed routine or a tween's completion to put it back. The combo
 * banner and score pop-up share Banner for the set-up and RiseAway for the exit; clear bursts go
 * through After and Bursts. Start tiles are the exception: they are cloned directly and destroyed
 * when the animation ends. Each Pool remembers whether it was made or given up, which keeps
 * repeated calls cheap.
 */
#include "modes/blocks/effects/EffectController.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/BurstParticles.h"
#include "modes/blocks/effects/EffectParts.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakSprites.h"
#include "modes/blocks/scene/Delay.h"
#include "modes/blocks/scene/ManagerAudio.h"
#include "modes/blocks/scene/MaterPool.h"

namespace BreakMode::UI {

namespace {

using Models::BreakModeConstant;

// Also the index of the "x" sign in scoreEffSpriteFrames, which comes right after the ten digits.
constexpr int kDigits = 10;
// Step and fade for scene versions other than "1", "2" and "3"; the first two skip the animation
// altogether.
constexpr float kStartStepOther = 0.07f;
constexpr float kStartFadeOther = 0.15f;
// The ready group waits 0.3 s and then takes 0.15 s to rise, so it is in place 0.45 s after the
// call, well before the start animation ends.
constexpr float kReadyRiseDelay = 0.3f;
constexpr float kReadyRiseSeconds = 0.15f;
// The combo banner: pops in, holds, rises away.
constexpr float kComboPopSeconds = 0.18f;
// With the pop, hold and exit, a banner lasts 0.18 + 0.08 + 0.55 + 0.25 = 1.06 s before it returns
// to its pool.
constexpr float kComboSettleSeconds = 0.08f;
constexpr float kComboHoldSeconds = 0.55f;
constexpr float kComboOutSeconds = 0.25f;
constexpr float kComboY = 300.0f;
constexpr float kComboStartScale = 0.3f;
constexpr float kComboPopScale = 1.15f;
constexpr float kComboRise = 40.0f;
// The score pop-up: after ScoreEffDelayTime it pops in over the board, holds and floats up.
constexpr float kScorePopSeconds = 0.25f;
// After the initial delay a pop-up lasts 0.25 + 0.45 + 0.4 = 1.1 s.
constexpr float kScoreHoldSeconds = 0.45f;
constexpr float kScoreOutSeconds = 0.4f;
constexpr float kScoreY = 40.0f;
constexpr float kScoreRise = 80.0f;

// Paths below the root of a banner copy. They must match the child names in the scene's templates;
// a child that is not found is skipped without a log line.
constexpr const char* kPraiseLabel = "text/praise";
constexpr const char* kNumGroup = "text/numGroup";
constexpr const char* kNumCell = "text/num";
constexpr const char* kScoreLight = "text/light";

// The praise shown and said for a combo count (docs/decisions.md, "Combo banner and score pop-up").
constexpr std::array<std::string_view, 5> kPraiseWords = {"GOOD!", "GREAT!", "EXCELLENT!", "AMAZING!", "PERFECT!"};

using fx::Child;
using fx::ChildNamed;
using fx::Fade;
using fx::GroupOf;
using fx::Path;
using fx::Sprite;

// Anchors on the parent's corners with a zero size delta make the overlay exactly as large as its
// parent, whatever the block's length. Scale is reset too, because a pooled cover may come from
// another parent.
void Stretch(engine::SceneObject& overlay) {
    if (engine::RectTransform* rect = overlay.GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta({0.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    overlay.GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

}  // namespace

// Counts outside 1 to 5 go to the nearest end: 0 gives index 0, 3 gives 2 and 9 gives 4. The
// result can therefore index both kPraiseSounds and kPraiseWords, which must stay the same length
// and in the same order.
int EffectController::PraiseIndex(int comboNum) {
    return std::clamp(comboNum, 1, static_cast<int>(kPraiseSounds.size())) - 1;
}

// Makes the burst copies at start, so the first clear does not have to pay for cloning 24
// templates.
void EffectController::OnStart() {
    if (clearBlockEffPool_.made) return;
    (void)PoolFor(clearBlockEffPool_, clearBlockEff, kClearEffMadeAhead, "clear burst");
}

Other::ObjectPool* EffectController::PoolFor(Pool& pool, const engine::Ref<engine::SceneObject>& templateObject,
                                             int count, std::string_view what) {
    // A pool that was made but no longer has its base object falls through and is made again from
    // the template.
    if (pool.made && pool.pool.HaveObjectBase()) return &pool.pool;
    // Giving up is final for this pool: later calls return null quietly, even if a template has
    // been set since. That keeps the log to one line.
    if (pool.gaveUp) return nullptr;
    if (templateObject == nullptr) {
        pool.gaveUp = true;
        engine::Log::Error(engine::Concat({"EffectController: no template for the ", what, "; it is not shown"}));
        return nullptr;
    }
    pool.pool.CreateObject(templateObject, count, false);
    pool.made = true;
    return &pool.pool;
}

// The reference can have become null while a delay or tween was running, if the copy was destroyed
// in the meantime; there is then nothing to give back.
void EffectController::PutBack(Other::ObjectPool& pool, const engine::Ref<engine::SceneObject>& object) {
    if (object != nullptr) pool.Put(object);
}

// ---- the frame ----

bool EffectController::LoadResAsync_comboEffPool() {
    if (comboSpritesLoaded_) return true;
    // Set before the version check, so the flag means "tried", not "loaded". In versions other
    // than "3" the pool stays unmade and Banner returns null.
    comboSpritesLoaded_ = true;
    if (BreakModeConstant::Get().SceneVersion != "3") return true;
    comboEffFrame3.clear();
    for (int n = 0; n < kDigits; ++n) comboEffFrame3.push_back(Sprite(Path("Images3/Eff/ComboScore/combo_number_", n)));
    const MaterPool* registry = MaterPool::Instace();
    (void)PoolFor(comboEffPool_, registry != nullptr ? registry->ComboEff : MaterPool::Template{}, 1, "combo banner");
    return true;
}

bool EffectController::LoadResAsync_scoreEffPool() {
    if (scoreSpritesLoaded_) return true;
    scoreSpritesLoaded_ = true;
    if (BreakModeConstant::Get().SceneVersion != "3") return true;
    scoreEffSpriteFrames.clear();
    for (int n = 0; n < kDigits; ++n) scoreEffSpriteFrames.push_back(Sprite(Path("Images3/Eff/ComboScore/", n, "_1")));
    // Must be pushed after the ten digits, since ShowScoreEff looks it up at index kDigits.
    scoreEffSpriteFrames.push_back(Sprite("Images3/Eff/ComboScore/x_1"));
    const MaterPool* registry = MaterPool::Instace();
    (void)PoolFor(scoreEffPool_, registry != nullptr ? registry->ScoreEff : MaterPool::Template{}, 1, "score pop-up");
    return true;
}

bool EffectController::LoadResAsync_iceEff() {
    // Only the sprites depend on the scene version; the pool below is asked for in every version.
    // The empty checks stop a second call from adding the frames twice.
    if (BreakModeConstant::Get().SceneVersion == "3") {
        if (_clearIceEffSpriteFrames.empty())
            for (const char* name : {"Ice_K", "Ice_K2", "Ice_K3", "Ice_ster"})
                _clearIceEffSpriteFrames.push_back(Sprite(engine::Concat({"Images3/Eff/ParticleImg/", name})));
        if (iceEffFrame.empty())
            for (int n = 1; n <= Models::kMaxBlockLength; ++n) iceEffFrame.push_back(Sprite(Path("Images3/Eff/BlockIce/ice_", n)));
    }
    const MaterPool* registry = MaterPool::Instace();
    (void)PoolFor(iceEffPool_, registry != nullptr ? registry->IceEff : MaterPool::Template{}, 1, "ice cover");
    return true;
}

bool EffectController::LoadResAsync_boardEffItemPool() {
    // There is no pool to make here: ShowStartAnim clones its tiles straight from the registry's
    // templates.
    startTilesListMade_ = true;
    return true;
}

bool EffectController::LoadResAsync_effBronze() {
    // Either outcome ends the loading for good, so the sprites are not fetched again on later
    // calls.
    if (bronzeEffPool_.made || bronzeEffPool_.gaveUp) return true;
    if (BreakModeConstant::Get().SceneVersion == "3") {
        specialEffBronzeSpriteFrames.clear();
        for (int n = 1; n <= Models::kMaxBlockLength; ++n)
            specialEffBronzeSpriteFrames.push_back(Sprite(Path("Images3/Eff/BlockSpecial/block_bronze_", n)));
    }
    const MaterPool* registry = MaterPool::Instace();
    (void)PoolFor(bronzeEffPool_, registry != nullptr ? registry->SpecialEffBronze : MaterPool::Template{}, 1,
                  "bronze cover");
    return true;
}

bool EffectController::LoadResAsync_effGold() {
    if (goldEffPool_.made || goldEffPool_.gaveUp) return true;
    const MaterPool* registry = MaterPool::Instace();
    if (BreakModeConstant::Get().SceneVersion == "3") {
        specialEffGoldSpriteFrames.clear();
        _specialEffGoldMaterials.clear();
        // Both lists grow together, so index n - 1 holds the gold picture and the mask for a block
        // of length n.
        for (int n = 1; n <= Models::kMaxBlockLength; ++n) {
            specialEffGoldSpriteFrames.push_back(Sprite(Path("Images3/Eff/BlockSpecial/block_gold_", n)));
            _specialEffGoldMaterials.push_back(Sprite(Path("Images3/Eff/BlockSpecialMat/zhezhao", n)));
        }
    }
    (void)PoolFor(goldEffPool_, registry != nullptr ? registry->SpecialEffGold : MaterPool::Template{}, 1, "gold cover");
    return true;
}

// Prepares covers only for the features switched on in the tunables, ahead of the first block that
// needs one.
void EffectController::LoadResAsync_AfterLoadScene() {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    if (k.IceBlockSwitch) (void)LoadResAsync_iceEff();
    if (k.SpecialGoldSwitch) (void)LoadResAsync_effGold();
    if (k.SpecialBronzeSwitch) (void)LoadResAsync_effBronze();
}

// ---- start animation ----

void EffectController::ShowStartAnim(std::function<void()> act) {
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    // The action runs inside this call here, so a caller must be ready for it before ShowStartAnim
    // returns.
    if (k.SceneVersion == "1" || k.SceneVersion == "2") {
        if (act) act();
        return;
    }
    engine::SceneObject* ready = readyGroup.Get();
    // The present height is taken as the resting place and becomes the target of the rise, so it
    // must be read before the group is moved down by half a screen.
    const float yready = ready != nullptr ? ready->GetTransform().LocalPosition().y : 0.0f;
    if (engine::SceneObject* bg = blockGroupBg.Get()) bg->SetActive(false);
    if (ready != nullptr) ready->GetTransform().SetLocalPosition({0.0f, yready - 0.5f * k.ScreenHeight, 0.0f});
    (void)LoadResAsync_boardEffItemPool();
    const bool v3 = k.SceneVersion == "3";
    const float g = v3 ? kStartStepSeconds : kStartStepOther;
    const float f = v3 ? kStartFadeSeconds : kStartFadeOther;
    const MaterPool* registry = MaterPool::Instace();
    engine::SceneObject* layer = effGroup2.Get();
    const auto tile = [&](int column, int row) {
        const int d = column + row;
        // The parity of column + row picks the template, which gives a checkerboard of two tile
        // kinds.
        const MaterPool::Template source =
            registry == nullptr ? MaterPool::Template{} : (d % 2 == 0 ? registry->boardEffectItem1 : registry->boardEffectItem2);
        const engine::SceneObject* original = source.Get();
        // Without a template or layer the tiles are left out, but the timer below still runs and
        // the action is still called.
        if (original == nullptr || layer == nullptr) return;
        engine::Ref<engine::SceneObject> copy =
            engine::SceneObject::Clone(*original, engine::CloneOptions::Under(engine::Ref<engine::SceneObject>(layer)));
        engine::SceneObject* o = copy.Get();
        if (o == nullptr) return;
        o->SetActive(true);
        o->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        if (engine::RectTransform* rect = o->GetComponent<engine::RectTransform>())
            rect->SetSizeDelta({static_cast<float>(k.BlockWidth), static_cast<float>(k.BlockHeight)});
        o->GetTransform().SetLocalPosition({static_cast<float>(k.BlockGroupEdgeLeft + column * k.BlockWidth),
                                            static_cast<float>(k.BlockGroupEdgeBottom + row * k.BlockHeight), 0.0f});
        engine::CanvasGroup* group = GroupOf(*o);
        group->SetAlpha(0.0f);
        // Two waves start at opposite corners and meet in the middle. With a step of 0.08,
        // diagonal 0 waits 0.08 s, diagonal 7 waits 0.64 s, diagonal 16 starts at once and
        // diagonal 9 waits 0.56 s; diagonal 8 joins last, at 0.64 s.
        const float delay = d <= 7 ? g * static_cast<float>(d + 1) : (d == 8 ? 8.0f * g : g * static_cast<float>(16 - d));
        (void)Fade(*group, 1.0f, f).SetDelay(delay);
        boardEffItemArr_.push_back(copy);
    };
    // The three loops cover each cell once: diagonals 0 to 7 (36 tiles), 16 down to 9 (36) and the
    // middle one (8). The literal bounds here and in the delay fit 8 columns by 10 rows, so a
    // change of board size means changing them as well.
    for (int d = 0; d <= 7; ++d)
        for (int row = 0; row <= d; ++row) tile(d - row, row);
    for (int d = 16; d >= 9; --d)
        for (int row = Models::kHang - 1; row >= d - (Models::kLie - 1); --row) tile(d - row, row);
    for (int row = 8; row >= 1; --row) tile(8 - row, row);
    startAnimCompleteAct_ = std::move(act);
    (void)StartRoutine(Other::Delay::Run([this] { FinishStartAnim(); }, kStartEndSeconds), "StartAnim");
    if (ready != nullptr) {
        ready->SetActive(true);
        (void)engine::Tweens::LocalMoveY(ready->GetTransform(), yready, kReadyRiseSeconds).SetDelay(kReadyRiseDelay);
    }
}

void EffectController::FinishStartAnim() {
    // The slot is emptied before the call, so the action cannot run a second time. The explicit
    // null is needed because a moved-from std::function has an unspecified value.
    std::function<void()> act = std::move(startAnimCompleteAct_);
    startAnimCompleteAct_ = nullptr;
    // Runs while the tiles still lie over the board; the background returns and the tiles go only
    // afterwards.
    if (act) act();
    if (engine::SceneObject* bg = blockGroupBg.Get()) bg->SetActive(true);
    for (const engine::Ref<engine::SceneObject>& tile : boardEffItemArr_) engine::Destroy(tile);
    boardEffItemArr_.clear();
}

int EffectController::LiveStartTiles() const {
    // A destroyed tile's reference reads as null, so tiles that went early are not counted.
    return static_cast<int>(std::count_if(boardEffItemArr_.begin(), boardEffItemArr_.end(),
                                          [](const engine::Ref<engine::SceneObject>& tile) { return tile != nullptr; }));
}

// ---- clear, combo, score ----

void EffectController::ShowClearBlockEff(BlockItem* item, bool /*showScoreEff*/) {
    (void)LoadResAsync_scoreEffPool();
    // The score sprites are loaded before this check, so even a call without a block gets them
    // ready for the score pop-up.
    if (item == nullptr) return;
    const Models::BreakModeValues& k = BreakModeConstant::Get();
    const int length = item->GetLength();
    const int color = item->GetColor();
    // This changes game state, not just the picture: the method must be called once per cleared
    // stone block, even where no burst can be shown.
    if (item->GetSpecial() == static_cast<int>(Models::Special::Stone)) ++BreakModeConstant::Get().GameStatusData.StoneCountClear;
    // Length, colour and position are copied now, because the block may be moved or gone by the
    // time the delayed action runs. The action must not hold the item itself.
    const engine::Vector3 p = item->GetTransform().LocalPosition();
    After(
        k.ClearEffDelayTime,
        [this, length, color, p] {
            engine::SceneObject* layer = effGroup.Get();
            if (layer == nullptr) {
                (void)PoolFor(clearBlockEffPool_, clearBlockEff, kClearEffMadeAhead, "clear burst");
                return;
            }
            // Colour codes start at 1, so code 3 reads index 2, and 0 is treated like 1. A code
            // beyond a list gives an empty sprite, and Bursts then leaves that part's picture as
            // it is.
            const size_t c = static_cast<size_t>(std::max(color - 1, 0));
            const auto at = [c](const std::vector<engine::SpriteRef>& frames) {
                return c < frames.size() ? frames[c] : engine::SpriteRef{};
            };
            const engine::SpriteRef four = at(clearBlockEffSpriteFramesFour);
            // The order of the pictures must match kParts in Bursts: star for "xx", yuan for "k",
            // shu for "k2", and the same picture for "boom" and "boom1".
            Bursts(*layer, p, length,
                   {at(clearBlockEffSpriteFramesStar), at(clearBlockEffSpriteFramesYuan), at(clearBlockEffSpriteFramesShu), four, four},
                   kClearEffLifeSeconds);
        },
        "ClearBurst");
}

void EffectController::ShowComboEff(int comboNum) {
    (void)LoadResAsync_comboEffPool();
    const int praise = PraiseIndex(comboNum);
    // Played before the banner is fetched, so the praise is heard even when no banner can be
    // shown.
    Manager::ManagerAudio::PlaySound(kPraiseSounds[static_cast<size_t>(praise)]);
    const engine::Ref<engine::SceneObject> copy = Banner(comboEffPool_, kComboY, kComboStartScale);
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return;
    if (engine::Text* word = Child<engine::Text>(*o, kPraiseLabel)) word->SetText(std::string(kPraiseWords[static_cast<size_t>(praise)]));
    // The banner has two digit cells, hence the limit of 99. A count of 23 shows 2 and 3; 7 hides
    // the tens cell and shows 7 alone.
    const int shown = std::clamp(comboNum, 0, 99);
    engine::Image* tens = Child<engine::Image>(*o, "text/num1");
    engine::Image* units = Child<engine::Image>(*o, "text/num2");
    const auto digit = [this](int n) { return n >= 0 && n < static_cast<int>(comboEffFrame3.size()) ? comboEffFrame3[static_cast<size_t>(n)] : engine::SpriteRef{}; };
    if (tens != nullptr) {
        tens->Owner().SetActive(shown >= 10);
        tens->SetSprite(digit(shown / 10));
    }
    if (units != nullptr) units->SetSprite(digit(shown % 10));
    engine::Transform& t = o->GetTransform();
    const engine::Sequence show = engine::Tweens::NewSequence()
                                      .Append(engine::Tweens::Scale(t, kComboPopScale, kComboPopSeconds).SetEase(engine::Ease::OutBack))
                                      .Append(engine::Tweens::Scale(t, 1.0f, kComboSettleSeconds))
                                      .AppendInterval(kComboHoldSeconds);
    RiseAway(comboEffPool_, copy, show, kComboY + kComboRise, kComboOutSeconds);
}

// Does not make the pool: the caller must have run its loader first, or the result is null.
// Position, scale and alpha are all set again because RiseAway leaves a copy raised and
// transparent.
engine::Ref<engine::SceneObject> EffectController::Banner(Pool& pool, float y, float scale) {
    engine::SceneObject* layer = effGroup.Get();
    if (!pool.made || layer == nullptr) return {};
    const engine::Ref<engine::SceneObject> copy = pool.pool.Get();
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return {};
    o->GetTransform().SetParent(&layer->GetTransform(), false);
    o->GetTransform().SetAsLastSibling();
    o->GetTransform().SetLocalPosition({0.0f, y, 0.0f});
    o->GetTransform().SetLocalScale({scale, scale, 1.0f});
    // Tweens left on the transform or group are killed before the alpha is set; an old fade would
    // otherwise go on lowering it.
    engine::CanvasGroup* group = GroupOf(*o);
    (void)engine::Tweens::Kill(engine::TweenTarget(o->GetTransform()));
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    group->SetAlpha(1.0f);
    return copy;
}

// The completion captures `pool` by reference, so pass only pools that outlive the sequence, such
// as the controller's members. Until it runs, the copy stays out of the pool, so overlapping
// banners use separate copies.
void EffectController::RiseAway(Pool& pool, const engine::Ref<engine::SceneObject>& copy, engine::Sequence show,
                                float toY, float seconds) {
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return;
    (void)show.Append(Fade(*GroupOf(*o), 0.0f, seconds))
        .Join(engine::Tweens::LocalMoveY(o->GetTransform(), toY, seconds))
        .SetTarget(engine::TweenTarget(o))
        .OnComplete([this, &pool, copy] { PutBack(pool.pool, copy); });
}

void EffectController::ShowScoreEff(int score, int iceBlockNum) {
    (void)LoadResAsync_scoreEffPool();
    // All eleven pictures are needed, because a cell can index the "x" at 10. Leaving here, before
    // Banner, means no copy is taken that would never be returned.
    if (scoreEffSpriteFrames.size() <= kDigits) return;
    // Starts at scale 0, which keeps the pop-up unseen during the delay at the head of the
    // sequence.
    const engine::Ref<engine::SceneObject> copy = Banner(scoreEffPool_, kScoreY, 0.0f);
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return;
    // The number's digits, then the ice factor ("x" and 2 to the power of the frozen blocks hit).
    std::vector<int> cells;
    // A negative score is shown as 0, which also keeps a minus sign from becoming a bad sprite
    // index.
    for (const char c : std::to_string(std::max(score, 0))) cells.push_back(c - '0');
    // A score of 120 with 2 frozen blocks gives the cells 1, 2, 0, 10, 4, read as "120x4". The
    // exponent stops at 30, so the factor shown is at most 1073741824.
    if (iceBlockNum > 0) {
        cells.push_back(kDigits);
        for (const char c : std::to_string(1LL << std::min(iceBlockNum, 30))) cells.push_back(c - '0');
    }
    engine::SceneObject* row = nullptr;
    if (engine::Transform* found = o->GetTransform().Find(kNumGroup)) row = &found->Owner();
    const engine::Transform* cellTemplate = o->GetTransform().Find(kNumCell);
    if (row != nullptr && cellTemplate != nullptr) {
        engine::Transform& r = row->GetTransform();
        // Cells are only added, never removed: a reused copy keeps those of its longest number,
        // and the loop below hides the surplus.
        while (r.ChildCount() < static_cast<int>(cells.size()))
            (void)engine::SceneObject::Clone(cellTemplate->Owner(), engine::CloneOptions::Under(engine::Ref<engine::SceneObject>(row)));
        const float count = static_cast<float>(cells.size());
        for (int i = 0; i < r.ChildCount(); ++i) {
            engine::SceneObject& cell = r.Child(i)->Owner();
            const bool used = i < static_cast<int>(cells.size());
            cell.SetActive(used);
            if (!used) continue;
            if (engine::Image* image = cell.GetComponent<engine::Image>())
                image->SetSprite(scoreEffSpriteFrames[static_cast<size_t>(cells[static_cast<size_t>(i)])]);
            // Centres the row on its parent. Five cells of width 94 run from (0 - 2) * 94 = -188
            // to +188.
            cell.GetTransform().SetLocalPosition(
                {(static_cast<float>(i) - (count - 1.0f) * 0.5f) * kScoreDigitWidth, 0.0f, 0.0f});
        }
        // The light follows the number's width: five cells give 5 * 94 + 100 = 570 by 110 + 130 =
        // 240.
        if (engine::RectTransform* light = Child<engine::RectTransform>(*o, kScoreLight))
            light->SetSizeDelta({count * kScoreDigitWidth + kScoreExtraWidth, kScoreDigitHeight + kScoreExtraHeight});
    }
    const engine::Sequence show =
        engine::Tweens::NewSequence()
            .AppendInterval(BreakModeConstant::Get().ScoreEffDelayTime)
            .Append(engine::Tweens::Scale(o->GetTransform(), 1.0f, kScorePopSeconds).SetEase(engine::Ease::OutBack))
            .AppendInterval(kScoreHoldSeconds);
    RiseAway(scoreEffPool_, copy, show, kScoreY + kScoreRise, kScoreOutSeconds);
}

// ---- covers on a block: ice, specials, the game-over grey ----

void EffectController::Cover(BlockItem* item, Pool& pool, const engine::Ref<engine::SceneObject>& source, std::string_view what,
                             const engine::SpriteRef& sprite, float fadeIn) {
    if (item == nullptr) return;
    Other::ObjectPool* covers = PoolFor(pool, source, 1, what);
    if (covers == nullptr) return;
    const engine::Ref<engine::SceneObject> copy = covers->Get();
    engine::SceneObject* o = copy.Get();
    if (o == nullptr) return;
    // The cover becomes a child of the block and so moves with it. It stays out of the pool until
    // Uncover finds it by name and gives it back.
    o->GetTransform().SetParent(&item->GetTransform(), false);
    Stretch(*o);
    if (engine::Image* image = o->GetComponent<engine::Image>()) image->SetSprite(sprite);
    engine::CanvasGroup* group = GroupOf(*o);
    (void)engine::Tweens::Kill(engine::TweenTarget(group));
    // A pooled cover may come back half faded, so alpha is set in both cases: 0 before a fade, 1
    // when the cover is to appear at once.
    group->SetAlpha(fadeIn > 0.0f ? 0.0f : 1.0f);
    if (fadeIn > 0.0f) (void)Fade(*group, 1.0f, fadeIn);
}

void EffectController::Uncover(BlockItem* item, Pool& pool, std::string_view childName) {
    if (item == nullptr) return;
    // Repeats until no child has the name, so doubled covers go as well. The loop ends only
    // because Put takes the cover away from the block; a cover left in place would be found again
    // without end.
    while (engine::SceneObject* child = ChildNamed(*item, childName)) {
        pool.pool.Put(engine::Ref<engine::SceneObject>(child));
    }
}

// ---- shared by the effects ----

void EffectController::After(float seconds, std::function<void()> action, const char* name) {
    (void)StartRoutine(Other::Delay::Run(std::move(action), seconds), name);
}

// Makes a plain copy that belongs to no pool, so whoever asks for it must also destroy it. It is
// activated here in case the template is kept inactive.
engine::Ref<engine::SceneObject> EffectController::Instantiate(const engine::Ref<engine::SceneObject>& source,
                                                               engine::SceneObject& parent) {
    const engine::SceneObject* original = source.Get();
    if (original == nullptr) return {};
    engine::Ref<engine::SceneObject> copy =
        engine::SceneObject::Clone(*original, engine::CloneOptions::Under(engine::Ref<engine::SceneObject>(&parent)));
    if (engine::SceneObject* o = copy.Get()) o->SetActive(true);
    return copy;
}

void EffectController::Bursts(engine::SceneObject& parent, engine::Vector3 p, int length,
                              const std::array<engine::SpriteRef, 5>& textures, float life) {
    Other::ObjectPool* pool = PoolFor(clearBlockEffPool_, clearBlockEff, kClearEffMadeAhead, "clear burst");
    if (pool == nullptr) return;
    const Models::BreakModeValues& values = BreakModeConstant::Get();
    static constexpr std::array<std::string_view, 5> kParts = {"xx", "k", "k2", "boom", "boom1"};
    // One copy per cell, so a block of length 3 has bursts at 0.5, 1.5 and 2.5 block widths from
    // p.x. This takes `p` as the block's lower left corner in the parent's frame.
    for (int i = 0; i < length; ++i) {
        const engine::Ref<engine::SceneObject> copy = pool->Get();
        engine::SceneObject* o = copy.Get();
        if (o == nullptr) continue;
        o->GetTransform().SetParent(&parent.GetTransform(), false);
        o->GetTransform().SetLocalPosition({p.x + (static_cast<float>(i) + 0.5f) * static_cast<float>(values.BlockWidth),
                                            p.y + static_cast<float>(values.BlockHeight / 2), p.z});
        for (size_t part = 0; part < kParts.size(); ++part)
            if (BurstParticles* burst = Child<BurstParticles>(*o, kParts[part]); burst != nullptr && textures[part] != nullptr)
                burst->sprite = textures[part];
        // Each burst took its picture while the copy became active: play them again with these.
        for (BurstParticles* burst : o->GetComponentsInChildren<BurstParticles>()) {
            // Switching off and on runs OnEnable again, which applies the new sprite and resets
            // the age. Setting the sprite alone would not change images already made.
            burst->Owner().SetActive(false);
            burst->Owner().SetActive(true);
        }
        // Each copy has its own timer. `life` must be longer than the bursts' lifetimes, or a copy
        // would go back to the pool while its pictures are still flying.
        After(life, [this, copy] { PutBack(clearBlockEffPool_.pool, copy); }, "ClearBurst");
    }
}

}  // namespace BreakMode::UI
