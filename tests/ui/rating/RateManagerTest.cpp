// The rating flow: the star popup's branches and counters, the store's review over its stand-in (ticket
// reuse, errors), the busy rule, and the close button's delay in real time.
#include "ui/rating/RateManager.h"

#include <gtest/gtest.h>

#include "data/SaveGame/SaveGame.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "sdk/review/StoreReview.h"
#include "ui/rating/GoogleInAppReviewRateService.h"
#include "ui/rating/PopupLoadingRateManager.h"
#include "ui/rating/PopupRateManager.h"
#include "ui/rating/RateDI.h"
#include "tests/sdk/CallRecorder.h"
#include "tests/ui/rating/RatingFixture.h"

namespace {

using RateSystem::PopupRateManager;
using RateSystem::RateDI;
using RateSystem::RateManager;
using RateSystem::RateResult;
using RateSystem::RateResultData;
using sdk::review::ReviewTicket;
using sdk::review::StoreReview;
using Token = std::shared_ptr<WaitToken<RateResultData>>;

class RateTest : public services::test::RatingTest {
protected:
    static PopupRateManager& Popup() { return PopupOf<PopupRateManager>(); }
    // IsAlive() comes first so that a destroyed button counts as hidden and is not dereferenced.
    // ActiveInHierarchy() also reports a button as hidden when only a parent is inactive.
    static bool Shown(const engine::Ref<engine::Button>& button) {
        return button.IsAlive() && button->Owner().ActiveInHierarchy();
    }
    // Steps until the token finished (at most 10 s).
    void Await(const Token& token) {
        // Stops in the frame in which the token finishes, so checks that follow see the state at
        // that moment and not some frames later.
        for (int i = 0; i < 600 && !token->IsFinished(); ++i) Step();
        ASSERT_TRUE(token->IsFinished());
    }

    sdk::test::CallRecorder calls;
};

TEST_F(RateTest, TheStarPopupsAnswerDecidesTheReviewAndTheSavedStars) {
    // The result and the saved stars are separate. Closing after touching two stars reports
    // {HasInfo, false, 0} but still saves 2. A store failure does not alter the result either:
    // five stars stay {HasInfo, true, 5}. The reviewed column means that the sheet was launched,
    // not that it succeeded, so it is true for a failed sheet and false for a failed ticket.
    const struct {
        const char* story;
        int stars;  // touched, 0: none
        bool rate;  // the rate button, else the close button
        const char* request;  // the store's ticket: "ok" or "fail"
        const char* launch;
        RateResultData result;
        int saved;
        bool reviewed;
    } cases[] = {
        {"closed after two stars", 2, false, "ok", "ok", {RateResult::HasInfo, false, 0}, 2, false},
        {"closed untouched", 0, false, "ok", "ok", {RateResult::HasInfo, false, 0}, 0, false},
        {"three stars stay in the game", 3, true, "ok", "ok", {RateResult::HasInfo, true, 3}, 3, false},
        {"four stars go to the store", 4, true, "ok", "ok", {RateResult::HasInfo, true, 4}, 4, true},
        {"five stars, the ticket failed", 5, true, "fail", "ok", {RateResult::HasInfo, true, 5}, 5, false},
        {"five stars, the sheet failed", 5, true, "ok", "fail", {RateResult::HasInfo, true, 5}, 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.story);
        // Running the fixture by hand gives each row a fresh save, otherwise the open count would
        // reach 2 in the second row. The recorder is a member that outlives this cycle, so it is
        // cleared separately.
        TearDown();
        SetUp();
        calls.Clear();
        using sdk::Reply;
        // The conversion to std::string matters, because == on two const char* values compares
        // addresses and not text.
        if (std::string(c.request) == "fail")
            StoreReview::Get().RequestScript().Always(Reply<ReviewTicket>::Fail(2, "no network").AfterFrames(3));
        if (std::string(c.launch) == "fail") StoreReview::Get().LaunchScript().Always(Reply<>::Fail(5, "internal"));
        const Token token = RateManager::ShowRate(true);
        Step(30);
        EXPECT_TRUE(PopupRateManager::IsOpeningOrOpened());
        EXPECT_EQ(RateDI::OpenCount(), 1) << "counted as the popup opens";
        PopupRateManager& popup = Popup();
        // The rate button stays hidden until a star is touched, so a rating of zero cannot be
        // submitted.
        EXPECT_FALSE(Shown(popup.buttonRate));
        // Stars count from 1 and the list from 0, so four stars click index 3. With 0 nothing is
        // touched.
        if (c.stars > 0) popup.listButtonStar[static_cast<size_t>(c.stars - 1)]->Click();
        if (c.rate) {
            ASSERT_TRUE(Shown(popup.buttonRate));
            popup.buttonRate->Click();
        } else {
            // The close button appears only after its delay, so this branch has to wait before it
            // can click.
            StepSeconds(1.5);
            ASSERT_TRUE(Shown(popup.buttonClose));
            popup.buttonClose->Click();
        }
        Await(token);
        EXPECT_EQ(token->Result(), c.result);
        EXPECT_EQ(RateDI::StarRated(), c.saved);
        EXPECT_EQ(RateDI::OpenCount(), 1);
        // The step from three to four stars is where the store comes in: three launches nothing,
        // four launches once.
        EXPECT_EQ(calls.Count("review", "LaunchFlow"), c.reviewed ? 1u : 0u);
        // The busy flag must already be down when the token finishes, since no frame is stepped in
        // between. A caller may then start a new flow straight from the answer.
        EXPECT_FALSE(RateManager::isInRateProcess());
    }
}

TEST_F(RateTest, TouchingAStarLightsItAndTheOnesBeforeIt) {
    (void)RateManager::ShowRate(true);
    Step(30);
    PopupRateManager& popup = Popup();
    ASSERT_EQ(popup.listButtonStar.size(), 5u);
    // The last touch wins, even when it lowers the rating. Index 2 lights three stars, then index
    // 1 brings it back to two, leaving indices 0 and 1 lit and the third dark again.
    popup.listButtonStar[2]->Click();
    popup.listButtonStar[1]->Click();
    EXPECT_EQ(popup.NumberStarRated, 2);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(popup.listButtonStar[i]->GetComponent<engine::Image>()->GetSprite(),
                  i < 2 ? popup.starNormal : popup.starEmpty)
            << i;
}

TEST_F(RateTest, ASecondRequestWhileAFlowRunsAnswersErrorAndCountsNothing) {
    const Token first = RateManager::ShowRate(true);
    Step(5);
    const Token second = RateManager::ShowRate(true);
    // The refusal comes back as an already finished token, without a frame in between, and applies
    // with and without the star popup. The count of 1 belongs to the first flow, which keeps
    // running undisturbed.
    ASSERT_TRUE(second->IsFinished());
    EXPECT_EQ(second->Result().Result, RateResult::Error);
    const Token third = RateManager::ShowRate(false);
    EXPECT_EQ(third->Result().Result, RateResult::Error);
    EXPECT_EQ(RateDI::OpenCount(), 1);
    EXPECT_FALSE(first->IsFinished());
}

TEST_F(RateTest, TheCloseButtonWaitsOneAndAHalfSecondsOfRealTimeEvenWhileTheGameIsPaused) {
    // At scale 0 scaled time stands still, so a delay measured in it would never end and the
    // player could not close the popup.
    engine::Time::SetScale(0.0f);
    (void)RateManager::ShowRate(true);
    Step();
    PopupRateManager& popup = Popup();
    // The two checks bracket the 1.5 s limit: hidden after about 1.4 s, shown after about 1.55 s.
    StepSeconds(1.4);
    EXPECT_FALSE(Shown(popup.buttonClose));
    StepSeconds(0.15);
    EXPECT_TRUE(Shown(popup.buttonClose));
}

TEST_F(RateTest, AReviewTicketIsReusedFor180SecondsOfRealTime) {
    using RateSystem::GoogleInAppReviewRateService;
    // Calls the service directly, past RateManager, so neither popup nor the busy rule takes part.
    const auto review = [this] {
        const Token token = GoogleInAppReviewRateService::ShowRate();
        Await(token);
        return token->Result().Result;
    };
    EXPECT_EQ(review(), RateResult::NoInfo);
    // The ticket's age runs from its request, not from its last use. At 170 s it is reused; 11 s
    // later it is 181 s old and a second request is made. If the review at 170 s renewed it, the
    // count would still be 1.
    StepSeconds(170);
    EXPECT_EQ(review(), RateResult::NoInfo);
    EXPECT_EQ(calls.Count("review", "RequestFlow"), 1u) << "the ticket is reused";
    StepSeconds(11);
    EXPECT_EQ(review(), RateResult::NoInfo);
    EXPECT_EQ(calls.Count("review", "RequestFlow"), 2u);
    EXPECT_EQ(GoogleInAppReviewRateService::state(), GoogleInAppReviewRateService::State::ReadyToLaunch);

    // A failed launch drops the ticket and returns the state to None. That is why the next review
    // has to request again and meets the scripted request failure; with a ticket still kept it
    // would go directly to the launch.
    StoreReview::Get().LaunchScript().Then(sdk::Reply<>::Fail(4, "refused"));
    EXPECT_EQ(review(), RateResult::Error);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Log, "LaunchReviewFlow has error: RequestRefused"));
    EXPECT_EQ(GoogleInAppReviewRateService::state(), GoogleInAppReviewRateService::State::None);
    StoreReview::Get().RequestScript().Then(sdk::Reply<ReviewTicket>::Fail(1, "no store"));
    EXPECT_EQ(review(), RateResult::Error);
    EXPECT_TRUE(log_.Contains(engine::LogKind::Log, "Request inapp review has error: StoreMissing"));
    StoreReview::Get().RequestScript().Then(sdk::Reply<ReviewTicket>::Throws("broken"));
    EXPECT_EQ(review(), RateResult::Error) << "an exception of the SDK is an error";
}

TEST_F(RateTest, AStoreThatNeverAnswersEndsTheReviewWithAnErrorAtItsLimit) {
    using RateSystem::GoogleInAppReviewRateService;
    struct Case {
        const char* step;
        float limit;
        const char* line;
    };
    // The limits come from the service's constants, but the log lines spell out 30 s and 120 s, so
    // changing a constant means changing its text here too.
    const Case cases[] = {
        {"request", GoogleInAppReviewRateService::kRequestLimitSeconds,
         "Request inapp review got no answer within 30 s"},
        {"launch", GoogleInAppReviewRateService::kLaunchLimitSeconds, "LaunchReviewFlow got no answer within 120 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // 200 s is longer than the 180 s a ticket is kept. A kept ticket would skip the request
        // step, and its scripted silence would never be met.
        StepSeconds(200);  // no ticket kept from the case before
        if (std::string(c.step) == "request") {
            StoreReview::Get().RequestScript().Then(sdk::Reply<ReviewTicket>::Never());
        } else {
            StoreReview::Get().LaunchScript().Then(sdk::Reply<>::Never());
        }
        const Token token = RateManager::ShowRate(false);
        // Checks both sides of the limit: a request is still pending after 29 s and has ended
        // after 31 s, a launch after 119 s and 121 s.
        StepSeconds(static_cast<double>(c.limit) - 1.0);
        EXPECT_FALSE(token->IsFinished());
        StepSeconds(2.0);
        ASSERT_TRUE(token->IsFinished());
        EXPECT_EQ(token->Result().Result, RateResult::Error);
        EXPECT_TRUE(log_.Contains(engine::LogKind::Error, c.line));
        EXPECT_EQ(RateDI::OpenCount(), 0);
    }
}

TEST_F(RateTest, WithoutTheStarPopupTheReviewRunsBehindTheLoadingPopup) {
    // The 20 frames hold the sheet open long enough for the loading popup to be seen at frame 10.
    StoreReview::Get().LaunchScript().Then(sdk::Reply<>::Ok().AfterFrames(20));
    const Token token = RateManager::ShowRate(false);
    Step(10);
    EXPECT_TRUE(Nimbo::WindowSystem::WindowManager::IsWindowOpeningOrOpened(
        RateSystem::PopupLoadingRateManager::kWindowPath));
    Await(token);
    EXPECT_EQ(token->Result().Result, RateResult::NoInfo);
    // There is no star popup to count here, so the successful review is what raises the count. The
    // failing one below leaves it at 1.
    EXPECT_EQ(RateDI::OpenCount(), 1);
    // The token finishes before the loading popup has necessarily gone, so its closing gets frames
    // of its own.
    Step(30);
    EXPECT_FALSE(Nimbo::WindowSystem::WindowManager::IsWindowOpeningOrOpened(
        RateSystem::PopupLoadingRateManager::kWindowPath));

    StoreReview::Get().LaunchScript().Then(sdk::Reply<>::Fail(5, "internal"));
    const Token failed = RateManager::ShowRate(false);
    Await(failed);
    EXPECT_EQ(failed->Result().Result, RateResult::Error);
    EXPECT_EQ(RateDI::OpenCount(), 1) << "an error does not count";
}

}  // namespace
