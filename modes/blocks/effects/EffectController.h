#pragma once
// EffectController: the one owner of the block-puzzle board's passing visuals, on the scene object
// "GamePlayDialog" beside the board controller (BreakModeConstant::Get().EffCtrlScript). Every effect is
// fire-and-forget: it returns at once, reports nothing, and the turn paces itself with the tunables, never
// with an effect. Effect objects come from pools (Other::ObjectPool) made on first need from the
// templates of the scene's registry (MaterPool); the sprites are loaded by path (BreakSprites).
//
// Built here: the frame (pools and their loaders, which load once and answer true), the start animation
// of a new game (80 tiles fading in by diagonal, its action run once 1.3 s after the call), the clear
// burst over each cell of a cleared block (0.12 s after the call, pooled again after 5 s, its particles
// tinted by colour), the combo banner with its praise sound and the score pop-up (docs/decisions.md,
// "Combo banner and score pop-up").
//
// The other operations keep their callers' contract and their timing without a picture yet: the row light
// bar still calls back 1.2 s after it is asked for; the danger frame, the hint and the tutorial guide keep
// whether they are showing, so the board asks for them as it would; a block's ice, special and grey covers
// are recorded on the view only where the board reads them back. An effect whose template is missing gives
// up with one log line per pool instead of waiting for one. Main thread only.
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
    void RemoveClearSpecialEffGoldFaDianEff();
    void RemoveB421Eff();

    // ---- level-up, new best, revive ----
    void ShowLevelUpEff(int level);
    void ShowNewBestEff();
    // `callback` (may be empty) runs 1.2 s after the call: the light fades in for 0.5 s and holds 0.7 s.
    // `hang` is a row, or 100 for the band of revive rows.
    void ShowSecondChanceClearHangEff(std::function<void()> callback, int hang);
    void ShowClearToLevelEff(int hangNum);
    void ShowWindEff();

    // ---- warnings, hints, guide ----
    void ShowManEffByName(std::string_view /*animName*/) {}
    void ShowDeadWarning();
    void RemoveDeadWarning();
    bool IsShowingDeadWarning() const { return deadWarningShowing_; }
    void ShowBlockItemGrayEff(BlockItem* item);
    void RemoveBlockItemGrayEff(BlockItem* item);
    void ShowClearTip(BlockItem* item, const std::array<int, 3>& tipData);
    void HideClearTip();
    bool IsShowingClearTip() const { return clearTipShowing_; }
    void ShowGuideStepEff();
    void RemoveGuideStepEff(bool destroy);
    void ShowBlockShakeEff(BlockItem* item);
    void ShowReadyCountDownEff(int num);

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
    bool comboSpritesLoaded_ = false;
    bool scoreSpritesLoaded_ = false;
    bool startTilesListMade_ = false;
    std::vector<engine::Ref<engine::SceneObject>> boardEffItemArr_;
    std::function<void()> startAnimCompleteAct_;
    bool deadWarningShowing_ = false;
    bool clearTipShowing_ = false;
};

}  // namespace BreakMode::UI
