#pragma once
// BoardTexts: what shows the merge board's floating score texts and combo badges (their templates and
// animations), called by TextShowupManager through Nimbo::Seam<BoardTexts>. The default shows nothing
// and has no badge on screen. Main thread only.
#include <string_view>

#include "engine/math/Vector2.h"

class BoardTexts {
public:
    virtual ~BoardTexts() = default;

    virtual void ShowHitText(std::string_view /*text*/, engine::Vector2 /*position*/) {}
    virtual void ShowComboImage(int /*count*/) {}
    virtual bool HasComboUI() const { return false; }
};
