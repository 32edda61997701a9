#pragma once
// BgGroupEff (UI::BgGroupEff): the background and moon pictures chosen by level (level modulo the number
// of pictures). Behind LevelUpOtherEffSwitch, which nothing turns on. Main thread only.
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"

namespace BreakMode::UI {

class BgGroupEff final : public engine::Component {
public:
    engine::Ref<engine::Image> bg;
    engine::Ref<engine::Image> moon;
    std::vector<engine::SpriteRef> bgSprites;
    std::vector<engine::SpriteRef> moonSprites;

    void UpdateEffByLevel(int level);

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace BreakMode::UI
