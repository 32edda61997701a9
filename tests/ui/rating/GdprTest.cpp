// The consent popup: acceptance saved and handed to every waiting token, the two links through the
// platform's browser, and a stored status that names nothing.
#include "ui/rating/PopupGdprManager.h"

#include <gtest/gtest.h>

#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/ui/Button.h"
#include "ui/rating/GdprDI.h"
#include "tests/ui/rating/RatingFixture.h"
#include "ui/window/WindowManager.h"

namespace {

using GdprSystem::GdprDI;
using GdprSystem::GdprStatus;
using GdprSystem::PopupGdprManager;

class GdprTest : public services::test::RatingTest {
protected:
    // Usable only once the popup window exists, so the tests step some frames after Show() before
    // calling it.
    static PopupGdprManager& Popup() { return PopupOf<PopupGdprManager>(); }
};

TEST_F(GdprTest, AcceptingSavesTheConsentClosesThePopupAndResolvesEveryWaitingShow) {
    EXPECT_EQ(GdprDI::Status(), GdprStatus::NotDetermined);
    // Two requests share one popup: the second Show() comes while the window is already up, and
    // neither token has an answer yet.
    auto first = PopupGdprManager::Show();
    Step(30);
    auto second = PopupGdprManager::Show();
    Step(30);
    EXPECT_TRUE(Nimbo::WindowSystem::WindowManager::IsWindowOpeningOrOpened(PopupGdprManager::kWindowPath));
    EXPECT_FALSE(first->IsFinished());

    Popup().buttonAccept->Click();
    // No frame is stepped between the click and these checks, so both tokens and the saved status
    // must change inside the click itself. Only the closing of the window is given frames to
    // finish.
    EXPECT_TRUE(first->HasResulted());
    EXPECT_TRUE(second->HasResulted());
    EXPECT_EQ(GdprDI::Status(), GdprStatus::Authorized);
    Step(60);
    EXPECT_FALSE(Nimbo::WindowSystem::WindowManager::IsWindowOpeningOrOpened(PopupGdprManager::kWindowPath));

    // The status is already Authorized here, yet Show() does not resolve the new token from the
    // stored answer.
    auto later = PopupGdprManager::Show();
    Step(30);
    EXPECT_FALSE(later->IsFinished()) << "a new showing waits for its own answer";
}

TEST_F(GdprTest, TheLinksOpenTheirAddressesAndAnUnsetOneOpensNothing) {
    (void)PopupGdprManager::Show();
    Step(30);
    PopupGdprManager& popup = Popup();
    popup.termsUrl = "https://example.org/terms";
    popup.privacyUrl = "";
    popup.buttonTerms->Click();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Log, "App.OpenURL: https://example.org/terms"));
    // Without this the OpenURL line logged for the terms button would still be there and break the
    // negative check below.
    log_.Clear();
    popup.buttonPrivacy->Click();
    EXPECT_TRUE(log_.Contains(engine::LogKind::Warning, "PopupGdpr: no address set for this link"));
    EXPECT_FALSE(log_.ContainsSubstring(engine::LogKind::Log, "App.OpenURL"));
    EXPECT_EQ(GdprDI::Status(), GdprStatus::NotDetermined) << "a link is no answer";
}

TEST_F(GdprTest, AStoredStatusThatNamesNothingReadsAsNotDetermined) {
    // The raw number goes straight into the save node, past the enum. 3 lies just above the
    // highest status and -1 just below the lowest, and both must fall back instead of being cast.
    const struct {
        int stored;
        GdprStatus read;
    } cases[] = {{0, GdprStatus::NotDetermined}, {1, GdprStatus::Denied}, {2, GdprStatus::Authorized},
                 {3, GdprStatus::NotDetermined}, {-1, GdprStatus::NotDetermined}};
    for (const auto& c : cases) {
        (*(*(*SaveGame::Default())["gdpr"])["gdprStatus"]).SetInt(c.stored);
        EXPECT_EQ(GdprDI::Status(), c.read) << c.stored;
    }
}

}  // namespace
