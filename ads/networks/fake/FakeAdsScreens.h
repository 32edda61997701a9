#pragma once
// The fake network's placeholder screens, built by code from layout assets (resources/UI/Layouts/) and
// registered as templates under the network's resource paths (FakeAdsService.h) once per engine run, when
// the network first asks for a screen or a placeholder texture:
//
// - FakeAdsFullScreenUI, a window on the top sorting layer: a title and the buttons Skip, Finish and Fail.
//   Open(title) sets the title and opens it; a button press closes it, clears its action and then calls
//   it, so each action fires at most once per opening (the other two stay set until the next show
//   replaces them). The back key (Escape on the desktop) closes the ad as a phone's back button does: it
//   presses Skip (no reward).
// - FakeAdsAppOpenUI, the same with the application's product name and the buttons Success and Failed;
//   the back key closes the ad that was shown: Success.
// Opening a screen makes sure an event system takes the player's presses, also over the boot scene.
// - FakeBannerAdsUI and FakeMRecAdsUI, screen canvases above the game's UI holding the boxes of the fake
//   view cells: Show(position, size) adds a box placed at the position and shows the screen; Hide(box)
//   removes it (false, with "Cannot hide fake banner cell ui because not exist" / "... mRec ...", for a
//   box the screen does not hold) and hides the screen when no box is left.
//
// A template whose layout does not load has no screen component: the network then reports it missing.
// Main thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/core/ViewPositions.h"
#include "ads/core/ViewSizes.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class Button;
class CanvasScaler;
class RectTransform;
class Text;
}  // namespace engine

namespace Nimbo::WindowSystem {
class Window;
}  // namespace Nimbo::WindowSystem

namespace Nimbo::AdsSystem::AdsServices::Fake {

class FakeAdsFullScreenUI final : public engine::Component {
public:
    void Open(std::string_view title);
    void Close();
    // Opening or open.
    bool IsOpen() const;

    engine::Ref<engine::Button> buttonSkip;
    engine::Ref<engine::Button> buttonFinish;
    engine::Ref<engine::Button> buttonFail;
    engine::Ref<engine::Text> textTitleAds;
    std::function<void()> skip;
    std::function<void()> finish;
    std::function<void()> fail;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Press(std::function<void()>& action);
};

class FakeAdsAppOpenUI final : public engine::Component {
public:
    void Open();
    void Close();
    bool IsOpen() const;

    engine::Ref<engine::Text> textAppName;
    engine::Ref<engine::Button> buttonSuccess;
    engine::Ref<engine::Button> buttonFailed;
    std::function<void()> success;
    std::function<void()> failed;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    void Press(std::function<void()>& action);
};

// One box of a fake banner or MRec.
template <class Position, class Size>
class FakeViewAdsCellUI : public engine::Component {
public:
    // Places the box at `position` by its own width and height (the size is not used); a position
    // without a row of the placement table leaves it where the template put it.
    void UpdateUI(Position position, const Size& size);
};

class FakeBannerAdsCellUI final : public FakeViewAdsCellUI<BannerPosition, BannerSize> {};
class FakeMRecAdsCellUI final : public FakeViewAdsCellUI<MRecPosition, MRecSize> {};

template <class CellUI, class Position, class Size>
class FakeViewAdsUI : public engine::Component {
public:
    engine::Ref<CellUI> Show(Position position, const Size& size);
    bool Hide(const engine::Ref<CellUI>& cellUI);
    // Some box is shown.
    bool IsOpening() const { return !listCellUI.empty(); }
    // Reference resolution 1920 x 1080 on a screen wider than high, else 1080 x 1920.
    void AdjustCanvasScalerByScreen();

    engine::Ref<engine::CanvasScaler> canvasScaler;
    engine::Ref<engine::RectTransform> cellUiContainer;
    engine::Ref<CellUI> cellUiTemplate;
    std::vector<engine::Ref<CellUI>> listCellUI;

protected:
    void OnCreate() override;
    virtual std::string_view MissingBoxText() const = 0;
};

class FakeBannerAdsUI final : public FakeViewAdsUI<FakeBannerAdsCellUI, BannerPosition, BannerSize> {
protected:
    std::string_view MissingBoxText() const override {
        return "Cannot hide fake banner cell ui because not exist";
    }
};

class FakeMRecAdsUI final : public FakeViewAdsUI<FakeMRecAdsCellUI, MRecPosition, MRecSize> {
protected:
    std::string_view MissingBoxText() const override {
        return "Cannot hide fake mRec cell ui because not exist";
    }
};

// Registers the four templates and the native placeholder textures unless this engine run has them.
void RegisterFakeAdsTemplates();

}  // namespace Nimbo::AdsSystem::AdsServices::Fake
