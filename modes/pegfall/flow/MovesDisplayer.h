#pragma once
// MovesDisplayer: the moves counter of the play screen. Up to 1000 moves it shows the number; above, the
// infinity mark instead. Show and Hide switch the whole counter. Main thread only.
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
class Text;
}

namespace Pegfall {

class MovesDisplayer final : public engine::Component {
public:
    static constexpr int kMostShown = 1000;
    static constexpr float kBlinkSeconds = 0.35f;
    static constexpr float kBlinks = 5.0f;

    engine::Ref<engine::SceneObject> content;
    engine::Ref<engine::Text> textMoves;
    engine::Ref<engine::SceneObject> imageInfinity;

    void SetMove(int move);
    void Show();
    void Hide();
    // The label blinks between white and yellow.
    void RunMinusEffect();

protected:
    void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace Pegfall
