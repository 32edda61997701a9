/*
 * Builds the decoration objects in drawing order and returns references to the components attached
 * to them. A picture goes through the same few helpers: its sprite is loaded, its rectangle
 * follows from the sprite's size or the parent's, and an image is created from both. The component
 * is then added to the owning object and pointed at its pictures. The order of the blocks in Build
 * sets the layering, so moving one changes what covers what.
 */
#include "modes/blocks/scene/BreakDecorations.h"

#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "modes/blocks/scene/BreakSprites.h"

namespace BreakMode {

namespace {

// The anchors sit in opposite corners of the parent and the size adds nothing to that span, so the
// rectangle follows the parent: under a 1080 by 1920 parent it is 1080 by 1920.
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
    // Without a sprite the rectangle is 100 by 100, so the picture still has an area.
    def.size = sprite ? sprite->sizePixels : engine::Vector2{100.0f, 100.0f};
    return def;
}

engine::Ref<engine::Image> Picture(const char* name, engine::RectTransform& parent,
                                   const engine::RectDef& def, const engine::SpriteRef& sprite) {
    engine::Ref<engine::Image> image =
        engine::UiBuilder::CreateImage(name, parent, def, engine::Color::White(), sprite);
    // A decoration must not catch touches meant for the controls.
    image->SetRaycastTarget(false);
    return image;
}

// A group stretched over the screen holding one picture of its sprite's size at `anchor`.
struct Group {
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Image> picture;
};

Group GroupWithPicture(const char* name, engine::RectTransform& screen, const char* pictureName,
                       const char* spritePath, engine::Vector2 anchor) {
    // One loaded sprite serves twice below, for the rectangle's size and for the picture itself.
    const engine::SpriteRef sprite = BreakSprites::Load(spritePath);
    Group group;
    group.rect = engine::UiBuilder::CreateRect(name, screen, Stretched());
    group.picture = Picture(pictureName, *group.rect, Sized(anchor, {0.0f, 0.0f}, sprite), sprite);
    return group;
}

}  // namespace

BreakDecorations BreakDecorations::Build(engine::RectTransform& screen) {
    BreakDecorations built;

    engine::Ref<engine::RectTransform> back =
        engine::UiBuilder::CreateRect("BreakBackground", screen, Stretched());
    // Made without a sprite; ChangeBackground supplies it once the component is enabled.
    engine::Ref<engine::Image> picture = Picture("scrollImage", *back, Stretched(), {});
    engine::Ref<engine::Image> seasonal =
        Picture("xmasBackground", *back, Stretched(), BreakSprites::Load(kSeasonalSprite));
    // A child of the seasonal picture, so hiding that picture hides the snow as well, whatever
    // HideSnowEffect last set.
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

    // The anchor is a fraction of the screen from its bottom left: on 1080 by 1920 it lies at
    // about x 119, y 1603.
    const Group moon = GroupWithPicture("MoonGroup", screen, "moon", kMoonSprite, {0.11f, 0.835f});
    built.moon = moon.rect->Owner().AddComponent<UI::MoonGroup>();
    built.moon->moon = engine::Ref<engine::SceneObject>(&moon.picture->Owner());

    const Group meteors = GroupWithPicture("MeteorGroup", screen, "meteor", kMeteorSprite, {0.5f, 0.5f});
    built.meteors = meteors.rect->Owner().AddComponent<UI::MeteorGroup>();
    built.meteors->meteorTemplate = engine::Ref<engine::SceneObject>(&meteors.picture->Owner());

    const Group streak =
        GroupWithPicture("MeteorGroup3", screen, "meteorEff", kMeteorStreakSprite, {0.5f, 0.5f});
    built.meteor = streak.rect->Owner().AddComponent<UI::MeteorGroup3>();
    built.meteor->meteorEff = streak.picture;

    const engine::SpriteRef maskSprite = BreakSprites::Load(kTopMaskSprite);
    engine::RectDef maskDef;
    maskDef.anchorMin = {0.0f, 1.0f};
    maskDef.anchorMax = {1.0f, 1.0f};
    maskDef.pivot = {0.5f, 1.0f};
    // The anchors already span the full width, so the width adds 0, while the height is absolute.
    // With the pivot on the top edge the mask hangs down from the top of the screen; 260 is its
    // height when there is no sprite.
    maskDef.size = {0.0f, maskSprite ? maskSprite->sizePixels.y : 260.0f};
    engine::Ref<engine::Image> mask = Picture("TopMask", screen, maskDef, maskSprite);
    const engine::SpriteRef lightSprite = BreakSprites::Load(kLightSprite);
    engine::Ref<engine::Image> light = Picture("lightEff", *mask->GetRectTransform(),
                                               Sized({0.15f, 0.5f}, {0.0f, 0.0f}, lightSprite), lightSprite);
    // Fully transparent at first, so the light does not show before the sweep.
    light->SetAlpha(0.0f);
    built.topMask = mask->Owner().AddComponent<UI::TopMask>();
    built.topMask->lightEff = light;
    return built;
}

}  // namespace BreakMode
