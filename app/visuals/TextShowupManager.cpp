#include "app/visuals/TextShowupManager.h"

void TextShowupManager::ShowHitText(std::string_view text, engine::Vector2 position) {
    hitTexts.push_back({std::string(text), position});
}

void TextShowupManager::ShowComboImage(int count) {
    comboImages.push_back(count);
}
