// Native ads: the panel binds its widgets into a layout, the fake network fills it and the panel fades
// in; with real networks only every show answers NoAdsServiceReady; the selection over placements.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/native/NativePanel.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using namespace Nimbo::AdsSystem::AdsServices::Fake;
using engine::LogKind;

class NativeTest : public AdsTest {
protected:
    // A panel with every widget (the optional images: one real, one empty slot), not auto-showing.
    NativePanel& MakePanel() {
        engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
        engine::RectTransform& root = *canvas->GetComponent<engine::RectTransform>();
        engine::Ref<engine::RectTransform> holder = engine::UiBuilder::CreateRect("Native Panel", root);
        // The object stays inactive while the panel is wired up. Enabling it earlier could start
        // the automatic show before autoShowOnEnable is cleared and the widgets are assigned.
        holder->Owner().SetActive(false);
        NativePanel& panel = *holder->Owner().AddComponent<NativePanel>();
        panel.autoShowOnEnable = false;
        panel.canvasGroup = holder->Owner().AddComponent<engine::CanvasGroup>();
        panel.imageMainIcon = engine::UiBuilder::CreateImage("Icon", *holder);
        panel.imageMainBg = engine::UiBuilder::CreateImage("Main", *holder);
        panel.imageChoicesIcon = engine::UiBuilder::CreateImage("Choices", *holder);
        panel.textHeadline = engine::UiBuilder::CreateText("Headline", *holder, "");
        panel.textBody = engine::UiBuilder::CreateText("Body", *holder, "");
        panel.textCallToAction = engine::UiBuilder::CreateText("Cta", *holder, "");
        panel.textStarRating = engine::UiBuilder::CreateText("Stars", *holder, "");
        panel.textAdvertiser = engine::UiBuilder::CreateText("Advertiser", *holder, "");
        panel.textStore = engine::UiBuilder::CreateText("Store", *holder, "");
        panel.textPrice = engine::UiBuilder::CreateText("Price", *holder, "");
        // The empty slot stands for an optional image left unassigned. The panel has to leave it
        // out of the layout, which the first test checks through the size of listImage.
        panel.listImageOptional = {engine::UiBuilder::CreateImage("Extra", *holder), nullptr};
        holder->Owner().SetActive(true);
        return panel;
    }

    // The mode is set to On here, before the service is handed to the manager, so the result does
    // not depend on the component's default mode.
    FakeAdsService& AddFake() {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Fake Ads");
        FakeAdsService& fake = *object->AddComponent<FakeAdsService>();
        fake.activeMode = FakeAdsActiveMode::On;
        return fake;
    }
};

// Follows one show from request to visible panel. isShowing covers the time the request is under
// way, not the time the ad is visible: it is true while alpha is still 0, and false once alpha has
// reached 1.
TEST_F(NativeTest, WithTheFakeNetworkThePanelIsFilledAndFadesIn) {
    FakeAdsService& fake = AddFake();
    AdsManager& manager = InitializedManager({&fake});
    NativePanel& panel = MakePanel();
    panel.Show();
    panel.Show();  // a second request while the first is under way: nothing
    ASSERT_NE(panel.LastLayout(), nullptr);
    EXPECT_EQ(panel.LastLayout()->listImage.size(), 2u);  // the main image, then the one real optional
    EXPECT_EQ(panel.canvasGroup->Alpha(), 0.0f);
    EXPECT_TRUE(panel.isShowing);
    // Long enough for the fake ad to arrive and for the fade to finish, so alpha can be compared
    // with exactly 1.
    Seconds(1.1);
    EXPECT_FALSE(panel.isShowing);
    EXPECT_EQ(panel.canvasGroup->Alpha(), 1.0f);
    EXPECT_TRUE(log.Contains(LogKind::Log, "Show Native Ads Success"));
    EXPECT_EQ(panel.textHeadline->GetText(), "Fake Headline");
    EXPECT_EQ(panel.textCallToAction->GetText(), "Fake Call To Action");
    ASSERT_NE(panel.imageMainBg->GetSprite(), nullptr);
    EXPECT_EQ(panel.imageMainBg->GetSprite()->sizePixels, (engine::Vector2{1200, 628}));
    const std::string stars = panel.textStarRating->GetText();
    // The value of the rating is left open. What is checked is its shape, one digit, a point and
    // one decimal, as in "4.5".
    ASSERT_EQ(stars.size(), 3u) << stars;
    EXPECT_EQ(stars[1], '.');
    (void)manager;
}

// The network here has no native ad, yet the show still leaves a layout bound to the widgets.
// Setting content on that layout reaches the text at once, with no frame in between. 4.0 is the
// telling case, since a shorter number format would write "4".
TEST_F(NativeTest, TheStarRatingIsWrittenWithOneDecimal) {
    NativePanel& panel = MakePanel();
    AdsManager& manager = InitializedManager({&AddNetwork("net")});
    panel.Show();
    for (const auto& [rating, text] :
         std::vector<std::pair<float, std::string>>{{4.5f, "4.5"}, {4.0f, "4.0"}}) {
        panel.LastLayout()->starRating.SetContent(rating);
        EXPECT_EQ(panel.textStarRating->GetText(), text);
    }
    (void)manager;
}

TEST_F(NativeTest, WithRealNetworksOnlyEveryShowFindsNoAd) {
    AdsManager& manager = InitializedManager({&AddNetwork("net")});
    std::vector<std::string> events;
    // Both listeners are in place before the panel asks, because the events are sent during the
    // Show() call.
    auto validate = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager.native.PhaseEvents.OnAfterValidate, [&](const OnAfterValidateNativeData& e) {
            events.push_back("validate:" + std::to_string(static_cast<int>(e.validateResult)) + ":" +
                             e.adsServiceIdWillShow);
        });
    auto show = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager.native.PhaseEvents.OnAfterShow, [&](const OnAfterShowNativeData& e) {
            events.push_back("show:" + std::to_string(static_cast<int>(e.showResult)) + ":" +
                             e.adsServiceIdShowed);
        });
    NativePanel& panel = MakePanel();
    panel.Show();
    EXPECT_FALSE(panel.isShowing);
    EXPECT_EQ(panel.canvasGroup->Alpha(), 0.0f);
    // Number 1 is NoAdsServiceReady in the native enums, while the full-screen managers use 2 for
    // it, so these numbers cannot be carried over from one journal to the other. The network name
    // stays empty because none was selected.
    EXPECT_EQ(events, (std::vector<std::string>{"validate:1:", "show:1:"}));
    EXPECT_TRUE(log.Contains(LogKind::Log, "No ads ready"));
}

// Two native placements: "first" is never ready, "second" is.
class TwoPlacementNatives final : public NativeAdsService {
public:
    // The order matters: the unready placement comes first, so a selection has to pass it to reach
    // the ready one.
    std::vector<AdsPlacement> GetListPlacement() override { return {{"first", "k1"}, {"second", "k2"}}; }
    bool AddPlacement(std::string_view, std::string_view) override { return false; }
    bool RemovePlacement(std::string_view) override { return false; }
    void ClearListPlacement() override {}
    bool IsReady(std::string_view name) override { return name == "second"; }
    // Records the request and changes nothing else, so "first" stays unready however often it is
    // loaded.
    void Load(std::string_view name) override { loads.emplace_back(name); }
    // The returned token already has its result, so the manager meets the failure inside its own
    // Show() call and not in a later frame.
    ShowToken Show(std::string_view name, std::shared_ptr<NativeLayout>, AdsParametersPtr) override {
        shown.emplace_back(name);
        return WaitToken<ShowNativeResult>::CreateHasResulted(ShowNativeResult::Failed);
    }
    std::vector<std::string> loads, shown;
};

// A network with native ads and nothing else of its own. Its initialization is answered at once
// with true, so the manager has no pending start-up to wait for. The native service is a plain
// member, so the reference that Native() returns is valid as long as this component lives.
class NativeNetwork final : public Nimbo::AdsSystem::AdsService {
public:
    std::string ServiceId() const override { return "native"; }
    NativeAdsService& Native() override { return natives; }
    TwoPlacementNatives natives;

protected:
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override {
        return WaitToken<bool>::CreateHasResulted(true);
    }
    void ExecuteTerminate() override {}
};

// One show covers two rules. Passing "first" asks it to load, while "second" is shown without a
// load. The failed show then gives a single validate event, SuccessButFailedOnShow, and not a
// success followed by a correction, so the event is sent after the attempt to show.
TEST_F(NativeTest, TheSelectionLoadsWhatItPassesAndAnAtOnceFailureIsReported) {
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Native Network");
    NativeNetwork& network = *object->AddComponent<NativeNetwork>();
    AdsManager& manager = InitializedManager({&network});
    std::vector<int> validates;
    auto validate = Nimbo::RxSystem::SubscribeExtension::Subscribe(
        *manager.native.PhaseEvents.OnAfterValidate,
        [&](const OnAfterValidateNativeData& e) { validates.push_back(static_cast<int>(e.validateResult)); });
    // Start-up may already have asked for loads; clearing them leaves what the selection itself
    // requests.
    network.natives.loads.clear();
    auto token = manager.native.Show(std::make_shared<NativeLayout>());
    EXPECT_EQ(network.natives.loads, (std::vector<std::string>{"first"}));
    EXPECT_EQ(network.natives.shown, (std::vector<std::string>{"second"}));
    EXPECT_EQ(token->Result(), ShowNativeResult::Failed);
    EXPECT_EQ(validates, (std::vector<int>{static_cast<int>(ValidateNativeResult::SuccessButFailedOnShow)}));
}

// The image starts with an offset and a size of its own, so the zeros below must come from the
// component. With the anchors on the parent's corners, a size delta of zero means exactly the
// parent's size. Adding the component is enough, no frame is run.
TEST_F(NativeTest, AnAutoSetImageFillsItsParent) {
    engine::Ref<engine::Canvas> canvas = engine::UiBuilder::CreateCanvas({});
    auto image = engine::UiBuilder::CreateImage("Image", *canvas->GetComponent<engine::RectTransform>(),
                                                {.position = {30, 40}, .size = {10, 10}});
    (void)image->Owner().AddComponent<AutoSetNativeImage>();
    auto* rect = image->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->AnchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->AnchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rect->AnchoredPosition(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rect->SizeDelta(), (engine::Vector2{0, 0}));
}

}  // namespace
}  // namespace ads::test
