#include "modes/blocks/effects/EffectTemplates.h"

#include <initializer_list>
#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Log.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "modes/blocks/effects/BurstParticles.h"
#include "modes/blocks/effects/EffectController.h"
#include "modes/blocks/effects/EffectParts.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/MaterPool.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"

namespace BreakMode::UI {

namespace {

using Ref = engine::Ref<engine::SceneObject>;
using namespace fx;

struct State {
    const char* name;
    float length;
    bool loop;
};

// An animator on `object` whose first state ("idle") rests; `back` returns a played state to rest at its end.
void AddAnimator(engine::SceneObject* object, const char* name, std::initializer_list<State> states, bool back = false) {
    if (object == nullptr) return;
    engine::Ref<engine::AnimatorController> controller = engine::DataAsset::Create<engine::AnimatorController>(name);
    engine::AnimatorLayer layer;
    layer.states.push_back({.name = "idle", .length = 1.0f, .loop = true});
    for (const State& s : states) {
        layer.states.push_back({.name = s.name, .length = s.length, .loop = s.loop});
        if (back) layer.transitions.push_back({.from = s.name, .to = "idle", .hasExitTime = true, .exitTime = 1.0f});
    }
    controller->AddLayer(layer);
    (void)object->AddComponent<engine::Animator>(controller);
}

Ref Node(const engine::SceneObject& root, std::string_view path) {
    engine::Transform* t = root.GetTransform().Find(path);
    return t != nullptr ? Ref(&t->Owner()) : Ref{};
}

void Sparkles(engine::SceneObject* par, const engine::SpriteRef& sprite, std::uint32_t seed) {
    if (par == nullptr) return;
    engine::Ref<BurstParticles> burst = par->AddComponent<BurstParticles>();
    burst->sprite = sprite;
    burst->seed = seed;
    burst->look = {.count = 7, .minSpeed = 90.0f, .maxSpeed = 260.0f, .lifetime = 0.6f, .startSize = 30.0f, .endSize = 6.0f,
                   .spin = 120.0f};
}

}  // namespace

bool EffectTemplates::Attach(engine::SceneObject& templates, MaterPool& registry, EffectController& effects) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(kLayout);
    engine::RectTransform* parent = templates.GetComponent<engine::RectTransform>();
    if (layout == nullptr || parent == nullptr) {
        engine::Log::Error("EffectTemplates: the effects' layout does not load; the effects are not shown");
        return false;
    }
    const engine::Ref<engine::RectTransform> built = Nimbo::UI::LayoutBuilder::Build(*layout, *parent);
    const engine::SceneObject& root = built->Owner();
    const Models::BreakModeValues& k = Models::BreakModeConstant::Get();

    AddAnimator(Node(root, "SpecialEffGold").Get(), "Gold Cover", {{"SpecialEffGold", 1.2f, true}});
    AddAnimator(Node(root, "SpecialEffBronze/eff").Get(), "Bronze Shine",
                {{"1", 1.2f, true}, {"2", 1.2f, true}, {"3", 1.2f, true}, {"4", 1.2f, true}});
    AddAnimator(Node(root, "ClearSpecialEffGold").Get(), "Gold Discharge",
                {{"1", 0.5f, true}, {"2", 0.5f, true}, {"3", 0.5f, true}, {"4", 0.5f, true}, {"y_fadian_1", 0.5f, true},
                 {"y_fadian_2", 0.5f, true}, {"y_fadian_3", 0.5f, true}, {"y_fadian_4", 0.5f, true}});
    AddAnimator(Node(root, "ClearSpecialEffGoldLine/lineEff").Get(), "Gold Lightning", {{"shandian2", 0.4f, false}}, true);
    AddAnimator(Node(root, "LevelUpEff").Get(), "Level Up", {{"levelUp", EffectController::kLevelUpHideSeconds, false}}, true);
    AddAnimator(Node(root, "LevelUpEffText/eff").Get(), "Level Up Text", {{"levelUpEff", 1.5f, false}}, true);
    AddAnimator(Node(root, "NewBestEff").Get(), "New Best", {{"new_best_score", 2.0f, false}}, true);

    // The freezing flash of each block length, and the queued row's (two cells wide).
    const Ref flash = Node(root, "ToIceEff");
    const engine::SpriteRef star = Sprite("Images3/Eff/ParticleImg/Ice_ster");
    Sparkles(Node(root, "ToIceEff/par").Get(), star, 40);
    std::vector<Ref> byLength;
    for (int length = 1; length <= Models::kMaxBlockLength; ++length) {
        engine::Ref<engine::SceneObject> copy =
            engine::SceneObject::Clone(*flash, engine::CloneOptions::Under(engine::Ref<engine::SceneObject>(&built->Owner())));
        copy->SetName(Path("ToIceEff_", length - 1));
        SetSize(*copy, {static_cast<float>(length * k.BlockWidth), static_cast<float>(k.BlockHeight)});
        byLength.push_back(copy);
    }

    registry.SpecialEffBronze = Node(root, "SpecialEffBronze");
    registry.SpecialEffGold = Node(root, "SpecialEffGold");
    registry.ClearSpecialEffBronzeLine = Node(root, "ClearSpecialEffBronzeLine");
    registry.ClearSpecialEffBronze = registry.ClearSpecialEffBronzeLine;
    registry.ClearSpecialEffGold = Node(root, "ClearSpecialEffGold");
    registry.ClearSpecialEffGoldLine = Node(root, "ClearSpecialEffGoldLine");
    registry.ToIceEff_0 = byLength[0];
    registry.ToIceEff_1 = byLength[1];
    registry.ToIceEff_2 = byLength[2];
    registry.ToIceEff_3 = byLength[3];
    registry.LevelUpEff = Node(root, "LevelUpEff");
    registry.WindEff = Node(root, "WindEff");
    registry.DeadWarning = Node(root, "DeadWarning");

    effects.clearSpecialEdgeEff = Node(root, "ClearSpecialEdgeEff");
    effects.specialEffStone = Node(root, "SpecialEffStone");
    effects.toIceEff = flash;
    effects.readyBgIceEff = Node(root, "ReadyBgIceEff");
    effects.readyBgIceStartEff = Node(root, "ReadyBgIceStartEff");
    effects.readyBgIceClearEff = Node(root, "ReadyBgIceClearEff");
    effects.readyBgIceGenSuiEff = Node(root, "ReadyBgIceGenSuiEff");
    effects.levelUpEffTemplate = Node(root, "LevelUpEffText");
    effects.newBestEff = Node(root, "NewBestEff");
    effects.clearHangLightEff = Node(root, "ClearHangLightEff");
    effects.clearTipEff = Node(root, "ClearTipEff");
    effects.readyBgCountDownEff = Node(root, "ReadyBgCountDownEff");
    effects.specialEffStoneSpriteFrames.clear();
    for (int length = 1; length <= Models::kMaxBlockLength; ++length)
        effects.specialEffStoneSpriteFrames.push_back(Sprite(Path("Break/Block/stone_", length)));
    effects.clearTipEffFrame.clear();
    for (int colour = 0; colour <= Models::kColorCount; ++colour)
        effects.clearTipEffFrame.push_back(Sprite(Path("Images3/Eff/Tip/arrow_", colour)));
    return true;
}

}  // namespace BreakMode::UI
