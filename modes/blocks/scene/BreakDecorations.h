#pragma once
// BreakDecorations: builds the block-puzzle scene's background and decorations under a canvas rectangle
// that fills the screen, drawn bottom first: the background picture with the seasonal scene and its snow,
// the moon, the drifting meteors, the single meteor, and the top mask with its light. Every picture is a
// sprite of BreakSprites ("Database/Break Sprite"), placeholders until the art fills the table. Main thread.
#include "engine/Ref.h"
#include "engine/ui/RectTransform.h"
#include "modes/blocks/scene/BgGroupEff.h"
#include "modes/blocks/scene/BreakBackgroundManager.h"
#include "modes/blocks/scene/MeteorGroup.h"
#include "modes/blocks/scene/MeteorGroup3.h"
#include "modes/blocks/scene/MoonGroup.h"
#include "modes/blocks/scene/TopMask.h"

namespace BreakMode {

struct BreakDecorations {
    engine::Ref<BreakBackgroundManager> background;
    engine::Ref<UI::BgGroupEff> levelBackground;
    engine::Ref<UI::MoonGroup> moon;
    engine::Ref<UI::MeteorGroup> meteors;
    engine::Ref<UI::MeteorGroup3> meteor;
    engine::Ref<UI::TopMask> topMask;

    // Sprite paths of the pictures (BreakSprites).
    static constexpr const char* kSeasonalSprite = "Break/Background/seasonal";
    static constexpr const char* kSnowSprite = "Break/Decor/snow";
    static constexpr const char* kMoonSprite = "Break/Decor/moon";
    static constexpr const char* kMeteorSprite = "Break/Decor/meteor";
    static constexpr const char* kMeteorStreakSprite = "Break/Decor/meteor_streak";
    static constexpr const char* kTopMaskSprite = "Break/Decor/top_mask";
    static constexpr const char* kLightSprite = "Break/Decor/light";

    // Builds them under `screen`, whose rectangle is the screen in canvas units. The components start
    // with the next frame; the light sweep waits for TopMask::StartShow.
    static BreakDecorations Build(engine::RectTransform& screen);
};

}  // namespace BreakMode
