#include "modes/blocks/scene/BreakDecorations.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "modes/blocks/scene/BreakSprites.h"

namespace BreakMode {

namespace {

engine::RectDef Stretched() {
    engine::RectDef def;
    def.anchorMin = {0.0f, 0.0f};
    def.anchorMax = {1.0f, 1.0f};
    def.size = {0.0f, 0.0f};
    return def;
}

engine::RectDef Sized(engine::Vector2 anchor, engine::Vector2 position, const engine::SpriteRef& sprite) {
    engine::RectDef def;
    def.anchorMin = anchor;
    def.anchorMax = anchor;
    def.position = position;
    def.size = sprite ? sprite->sizePixels : engine::Vector2{100.0f, 100.0f};
    return def;
}

engine::Ref<engine::Image> Picture(const char* name, engine::RectTransform& parent,
                                   const engine::RectDef& def, const engine::SpriteRef& sprite) {
    engine::Ref<engine::Image> image =
        engine::UiBuilder::CreateImage(name, parent, def, engine::Color::White(), sprite);
    image->SetRaycastTarget(false);
    return image;
}

}  // namespace

BreakDecorations BreakDecorations::Build(engine::RectTransform& screen) {
    BreakDecorations built;

    engine::Ref<engine::RectTransform> back =
        engine::UiBuilder::CreateRect("BreakBackground", screen, Stretched());
    engine::Ref<engine::Image> picture = Picture("scrollImage", *back, Stretched(), {});
    engine::Ref<engine::Image> seasonal =
        Picture("xmasBackground", *back, Stretched(), BreakSprites::Load(kSeasonalSprite));
    engine::Ref<engine::Image> snow =
        Picture("snowEffect", *seasonal->GetRectTransform(), Stretched(), BreakSprites::Load(kSnowSprite));
    // Filled in before the component's first enable, which shows the chosen background.
    back->Owner().SetActive(false);
    built.background = back->Owner().AddComponent<BreakBackgroundManager>();
    built.background->scrollImage = picture;
    built.background->xmasBackground = engine::Ref<engine::SceneObject>(&seasonal->Owner());
    built.background->snowEffect = engine::Ref<engine::SceneObject>(&snow->Owner());
    built.levelBackground = back->Owner().AddComponent<UI::BgGroupEff>();
    back->Owner().SetActive(true);

    const engine::SpriteRef moonSprite = BreakSprites::Load(kMoonSprite);
    engine::Ref<engine::RectTransform> moonGroup =
        engine::UiBuilder::CreateRect("MoonGroup", screen, Stretched());
    engine::Ref<engine::Image> moon =
        Picture("moon", *moonGroup, Sized({0.78f, 0.8f}, {0.0f, 0.0f}, moonSprite), moonSprite);
    built.moon = moonGroup->Owner().AddComponent<UI::MoonGroup>();
    built.moon->moon = engine::Ref<engine::SceneObject>(&moon->Owner());

    const engine::SpriteRef meteorSprite = BreakSprites::Load(kMeteorSprite);
    engine::Ref<engine::RectTransform> meteorGroup =
        engine::UiBuilder::CreateRect("MeteorGroup", screen, Stretched());
    engine::Ref<engine::Image> meteorTemplate =
        Picture("meteor", *meteorGroup, Sized({0.5f, 0.5f}, {0.0f, 0.0f}, meteorSprite), meteorSprite);
    built.meteors = meteorGroup->Owner().AddComponent<UI::MeteorGroup>();
    built.meteors->meteorTemplate = engine::Ref<engine::SceneObject>(&meteorTemplate->Owner());

    const engine::SpriteRef streakSprite = BreakSprites::Load(kMeteorStreakSprite);
    engine::Ref<engine::RectTransform> streakGroup =
        engine::UiBuilder::CreateRect("MeteorGroup3", screen, Stretched());
    engine::Ref<engine::Image> streak =
        Picture("meteorEff", *streakGroup, Sized({0.5f, 0.5f}, {0.0f, 0.0f}, streakSprite), streakSprite);
    built.meteor = streakGroup->Owner().AddComponent<UI::MeteorGroup3>();
    built.meteor->meteorEff = streak;

    const engine::SpriteRef maskSprite = BreakSprites::Load(kTopMaskSprite);
    engine::RectDef maskDef;
    maskDef.anchorMin = {0.0f, 1.0f};
    maskDef.anchorMax = {1.0f, 1.0f};
    maskDef.pivot = {0.5f, 1.0f};
    maskDef.size = {0.0f, maskSprite ? maskSprite->sizePixels.y : 260.0f};
    engine::Ref<engine::Image> mask = Picture("TopMask", screen, maskDef, maskSprite);
    const engine::SpriteRef lightSprite = BreakSprites::Load(kLightSprite);
    engine::Ref<engine::Image> light = Picture("lightEff", *mask->GetRectTransform(),
                                               Sized({0.15f, 0.5f}, {0.0f, 0.0f}, lightSprite), lightSprite);
    light->SetAlpha(0.0f);
    built.topMask = mask->Owner().AddComponent<UI::TopMask>();
    built.topMask->lightEff = light;
    return built;
}

}  // namespace BreakMode
