/*
 * Switches between a picture object and a seasonal object so that both are never left active
 * together, and rewires its scene references when the component is cloned.
 */
#include "modes/blocks/scene/BreakBackgroundManager.h"

#include "data/prefs/PrefData.h"
#include "engine/CloneMap.h"

namespace BreakMode {

void BreakBackgroundManager::ChangeBackground() {
    // Loaded once and kept; after a failed load the next call tries again.
    if (!shop) shop = ShopData::Load();
    engine::Image* image = scrollImage.Get();
    if (image && shop) image->SetSprite(shop->GetCurrentBackground());
    const bool seasonal = PrefData::CurrentBackground() == kSeasonalBackground;
    if (engine::SceneObject* xmas = xmasBackground.Get()) xmas->SetActive(seasonal);
    if (image) image->Owner().SetActive(!seasonal);
}

void BreakBackgroundManager::HideSnowEffect(bool status) {
    if (engine::SceneObject* snow = snowEffect.Get()) snow->SetActive(!status);
}

// Remaps the three scene references only; shop is not touched here.
void BreakBackgroundManager::OnCloned(const engine::CloneMap& map) {
    scrollImage = map.Map(scrollImage);
    xmasBackground = map.Map(xmasBackground);
    snowEffect = map.Map(snowEffect);
}

}  // namespace BreakMode
