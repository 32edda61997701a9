#pragma once
// TextShowupManager: the floating score texts and combo badges of the merge scene, a singleton placed in
// the scene. It hands each request to the run's BoardTexts (BoardTexts.h), which shows it. Main thread
// only.
#include <string_view>

#include "engine/math/Vector2.h"
#include "framework/qv/SingletonBind.h"

class TextShowupManager final : public Qv::SingletonBind<TextShowupManager> {
public:
    // A floating text near `position` (the points of a merge).
    void ShowHitText(std::string_view text, engine::Vector2 position);
    // A combo badge showing `count`.
    void ShowComboImage(int count);
    // Whether a combo badge is on screen (the HUD holds the new-ball popup back while one is).
    bool HasComboUI() const;
};
