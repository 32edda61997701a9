#pragma once
// EffectController: the one owner of the block-puzzle board's passing visuals, on the scene object
// "GamePlayDialog" beside the board controller (BreakModeConstant::Get().EffCtrlScript). Every effect is
// fire-and-forget: it returns at once, reports nothing, and the turn paces itself with the tunables, never
// with an effect. Effect objects come from pools (Other::ObjectPool) made on first need from the
// templates of the scene's registry (MaterPool) and of the layout "Effect Templates"; the sprites are
// loaded by path (BreakSprites), drawn from the art under resources/Art/Images3/Eff/.
//
// By kind (one source file each):
//   EffectController.cpp  the frame (pools and their loaders, which load once and answer true), the start
//                         animation, the clear burst, the combo banner and the score pop-up
//   SpecialEffects.cpp    bronze and gold covers (the gold dress shown 0.2 s after the cover), the flash
//                         of a block, the bronze lines (back in their pool once they arrived), the gold
//                         lightning struck 0.1 s apart and the shaking of the struck blocks, which ends
//                         with the turn's scoring step for a frozen block that stays
//   IceEffects.cpp        the ice cover and its freezing flash, ice shards, the queued row's cover, its
//                         freeze and thaw, the first ice tip
//   ProgressEffects.cpp   level-up banner, new best, the row light bar (its callback 1.2 s after the call,
//                         the bar gone at 1.5 s), the wind of new ice
//   WarningEffects.cpp    the danger frame (a fade, then an endless pulse on unscaled time), the grey
//                         covers of a lost board, the hint (arrow, outline, nudge; hiding it snaps the
//                         block to its column), the tutorial's next move, the refusal shake (once per
//                         0.24 s), the countdown over the queued row
//
// Keyframe-style effects carry the engine's Animator with the named states (a gold cover's
// "SpecialEffGold", the banner's "levelUp"/"levelUpEff", the discharges' "1" to "4", the lightning's
// "shandian2"), which the board's code and tests read; what they show moves by tweens. An effect whose
// template is missing gives up with one log line per pool instead of waiting for one. Main thread only.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Sprite.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "modes/blocks/scene/ObjectPool.h"

namespace BreakMode::UI {

class BlockItem;

class EffectController final : public engine::Component {
public:
    // Layers: effGroup has the board's local frame (a block view's local position is used as is);
    // effGroup2 carries the start animation's tiles.
    engine::Ref<engine::SceneObject> effGroup;
    engine::Ref<engine::SceneObject> effGroup2;
    engine::Ref<engine::SceneObject> blockGroupBg;
    engine::Ref<engine::SceneObject> readyGroup;
    engine::Ref<engine::SceneObject> topUI;
    // The clear burst's template (children "xx", "k", "k2", "boom", "boom1", each a particle burst).
    engine::Ref<engine::SceneObject> clearBlockEff;
    // The game-over grey cover of a block, and the outline that shows where a hint or the tutorial
    // wants a block to go.
    engine::Ref<engine::SceneObject> blockItemGrayEff;
    engine::Ref<engine::SceneObject> ghostEff;
    // Templates of the layout "Effect Templates" (EffectTemplates::Attach).
    engine::Ref<engine::SceneObject> clearSpecialEdgeEff;  // the flash of a block
    engine::Ref<engine::SceneObject> specialEffStone;
    engine::Ref<engine::SceneObject> toIceEff;             // the queued row's freezing flash
    engine::Ref<engine::SceneObject> readyBgIceEff;        // the queued row's cover
    engine::Ref<engine::SceneObject> readyBgIceStartEff;   // its freeze (child "ice")
    engine::Ref<engine::SceneObject> readyBgIceClearEff;   // its thaw (children "ice", "iceLight")
    engine::Ref<engine::SceneObject> readyBgIceGenSuiEff;  // the trail of the gold effect without new rows
    engine::Ref<engine::SceneObject> levelUpEffTemplate;   // the text banner (child "eff", Animator "levelUpEff")
    engine::Ref<engine::SceneObject> newBestEff;
    engine::Ref<engine::SceneObject> clearHangLightEff;
    engine::Ref<engine::SceneObject> clearTipEff;          // the hint's arrow
    engine::Ref<engine::SceneObject> readyBgCountDownEff;
    engine::Ref<engine::SceneObject> textLevel;            // the HUD's level label (versions "1", "2")

    // Sprites by block length - 1 (loaded by the loaders in scene version "3").
    std::vector<engine::SpriteRef> specialEffBronzeSpriteFrames;
    std::vector<engine::SpriteRef> specialEffGoldSpriteFrames;
    std::vector<engine::SpriteRef> _specialEffGoldMaterials;  // the gold cover's inner light
    std::vector<engine::SpriteRef> specialEffStoneSpriteFrames;
    std::vector<engine::SpriteRef> iceEffFrame;
    // Ice shards: 0 "Ice_K", 1 "Ice_K2", 2 "Ice_K3", 3 "Ice_ster".
    std::vector<engine::SpriteRef> _clearIceEffSpriteFrames;
    std::vector<engine::SpriteRef> levelUpEffNumFrames;  // 0-9
    std::vector<engine::SpriteRef> clearTipEffFrame;     // by colour code, 0 for a special block
    // The B421 bubble's template (an image "img") and its pictures: 0 for a special block, 1-5 by colour.
    engine::Ref<engine::SceneObject> b421Eff;
    std::vector<engine::SpriteRef> b421EffImgs;

    // Loaded in scene version "3".
    std::vector<engine::SpriteRef> comboEffFrame3;        // combo digits 0-9
    std::vector<engine::SpriteRef> scoreEffSpriteFrames;  // score digits 0-9, then the "x" sign
    // Particle pictures of the clear burst by colour code - 1.
    std::vector<engine::SpriteRef> clearBlockEffSpriteFramesYuan;
    std::vector<engine::SpriteRef> clearBlockEffSpriteFramesShu;
    std::vector<engine::SpriteRef> clearBlockEffSpriteFramesStar;
    std::vector<engine::SpriteRef> clearBlockEffSpriteFramesFour;

    // The combo's praise words and sounds, by combo count (docs/decisions.md).
    static constexpr std::array<std::string_view, 5> kPraiseSounds = {"effectGood", "effectGreat", "effectExcellent",
                                                                     "effectAmazing", "effectPerfect"};
    // The praise (0..4) for a combo count of 1 or more.
    static int PraiseIndex(int comboNum);

    // Start animation timing (scene version "3").
    static constexpr float kStartStepSeconds = 0.08f;
    static constexpr float kStartFadeSeconds = 0.7f;
    static constexpr float kStartEndSeconds = 1.3f;
    static constexpr float kClearEffLifeSeconds = 5.0f;
    static constexpr int kClearEffMadeAhead = 24;
    // Score pop-up layout (canvas units): a digit's cell and the margins around the number.
    static constexpr float kScoreDigitWidth = 94.0f;
    static constexpr float kScoreDigitHeight = 110.0f;
    static constexpr float kScoreExtraWidth = 100.0f;
    static constexpr float kScoreExtraHeight = 130.0f;

    // ---- the frame ----
    bool LoadResAsync_comboEffPool();
    bool LoadResAsync_scoreEffPool();
    bool LoadResAsync_iceEff();
    bool LoadResAsync_boardEffItemPool();
    bool LoadResAsync_effBronze();
    bool LoadResAsync_effGold();
    bool LoadResAsync_manRes() { return true; }
    void LoadResAsync_AfterLoadScene();

    // ---- start animation ----
    // `act` runs once, 1.3 s after the call (at once in scene versions "1" and "2").
    void ShowStartAnim(std::function<void()> act);
    // Tiles of the start animation still alive (tests, the screenshots).
    int LiveStartTiles() const;

    // ---- clear, combo, score ----
    void ShowClearBlockEff(BlockItem* item, bool showScoreEff);
    void ShowComboEff(int comboNum);
    void ShowScoreEff(int score, int iceBlockNum);

    // ---- ice ----
    void AddIceEff(BlockItem* item, bool showAnim);
    void RemoveIceEff(BlockItem* item);
    void ShowClearIceEff(BlockItem* item);
    void AddReadyBgIceEff(engine::SceneObject* readyBg, bool showAnim);
    void RemoveReadyBgIceEff(engine::SceneObject* readyBg, bool showAnim);
    void AddReadyIceEff();
    void RemoveReadyIceEff();
    void ShowIceTipEff(BlockItem* item);

    // ---- special blocks ----
    void AddSpecialEff(BlockItem* item, int specialType, bool specialGoldSuccess);
    void AddSpecialEffStone(BlockItem* item);
    void RemoveSpecialEff(BlockItem* item);
    void ShowSpecialGoldOtherEff(BlockItem* item, std::string_view otherEffType);
    void ShowStoneTipEff(BlockItem* item);
    void ShowClearSpecialEdgeEff(BlockItem* item, float delayTime, float opacity, float fadeTime);
    void ShowClearSpecialEff(BlockItem* item);
    void ShowClearSpecialEffBronze(int bronzePosIndex, const std::vector<std::array<int, 2>>& splitInfo);
    void ShowClearSpecialEffGoldSplit(int goldPosIndex, const std::vector<std::vector<int>>& edgeToNew);
    void ShowClearSpecialEffGold(int goldPosIndex, const std::vector<int>& edgeBlocks);
    void ShowClearSpecialEffGoldOnly(BlockItem* goldItem);
    // A struck block's shake: a random step of up to 10 units and back, 0.1 s each, until the view is gone
    // or inactive, or the leftovers are removed.
    void ShowBlockItemShakeEff(BlockItem* item);
    // Destroys the lightning and the struck blocks' discharges; a struck block still on the board stops
    // shaking and is put back on its cell at scale 1.
    void RemoveClearSpecialEffGoldFaDianEff();
    // The B421 offer's bubble (behind B421Switch; B421Eff.cpp): one object, made from `b421Eff` on first
    // use and moved to the block it offers, wiggling (real time, tween id "b421Eff") until removed.
    void AddB421Eff(BlockItem* item);
    void RemoveB421Eff();
    // Free bronze lines in their pool (tests: the lines come back).
    int BronzeLinesFree() const { return bronzeLinePool_.made ? bronzeLinePool_.pool.FreeCount() : 0; }
    int LeftoverCount() const { return static_cast<int>(fadianEffList_.size() + xianEffList_.size()); }
    bool IsB421EffShowing() const;

    // ---- level-up, new best, revive ----
    void ShowLevelUpEff(int level);
    void ShowNewBestEff();
    // `callback` (may be empty) runs 1.2 s after the call: the light fades in for 0.5 s and holds 0.7 s.
    // `hang` is a row, or 100 for the band of revive rows.
    void ShowSecondChanceClearHangEff(std::function<void()> callback, int hang);
    void ShowClearToLevelEff(int hangNum);
    void ShowWindEff();
    engine::SceneObject* LevelUpBanner() const { return levelUpEff_.Get(); }

    // ---- warnings, hints, guide ----
    void ShowManEffByName(std::string_view /*animName*/) {}
    void ShowDeadWarning();
    void RemoveDeadWarning();
    bool IsShowingDeadWarning() const;
    engine::SceneObject* DeadWarningFrame() const { return deadWarningEff_.Get(); }
    void ShowBlockItemGrayEff(BlockItem* item);
    void RemoveBlockItemGrayEff(BlockItem* item);
    void ShowClearTip(BlockItem* item, const std::array<int, 3>& tipData);
    void HideClearTip();
    bool IsShowingClearTip() const;
    engine::SceneObject* ClearTipArrow() const { return clearTipEff_.Get(); }
    void ShowGuideStepEff();
    void RemoveGuideStepEff(bool destroy);
    void ShowBlockShakeEff(BlockItem* item);
    void ShowReadyCountDownEff(int num);

    static constexpr float kRefusalStepSeconds = 0.04f;
    static constexpr float kLevelUpHideSeconds = 2.9f;

protected:
    void OnStart() override;

private:
    struct Pool {
        Other::ObjectPool pool;
        bool made = false;
        bool gaveUp = false;  // its template was missing once: logged, not asked again
    };

    // The pool of `templateObject`, made on first need with `count` copies; null (one log line for the
    // pool) when the template is missing.
    Other::ObjectPool* PoolFor(Pool& pool, const engine::Ref<engine::SceneObject>& templateObject, int count,
                               std::string_view what);
    void FinishStartAnim();
    void PutBack(Other::ObjectPool& pool, const engine::Ref<engine::SceneObject>& object);
    // A cover stretched over `item` from `pool` (made from `source`), showing `sprite`, faded in over
    // `fadeIn` seconds (0: at once); and every cover named `childName` given back.
    void Cover(BlockItem* item, Pool& pool, const engine::Ref<engine::SceneObject>& source, std::string_view what,
               const engine::SpriteRef& sprite, float fadeIn);
    void Uncover(BlockItem* item, Pool& pool, std::string_view childName);
    // Copies of the clear burst over the `length` cells from `p`, their parts showing `textures` (xx, k,
    // k2, boom, boom1), under `parent`, back in the pool after `life` seconds.
    void Bursts(engine::SceneObject& parent, engine::Vector3 p, int length, const std::array<engine::SpriteRef, 5>& textures,
                float life);
    std::array<engine::SpriteRef, 5> IceTextures() const;
    // An object that lives for one use: a copy of `source` under `parent` (keeping its local values).
    static engine::Ref<engine::SceneObject> Instantiate(const engine::Ref<engine::SceneObject>& source, engine::SceneObject& parent);
    void After(float seconds, std::function<void()> action, const char* name);
    void Shake(const engine::Ref<BlockItem>& item, engine::Vector3 origin);
    void EndShake(BlockItem& item, bool snap);
    // The pulsing outline of `item` at local x `x` of its row.
    void Ghost(engine::Ref<engine::SceneObject>& ghost, const BlockItem& item, float x);
    void HideGhost(engine::Ref<engine::SceneObject>& ghost);
    // A banner from `pool` over the board at height `y`, at `scale`, opaque; null when it cannot show.
    engine::Ref<engine::SceneObject> Banner(Pool& pool, float y, float scale);
    // `show`, then the banner rises to `toY` as it fades over `seconds`, and goes back to `pool`.
    void RiseAway(Pool& pool, const engine::Ref<engine::SceneObject>& copy, engine::Sequence show, float toY,
                  float seconds);

    Pool clearBlockEffPool_;
    Pool comboEffPool_;
    Pool scoreEffPool_;
    Pool iceEffPool_;
    Pool bronzeEffPool_;
    Pool goldEffPool_;
    Pool grayEffPool_;
    engine::Ref<engine::SceneObject> clearTipGhost_;
    engine::Ref<engine::SceneObject> guideGhost_;
    engine::Ref<engine::SceneObject> guideEff_;  // the tutorial's guide overlay, made on its first step
    bool comboSpritesLoaded_ = false;
    bool scoreSpritesLoaded_ = false;
    bool startTilesListMade_ = false;
    std::vector<engine::Ref<engine::SceneObject>> boardEffItemArr_;
    std::function<void()> startAnimCompleteAct_;
    // Special blocks.
    Pool bronzeLinePool_;
    Pool stoneEffPool_;
    Pool edgeEffPool_;
    std::vector<engine::Ref<engine::SceneObject>> fadianEffList_;
    std::vector<engine::Ref<engine::SceneObject>> xianEffList_;
    struct Shaking {
        engine::Ref<BlockItem> item;
        engine::Vector3 origin;
    };
    std::vector<Shaking> shaking_;
    // Ice.
    std::array<Pool, 4> toIceEffPoolArr_;
    Pool toIceEffPool_;
    engine::Ref<engine::SceneObject> readyBgIceEff_;
    // Progress.
    engine::Ref<engine::SceneObject> levelUpEff_;
    engine::Ref<engine::SceneObject> newBestEff_;
    Pool windEffPool_;
    // Warnings and hints.
    engine::Ref<engine::SceneObject> deadWarningEff_;
    engine::Ref<engine::SceneObject> clearTipEff_;
    Pool countDownPool_;
    bool deadWarningShowing_ = false;
    engine::Ref<engine::SceneObject> _b421Eff;
    bool clearTipShowing_ = false;
};

}  // namespace BreakMode::UI
