#pragma once
// GameOverDogGroup: the mascot group of the game-over dialog (GameOverDialogA): one to three stars, each a
// skeletal view playing "star" once, 0.3 s apart, and a caption for an ordinary result or a new best
// (shown in scene versions "1" and "2" only). The end callback runs (starNum - 1) x 0.3 + 0.01 s after the
// stars start, read when that moment comes. Delays are scaled game time on this object, so they stop with
// it. Main thread only.
#include <functional>
#include <string_view>

#include "engine/CloneMap.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace BreakMode {

class GameOverDogGroup final : public engine::Component {
public:
    static constexpr std::string_view kStarAnimation = "star";
    static constexpr float kStarInterval = 0.3f;
    static constexpr float kEndDelay = 0.01f;

    engine::Ref<engine::SceneObject> starEff;
    engine::Ref<engine::SceneObject> _starEff2;
    engine::Ref<engine::SceneObject> _starEff3;
    engine::Ref<engine::SceneObject> textNormal1;
    engine::Ref<engine::SceneObject> textNewBest1;
    std::function<void()> _endCallback;

    // "normal" or "newBest"; anything else hides both captions.
    void SetText(std::string_view textType);
    void ShowStarEff(int starNum);
    void SetEndCallback(std::function<void()> act) { _endCallback = std::move(act); }

protected:
    void OnCloned(const engine::CloneMap& map) override {
        starEff = map.Map(starEff);
        _starEff2 = map.Map(_starEff2);
        _starEff3 = map.Map(_starEff3);
        textNormal1 = map.Map(textNormal1);
        textNewBest1 = map.Map(textNewBest1);
    }

private:
    static void PlayStar(const engine::Ref<engine::SceneObject>& star);
};

}  // namespace BreakMode
