/*
 * Builds the mascot and the hidden view templates from one layout and links their scripts to nodes
 * by path. Build loads the layout, settles the designer values, makes or reuses the skeletons,
 * builds the nodes under the parent and then adds components to the nodes it finds. One helper per
 * template fills that template's fields; the finished templates then go to the pool, the effect
 * controller, the toast tips and the caller. The skeletons are shared state that outlives a single
 * build. A node the layout lacks is passed over, and the rest of the build goes on.
 */
#include "modes/blocks/scene/BreakViews.h"

#include <string>
#include <string_view>

#include "ads/overlays/MRecClearance.h"
#include "data/json/JsonReader.h"
#include "data/tables/RecordInfo.h"
#include "engine/Log.h"
#include "engine/render/SkeletalAnimationView.h"
#include "engine/render/SkeletonData.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/common/RunScope.h"
#include "modes/blocks/board/SettingsDialog.h"
#include "modes/blocks/effects/AchievementTips.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/GameOverDialogA.h"
#include "modes/blocks/effects/GameOverDogGroup.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/effects/MascotFigure.h"
#include "modes/blocks/effects/SpecialEffGoldCountDown.h"
#include "modes/blocks/scene/GuideEff.h"
#include "modes/blocks/scene/IceTip.h"
#include "modes/blocks/scene/MaterPool.h"
#include "modes/blocks/scene/ViewKit.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode {

namespace {

using Nimbo::UI::LayoutBuilder;
using Obj = engine::Ref<engine::SceneObject>;
using Other::ViewKit::ChildObject;

// Animation lengths of the mascot. The numbers here are the fallback, used when the layout carries
// no values or damaged ones.
struct MascotTimes {
    float Idle = 2.0f;
    float Cry = 1.6f;
    float Dance = 1.2f;
    float Scare = 0.8f;
    float Wow = 1.0f;
};
NIMBO_RECORD(MascotTimes, Idle, Cry, Dance, Scare, Wow);

// The designer values as the layout stores them. `star` is the length of the game-over stars'
// animation, `highlight` that of the achievement effect's.
struct ViewValues {
    MascotTimes mascot;
    float star = 0.5f;
    float highlight = 0.6f;
};
NIMBO_RECORD(ViewValues, mascot, star, highlight);

// The skeletons, made once a run and shared by every entry into the scene.
struct Skeletons {
    engine::Ref<engine::SkeletonData> mascot;
    engine::Ref<engine::SkeletonData> star;
    engine::Ref<engine::SkeletonData> highlight;
};

// Fills in whichever skeletons are still null and returns the shared set. The lengths in `v` count
// just for the call that makes a skeleton: if the first build of a run passes mascot.Idle = 2 and
// a later one passes 3, the idle animation stays at 2.
Skeletons& SkeletonsOf(const ViewValues& v) {
    static Nimbo::PerRun<Skeletons> skeletons;
    Skeletons& s = skeletons.Get();
    if (s.mascot == nullptr) {
        s.mascot = engine::DataAsset::Create<engine::SkeletonData>("Break Mascot");
        s.mascot->AddAnimation(std::string(MascotController::kIdle), v.mascot.Idle)
            .AddAnimation(std::string(MascotController::kCry), v.mascot.Cry)
            .AddAnimation(std::string(MascotController::kDance), v.mascot.Dance)
            .AddAnimation(std::string(MascotController::kScare), v.mascot.Scare)
            .AddAnimation(std::string(MascotController::kWow), v.mascot.Wow);
    }
    if (s.star == nullptr) {
        s.star = engine::DataAsset::Create<engine::SkeletonData>("Break Star");
        s.star->AddAnimation(std::string(GameOverDogGroup::kStarAnimation), v.star);
    }
    if (s.highlight == nullptr) {
        s.highlight = engine::DataAsset::Create<engine::SkeletonData>("Break Highlight");
        s.highlight->AddAnimation("1", v.highlight);
    }
    return s;
}

// The object at `path` below `root`, or an empty reference when the path finds nothing, so callers
// can assign the result without a check and test it later.
Obj Node(const engine::SceneObject& root, std::string_view path) {
    engine::SceneObject* found = ChildObject(root, path);
    return Obj(found);
}

// The same lookup for a component. T stands in the return type alone, so the caller has to name
// it, as in At<ButtonBase>(...).
template <class T>
engine::Ref<T> At(const engine::SceneObject& root, std::string_view path) {
    return engine::Ref<T>(LayoutBuilder::Find<T>(root, path));
}

// Puts the settings script on its template and links it. The on and off marks are children of
// their buttons, so renaming BtnSound in the layout breaks three references here: the button and
// both of its marks. The paths are plain strings, so the compiler does not notice such a change.
void BuildSettings(const engine::SceneObject& t) {
    engine::SceneObject* dialog = ChildObject(t, "SettingsDialog");
    if (dialog == nullptr) return;
    engine::Ref<UI::SettingsDialog> s = dialog->AddComponent<UI::SettingsDialog>();
    // The dialog shows a medium rectangle at the bottom centre: its panel keeps clear of it.
    if (engine::SceneObject* content = ChildObject(*dialog, "Content")) (void)content->AddComponent<Nimbo::AdsSystem::MRecClearance>();
    s->btnSound = At<ButtonBase>(*dialog, "Content/Sound/BtnSound");
    s->btnMusic = At<ButtonBase>(*dialog, "Content/Music/BtnMusic");
    s->btnVibration = At<ButtonBase>(*dialog, "Content/Vibration/BtnVibration");
    s->btnReplay = At<ButtonBase>(*dialog, "Content/BtnReplay");
    s->btnHome = At<ButtonBase>(*dialog, "Content/BtnHome");
    s->btnClose = At<ButtonBase>(*dialog, "Content/BtnClose");
    s->soundOn = Node(*dialog, "Content/Sound/BtnSound/On");
    s->soundOff = Node(*dialog, "Content/Sound/BtnSound/Off");
    s->musicOn = Node(*dialog, "Content/Music/BtnMusic/On");
    s->musicOff = Node(*dialog, "Content/Music/BtnMusic/Off");
    s->vibrationOn = Node(*dialog, "Content/Vibration/BtnVibration/On");
    s->vibrationOff = Node(*dialog, "Content/Vibration/BtnVibration/Off");
}

// The links made here point at nodes of the template itself. GuideEff::OnCloned maps them to the
// copy's nodes, so a reference field added here needs its line there too, or a copy would keep
// pointing at the template. The same holds for BuildIceTip.
void BuildGuide(const engine::SceneObject& t) {
    engine::SceneObject* guide = ChildObject(t, "GuideEff");
    if (guide == nullptr) return;
    engine::Ref<UI::GuideEff> g = guide->AddComponent<UI::GuideEff>();
    g->guideMask = Node(*guide, "guideMask");
    g->hand = Node(*guide, "hand");
    g->dstTip = Node(*guide, "dstTip");
    g->btnSkip = At<ButtonBase>(*guide, "btnSkip");
}

// The arrow is a child of the frame, while the text is the frame's sibling. IceTip::UpdateTipAt
// counts on this: it places the arrow in the frame's space and the text in the tip's, so moving
// either node in the layout changes what its coordinates mean.
void BuildIceTip(const engine::SceneObject& t) {
    engine::SceneObject* tip = ChildObject(t, "IceTip");
    if (tip == nullptr) return;
    engine::Ref<UI::IceTip> i = tip->AddComponent<UI::IceTip>();
    i->iceFrame = Node(*tip, "iceFrame");
    i->arrow = Node(*tip, "iceFrame/arrow");
    i->tip = Node(*tip, "tip");
    i->mask = At<ButtonBase>(*tip, "Mask");
}

// Takes the reference rather than the object, so that a star the layout lacks is skipped here and
// the caller's loop needs no check.
void BuildStar(const Obj& star, const Skeletons& s) {
    if (engine::SceneObject* object = star.Get()) (void)object->AddComponent<engine::SkeletalAnimationView>(s.star);
}

// Sets up two sibling templates, the mascot group and the dialog. The group comes first and does
// not depend on the dialog, so the early return for a missing dialog still leaves the group
// complete.
void BuildGameOver(const engine::SceneObject& t, const Skeletons& s) {
    if (engine::SceneObject* dog = ChildObject(t, "DogGroup")) {
        engine::Ref<GameOverDogGroup> g = dog->AddComponent<GameOverDogGroup>();
        g->starEff = Node(*dog, "Star1");
        g->_starEff2 = Node(*dog, "Star2");
        g->_starEff3 = Node(*dog, "Star3");
        // Each star gets a view of its own, while all three share one skeleton.
        for (const Obj& star : {g->starEff, g->_starEff2, g->_starEff3}) BuildStar(star, s);
        g->textNormal1 = Node(*dog, "TextNormal");
        g->textNewBest1 = Node(*dog, "TextNewBest");
    }
    engine::SceneObject* dialog = ChildObject(t, "GameOverDialogA");
    if (dialog == nullptr) return;
    engine::Ref<UI::GameOverDialogA> a = dialog->AddComponent<UI::GameOverDialogA>();
    a->curScore = At<engine::Text>(*dialog, "Content/CurScore");
    a->bestScore = At<engine::Text>(*dialog, "Content/BestScore");
    a->newBestScore = At<engine::Text>(*dialog, "Content/NewBestScore");
    a->achievementGroup = Node(*dialog, "Content/achievementGroup");
    a->achievementBoard = Node(*dialog, "Content/achievementBoard");
    a->achievementEff = Node(*dialog, "Content/achievementEff");
    if (engine::SceneObject* eff = a->achievementEff.Get()) (void)eff->AddComponent<engine::SkeletalAnimationView>(s.highlight);
    a->btnAgain = Node(*dialog, "Content/BtnAgain");
    a->groupObj = Node(*dialog, "Content/groupObj");
    // Searched from the templates' root and not from the dialog, because DogGroup stands beside
    // the dialog and not inside it.
    a->dogGroup = Node(t, "DogGroup");
}

void BuildCountDown(const engine::SceneObject& t) {
    engine::SceneObject* badge = ChildObject(t, "GoldCountDown");
    if (badge == nullptr) return;
    engine::Ref<UI::SpecialEffGoldCountDown> c = badge->AddComponent<UI::SpecialEffGoldCountDown>();
    c->num1 = At<engine::Image>(*badge, "num1");
    c->num2 = At<engine::Image>(*badge, "num2");
    // The list is filled in digit order, so the index is the digit: n = 7 loads ".../7_1" and
    // lands at index 7. A sprite that does not load still takes its place as an empty entry, which
    // keeps the later digits from shifting.
    for (int n = 0; n < 10; ++n)
        c->numSpriteFrames.push_back(engine::Sprites::Load("Images3/Eff/ComboScore/" + std::to_string(n) + "_1"));
}

}  // namespace

// `effects` and `tips` may be null; their templates are then built but not handed over. When the
// layout fails to load, the four references in the result are empty and the pool is left
// untouched.
BreakViews::Built BreakViews::Build(engine::RectTransform& parent, MaterPool& pool, UI::EffectController* effects,
                                    UI::AchievementTips* tips) {
    Built built;
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    if (layout == nullptr) {
        engine::Log::Error("BreakViews: the views' layout does not load; the scene has no mascot or settings");
        return built;
    }
    ViewValues values;
    if (const runtime::Json* designer = layout->Values()) {
        Nimbo::JsonReader reader;
        // Read into a separate record, so that a read failing halfway cannot leave `values` as a
        // mix of designer numbers and defaults.
        ViewValues read;
        if (reader.Described(*designer, "values", Nimbo::DataTableSystem::TypeInfoOf<ViewValues>(), &read)) {
            values = read;
        } else {
            engine::Log::Error("BreakViews: the views' values are damaged (" + reader.Error() + "); the defaults play");
        }
    }
    // Called once the values are settled, because the first call in a run fixes the animation
    // lengths for the later ones.
    const Skeletons& skeletons = SkeletonsOf(values);
    const engine::Ref<engine::RectTransform> rect = LayoutBuilder::Build(*layout, parent);
    const engine::SceneObject& root = rect->Owner();
    built.root = Obj(&rect->Owner());
    // Beneath the HUD, whose container holds the dialogs: the mascot stays under their dimming.
    if (const engine::Transform* hud = parent.GetTransform().Find("HUD")) rect->GetTransform().SetSiblingIndex(hud->SiblingIndex());

    // The mascot: its skeletal view, the figure that draws it, the state machine.
    if (engine::SceneObject* mascot = ChildObject(root, "Mascot")) {
        (void)mascot->AddComponent<engine::SkeletalAnimationView>(skeletons.mascot);
        engine::Ref<UI::MascotFigure> figure = mascot->AddComponent<UI::MascotFigure>();
        figure->figure = At<engine::Image>(*mascot, "Figure");
        (void)mascot->AddComponent<MascotController>();
        built.mascot = Obj(mascot);
    }

    // A layout without this node still yields the root and the mascot; the pool, `effects` and
    // `tips` then receive nothing.
    const Obj templates = Node(root, "Templates");
    if (const engine::SceneObject* t = templates.Get()) {
        BuildSettings(*t);
        BuildGuide(*t);
        BuildIceTip(*t);
        BuildGameOver(*t, skeletons);
        BuildCountDown(*t);
        // The scripts are already on the templates at this point, so the pool's references name
        // finished templates. The guide goes both to the pool and to the caller, the game-over
        // dialog to the caller alone.
        pool.SettingsDialog = Node(*t, "SettingsDialog");
        pool.IceTip = Node(*t, "IceTip");
        pool.GuideEff = Node(*t, "GuideEff");
        built.guideEff = Node(*t, "GuideEff");
        built.gameOverDialogA = Node(*t, "GameOverDialogA");
        // A missing node still overwrites the field, with an empty reference; the check covers a
        // null controller and not a missing node.
        if (effects != nullptr) effects->b421Eff = Node(*t, "B421");
        if (tips != nullptr) tips->tipBoard = Node(*t, "TipBoard");
    }
    return built;
}

}  // namespace BreakMode
