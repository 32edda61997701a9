// The view managers over scripted networks: pending shows and their shared token, the single- and
// multi-view rules, conditions, the 5 s retry, hides and destroys of pending shows, temporary hides, the
// preload and the failed-view check.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/overlays/MRecClearance.h"
#include "engine/ui/RectTransform.h"
#include "tests/ads/AdsFixture.h"

namespace ads::test {
namespace {

using engine::LogKind;

// Refuses without looking at anything, so one instance in a manager's condition list is enough to
// stop a show.
class Deny final : public AdsCondition {
public:
    bool CanShow() override { return false; }
};

// Leaves loads unanswered, so a show waits until the test completes a load by hand. The two
// subscriptions write the manager's MRec events into the journal, which lets tests check which
// events were raised and in what order.
class ViewManagersTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        network = &AddNetwork("net");
        // Set before the manager is initialised, so a load started during start-up would stay
        // unanswered as well.
        network->script.load = LoadAnswer::None;  // loads answer when the test says
        manager = &InitializedManager({network});
        handles.push_back(Nimbo::RxSystem::SubscribeExtension::Subscribe(
            *manager->mRec.PhaseEvents.OnAfterValidate, [this](const OnAfterValidateMRecData& e) {
                // The result is written as its enum number, followed by service and placement.
                // "validate:3::" thus means result 3 with neither chosen yet.
                journal.push_back("validate:" + std::to_string(static_cast<int>(e.validateResult)) + ":" +
                                  e.adsServiceIdWillShow + ":" + e.adsPlacementNameWillShow);
            }));
        handles.push_back(Nimbo::RxSystem::SubscribeExtension::Subscribe(
            *manager->mRec.PhaseEvents.OnAfterShow, [this](const OnAfterShowMRecData& e) {
                journal.push_back("show:" + std::to_string(static_cast<int>(e.showResult)) + ":" +
                                  e.adsServiceIdShowed + ":" + e.adsPlacementNameShowed);
            }));
    }

    // Loads `name` at the place and puts it on screen through the service.
    void ShowOnNetwork(const std::string& name, MRecPosition position) {
        // Talks to the network's service and not to the manager, so the manager's rules on how
        // many views may be up are not applied. It relies on unanswered loads, because it
        // completes the load itself on the next line.
        network->mRec.Load(name, position, MRecSize::Default);
        network->mRec.CellOf(name)->SetAdsLoaded();
        network->mRec.Show(name, position, MRecSize::Default, nullptr);
    }
    std::vector<MRecPosition> Showing() {
        std::vector<MRecPosition> positions;
        for (const auto& cell : manager->mRec.GetListAdsCellShowing())
            positions.push_back(cell->ViewPosition());
        return positions;
    }

    ScriptedNetwork* network = nullptr;
    AdsManager* manager = nullptr;
    std::vector<Nimbo::RxSystem::DisposablePtr> handles;
};

// Requests are joined by place, not by placement: the third names "p2" but gets the same token.
// Joining also means one validate entry and one load for three calls.
TEST_F(ViewManagersTest, ShowsAtOnePlaceShareOnePendingProcess) {
    auto first = manager->mRec.Show(MRecPosition::BottomCenter);
    auto second = manager->mRec.Show(MRecPosition::BottomCenter);
    auto other = manager->mRec.Show("p2", MRecPosition::BottomCenter);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first, other);
    EXPECT_EQ(manager->mRec.listShowProcess.size(), 1u);
    EXPECT_FALSE(first->IsFinished());
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:3::"}));
    EXPECT_EQ(network->script.loads, 1);  // the selection started one load

    // The retry picks the view up at its first check after the load finished, in steps of 5 s.
    network->mRec.CellOf("default")->SetAdsLoaded();
    // The view is ready by now but is not picked up until the 5 s step. At 4.9 s the token is
    // open, and the next 0.2 s bring it to 5.1 s, past the check.
    Seconds(4.9);
    EXPECT_FALSE(first->IsFinished());
    Seconds(0.2);
    ASSERT_TRUE(first->HasResulted());
    EXPECT_EQ(first->Result(), ShowMRecResult::Success);
    // The retry does not validate again; the journal gains only the show entry, which now names
    // the network and placement used.
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:3::", "show:4:net:default"}));
    EXPECT_TRUE(manager->mRec.listShowProcess.empty());
    EXPECT_GT(MRecAdsManager::LastRealTimeStartShowSuccess(), 0.0f);
}

TEST_F(ViewManagersTest, TheSingleViewRule) {
    ShowOnNetwork("default", MRecPosition::BottomCenter);
    // Another placement at the same place: the view on screen answers.
    journal.clear();
    // The request names "p2", but "default" already fills the place, so the call succeeds at once.
    // The journal entry carries no service or placement because nothing new was chosen.
    auto same = manager->mRec.Show("p2", MRecPosition::BottomCenter);
    EXPECT_EQ(same->Result(), ShowMRecResult::Success);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:3::", "show:4::"}));
    EXPECT_EQ(Showing(), (std::vector<MRecPosition>{MRecPosition::BottomCenter}));

    // Elsewhere: the view is taken down and the show goes on.
    auto top = manager->mRec.Show(MRecPosition::TopCenter);
    EXPECT_TRUE(Showing().empty());
    EXPECT_FALSE(top->IsFinished());
    // Also drops the pending show at the top, which could otherwise put up a view during the next
    // part.
    manager->mRec.HideAll();

    // Two on screen (two shows were pending at once): a third place answers Pending and changes nothing.
    ShowOnNetwork("default", MRecPosition::TopCenter);
    ShowOnNetwork("p2", MRecPosition::BottomCenter);
    journal.clear();
    // With two views up there is no single one to replace, so the call ends at once as Pending.
    // That is a final result on the token, not a token still waiting.
    auto pending = manager->mRec.Show(MRecPosition::CenterLeft);
    EXPECT_EQ(pending->Result(), ShowMRecResult::Pending);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:0::", "show:0::"}));
    EXPECT_EQ(Showing().size(), 2u);
    // A place that is already filled answers Success even with two views up, so the check for the
    // same place comes before the refusal.
    EXPECT_EQ(manager->mRec.Show(MRecPosition::BottomCenter)->Result(), ShowMRecResult::Success);
}

TEST_F(ViewManagersTest, TheMultiViewRuleClearsTheRequestedRow) {
    manager->mRec.allowMultiple = true;
    network->SetPlacements({"a", "b", "c", "d"});
    // One view goes in the top row and two in the bottom row. The request for the bottom left
    // takes down both bottom views, although neither is at that exact place, and leaves the top
    // one alone.
    ShowOnNetwork("a", MRecPosition::TopCenter);
    ShowOnNetwork("b", MRecPosition::BottomCenter);
    ShowOnNetwork("c", MRecPosition::BottomRight);
    auto left = manager->mRec.Show(MRecPosition::BottomLeft);
    EXPECT_FALSE(left->IsFinished());
    EXPECT_EQ(Showing(), (std::vector<MRecPosition>{MRecPosition::TopCenter}));

    // Clears the pending show for the bottom left too, so the next part starts with no request
    // open.
    manager->mRec.HideAll();
    ShowOnNetwork("a", MRecPosition::TopCenter);
    log.Clear();
    (void)manager->mRec.Show(MRecPosition::Centered);
    EXPECT_TRUE(log.Contains(LogKind::Error, "Not code for mRec pos: Centered"));
    // The centre belongs to no row that the rule handles, so the error is logged and no view is
    // taken down.
    EXPECT_EQ(Showing(), (std::vector<MRecPosition>{MRecPosition::TopCenter}));
}

// The condition is checked ahead of the selection, so a refused show costs no network request.
// Both events are still raised, each with result 1, and the token has already ended.
TEST_F(ViewManagersTest, AConditionSaysNoBeforeAnyLoad) {
    manager->mRec.listCondition.emplace_back(manager->Owner().AddComponent<Deny>());
    auto token = manager->mRec.Show();
    EXPECT_EQ(token->Result(), ShowMRecResult::NotEnoughCondition);
    EXPECT_EQ(journal, (std::vector<std::string>{"validate:1::", "show:1::"}));
    EXPECT_TRUE(log.Contains(LogKind::Log, "Not enough condition to show mRec"));
    EXPECT_EQ(network->script.loads, 0);
}

TEST_F(ViewManagersTest, AHideDropsPendingShowsAndAHiddenViewComesBackWithoutALoad) {
    auto dropped = manager->mRec.Show();
    manager->mRec.HideAll();
    network->mRec.CellOf("default")->SetAdsLoaded();
    Seconds(6);
    EXPECT_FALSE(dropped->IsFinished());
    EXPECT_TRUE(Showing().empty());

    EXPECT_FALSE(manager->mRec.IsAnyShowing());
    auto shown = manager->mRec.Show();
    EXPECT_NE(shown, dropped);
    EXPECT_EQ(shown->Result(), ShowMRecResult::Success);
    EXPECT_TRUE(manager->mRec.IsAnyShowing());
    const int loads = network->script.loads;
    manager->mRec.HideAll();
    EXPECT_EQ(manager->mRec.Show()->Result(), ShowMRecResult::Success);
    EXPECT_EQ(network->script.loads, loads);

    auto byName = manager->mRec.Show("p2", MRecPosition::TopCenter);
    manager->mRec.Hide("p2");
    EXPECT_TRUE(manager->mRec.listShowProcess.empty());
    auto byPlace = manager->mRec.Show("p2", MRecPosition::TopCenter);
    manager->mRec.Destroy(MRecPosition::TopCenter);
    EXPECT_TRUE(manager->mRec.listShowProcess.empty());
    EXPECT_FALSE(byName->IsFinished());
    EXPECT_FALSE(byPlace->IsFinished());
}

// Whether any MRec shows follows every way a cell comes on or off screen, including a cell that goes
// while showing and one shown by a network the facade does not list.
TEST_F(ViewManagersTest, AnyShowingFollowsEveryCellComingOnOrOffScreen) {
    ScriptedNetwork& unlisted = AddNetwork("unlisted");
    unlisted.script.load = LoadAnswer::None;
    const auto cell = [this](const char* name) { return network->mRec.CellOf(name); };
    struct Step {
        const char* name;
        std::function<void()> act;
        bool showing;
    };
    const std::vector<Step> steps = {
        {"loaded, hidden",
         [&] {
             network->mRec.Load("default", MRecPosition::BottomCenter, MRecSize::Default);
             cell("default")->SetAdsLoaded();
         },
         false},
        {"shown", [&] { (void)network->mRec.Show("default", MRecPosition::BottomCenter, MRecSize::Default, nullptr); },
         true},
        {"hidden for a while", [&] { cell("default")->TempHide(); }, false},
        {"back from the temporary hide", [&] { cell("default")->ResumeFromTempHide(); }, true},
        {"failed while showing", [&] { cell("default")->SetAdsLoadFailed(3, "expired"); }, true},
        {"hidden", [&] { cell("default")->Hide(); }, false},
        {"a show that throws",
         [&] {
             network->script.throwOnShow = true;
             cell("default")->Show();
             network->script.throwOnShow = false;
         },
         false},
        {"another placement shown", [&] { ShowOnNetwork("p2", MRecPosition::TopCenter); }, true},
        {"destroyed while showing", [&] { network->mRec.Destroy("p2"); }, false},
        {"shown by an unlisted network",
         [&] {
             unlisted.mRec.Load("default", MRecPosition::BottomCenter, MRecSize::Default);
             unlisted.mRec.CellOf("default")->SetAdsLoaded();
             (void)unlisted.mRec.Show("default", MRecPosition::BottomCenter, MRecSize::Default, nullptr);
         },
         false},
        {"shown again beside it", [&] { ShowOnNetwork("p2", MRecPosition::TopCenter); }, true},
        {"all hidden", [&] { manager->mRec.HideAll(); }, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        EXPECT_EQ(manager->mRec.IsAnyShowing(), step.showing);
        EXPECT_EQ(manager->mRec.IsAnyShowing(), !Showing().empty());
    }
    ASSERT_NE(unlisted.mRec.CellOf("default"), nullptr);
    EXPECT_EQ(unlisted.mRec.CellOf("default")->AdsStatus(), MRecAdsCellStatus::Showing);
}

// A popup's content rises (and shrinks when it must) above a showing MRec, then goes back where its layout
// put it; while the MRec stays, a content that has moved is put back above it.
TEST_F(ViewManagersTest, PopupContentStaysClearOfAShowingMRec) {
    engine::Ref<engine::SceneObject> screen = engine::SceneObject::Create("Popup");
    engine::RectTransform& root = *screen->AddComponent<engine::RectTransform>();
    root.SetSizeDelta({1080.0f, 1920.0f});
    engine::Ref<engine::SceneObject> content = engine::SceneObject::Create("Content");
    content->GetTransform().SetParent(&screen->GetTransform(), false);
    engine::RectTransform& box = *content->AddComponent<engine::RectTransform>();
    box.SetSizeDelta({900.0f, 1000.0f});
    (void)content->AddComponent<Nimbo::AdsSystem::MRecClearance>();
    Frame();
    EXPECT_EQ(box.AnchoredPosition(), engine::Vector2(0.0f, 0.0f));

    ShowOnNetwork("default", MRecPosition::BottomCenter);
    ASSERT_TRUE(manager->mRec.IsAnyShowing());
    Frame();
    // 1920 - 750 - 48 leaves 1122 above the MRec: the 1000-high content fits unscaled, its bottom at 774.
    const engine::Vector2 raised = box.AnchoredPosition();
    EXPECT_FLOAT_EQ(raised.y, 774.0f + 500.0f - 960.0f);
    EXPECT_FLOAT_EQ(content->GetTransform().LocalScale().x, 1.0f);
    box.SetAnchoredPosition({0.0f, 0.0f});
    Frame();
    EXPECT_EQ(box.AnchoredPosition(), raised);

    manager->mRec.HideAll();
    Frame();
    EXPECT_EQ(box.AnchoredPosition(), engine::Vector2(0.0f, 0.0f));
}

// Content that has sat still above the MRec for frames is placed again after any change of what its
// place comes from: its own place or scale, its own or the screen's size, the MRec's height or the margin,
// and a new parent.
TEST_F(ViewManagersTest, SettledPopupContentFollowsEveryChangeOfWhatPlacesIt) {
    struct Case {
        const char* name;
        std::function<void(engine::RectTransform& root, engine::RectTransform& box,
                           Nimbo::AdsSystem::MRecClearance& clearance, engine::SceneObject& other)>
            change;
        float y;      // the content's anchored y after the change
        float scale;  // and its scale
    };
    // Screen 1920 high, content 1000: unscaled, bottom 774 above the screen's bottom (750 + 24).
    const std::vector<Case> cases = {
        {"content moved", [](auto&, auto& box, auto&, auto&) { box.SetAnchoredPosition({0.0f, -300.0f}); }, 314.0f, 1.0f},
        {"content scaled", [](auto&, auto& box, auto&, auto&) { box.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f}); },
         314.0f, 1.0f},
        // 1600 - 798 leaves 802 for 1000: scaled to 0.802, bottom at 774.
        {"screen shorter", [](auto& root, auto&, auto&, auto&) { root.SetSizeDelta({1080.0f, 1600.0f}); }, 375.0f, 0.802f},
        // 600 high at the centre has its bottom at 660, under 774.
        {"content shorter", [](auto&, auto& box, auto&, auto&) { box.SetSizeDelta({900.0f, 600.0f}); }, 114.0f, 1.0f},
        {"MRec lower", [](auto&, auto&, auto& clearance, auto&) { clearance.mRecHeight = 500.0f; }, 64.0f, 1.0f},
        // 1920 - 950 leaves 970: scaled to 0.97, bottom at 850.
        {"wider margin", [](auto&, auto&, auto& clearance, auto&) { clearance.margin = 100.0f; }, 375.0f, 0.97f},
        // A 1200-high screen: 402 for 1000, scaled to 0.402, bottom at 774.
        {"new parent", [](auto&, auto& box, auto&, auto& other) { box.GetTransform().SetParent(&other.GetTransform(), false); },
         375.0f, 0.402f},
    };
    ShowOnNetwork("default", MRecPosition::BottomCenter);
    ASSERT_TRUE(manager->mRec.IsAnyShowing());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<engine::SceneObject> screen = engine::SceneObject::Create("Popup");
        engine::RectTransform& root = *screen->AddComponent<engine::RectTransform>();
        root.SetSizeDelta({1080.0f, 1920.0f});
        engine::Ref<engine::SceneObject> other = engine::SceneObject::Create("Other Popup");
        other->AddComponent<engine::RectTransform>()->SetSizeDelta({1080.0f, 1200.0f});
        engine::Ref<engine::SceneObject> content = engine::SceneObject::Create("Content");
        content->GetTransform().SetParent(&screen->GetTransform(), false);
        engine::RectTransform& box = *content->AddComponent<engine::RectTransform>();
        box.SetSizeDelta({900.0f, 1000.0f});
        Nimbo::AdsSystem::MRecClearance& clearance = *content->AddComponent<Nimbo::AdsSystem::MRecClearance>();
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_FLOAT_EQ(box.AnchoredPosition().y, 314.0f);
        c.change(root, box, clearance, *other);
        Frame();
        EXPECT_NEAR(box.AnchoredPosition().y, c.y, 1e-3f);
        EXPECT_NEAR(content->GetTransform().LocalScale().y, c.scale, 1e-6f);
        EXPECT_FLOAT_EQ(box.AnchoredPosition().x, 0.0f);
        engine::Destroy(screen);
        engine::Destroy(other);
        Frame();
    }
}

TEST_F(ViewManagersTest, CollapsibleBannersComeBackFromATemporaryHideOnly) {
    network->script.load = LoadAnswer::Loaded;
    auto& banner = manager->collapsibleBanner;
    auto token = banner.Show();
    EXPECT_EQ(banner.GetListAdsCellShowing().size(), 1u);  // on screen as soon as it loaded
    banner.TempHideAll();
    EXPECT_FALSE(banner.IsAnyShowing());
    banner.ResumeFromTempHideAll();
    EXPECT_TRUE(banner.IsAnyShowing());
    // The order matters: a full hide after the temporary one cancels the return, so the resume
    // that follows brings nothing back.
    banner.TempHideAll();
    banner.HideAll();
    banner.ResumeFromTempHideAll();
    EXPECT_FALSE(banner.IsAnyShowing());
    EXPECT_FALSE(token->IsFinished());  // hidden before its next check: the old token stays pending
}

// A collapsible banner goes up as soon as its load finishes, so a load that ends after HideAll
// must not put it on screen. The loaded cell is kept, and the next Show succeeds at once with it.
TEST_F(ViewManagersTest, ACollapsibleBannerWhoseShowWasCancelledStaysHiddenWhenItLoads) {
    auto& banner = manager->collapsibleBanner;
    auto token = banner.Show();
    banner.HideAll();
    network->collapsibleBanner.CellOf("default")->SetAdsLoaded();
    EXPECT_FALSE(banner.IsAnyShowing());
    EXPECT_FALSE(token->IsFinished());
    EXPECT_EQ(banner.Show()->Result(), ShowCollapsibleBannerResult::Success);
}

TEST_F(ViewManagersTest, OnlyBannerAndMRecPreload) {
    const int loads = network->script.loads;
    manager->collapsibleBanner.LoadAllPlacementNotReady();
    EXPECT_EQ(network->script.loads, loads);
    // Called without arguments, so the checks below also fix the defaults: bottom centre and the
    // smart size.
    manager->banner.LoadAllPlacementNotReady();
    ASSERT_NE(network->banner.CellOf("default"), nullptr);
    EXPECT_EQ(network->banner.CellOf("default")->ViewPosition(), BannerPosition::BottomCenter);
    EXPECT_TRUE(network->banner.CellOf("default")->ViewSize().isSmart);
}

// The default banner size is the smart one, equal to 0 by 0 and different from the fixed 320 by
// 50. One differing dimension is enough to make two sizes unequal, as 320 by 250 against 300 by
// 250 shows.
TEST_F(ViewManagersTest, SizesCompareByValue) {
    EXPECT_TRUE(BannerSize().IsSame(BannerSize(true)));
    EXPECT_TRUE(BannerSize().IsSame(BannerSize(0, 0)));
    EXPECT_FALSE(BannerSize().IsSame(BannerSize::Banner));
    EXPECT_TRUE(BannerSize(320, 50).IsSame(BannerSize::Banner));
    EXPECT_TRUE(MRecSize(300, 250).IsSame(MRecSize::Default));
    EXPECT_FALSE(MRecSize(320, 250).IsSame(MRecSize::Default));
}

TEST_F(ViewManagersTest, AViewThatFailedWhileShowingIsReloadedWithinFiveSeconds) {
    network->script.load = LoadAnswer::Loaded;
    auto token = manager->mRec.Show("default", MRecPosition::BottomCenter,
                                    Core::ParametersWhereReason::Create("a", "b"));
    Seconds(5.1);  // the load finished within the first selection; the retry five seconds later shows it
    ASSERT_TRUE(token->HasResulted());
    ASSERT_EQ(token->Result(), ShowMRecResult::Success);
    auto first = network->mRec.CellOf("default");
    // The failure arrives while the view is on screen, which sets FailedWhileShowing. That mark
    // separates it from an ordinary failed load and is what the periodic check acts on.
    first->SetAdsLoadFailed(9, "expired");
    EXPECT_TRUE(first->FailedWhileShowing);
    // Long enough to include one periodic check whatever its phase, as it comes round every 5 s.
    Seconds(5.2);
    EXPECT_TRUE(log.Contains(LogKind::Log, "Reload mRec failed while showing"));
    auto second = network->mRec.CellOf("default");
    ASSERT_NE(second, first);
    Seconds(5);  // the new request goes up at its first retry
    EXPECT_EQ(second->AdsStatus(), MRecAdsCellStatus::Showing);
    // The reload carries the parameters of the original show over to the new cell, so the reason
    // given by the caller is not lost.
    EXPECT_EQ(second->Parameters, first->Parameters);
}

}  // namespace
}  // namespace ads::test
