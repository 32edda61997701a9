#include "modes/blocks/effects/GameOverDogGroup.h"

#include "engine/render/SkeletalAnimationView.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/scene/Delay.h"

namespace BreakMode {

void GameOverDogGroup::SetText(std::string_view textType) {
    if (engine::SceneObject* normal = textNormal1.Get()) normal->SetActive(false);
    if (engine::SceneObject* best = textNewBest1.Get()) best->SetActive(false);
    const std::string& version = Models::BreakModeConstant::Get().SceneVersion;
    if (version != "1" && version != "2") return;
    if (textType == "normal") {
        if (engine::SceneObject* normal = textNormal1.Get()) normal->SetActive(true);
    } else if (textType == "newBest") {
        if (engine::SceneObject* best = textNewBest1.Get()) best->SetActive(true);
    }
}

void GameOverDogGroup::PlayStar(const engine::Ref<engine::SceneObject>& star) {
    engine::SceneObject* object = star.Get();
    if (object == nullptr) return;
    object->SetActive(true);
    if (engine::SkeletalAnimationView* view = object->GetComponent<engine::SkeletalAnimationView>())
        (void)view->State().SetAnimation(0, kStarAnimation, false);
}

void GameOverDogGroup::ShowStarEff(int starNum) {
    PlayStar(starEff);
    if (starNum > 1) {
        (void)StartRoutine(Other::Delay::Run([this] { PlayStar(_starEff2); }, kStarInterval));
        if (starNum > 2) (void)StartRoutine(Other::Delay::Run([this] { PlayStar(_starEff3); }, 2.0f * kStarInterval));
    }
    const float end = static_cast<float>(starNum - 1) * kStarInterval + kEndDelay;
    (void)StartRoutine(Other::Delay::Run(
        [this] {
            if (_endCallback) _endCallback();
        },
        end));
}

}  // namespace BreakMode
