/*
 * Pairs an icon with a label and tolerates either being unset: setters then do nothing, and
 * getters return an empty sprite or string.
 */
#pragma once
// ItemIconAndText: an icon with a label beside it (a reward line of a popup).
#include <string>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ItemIconAndText : public engine::Component {
public:
    engine::Ref<engine::Image> imageIcon;
    engine::Ref<engine::Text> txtText;

    engine::SpriteRef Icon() const { return imageIcon ? imageIcon->GetSprite() : engine::SpriteRef{}; }
    void SetIcon(engine::SpriteRef sprite) {
        if (engine::Image* image = imageIcon.Get()) image->SetSprite(std::move(sprite));
    }
    std::string Text() const { return txtText ? txtText->GetText() : std::string(); }
    void SetText(std::string text) {
        if (engine::Text* label = txtText.Get()) label->SetText(std::move(text));
    }

protected:
    // Passes both references through the clone map so that a copy drives its own icon and label
    // rather than those of the object it was cloned from.
    void OnCloned(const engine::CloneMap& map) override {
        imageIcon = map.Map(imageIcon);
        txtText = map.Map(txtText);
    }
};
