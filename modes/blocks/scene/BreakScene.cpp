/*
 * Builds the block-puzzle scene from one layout: Register hands Build to the scene table, and
 * Build creates the canvas and the layout's nodes, then adds the components that work on them. The
 * designer values are read first, followed by the decorations, the template registry, the board
 * with its effects, the HUD and finally the scene start. Later steps take objects made by earlier
 * ones, such as the pool, the score panel and the effect controller, so the blocks cannot be
 * reordered freely. Nodes are found by path, which ties this code to the names in the layout.
 */
#include "modes/blocks/scene/BreakScene.h"

#include <string>

#include "data/json/JsonReader.h"
#include "data/tables/RecordInfo.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "meta/shop/CurrencyInfo.h"
#include "modes/blocks/board/BlockItem.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ReadyGroup.h"
#include "modes/blocks/effects/AchievementTips.h"
#include "modes/blocks/effects/BurstParticles.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/EffectTemplates.h"
#include "modes/blocks/model/Blocks.h"
#include "modes/blocks/scene/BoardFit.h"
#include "modes/blocks/scene/BreakBlockConfigData.h"
#include "modes/blocks/scene/BreakDecorations.h"
#include "modes/blocks/scene/BreakHudPanels.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "modes/blocks/scene/LayoutNodes.h"
#include "modes/blocks/scene/BreakSprites.h"
#include "modes/blocks/scene/BreakViews.h"
#include "modes/blocks/scene/MaterPool.h"
#include "modes/blocks/scene/SceneInit.h"
#include "modes/blocks/scene/ScoreGroup.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode {

namespace {

using Nimbo::UI::LayoutBuilder;
using Ref = engine::Ref<engine::SceneObject>;

constexpr int kCanvasOrder = 0;
// Has to match the number of names in Particles, which indexes them from 0 to kColors - 1.
constexpr int kColors = 5;

// The designer values of the layout's root ("values").
using UI::BurstLook;

// Each member belongs to the child node of the same name under Templates/ClearBlockEff;
// SetUpBursts pairs them.
struct BurstLooks {
    BurstLook xx;
    BurstLook k;
    BurstLook k2;
    BurstLook boom;
    BurstLook boom1;
};
NIMBO_RECORD(BurstLooks, xx, k, k2, boom, boom1);

// These defaults play when the layout has no values or damaged ones. A new field must also be
// listed in the record below for the reader to know it.
struct SceneValues {
    std::string sceneVersion = "3";
    int emptyBlock1 = 6;
    int emptyBlock2 = 3;
    int emptyBlock3 = 2;
    float matchWidthOrHeight = 0.0f;
    int readySlots = 8;
    float bannerTop = 150.0f;  // the banner's height: the booster bar and the board keep above it
    BurstLooks burst;
};
NIMBO_RECORD(SceneValues, sceneVersion, emptyBlock1, emptyBlock2, emptyBlock3, matchWidthOrHeight, readySlots, bannerTop,
             burst);

using LayoutNodes::At;
using LayoutNodes::Node;

// The particle pictures of a part of the clear burst, by colour code - 1.
std::vector<engine::SpriteRef> Particles(std::string_view part) {
    // The order is that of the colour codes: code 1 is blue and code 5 is yellow. For the part
    // "star" and code 3 the path becomes Images3/Eff/ParticleImg/star_pink.
    static constexpr const char* kColorNames[] = {"blue", "green", "pink", "red", "yellow"};
    std::vector<engine::SpriteRef> sprites;
    // The result of each load is added whether or not it holds a sprite, so the list keeps five
    // places and an index still matches its colour.
    for (int c = 0; c < kColors; ++c)
        sprites.push_back(
            BreakSprites::Load(std::string("Images3/Eff/ParticleImg/") + std::string(part) + "_" + kColorNames[c]));
    return sprites;
}

void SetUpBursts(const engine::SceneObject& burst, const BurstLooks& looks) {
    // The pointers refer into looks and are used only during this call.
    const std::pair<const char*, const BurstLook*> parts[] = {
        {"xx", &looks.xx}, {"k", &looks.k}, {"k2", &looks.k2}, {"boom", &looks.boom}, {"boom1", &looks.boom1}};
    // A missing child uses up no seed, so the numbers stay consecutive: if only k is absent, xx
    // gets 1, k2 gets 2, boom gets 3 and boom1 gets 4.
    std::uint32_t seed = 1;
    for (const auto& [name, look] : parts) {
        engine::SceneObject* child = Node(burst, name).Get();
        if (child == nullptr) continue;
        engine::Ref<UI::BurstParticles> particles = child->AddComponent<UI::BurstParticles>();
        particles->look = *look;
        particles->seed = seed++;
    }
}

}  // namespace

// Passes Build as a plain function pointer, so no BreakScene object is needed to build the scene.
void BreakScene::Register() {
    GameScenes::Register({.scene = std::string(kSceneName), .buildIndex = kBuildIndex, .build = &Build, .boot = {}});
}

void BreakScene::Build(engine::Scene /*scene*/) {
    (void)engine::EventSystem::Create();
    // Loaded before the canvas is made, so a failure leaves nothing behind but the event system.
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) {
        engine::Log::Error("BreakScene: the board's layout does not load; the scene stays empty");
        return;
    }
    engine::Ref<engine::Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Break Canvas", kCanvasOrder);
    engine::SceneObject& canvasObject = canvas->Owner();
    const engine::Ref<engine::RectTransform> built = LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    // The lookups below go through this const reference; components for the root are added through
    // built->Owner() instead.
    const engine::SceneObject& root = built->Owner();
    SceneValues values;
    if (const runtime::Json* designer = layout->Values()) {
        Nimbo::JsonReader reader;
        // Read into a separate object, so a partly read one is thrown away: either the designer's
        // values are taken over or the defaults stay as a whole.
        SceneValues read;
        if (reader.Described(*designer, "values", Nimbo::DataTableSystem::TypeInfoOf<SceneValues>(), &read)) {
            values = std::move(read);
        } else {
            engine::Log::Error("BreakScene: the board's values are damaged (" + reader.Error() + "); the defaults play");
        }
    }

    // The node is optional: without it the scene is built with no background or decorations.
    if (engine::RectTransform* screen = LayoutBuilder::Find<engine::RectTransform>(root, "Screen"))
        (void)BreakDecorations::Build(*screen);

    // Templates (hidden): the registry and the block view.
    const Ref templates = Node(root, "Templates");
    // The registry lives on the (active) root; its templates stay hidden under "Templates".
    engine::Ref<MaterPool> pool = built->Owner().AddComponent<MaterPool>();
    pool->boardEffectItem1 = Node(root, "Templates/boardEffectItem1");
    pool->boardEffectItem2 = Node(root, "Templates/boardEffectItem2");
    pool->IceEff = Node(root, "Templates/IceEff");
    pool->SpecialEffBronze = Node(root, "Templates/SpecialEffBronze");
    pool->SpecialEffGold = Node(root, "Templates/SpecialEffGold");
    pool->ComboEff = Node(root, "Templates/ComboEff");
    pool->ScoreEff = Node(root, "Templates/ScoreEff");
    // Can be null when the set does not load; the block template then receives a null pointer for
    // it.
    const engine::Ref<BreakBlockConfigData> config = BreakBlockConfigData::Load();
    pool->BlockItem =
        UI::BlockItem::BuildTemplate(*templates->GetComponent<engine::RectTransform>(), config.Get());
    // Adds the particle components to the same node that is given to the effect controller further
    // down as clearBlockEff, so they are in place by then.
    SetUpBursts(*Node(root, "Templates/ClearBlockEff"), values.burst);

    // The board and its effects.
    const Ref boardObject = Node(root, "GamePlayDialog");
    // The board component, the effect controller and the achievement tips all sit on this one
    // object.
    engine::Ref<UI::GamePlayDialog> board = boardObject->AddComponent<UI::GamePlayDialog>();
    board->blockGroup = Node(root, "GamePlayDialog/blockGroup");
    board->blockBgLightEff = Node(root, "GamePlayDialog/blockBgGroup/blockBgLightEff");
    board->blockBgTip = Node(root, "GamePlayDialog/blockBgGroup/blockBgTip");
    board->blockLightTip = Node(root, "GamePlayDialog/blockGroup/blockLightTip");
    const Ref readyObject = Node(root, "GamePlayDialog/readyGroup");
    engine::Ref<UI::ReadyGroup> ready = readyObject->AddComponent<UI::ReadyGroup>();
    // Creates the slots hidden and without a sprite. With the default of 8 they are named first0
    // to first7, and their place in the list equals that number; a count of 0 or less creates
    // none.
    for (int i = 0; i < values.readySlots; ++i) {
        engine::Ref<engine::Image> slot = engine::UiBuilder::CreateImage("first" + std::to_string(i),
                                                                         *readyObject->GetComponent<engine::RectTransform>());
        slot->SetRaycastTarget(false);
        slot->Owner().SetActive(false);
        ready->first.push_back(slot);
    }
    board->readyGroup = ready;
    // Sits on the layout's root rather than on the board, and gets the board, its two neighbouring
    // panels and the banner height as inputs.
    engine::Ref<UI::BoardFit> fit = built->Owner().AddComponent<UI::BoardFit>();
    fit->board = boardObject->GetComponent<engine::RectTransform>();
    fit->scorePanel = LayoutBuilder::Find<engine::RectTransform>(root, "HUD/ScorePanel");
    fit->boosterBar = LayoutBuilder::Find<engine::RectTransform>(root, "HUD/BoosterBar");
    fit->bannerTop = values.bannerTop;

    engine::Ref<UI::EffectController> effects = boardObject->AddComponent<UI::EffectController>();
    effects->effGroup = Node(root, "GamePlayDialog/effGroup");
    effects->effGroup2 = Node(root, "GamePlayDialog/effGroup2");
    effects->blockGroupBg = Node(root, "GamePlayDialog/blockGroupBg");
    effects->readyGroup = readyObject;
    effects->topUI = Node(root, "HUD/TopBar");
    effects->clearBlockEff = Node(root, "Templates/ClearBlockEff");
    effects->blockItemGrayEff = Node(root, "Templates/BlockItemGrayEff");
    effects->ghostEff = Node(root, "Templates/GhostEff");
    // Four parallel lists, each indexed by colour code - 1; the same index has to mean the same
    // colour in all of them.
    effects->clearBlockEffSpriteFramesStar = Particles("star");
    effects->clearBlockEffSpriteFramesYuan = Particles("ring");
    effects->clearBlockEffSpriteFramesShu = Particles("shard");
    effects->clearBlockEffSpriteFramesFour = Particles("spark");
    (void)UI::EffectTemplates::Attach(*templates, *pool, *effects);
    // Kept in a local because BreakViews::Build takes it at the end.
    engine::Ref<UI::AchievementTips> tips = boardObject->AddComponent<UI::AchievementTips>();

    // The HUD.
    const Ref hudObject = Node(root, "HUD");
    engine::Ref<BreakModeHUD> hud = hudObject->AddComponent<BreakModeHUD>();
    hud->container = Node(root, "HUD/container");
    hud->btnHome = At<ButtonBase>(root, "HUD/TopBar/BtnHome");
    // The coin counter is optional: when the node is missing or Attach gives nothing, the HUD's
    // coin icon and currency are not set here.
    if (engine::SceneObject* coins = Node(root, "HUD/TopBar/Coins").Get()) {
        if (engine::Ref<CurrencyInfo> counter = CurrencyInfo::Attach(*coins)) {
            // A tap on the coins opens the game's more-coins window (the HUD binds it at start).
            counter->onGotoShop = [] { BreakModeHUD::OpenMoreCoinIfAny(); };
            hud->coinIcon = counter->CoinTarget();
            hud->Currency = counter;
        }
    }
    // Created without references and shared: the board gets it now, and BreakHudPanels::Build
    // binds its texts and progress bar just below.
    engine::Ref<UI::ScoreGroup> score = hudObject->AddComponent<UI::ScoreGroup>();
    board->scoreGroup = score;
    BreakHudPanels::Build(root, *hud, *pool, *score);

    // The mascot and the small views' templates (the settings dialog, the tips, the game-over parts).
    (void)BreakViews::Build(*built, *pool, effects.Get(), tips.Get());

    // The scene start, last: every object it looks for is made.
    if (engine::CanvasScaler* scaler = canvasObject.GetComponent<engine::CanvasScaler>())
        scaler->SetMatchWidthOrHeight(values.matchWidthOrHeight);
    // Carries the designer values and the board object to the scene start. It is moved into the
    // component, so it must not be read after that call.
    UI::SceneInit::Settings settings;
    settings.emptyBlock1 = values.emptyBlock1;
    settings.emptyBlock2 = values.emptyBlock2;
    settings.emptyBlock3 = values.emptyBlock3;
    settings.sceneVersion = values.sceneVersion;
    settings.gamePlayDialog = boardObject;
    (void)canvasObject.AddComponent<UI::SceneInit>(std::move(settings));
}

}  // namespace BreakMode
