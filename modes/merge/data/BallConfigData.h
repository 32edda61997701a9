#pragma once
// BallConfigData: the sprites and names of the balls per style and level, read from the data asset
// "Database/Ball Config" (resources/Database/Ball Config.json). Every view that draws a ball looks it
// up here, in the current style (GameMode::gameStyle).
//
// A ball sprite draws its art ("Art/<sprites>/<level>.svg", frames "Art/<sprites>/<level>/<frame>.svg")
// with its level written over it; without art, its placeholder: a disc in the level's colour
// ("placeholder" in the asset) with the level written on it.
//
// Lookups never fail hard: a style without a group falls back to the first group and a level outside
// 0..10 gives no sprite (empty list, empty name); both log an error naming the value. Main thread only.
#include <string>
#include <string_view>
#include <vector>

#include "data/prefs/BallStyle.h"
#include "engine/DataAsset.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"

struct BallConfigItem {
    // The animation frames of one level.
    std::vector<engine::SpriteRef> Icons;
};

struct BallConfigGroup {
    // The style is drawn by frame animation.
    bool IsAnim = false;
    std::vector<std::string> BallName;
    std::vector<engine::SpriteRef> Icons;
    std::vector<BallConfigItem> Ball;
};

class BallConfigData final : public engine::DataAsset {
public:
    static constexpr std::string_view kResourcePath = "Database/Ball Config";

    // Indexed by the numeric BallStyle.
    std::vector<BallConfigGroup> BallGroup;

    // IsAnim of the current style's group.
    bool IsAnim() const;
    // The current style's sprite of `level`: the first animation frame when the style is animated, else
    // its icon.
    engine::SpriteRef GetBallIcon(int level) const;
    // The same in `style`'s group, tested by that group's own IsAnim.
    engine::SpriteRef GetBallIcon(int level, int style) const;
    // The animation frames of `level` in the current style.
    const std::vector<engine::SpriteRef>& GetBallListIcon(int level) const;
    std::string GetBallName(int level) const;
    // A random ball of the first five styles (style drawn first, then the level).
    engine::SpriteRef GetRandomBallIcon() const;

    // The asset at kResourcePath, or none (logged). Registers the loader on first use.
    static engine::Ref<BallConfigData> Load();
    static engine::Ref<BallConfigData> FromJson(std::string_view text, std::string* error);

private:
    const BallConfigGroup* Group(int style) const;
    const BallConfigGroup* CurrentGroup() const;
};
