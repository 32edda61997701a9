// The missions' views: the list popup counting the balls of event 106 from its set-up, the home bar
// hidden until the missions unlock, its tutorial and its claim popup, and the claim popup paying a
// milestone and handing back to the bar.
#include <gtest/gtest.h>

#include <string>

#include "data/prefs/PrefData.h"
#include "engine/ui/Image.h"
#include "framework/qv/EventDispatcher.h"
#include "meta/countdown/UITimeReset.h"
#include "meta/missions/MissionRewardUI.h"
#include "meta/missions/MissionSliderUI.h"
#include "meta/missions/MissionUI.h"
#include "tests/meta/MetaViewFixture.h"
#include "ui/panel/Constant.h"

namespace meta::test {
namespace {

// A copied mission data asset and a list popup built over it serve each test, and the saved values
// in PrefData carry progress between the list, the bar and the claim popup. Spawned balls travel
// through the global dispatcher to the list, which writes the progress that the bar later reads.
// What the bar asks of the home screen is read back from the hud's request log. Waits are run in
// frames or seconds because buttons, fades and requests appear some time after the call that
// starts them.
class MissionViewsTest : public MetaViewTest {
protected:
    void SetUp() override {
        MetaViewTest::SetUp();
        // LoadData runs on a copy, so what it fills in stays out of the asset that Load hands
        // back.
        data = engine::DataAsset::Copy(*MissionData::Load());
        data->LoadData();
        list = MissionUI::Build(Parent(), data);
        ASSERT_NE(list, nullptr);
    }
    static void Spawn(int level, int times = 1) {
        for (int i = 0; i < times; ++i) Qv::EventDispatcher::Instance().Dispatch(Constant::OnSpawnBall, level);
    }
    engine::Ref<MissionSliderUI> Bar() {
        engine::SceneObject* home = Meta::Views::Build("UI/Layouts/Merge/Home Panel", Parent());
        // EXPECT_NE does not stop the function, so the null checks keep a missing panel or node
        // from being dereferenced. The caller then gets an empty reference.
        engine::SceneObject* node = home != nullptr ? Meta::Views::Node(*home, "MissionBar") : nullptr;
        EXPECT_NE(node, nullptr);
        return node != nullptr ? MissionSliderUI::Attach(*node, data) : engine::Ref<MissionSliderUI>();
    }

    engine::Ref<MissionData> data;
    engine::Ref<MissionUI> list;
};

TEST_F(MissionViewsTest, TheListCountsTargetBallsFromItsSetUpOnceUnlocked) {
    const int target = PrefData::MissionBall();
    Spawn(target, 2);
    EXPECT_EQ(PrefData::MissionProgress(), 0) << "missions count nothing before the first game over";
    PrefData::SetMissionUnlocked(true);
    Spawn(target, 3);
    // Picks a level that is surely not the target: 7 gives 6, and 3 gives 4. Counting these four
    // balls as well would make the progress 7 instead of 3.
    Spawn(target == 7 ? 6 : target + 1, 4);
    // The payload type matters too: a level sent as a string is ignored, even if its digits match
    // the target.
    Qv::EventDispatcher::Instance().Dispatch(Constant::OnSpawnBall, std::string("3"));
    EXPECT_EQ(PrefData::MissionProgress(), 3);

    list->Open();
    Seconds(0.6);
    EXPECT_EQ(TextOf(list->txtProgress), "3/" + std::to_string(PrefData::MissionTarget()));
    EXPECT_FLOAT_EQ(list->progressFill->FillAmount(), data->Ratio());
    EXPECT_EQ(TextOf(list->txtInfo), "COLLECT " + std::to_string(PrefData::MissionTarget()) +
                                         " <color=#3AC821>Ball" + std::to_string(target) +
                                         "</color> WHILE PLAYING TO GET MORE PRECIOUS REWARD");
    size_t rows = 0;
    // The list may hold more row views than the group has items, so the active rows are what is
    // compared.
    for (const engine::Ref<MissionItemView>& row : list->items) rows += row->Owner().ActiveSelf() ? 1u : 0u;
    EXPECT_EQ(rows, data->CurrentGroup()->items.size());
    EXPECT_TRUE(Shown(list->items[0]->lockGroup)) << "nothing claimed yet";
    EXPECT_TRUE(list->lifeTimeUI->active);
    list->Close();
    EXPECT_FALSE(list->lifeTimeUI->active);

    engine::Destroy(&list->Owner());
    Frames(1);
    // Starting again from 0 makes a ball counted by a leftover listener visible as 1.
    PrefData::SetMissionProgress(0);
    Spawn(target);
    EXPECT_EQ(PrefData::MissionProgress(), 0) << "a destroyed list counts no more";
}

TEST_F(MissionViewsTest, TheBarStaysHiddenUntilUnlockedThenTeachesItselfAndOffersAReachedMilestone) {
    engine::Ref<MissionSliderUI> bar = Bar();
    bar->UpdateUI();
    EXPECT_FALSE(bar->Owner().ActiveSelf()) << "hidden until the first game over";

    PrefData::SetMissionUnlocked(true);
    // Full progress makes the tutorial and the first claim due in the same update. The black frame
    // has to be requested first, and the exact list comparison also rejects extra requests.
    PrefData::SetMissionProgress(PrefData::MissionTarget());
    bar->UpdateUI();
    EXPECT_TRUE(bar->Owner().ActiveSelf());
    Frames(2);
    EXPECT_EQ(hud->requests, (std::vector<std::string>{"black frame on", "mission reward 1"}));
    EXPECT_TRUE(Shown(bar->tutorialGroup));
    EXPECT_TRUE(bar->HasOwnCanvas()) << "above the black frame";
    Press(bar->btnCloseTutorial.Get());
    EXPECT_TRUE(PrefData::MissionTutorial());
    EXPECT_FALSE(bar->HasOwnCanvas());
    EXPECT_EQ(hud->requests.back(), "black frame off");

    hud->requests.clear();
    // With nothing reached and the tutorial stored as seen, this update has no reason to request
    // anything.
    PrefData::SetMissionProgress(0);
    bar->UpdateUI();
    Frames(2);
    EXPECT_TRUE(hud->requests.empty()) << "the tutorial shows once, nothing to claim";
    Press(bar->btnSelect.Get());
    EXPECT_EQ(hud->requests, std::vector<std::string>{"mission list"});
}

TEST_F(MissionViewsTest, TheClaimPopupPaysOnceAndRunsTheBarAgain) {
    engine::Ref<MissionSliderUI> bar = Bar();
    engine::Ref<MissionRewardUI> popup = MissionRewardUI::Build(Parent(), data);
    ASSERT_NE(popup, nullptr);
    // The popup needs the bar before it closes, because closing is what runs the bar again.
    popup->slider = bar;
    PrefData::SetMissionUnlocked(true);
    // A pending tutorial would add its black frame request to the list checked at the end.
    PrefData::SetMissionTutorial(true);
    PrefData::SetCash(0);
    // Enough balls for the first two milestones.
    const MissionGroupData& group = *data->CurrentGroup();
    // Targets of 10 and 20, say, give 30, so the second milestone is still reached after the first
    // is paid.
    PrefData::SetMissionProgress(group.items[0].Target + group.items[1].Target);
    popup->SetReward(*data->GetCurrentReward());
    popup->Open();
    Frames(1);
    EXPECT_TRUE(hud->blocked);
    EXPECT_FALSE(Shown(popup->btnClaim));
    // The waits add up to a little over 3.6 s: the button is visible after 3.1 s, while input
    // stays blocked until about 3.5 s.
    Seconds(3.1);
    EXPECT_TRUE(Shown(popup->btnClaim));
    Seconds(0.5);
    EXPECT_FALSE(hud->blocked) << "input is back 3.5 s after the opening";
    Press(popup->btnClaim.Get());
    EXPECT_EQ(PrefData::Cash(), group.items[0].reward.Amount) << "the first milestone's coins";
    EXPECT_EQ(PrefData::MissionClaimed(), 1);
    // Calling the method directly tests its own guard against a second payment, whatever state the
    // button is in.
    popup->ClaimReward();
    EXPECT_EQ(PrefData::MissionClaimed(), 1) << "a press while it fades out pays nothing";

    hud->requests.clear();
    Seconds(0.6);  // the close's timeline runs the bar, which finds the second milestone reached
    Frames(2);
    EXPECT_EQ(hud->requests, std::vector<std::string>{"mission reward 2"});
}

}  // namespace
}  // namespace meta::test
