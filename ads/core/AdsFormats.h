/*
 * Gives templates their compile-time facts about a format: code written over a tag F reads F::Cell
 * or F::word and calls F::LiveEvents or F::ServiceOf, so no tag object is needed. Cells, services,
 * managers and events are only forward declared, so their headers can include this one without a
 * cycle. Full-screen and view tags do not have the same members, and a template compiles only with
 * tags that have each member it uses.
 */
#pragma once
// The formats as types: one tag per format names its cell, status, events, results and manager, its word
// in log texts, and how a cell or a manager reaches its counterparts. The cell, placement-service and
// manager families are templates over these tags; the game uses the named classes of each family
// (InterstitialAdsCell, RewardedAdsServiceQuickStart, MRecAdsManager, ...).
#include <cstdint>
#include <string_view>

#include "ads/core/AdsFormat.h"
#include "ads/core/AdsResults.h"
#include "ads/core/ViewPositions.h"
#include "ads/core/ViewSizes.h"

namespace Nimbo::AdsSystem {

class AdsService;

// The fixed underlying type lets these enums be held and passed by value before their values are
// known. The full definitions must repeat int32_t.
enum class InterstitialAdsCellStatus : int32_t;
enum class AppOpenAdsCellStatus : int32_t;
enum class RewardedAdsCellStatus : int32_t;
enum class BannerAdsCellStatus : int32_t;
enum class CollapsibleBannerAdsCellStatus : int32_t;
enum class MRecAdsCellStatus : int32_t;

// Used as the cell of the interstitial and app-open tags; rewarded names a class of its own
// instead.
template <class F>
class FullScreenAdsCell;
template <class F>
class ViewAdsCell;
// A plain class, not a template over a tag, so generic code should reach the cell through F::Cell
// and not assume FullScreenAdsCell<F>.
class RewardedAdsCell;
template <class F>
class FullScreenAdsService;
template <class F>
class ViewAdsService;
// Native has a service and a manager declared here but no tag, so templates over the tags cannot
// be used with it through this header.
class NativeAdsService;
class InterstitialAdsManager;
class RewardedAdsManager;
class AppOpenAdsManager;
class BannerAdsManager;
class CollapsibleBannerAdsManager;
class MRecAdsManager;
class NativeAdsManager;
class BannerAdsSelector;
class CollapsibleBannerAdsSelector;
class MRecAdsSelector;
// Incomplete types here: pointers to them are fine, but reading a member needs the header that
// defines them.
struct InterstitialEvents;
struct InterstitialPhaseEvents;
struct RewardedEvents;
struct RewardedPhaseEvents;
struct AppOpenEvents;
struct AppOpenPhaseEvents;
struct BannerEvents;
struct BannerPhaseEvents;
struct CollapsibleBannerEvents;
struct CollapsibleBannerPhaseEvents;
struct MRecEvents;
struct MRecPhaseEvents;

// Cell and Service name templates over this struct while it is still incomplete. That works
// because an alias alone does not instantiate the template.
struct InterstitialFormat {
    static constexpr AdsFormat format = AdsFormat::Interstitial;
    static constexpr std::string_view word = "interstitial";
    using CellStatus = InterstitialAdsCellStatus;
    using Cell = FullScreenAdsCell<InterstitialFormat>;
    using Service = FullScreenAdsService<InterstitialFormat>;
    using Manager = InterstitialAdsManager;
    using Events = InterstitialEvents;
    using PhaseEvents = InterstitialPhaseEvents;
    using ShowResult = ShowInterstitialResult;
    using ValidateResult = ValidateInterstitialResult;
    // The show result of a cell that ended ShowSuccess.
    static constexpr ShowResult successResult = ShowResult::Skipped;

    // The cell events of the live facade's format manager, or null without a facade.
    static Events* LiveEvents();
    // Lets generic code reach its own format's service on whichever network it is given.
    static Service& ServiceOf(AdsService& network);
};

// Has no successResult: a rewarded ad that was shown may end Skipped or Finished, and only
// Finished earns the reward, so one constant cannot stand for both. A template that uses
// F::successResult does not compile with this tag.
struct RewardedFormat {
    static constexpr AdsFormat format = AdsFormat::Rewarded;
    static constexpr std::string_view word = "rewarded";
    using CellStatus = RewardedAdsCellStatus;
    using Cell = RewardedAdsCell;
    using Service = FullScreenAdsService<RewardedFormat>;
    using Manager = RewardedAdsManager;
    using Events = RewardedEvents;
    using PhaseEvents = RewardedPhaseEvents;
    using ShowResult = ShowRewardedResult;
    using ValidateResult = ValidateRewardedResult;

    // The pointer leads into the manager object itself, so it must not be kept beyond the
    // manager's life.
    static Events* LiveEvents();
    static Service& ServiceOf(AdsService& network);
};

struct AppOpenFormat {
    static constexpr AdsFormat format = AdsFormat::AppOpen;
    static constexpr std::string_view word = "appOpen";
    using CellStatus = AppOpenAdsCellStatus;
    using Cell = FullScreenAdsCell<AppOpenFormat>;
    using Service = FullScreenAdsService<AppOpenFormat>;
    using Manager = AppOpenAdsManager;
    using Events = AppOpenEvents;
    using PhaseEvents = AppOpenPhaseEvents;
    using ShowResult = ShowAppOpenResult;
    using ValidateResult = ValidateAppOpenResult;
    // Success here and Skipped for interstitials are both 4, but they print under different names,
    // so generic code should use this constant and not the number.
    static constexpr ShowResult successResult = ShowResult::Success;

    static Events* LiveEvents();
    static Service& ServiceOf(AdsService& network);
};

// View tags add a selector, a position and a size to what the full-screen tags carry. Their
// validate results have no SuccessButFailedOnShow, so code shared with full-screen formats cannot
// name that value.
struct BannerFormat {
    static constexpr AdsFormat format = AdsFormat::Banner;
    static constexpr std::string_view word = "banner";
    // Differs from word only in its capital first letter; the two are separate literals, so a
    // change to one must be repeated in the other.
    static constexpr std::string_view showErrorWord = "Banner";
    using CellStatus = BannerAdsCellStatus;
    using Cell = ViewAdsCell<BannerFormat>;
    using Service = ViewAdsService<BannerFormat>;
    using Manager = BannerAdsManager;
    using Selector = BannerAdsSelector;
    using Events = BannerEvents;
    using PhaseEvents = BannerPhaseEvents;
    using ShowResult = ShowBannerResult;
    using ValidateResult = ValidateBannerResult;
    using Position = BannerPosition;
    using Size = BannerSize;
    // A freshly loaded view goes on screen at once (else it waits hidden for a show).
    static constexpr bool showOnLoaded = false;

    static Events* LiveEvents();
    static Service& ServiceOf(AdsService& network);
};

struct CollapsibleBannerFormat {
    static constexpr AdsFormat format = AdsFormat::CollapsibleBanner;
    static constexpr std::string_view word = "collapsibleBanner";
    static constexpr std::string_view showErrorWord = "CollapsibleBanner";
    using CellStatus = CollapsibleBannerAdsCellStatus;
    using Cell = ViewAdsCell<CollapsibleBannerFormat>;
    using Service = ViewAdsService<CollapsibleBannerFormat>;
    using Manager = CollapsibleBannerAdsManager;
    using Selector = CollapsibleBannerAdsSelector;
    using Events = CollapsibleBannerEvents;
    using PhaseEvents = CollapsibleBannerPhaseEvents;
    using ShowResult = ShowCollapsibleBannerResult;
    using ValidateResult = ValidateCollapsibleBannerResult;
    using Position = CollapsibleBannerPosition;
    using Size = CollapsibleBannerSize;
    // The one view tag set to true: a collapsible banner appears as soon as it loads, so starting
    // a load can put an ad on screen without a further show. Banner and MRec wait hidden.
    static constexpr bool showOnLoaded = true;

    static Events* LiveEvents();
    static Service& ServiceOf(AdsService& network);
};

struct MRecFormat {
    static constexpr AdsFormat format = AdsFormat::MRec;
    static constexpr std::string_view word = "mRec";
    static constexpr std::string_view showErrorWord = "MRec";
    using CellStatus = MRecAdsCellStatus;
    using Cell = ViewAdsCell<MRecFormat>;
    using Service = ViewAdsService<MRecFormat>;
    using Manager = MRecAdsManager;
    using Selector = MRecAdsSelector;
    using Events = MRecEvents;
    using PhaseEvents = MRecPhaseEvents;
    using ShowResult = ShowMRecResult;
    using ValidateResult = ValidateMRecResult;
    using Position = MRecPosition;
    using Size = MRecSize;
    static constexpr bool showOnLoaded = false;

    static Events* LiveEvents();
    static Service& ServiceOf(AdsService& network);
};

}  // namespace Nimbo::AdsSystem
