/*
 * Passes each text, badge and badge query straight to the BoardTexts seam, fetched on each call,
 * and keeps no state of its own.
 */
#include "app/visuals/TextShowupManager.h"

#include "app/visuals/BoardTexts.h"
#include "framework/common/Seam.h"

void TextShowupManager::ShowHitText(std::string_view text, engine::Vector2 position) {
    Nimbo::Seam<BoardTexts>::Get().ShowHitText(text, position);
}

void TextShowupManager::ShowComboImage(int count) {
    Nimbo::Seam<BoardTexts>::Get().ShowComboImage(count);
}

bool TextShowupManager::HasComboUI() const {
    return Nimbo::Seam<BoardTexts>::Get().HasComboUI();
}
