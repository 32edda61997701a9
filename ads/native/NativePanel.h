#pragma once
// NativePanel: a UI panel that shows one native ad in its own widgets. Show() binds the widgets it has
// into a new layout (each element puts its asset into its widget; textures are shown as sprites of their
// size), hides the panel (canvas group alpha 0), asks the native manager for an ad and, when the show ends
// Success, fades the panel in (alpha 1) and logs "Show Native Ads Success"; any other result leaves it
// transparent and does not retry. A second Show() while one is under way does nothing. Whenever it is
// enabled with autoShowOnEnable, it hides itself and shows once the facade is initialised (checked at once
// and then every 0.5 s of real time). The star rating is written "{0:0.0}" (4.5 -> "4.5", 4 -> "4.0").
//
// Build() makes the game's native ad card from the layout "UI/Layouts/Ads/Native Ad Panel": the "AD"
// badge, the advertiser's icon, headline, advertiser, star rating, body, store, price and call to action,
// and the main image in its media box, kept at the shape of the image it shows (KeepAdsBgAspect over an
// aspect-ratio fitter that fits it in the box) over a backdrop that fills the box (AutoSetNativeImage).
//
// AutoSetNativeImage: whenever enabled, stretches its rectangle over its parent. Main thread.
#include <memory>
#include <vector>

#include "ads/native/NativeLayout.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Image;
class Text;
}  // namespace engine

namespace Nimbo::AdsSystem {

class NativePanel final : public engine::Component {
public:
    static constexpr const char* kLayout = "UI/Layouts/Ads/Native Ad Panel";

    // The card under `parent`, its object off: the screen that holds it turns it on when it opens (the
    // card then asks for its ad). Null when the layout does not load.
    static engine::Ref<NativePanel> Build(engine::RectTransform& parent);

    void Show();
    void AutoShow();
    // The layout of the last request (null before the first).
    const std::shared_ptr<NativeLayout>& LastLayout() const { return lastLayout_; }

    bool autoShowOnEnable = true;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> imageMainIcon;
    engine::Ref<engine::Text> textHeadline;
    engine::Ref<engine::Text> textBody;
    engine::Ref<engine::Text> textCallToAction;
    engine::Ref<engine::Text> textStarRating;
    engine::Ref<engine::Image> imageMainBg;
    engine::Ref<engine::Image> imageChoicesIcon;
    engine::Ref<engine::Text> textAdvertiser;
    engine::Ref<engine::Text> textStore;
    engine::Ref<engine::Text> textPrice;
    std::vector<engine::Ref<engine::Image>> listImageOptional;
    bool isShowing = false;

protected:
    void OnEnable() override;

private:
    engine::Routine AutoShowRoutine();
    void SetAlpha(float alpha);

    engine::RoutineHandle crAutoShow_;
    std::shared_ptr<NativeLayout> lastLayout_;
};

}  // namespace Nimbo::AdsSystem

class AutoSetNativeImage final : public engine::Component {
protected:
    void OnEnable() override;
};
