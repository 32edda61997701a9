// The boot scene's ads objects from designer data: the shipped data builds every piece with nothing
// logged, damaged data is reported with its place and the rest still builds, the sdk settings reach the
// fake network and the second network's key, and a built facade shows full-screen ads over either SDK
// network and over the fake network.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/autoshow/AutoShowAppOpenAds.h"
#include "ads/autoshow/RecordTotalAdsWatched.h"
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"
#include "ads/conditions/AdsConditions.h"
#include "ads/networks/admob/AdmobAdsService.h"
#include "ads/networks/applovin/AppLovinAdsService.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "ads/overlays/ShowingAdsOverlay.h"
#include "ads/setup/AdsSetup.h"
#include "engine/Resources.h"
#include "engine/ui/Text.h"
#include "runtime/Json.h"
#include "tests/ads/AdsFixture.h"
#include "ui/toast/ToastMultiple.h"

namespace ads::test {
namespace {

using namespace Nimbo::AdsSystem::AdsServices;
using engine::LogKind;
using runtime::Json;

// Turns JSON text into the ads objects and flattens what was built into plain strings, so a test
// can compare whole lists at once. Text goes in through BuildText; the results are read from the
// returned AdsObjects, and complaints from the log that the base fixture supplies. That log
// gathers everything since its last Clear, so a test that builds more than once clears it in
// between.
class AdsSetupTest : public AdsTest {
protected:
    // The two names are labels that come back in log messages, such as "Ads setup: Database/Ads:
    // networks[1]: ...", so changing either one breaks the expected texts below. With no sdkAds
    // given, an empty Json stands for having no sdk settings.
    AdsObjects BuildText(std::string_view text, const Json& sdkAds = Json()) {
        return AdsSetup::Build(text, "Database/Ads", sdkAds, "sdk.json");
    }
    // Uses EXPECT because gtest's ASSERT macros return without a value and so cannot stand in a
    // function that returns one. After a failed parse the test goes on with an empty Json.
    static Json ParseJson(std::string_view text) {
        std::optional<Json> json = Json::Parse(text);
        EXPECT_TRUE(json.has_value()) << text;
        return json.value_or(Json());
    }
    // Keeps the order of the manager's list, so comparing the result checks the order of the
    // networks as well as which ones are there.
    static std::vector<std::string> Ids(const AdsManager& manager) {
        std::vector<std::string> ids;
        for (const auto& network : manager.listAdsService) ids.push_back(network->ServiceId());
        return ids;
    }
    // A template, since each format's service has a type of its own. A placement "default" with
    // key "u/1" becomes "default=u/1", and one with an empty key becomes "default=".
    template <class Service>
    static std::vector<std::string> Keys(Service& service) {
        std::vector<std::string> keys;
        for (const AdsPlacement& p : service.GetListPlacement()) keys.push_back(p.name + "=" + p.key);
        return keys;
    }
    // The index is tested first, so a list that is too short gives a failed expectation instead of
    // a read past its end. A null entry or another condition type gives false as well.
    template <class Condition>
    static bool Holds(const std::vector<engine::Ref<AdsCondition>>& list, size_t at) {
        return at < list.size() && dynamic_cast<Condition*>(list[at].Get()) != nullptr;
    }
    // Counts warnings and errors together; ordinary log lines do not make a build count as faulty.
    size_t Warnings() const { return log.CountKind(LogKind::Warning) + log.CountKind(LogKind::Error); }
};

// Build without arguments takes the shipped data, so the values here mirror that data: changing a
// shipped network, key, condition or component checked below means changing this test too.
TEST_F(AdsSetupTest, TheShippedDataBuildsTheWholeFacadeWithNothingLogged) {
    const AdsObjects built = AdsSetup::Build();
    // Comes before the null check, so that a build that yields no manager still prints the log
    // explaining it.
    EXPECT_EQ(Warnings(), 0u) << log.Dump();
    ASSERT_NE(built.manager, nullptr);
    // The objects are handed over inactive and with automatic start off. Whoever builds them
    // decides when to start, by activating the object and then calling Initialize.
    EXPECT_FALSE(built.object->ActiveSelf());
    EXPECT_FALSE(built.manager->autoInitializeOnStart);
    EXPECT_EQ(Ids(*built.manager), (std::vector<std::string>{"fake", "admob", "applovin"}));
    EXPECT_EQ(built.fake->activeMode, Fake::FakeAdsActiveMode::On);

    EXPECT_EQ(Keys(built.admob->interstitial),
              (std::vector<std::string>{"default=adnet-a/app/interstitial"}));
    EXPECT_EQ(Keys(built.admob->collapsibleBanner),
              (std::vector<std::string>{"default=adnet-a/app/collapsible-banner"}));
    EXPECT_EQ(Keys(built.appLovin->mRec), (std::vector<std::string>{"default=adnet-b/app/mrec"}));
    EXPECT_TRUE(built.appLovin->sdkKey.empty()) << "the SDK key is a player setting, never designer data";

    const AdsManager& m = *built.manager;
    // An ASSERT, because the identity checks further down index this list directly and would read
    // past the end of an empty one.
    ASSERT_EQ(m.interstitial.listCondition.size(), 3u);
    EXPECT_TRUE(Holds<AdsCondition_RemovedAdsForever>(m.interstitial.listCondition, 0));
    EXPECT_TRUE(Holds<AdsCondition_AfterSecondOpenGame>(m.interstitial.listCondition, 1));
    EXPECT_TRUE(Holds<InterstitialCondition_CappingTime>(m.interstitial.listCondition, 2));
    EXPECT_TRUE(m.rewarded.listCondition.empty()) << "a rewarded ad is the player's own choice";
    ASSERT_EQ(m.appOpen.listCondition.size(), 3u);
    EXPECT_TRUE(Holds<AOACondition_NumberTimeOpenGame>(m.appOpen.listCondition, 1));
    EXPECT_TRUE(Holds<AOACondition_CappingTime>(m.appOpen.listCondition, 2));
    // One remove-ads condition serves every format.
    EXPECT_EQ(m.appOpen.listCondition[0], m.interstitial.listCondition[0]);
    // The size of this list was not checked before, so at() is used: on an empty list it throws,
    // where operator[] would be undefined behaviour.
    EXPECT_EQ(m.native.listCondition.at(0), m.interstitial.listCondition[0]);

    const AutoShowAppOpenAds* autoShow = built.object->GetComponent<AutoShowAppOpenAds>();
    ASSERT_NE(autoShow, nullptr);
    EXPECT_FALSE(autoShow->showWhenOpenApp) << "the boot shows the launch ad itself";
    EXPECT_TRUE(autoShow->showEveryTimeResumeApp);
    EXPECT_NE(built.object->GetComponent<RecordTotalAdsWatched>(), nullptr);
    EXPECT_NE(built.object->GetComponent<ToastWhenShowRewardAdsFailed>(), nullptr);
    EXPECT_NE(built.object->GetComponent<ShowingAdsOverlayManager>(), nullptr);
}

// Each row pairs one kind of damage with a piece of the message it must log and the networks that
// must remain. Messages are matched as substrings, so a row can leave out the common prefix or, as
// with broken JSON, the parser's own wording.
TEST_F(AdsSetupTest, DamagedDataIsReportedWithItsPlaceAndTheRestStillBuilds) {
    struct Case {
        const char* name;
        const char* data;
        const char* logged;  // a warning, or for a file that is no object, an error
        // The ids expected after the damage, in order. An empty list means that the facade is
        // built with no network at all.
        std::vector<std::string> networks;
    };
    // Two fallbacks differ here. Text that cannot be read as an object gives the fake network
    // alone, while a readable object whose "networks" is not a list gives no network. Bad entries
    // inside a list are dropped one by one: ["admob", "adnet", 7] leaves just "admob".
    const Case cases[] = {
        {"not json", R"({"networks": ["admob",)", "Ads setup: Database/Ads: ", {"fake"}},
        {"not an object",
         R"(["admob"])",
         "Ads setup: Database/Ads: not a JSON object; the fake network alone",
         {"fake"}},
        {"unknown network",
         R"({"networks": ["admob", "adnet", 7]})",
         "Ads setup: Database/Ads: networks[1]: unknown network \"adnet\"; left out",
         {"admob"}},
        {"network twice",
         R"({"networks": ["admob", "admob", "fake"]})",
         "networks[1]: network \"admob\" given twice; left out",
         {"admob", "fake"}},
        {"networks not a list", R"({"networks": "admob"})", "networks: needs a list; left out", {}},
        {"unknown top member",
         R"({"networks": ["fake"], "netwroks": []})",
         "netwroks: unknown member",
         {"fake"}},
        {"unknown condition",
         R"({"networks": ["fake"], "formats": {"interstitial": {"conditions": ["capping"]}}})",
         "formats.interstitial.conditions[0]: unknown condition \"capping\"; left out",
         {"fake"}},
        {"unknown format",
         R"({"networks": ["fake"], "formats": {"video": {}}})",
         "formats.video: unknown format; left out",
         {"fake"}},
        {"format not served",
         R"({"networks": ["applovin"], "applovin": {"collapsibleBanner": []}})",
         "applovin.collapsibleBanner: the network does not serve this format; left out",
         {"applovin"}},
        {"bad placement",
         R"({"networks": ["admob"], "admob": {"rewarded": [{"name": "default"}]}})",
         "admob.rewarded[0]: needs {\"name\": text, \"key\": text}; left out",
         {"admob"}},
        {"bad mode",
         R"({"networks": ["fake"], "fake": {"activeMode": "always"}})",
         "fake.activeMode: needs one of \"on\", \"off\", \"onlyOnEditor\"; left out",
         {"fake"}},
        {"bad number",
         R"({"networks": ["fake"], "fake": {"delayShowAds": -1}})",
         "fake.delayShowAds: needs a number of seconds, 0 or more",
         {"fake"}},
        {"bad child tag",
         R"({"networks": ["admob"], "admob": {"childDirected": 3}})",
         "admob.childDirected: needs a whole number from -1 to 1",
         {"admob"}},
        {"bad overlay", R"({"networks": ["fake"], "overlay": "big"})", "overlay: needs one of", {"fake"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, a message logged by an earlier row could satisfy the check of a later one.
        log.Clear();
        const AdsObjects built = BuildText(c.data);
        // Even the worst input must yield a manager. A null one ends the whole test, rows after it
        // included, since the lines below dereference it.
        ASSERT_NE(built.manager, nullptr);
        EXPECT_FALSE(built.object->ActiveSelf());
        EXPECT_FALSE(built.manager->autoInitializeOnStart);
        // The row does not say which kind it expects, so either is accepted; the full log is
        // printed when neither holds the text.
        EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, c.logged) ||
                    log.ContainsSubstring(LogKind::Error, c.logged))
            << log.Dump();
        EXPECT_EQ(Ids(*built.manager), c.networks);
    }
}

// Damage is handled member by member: a bad value loses just itself, and its neighbours in the
// same object still apply.
TEST_F(AdsSetupTest, WhatIsLeftOutKeepsItsDefaultAndTheRestApplies) {
    // Of the three interstitial placements the second repeats the name "default", so the first one
    // wins and u/1 and u/3 remain. The doubled condition likewise leaves one.
    const AdsObjects built = BuildText(R"({
        "networks": ["admob"],
        "admob": {"enableTestMode": "yes", "childDirected": 1,
                  "interstitial": [{"name": "default", "key": "u/1"}, {"name": "default", "key": "u/2"},
                                   {"name": "second", "key": "u/3"}]},
        "formats": {"interstitial": {"conditions": ["removedAdsForever", "removedAdsForever"],
                                     "defaultShowDelayDuration": 2.5}}})");
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "admob.enableTestMode: needs true or false"));
    EXPECT_TRUE(
        log.ContainsSubstring(LogKind::Warning, "admob.interstitial[1]: placement \"default\" given twice"));
    EXPECT_TRUE(log.ContainsSubstring(
        LogKind::Warning, "formats.interstitial.conditions[1]: condition \"removedAdsForever\" given twice"));
    // The text "yes" is not taken as true, so the flag keeps its default of false, while
    // childDirected beside it is applied.
    EXPECT_FALSE(built.admob->enableTestMode);
    EXPECT_EQ(built.admob->tagForChildDirectedTreatment, sdk::adnet_a::ChildDirected::Yes);
    EXPECT_EQ(Keys(built.admob->interstitial), (std::vector<std::string>{"default=u/1", "second=u/3"}));
    // A format the data leaves out keeps the network's own list.
    EXPECT_EQ(Keys(built.admob->rewarded), (std::vector<std::string>{"default="}));
    EXPECT_EQ(built.manager->interstitial.listCondition.size(), 1u);
    EXPECT_FLOAT_EQ(built.manager->interstitial.defaultShowDelayDuration, 2.5f);
    // The data names neither an automatic app-open show nor an overlay, and in that case the
    // components are not added to the object.
    EXPECT_EQ(built.object->GetComponent<AutoShowAppOpenAds>(), nullptr);
    EXPECT_EQ(built.object->GetComponent<ShowingAdsOverlayManager>(), nullptr);
}

// The sdk settings win over the designer data: the fake network is "on" in the data and "off" in
// the settings, and ends Off.
TEST_F(AdsSetupTest, TheSdkSettingsSetTheFakeModesAndTheSecondNetworksKey) {
    const Json sdkAds = ParseJson(R"({
        "fake": {"activeMode": "off", "showMode": "silent", "delayShowAds": 2},
        "applovin": {"sdkKey": "key-from-settings"},
        "adnet_a": {"load": "ok"}})");
    const AdsObjects built =
        BuildText(R"({"networks": ["fake", "applovin"], "fake": {"activeMode": "on"}})", sdkAds);
    // Also shows that the "adnet_a" block in the settings is passed over without a warning,
    // although unknown members inside the "fake" block are reported further down.
    EXPECT_EQ(Warnings(), 0u) << log.Dump();
    EXPECT_EQ(built.fake->activeMode, Fake::FakeAdsActiveMode::Off);
    EXPECT_EQ(built.fake->showMode, Fake::FakeAdsShowMode::Silent);
    EXPECT_FLOAT_EQ(built.fake->delayShowAds, 2.0f);
    EXPECT_EQ(built.appLovin->sdkKey, "key-from-settings");

    log.Clear();
    // Wrong settings are reported and skipped in the same way as wrong data. The number 1 is no
    // mode name and the data gives none either, so the mode stays at OnlyOnEditor.
    const AdsObjects wrong =
        BuildText(R"({"networks": ["fake"]})", ParseJson(R"({"fake": {"activeMode": 1, "colour": "red"}})"));
    EXPECT_EQ(wrong.fake->activeMode, Fake::FakeAdsActiveMode::OnlyOnEditor);
    // The reported path starts with "ads." although BuildText is handed the inner object; it names
    // the place within the whole settings file.
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "sdk settings: sdk.json: ads.fake.activeMode"))
        << log.Dump();
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "ads.fake.colour")) << log.Dump();
}

// The facade built from data, started as the boot starts it, over each network with no conditions in
// the way: an interstitial and a rewarded ad show and end with their results; the blocking overlay is up
// only while they show.
TEST_F(AdsSetupTest, ABuiltFacadeShowsFullScreenAdsOverEachNetwork) {
    for (const char* network : {"admob", "applovin", "fake"}) {
        SCOPED_TRACE(network);
        // The facade is reached through static calls, so each round needs a fresh engine and
        // fixture. Tearing down first keeps the calls paired with the SetUp and TearDown that
        // gtest makes around the test.
        TearDown();
        SetUp();
        log.Clear();
        // One text serves all three rounds: settings for networks that are not listed stay in and
        // must log nothing. The delay of 0 takes away the wait before an interstitial, and
        // "silent" lets the fake ad end without a player.
        const std::string data = std::string(R"({"networks": [")") + network + R"("],
            "fake": {"activeMode": "on", "showMode": "silent"},
            "admob": {"interstitial": [{"name": "default", "key": "a/inter"}],
                      "rewarded": [{"name": "default", "key": "a/rewarded"}]},
            "applovin": {"interstitial": [{"name": "default", "key": "b/inter"}],
                         "rewarded": [{"name": "default", "key": "b/rewarded"}]},
            "formats": {"interstitial": {"defaultShowDelayDuration": 0}},
            "overlay": "full"})";
        const AdsObjects built = BuildText(data);
        EXPECT_EQ(Warnings(), 0u) << log.Dump();
        // Activation comes first, as the build leaves the object inactive, and Initialize is
        // called by hand because automatic start is off.
        built.object->SetActive(true);
        built.manager->Initialize();
        Seconds(3.0);  // start-up, the first reload pass and the loads
        ASSERT_TRUE(AdsManager::IsInitialized());
        auto* overlay = built.object->GetComponent<ShowingAdsOverlayManager>()->OverlayUI();
        ASSERT_NE(overlay, nullptr);

        auto interstitial = AdsManager::Interstitial()->Show("test", "setup");
        // The limit of 600 frames turns a show that never ends into a failed assertion instead of
        // an endless loop.
        for (int i = 0; i < 600 && !interstitial->IsFinished(); ++i) Frame();
        ASSERT_TRUE(interstitial->HasResulted());
        // Interstitials end Skipped on every network (the fake one's silent show too).
        EXPECT_EQ(interstitial->Result(), ShowInterstitialResult::Skipped);
        EXPECT_FALSE(overlay->IsOpen());

        Seconds(3.0);  // the reload after the show
        auto rewarded = AdsManager::Rewarded()->Show("test", "setup");
        bool overlayWhileShowing = false;
        // The overlay is sampled before each frame, beginning right after Show, and one sighting
        // is enough. Sampling after the loop would miss it, since by then it must be closed again.
        for (int i = 0; i < 600 && !rewarded->IsFinished(); ++i) {
            overlayWhileShowing = overlayWhileShowing || overlay->IsOpen();
            Frame();
        }
        ASSERT_TRUE(rewarded->HasResulted());
        EXPECT_EQ(rewarded->Result(), ShowRewardedResult::Finished);
        EXPECT_FALSE(overlay->IsOpen());
        // A silent fake show can be over within a single frame, so the overlay is not required to
        // have been seen for that network.
        if (std::string_view(network) != "fake") {
            EXPECT_TRUE(overlayWhileShowing);
        }
        EXPECT_FALSE(AdsManager::IsShowingAnyFullScreenAds());
    }
}

// The fake network is listed but switched off, so the facade starts normally and yet has no
// network able to serve the request.
TEST_F(AdsSetupTest, ARewardedAdThatCannotShowTellsThePlayerOnce) {
    const AdsObjects built = BuildText(R"({"networks": ["fake"], "fake": {"activeMode": "off"},
                                           "toastWhenShowRewardAdsFailed": "No ad now"})");
    built.object->SetActive(true);
    built.manager->Initialize();
    Seconds(1.5);
    auto first = AdsManager::Rewarded()->Show("test", "toast");
    Frame();
    ASSERT_TRUE(first->HasResulted());
    // The result tells "no network was ready" apart from an ad that started and failed.
    EXPECT_EQ(first->Result(), ShowRewardedResult::NoAdsServiceReady);
    Nimbo::ToastSystem::ToastMultiple* toast = Nimbo::ToastSystem::ToastMultiple::Instance();
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Showing().size(), 1u);
    EXPECT_EQ(toast->m_textMessage->GetText(), "No ad now");

    // A rewarded ad that plays says nothing.
    built.fake->activeMode = Fake::FakeAdsActiveMode::On;
    // Both modes are changed on the running service and count from the next Show, without a
    // rebuild or a second Initialize.
    built.fake->showMode = Fake::FakeAdsShowMode::Silent;
    auto second = AdsManager::Rewarded()->Show("test", "toast");
    Frame();
    ASSERT_TRUE(second->HasResulted());
    EXPECT_EQ(second->Result(), ShowRewardedResult::Finished);
    // The count is still 1 because the first toast is on screen; a toast for the second show would
    // have made it 2.
    EXPECT_EQ(toast->Showing().size(), 1u);
}

}  // namespace
}  // namespace ads::test
