/*
 * Switches the moves counter between a number and an infinity mark, and blinks the number on
 * request.
 */
#include "modes/pegfall/flow/MovesDisplayer.h"

#include <string>

#include "engine/CloneMap.h"
#include "engine/ui/Text.h"
#include "framework/extensions/RichTextExtension.h"

namespace Pegfall {

void MovesDisplayer::SetMove(int move) {
    // The limit itself still counts as a number: 1000 is written out, 1001 shows the mark.
    const bool number = move <= kMostShown;
    if (engine::Text* text = textMoves.Get()) {
        // The text is set even while its object is hidden, so it holds the current count when
        // shown again.
        text->SetText(std::to_string(move));
        text->Owner().SetActive(number);
    }
    if (engine::SceneObject* infinity = imageInfinity.Get()) infinity->SetActive(!number);
}

void MovesDisplayer::Show() {
    if (engine::SceneObject* object = content.Get()) object->SetActive(true);
}

void MovesDisplayer::Hide() {
    if (engine::SceneObject* object = content.Get()) object->SetActive(false);
}

void MovesDisplayer::RunMinusEffect() {
    if (engine::Text* text = textMoves.Get())
        (void)RichTextExtension::DoBlinkColor(*text, engine::Color::White(), engine::Color{1.0f, 0.92f, 0.016f, 1.0f},
                                                     kBlinkSeconds, kBlinks);
}

// Redirects the three references to the clone's own parts, so a copied counter does not drive the
// source's labels.
void MovesDisplayer::OnCloned(const engine::CloneMap& map) {
    content = map.Map(content);
    textMoves = map.Map(textMoves);
    imageInfinity = map.Map(imageInfinity);
}

}  // namespace Pegfall
