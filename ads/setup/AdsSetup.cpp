/*
 * Turns the designer's JSON and the sdk settings into one inactive scene object carrying the ad
 * networks, the manager, its conditions and the optional helpers. Build parses the text, adds the
 * listed networks, fills each from its section, then adds the manager and gives it the network
 * list, the conditions and the per-format settings. A DataReader goes through these steps and logs
 * each unusable member, leaving the field at its earlier value. The sdk settings are written last
 * and so win over the designer data. When the text is absent or is not a JSON object, the fake
 * network is built alone.
 */
#include "ads/setup/AdsSetup.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/autoshow/AutoShowAppOpenAds.h"
#include "ads/autoshow/AutoShowMRecAds.h"
#include "ads/autoshow/RecordTotalAdsWatched.h"
#include "ads/autoshow/ToastWhenShowRewardAdsFailed.h"
#include "ads/conditions/AdsConditions.h"
#include "ads/networks/admob/AdmobAdsService.h"
#include "ads/networks/applovin/AppLovinAdsService.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "ads/overlays/NotifyShowAdsDelay.h"
#include "ads/overlays/ShowingAdsOverlay.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdk/core/Settings.h"
#include "ui/window/WindowTemplates.h"

namespace Nimbo::AdsSystem {
namespace {

using AdsServices::Admob::AdmobAdsService;
using AdsServices::AppLovin::AppLovinAdsService;
using AdsServices::Fake::FakeAdsActiveMode;
using AdsServices::Fake::FakeAdsService;
using AdsServices::Fake::FakeAdsShowMode;
using engine::Ref;
using runtime::Json;

std::string Quoted(std::string_view text) {
    return engine::Concat({"\"", text, "\""});
}

// Reads the designer data, logging each member it cannot use with its place and leaving it out.
class DataReader {
public:
    explicit DataReader(std::string_view origin) : origin_(origin) {}

    // The line reads prefix, origin, place and reason, so a wrong flag ends in ":
    // formats.banner.allowMultiple: needs true or false; left out".
    void Warn(std::string_view place, std::string_view what) const {
        engine::Log::Warning(engine::Concat({AdsSetup::logPrefix, origin_, ": ", place, ": ", what}));
    }
    void Error(std::string_view what) const {
        engine::Log::Error(engine::Concat({AdsSetup::logPrefix, origin_, ": ", what}));
    }

    // The object member `key` of `object`, or null (a member of another kind is reported).
    const Json* Object(const Json& object, std::string_view key, std::string_view place) const {
        const Json* member = object.Find(key);
        // A missing member is silent because the members read this way are optional; only one of
        // the wrong kind is worth a warning.
        if (member == nullptr) return nullptr;
        if (!member->IsObject()) {
            Warn(place, "needs an object; left out");
            return nullptr;
        }
        return member;
    }
    // An empty list comes back as a list, not as null, so an empty placement list still reaches
    // ApplyPlacements and clears the service, while an absent one leaves it alone.
    const Json* Array(const Json& object, std::string_view key, std::string_view place) const {
        const Json* member = object.Find(key);
        if (member == nullptr) return nullptr;
        if (!member->IsArray()) {
            Warn(place, "needs a list; left out");
            return nullptr;
        }
        return member;
    }
    // The reads write out only on success, so a field keeps its component's default, or what an
    // earlier step set, when the member is missing or wrong.
    void Read(const Json& object, std::string_view key, std::string_view place, bool& out) const {
        const Json* member = object.Find(key);
        if (member == nullptr) return;
        if (const std::optional<bool> value = member->TryBool())
            out = *value;
        else
            Warn(place, "needs true or false; left out");
    }
    void Read(const Json& object, std::string_view key, std::string_view place, float& out) const {
        const Json* member = object.Find(key);
        if (member == nullptr) return;
        const std::optional<float> value = member->TryFloat();
        // The lower bound admits 0, and a NaN fails the comparisons and is refused. The upper
        // bound keeps out infinity and anything from 1e9 up.
        if (value && *value >= 0.0f && *value < 1e9f)
            out = *value;
        else
            Warn(place, "needs a number of seconds, 0 or more; left out");
    }
    // Both bounds are allowed values: with -1 and 1, as for childDirected, 1 is taken and 2 is
    // reported as needing a whole number from -1 to 1.
    void Read(const Json& object, std::string_view key, std::string_view place, int& out, int minimum,
              int maximum) const {
        const Json* member = object.Find(key);
        if (member == nullptr) return;
        const std::optional<int32_t> value = member->TryInt32();
        if (value && *value >= minimum && *value <= maximum)
            out = *value;
        else
            Warn(place, engine::Concat({"needs a whole number from ", std::to_string(minimum), " to ",
                                        std::to_string(maximum), "; left out"}));
    }
    // Members of `object` that are not in `known` are reported.
    void Unknown(const Json& object, std::string_view place,
                 const std::vector<std::string_view>& known) const {
        for (const std::string& key : object.Keys())
            if (std::find(known.begin(), known.end(), key) == known.end())
                Warn(Place(place, key), "unknown member; left out");
    }

    // Joins names into the path shown in the log: "formats" and "banner" give formats.banner,
    // while an empty parent gives the key alone, as for the top-level members.
    static std::string Place(std::string_view parent, std::string_view key) {
        return parent.empty() ? std::string(key) : engine::Concat({parent, ".", key});
    }
    // Counts from 0, so the third entry of networks is networks[2].
    static std::string Place(std::string_view parent, size_t index) {
        return engine::Concat({parent, "[", std::to_string(index), "]"});
    }

private:
    std::string origin_;
};

// The names accepted as formats. They must match the comparisons in ApplyNetworkPlacements,
// ConditionListOf and ApplyFormat, since a name accepted here but missing from ConditionListOf
// would give ApplyFormat a null list.
constexpr std::string_view kFormats[] = {"interstitial",      "rewarded", "appOpen", "banner",
                                         "collapsibleBanner", "mRec",     "native"};

// The placements of one format on one network: [{"name": ..., "key": ...}, ...] in priority order.
template <class PlacementService>
void ApplyPlacements(const DataReader& reader, PlacementService& service, const Json& list,
                     std::string_view place) {
    // Collected in full before the service is touched, so duplicates are found within the new
    // list, whatever the service held before.
    std::vector<std::pair<std::string, std::string>> placements;
    for (size_t i = 0; i < list.Items().size(); ++i) {
        const Json& entry = list.Items()[i];
        const std::string at = DataReader::Place(place, i);
        const Json* name = entry.Find("name");
        const Json* key = entry.Find("key");
        if (!entry.IsObject() || name == nullptr || !name->IsString() || name->Text().empty() ||
            key == nullptr || !key->IsString()) {
            reader.Warn(at, "needs {\"name\": text, \"key\": text}; left out");
            continue;
        }
        reader.Unknown(entry, at, {"name", "key"});
        const bool twice = std::any_of(placements.begin(), placements.end(),
                                       [&](const auto& p) { return p.first == name->Text(); });
        if (twice) {
            reader.Warn(at, engine::Concat({"placement ", Quoted(name->Text()), " given twice; left out"}));
            continue;
        }
        placements.emplace_back(name->Text(), key->Text());
    }
    // The list replaces whatever the service held, its defaults included, so an empty list, or one
    // with no usable entry, leaves the service without placements. Duplicates are gone by now,
    // which is why the result of AddPlacement can be ignored.
    service.ClearListPlacement();
    for (const auto& [name, key] : placements) (void)service.AddPlacement(name, key);
}

// The placement lists of a network's served formats; other members named here are read by the caller.
void ApplyNetworkPlacements(const DataReader& reader, AdsService& network, const Json& section,
                            std::string_view place, const std::vector<std::string_view>& served,
                            const std::vector<std::string_view>& settings) {
    for (const std::string& key : section.Keys()) {
        const std::string at = DataReader::Place(place, key);
        // The caller reads these itself; without this skip they would be reported as unknown.
        if (std::find(settings.begin(), settings.end(), key) != settings.end()) continue;
        const bool isFormat = std::find(std::begin(kFormats), std::end(kFormats), key) != std::end(kFormats);
        if (!isFormat) {
            reader.Warn(at, "unknown member; left out");
            continue;
        }
        // Told apart from a misspelt name: under admob, mRec is a known format that is not served,
        // while banners is an unknown member.
        if (std::find(served.begin(), served.end(), key) == served.end()) {
            reader.Warn(at, "the network does not serve this format; left out");
            continue;
        }
        const Json* list = reader.Array(section, key, at);
        if (list == nullptr) continue;
        // The key matches at most one of these. A format added to a network's served list needs
        // its line here, or its placements are accepted without effect.
        if (key == "interstitial") ApplyPlacements(reader, network.Interstitial(), *list, at);
        if (key == "rewarded") ApplyPlacements(reader, network.Rewarded(), *list, at);
        if (key == "appOpen") ApplyPlacements(reader, network.AppOpen(), *list, at);
        if (key == "banner") ApplyPlacements(reader, network.Banner(), *list, at);
        if (key == "collapsibleBanner") ApplyPlacements(reader, network.CollapsibleBanner(), *list, at);
        if (key == "mRec") ApplyPlacements(reader, network.MRec(), *list, at);
    }
}

// Shared by the enum settings: the text must match one of the names exactly, case included.
// Anything else leaves the target alone and logs the choices, for kShowModes as: needs one of
// "normal", "silent"; left out.
template <class E>
void ReadName(const DataReader& reader, const Json& object, std::string_view key, std::string_view place,
              E& out, const std::vector<std::pair<std::string_view, E>>& names) {
    const Json* member = object.Find(key);
    if (member == nullptr) return;
    for (const auto& [text, value] : names) {
        if (member->IsString() && member->Text() == text) {
            out = value;
            return;
        }
    }
    std::string what = "needs one of";
    for (size_t i = 0; i < names.size(); ++i)
        what += engine::Concat({i == 0 ? " " : ", ", Quoted(names[i].first)});
    reader.Warn(place, what + "; left out");
}

// One table per setting serves both the designer data and the sdk settings, so both accept the
// same words.
const std::vector<std::pair<std::string_view, FakeAdsActiveMode>> kActiveModes = {
    {"on", FakeAdsActiveMode::On},
    {"off", FakeAdsActiveMode::Off},
    {"onlyOnEditor", FakeAdsActiveMode::OnlyOnEditor}};
const std::vector<std::pair<std::string_view, FakeAdsShowMode>> kShowModes = {
    {"normal", FakeAdsShowMode::Normal}, {"silent", FakeAdsShowMode::Silent}};

// Only behaviour is read: a placement list written under fake is reported as an unknown member.
void ApplyFake(const DataReader& reader, FakeAdsService& fake, const Json& section) {
    ReadName(reader, section, "activeMode", "fake.activeMode", fake.activeMode, kActiveModes);
    ReadName(reader, section, "showMode", "fake.showMode", fake.showMode, kShowModes);
    reader.Read(section, "delayShowAds", "fake.delayShowAds", fake.delayShowAds);
    reader.Read(section, "delayShowNative", "fake.delayShowNative", fake.delayShowNative);
    reader.Unknown(section, "fake", {"activeMode", "showMode", "delayShowAds", "delayShowNative"});
}

void ApplyAdmob(const DataReader& reader, AdmobAdsService& admob, const Json& section) {
    reader.Read(section, "enableTestMode", "admob.enableTestMode", admob.enableTestMode);
    // The reader has no overload for an enum, so the value passes through an int that starts at
    // the current setting. A missing or refused member therefore casts back to what was there.
    int childDirected = static_cast<int>(admob.tagForChildDirectedTreatment);
    reader.Read(section, "childDirected", "admob.childDirected", childDirected, -1, 1);
    admob.tagForChildDirectedTreatment = static_cast<sdk::adnet_a::ChildDirected>(childDirected);
    ApplyNetworkPlacements(reader, admob, section, "admob",
                           {"interstitial", "rewarded", "appOpen", "banner", "collapsibleBanner"},
                           {"enableTestMode", "childDirected"});
}

// The designer data gives this network placement lists and nothing else. Its sdkKey comes from the
// sdk settings, and a member of that name here is reported as unknown.
void ApplyAppLovin(const DataReader& reader, AppLovinAdsService& appLovin, const Json& section) {
    ApplyNetworkPlacements(reader, appLovin, section, "applovin",
                           {"interstitial", "rewarded", "appOpen", "banner", "mRec"}, {});
}

// One condition component per kind, shared by every format that lists it.
class Conditions {
public:
    explicit Conditions(engine::SceneObject& object) : object_(object) {}

    // Must be asked before Get, which does not check the name and would cache and return a null
    // Ref for one it cannot make. A name added to kNames therefore needs its branch in Get.
    static bool Known(std::string_view name) {
        return std::find(std::begin(kNames), std::end(kNames), name) != std::end(kNames);
    }
    Ref<AdsCondition> Get(std::string_view name) {
        const std::string key(name);
        // The second request returns the very same Ref, which ApplyFormat relies on to spot a
        // condition given twice.
        if (auto found = made_.find(key); found != made_.end()) return found->second;
        Ref<AdsCondition> made;
        if (name == "removedAdsForever") made = object_.AddComponent<AdsCondition_RemovedAdsForever>();
        if (name == "afterSecondOpenGame") made = object_.AddComponent<AdsCondition_AfterSecondOpenGame>();
        if (name == "numberTimeOpenGame") {
            Ref<AdsCondition_NumberTimeOpenGame> condition =
                object_.AddComponent<AdsCondition_NumberTimeOpenGame>();
            // Copied once at creation: a later change of the helper's number does not reach the
            // component.
            condition->minNumberTimeOpenGame = minNumberTimeOpenGame;
            made = condition;
        }
        if (name == "interstitialCappingTime")
            made = object_.AddComponent<InterstitialCondition_CappingTime>();
        if (name == "aoaCappingTime") made = object_.AddComponent<AOACondition_CappingTime>();
        if (name == "aoaNumberTimeOpenGame") made = object_.AddComponent<AOACondition_NumberTimeOpenGame>();
        made_.emplace(key, made);
        return made;
    }

    // Used when the data gives no number. Build sets it before the first Get.
    int minNumberTimeOpenGame = 2;

private:
    static constexpr std::string_view kNames[] = {"removedAdsForever",  "afterSecondOpenGame",
                                                  "numberTimeOpenGame", "interstitialCappingTime",
                                                  "aoaCappingTime",     "aoaNumberTimeOpenGame"};
    engine::SceneObject& object_;
    std::map<std::string, Ref<AdsCondition>> made_;
};

// Gives the manager's own list, so what ApplyFormat appends takes effect there without copying
// back. Null stands for an unknown format.
std::vector<Ref<AdsCondition>>* ConditionListOf(AdsManager& manager, std::string_view format) {
    if (format == "interstitial") return &manager.interstitial.listCondition;
    if (format == "rewarded") return &manager.rewarded.listCondition;
    if (format == "appOpen") return &manager.appOpen.listCondition;
    if (format == "banner") return &manager.banner.listCondition;
    if (format == "collapsibleBanner") return &manager.collapsibleBanner.listCondition;
    if (format == "mRec") return &manager.mRec.listCondition;
    if (format == "native") return &manager.native.listCondition;
    return nullptr;
}

void ApplyFormat(const DataReader& reader, AdsManager& manager, Conditions& conditions,
                 std::string_view format, const Json& section) {
    const std::string place = DataReader::Place("formats", format);
    // Grows with the settings this format has, so the closing Unknown accepts allowMultiple for
    // banner but reports it for interstitial.
    std::vector<std::string_view> known = {"conditions"};
    if (const Json* list = reader.Array(section, "conditions", DataReader::Place(place, "conditions"))) {
        // The pointer is followed without a check because Build has already held the format
        // against kFormats.
        std::vector<Ref<AdsCondition>>& target = *ConditionListOf(manager, format);
        for (size_t i = 0; i < list->Items().size(); ++i) {
            const Json& entry = list->Items()[i];
            const std::string at = DataReader::Place(DataReader::Place(place, "conditions"), i);
            if (!entry.IsString() || !Conditions::Known(entry.Text())) {
                reader.Warn(at, engine::Concat({"unknown condition ",
                                                entry.IsString() ? Quoted(entry.Text()) : entry.Print(),
                                                "; left out"}));
                continue;
            }
            Ref<AdsCondition> condition = conditions.Get(entry.Text());
            if (std::find(target.begin(), target.end(), condition) != target.end()) {
                reader.Warn(at,
                            engine::Concat({"condition ", Quoted(entry.Text()), " given twice; left out"}));
                continue;
            }
            target.push_back(condition);
        }
    }
    if (format == "interstitial") {
        known.push_back("defaultShowDelayDuration");
        reader.Read(section, "defaultShowDelayDuration", DataReader::Place(place, "defaultShowDelayDuration"),
                    manager.interstitial.defaultShowDelayDuration);
    }
    const auto readMultiple = [&](bool& out) {
        known.push_back("allowMultiple");
        reader.Read(section, "allowMultiple", DataReader::Place(place, "allowMultiple"), out);
    };
    if (format == "banner") readMultiple(manager.banner.allowMultiple);
    if (format == "collapsibleBanner") readMultiple(manager.collapsibleBanner.allowMultiple);
    if (format == "mRec") readMultiple(manager.mRec.allowMultiple);
    reader.Unknown(section, place, known);
}

// The section's presence is enough to add the component: even an empty object brings it in with
// its defaults.
void ApplyAutoShowAppOpen(const DataReader& reader, engine::SceneObject& object, const Json& section) {
    Ref<AutoShowAppOpenAds> autoShow = object.AddComponent<AutoShowAppOpenAds>();
    reader.Read(section, "showWhenOpenApp", "autoShowAppOpen.showWhenOpenApp", autoShow->showWhenOpenApp);
    reader.Read(section, "showWhenOpenAppTimeout", "autoShowAppOpen.showWhenOpenAppTimeout",
                autoShow->showWhenOpenAppTimeout);
    reader.Read(section, "showEveryTimeResumeApp", "autoShowAppOpen.showEveryTimeResumeApp",
                autoShow->showEveryTimeResumeApp);
    reader.Unknown(section, "autoShowAppOpen",
                   {"showWhenOpenApp", "showWhenOpenAppTimeout", "showEveryTimeResumeApp"});
}

// Every window named in the list carries an automatic MRec (AutoShowMRecAds) from its next build on.
void ApplyAutoShowMRec(const DataReader& reader, const Json& list) {
    for (size_t i = 0; i < list.Items().size(); ++i) {
        const Json& entry = list.Items()[i];
        if (!entry.IsString() || entry.Text().empty()) {
            reader.Warn(DataReader::Place("autoShowMRecWindows", i), "needs a window's name; left out");
            continue;
        }
        // Registered by window name for later builds, so the lambda captures nothing of this call.
        // It looks for the component first, so a root that already has one does not get a second.
        WindowSystem::WindowTemplates::Decorate(entry.Text(), "ads.autoShowMRec", [](engine::SceneObject& root) {
            if (root.GetComponent<AutoShowMRecAds>() == nullptr) (void)root.AddComponent<AutoShowMRecAds>();
        });
    }
}

void ApplyOverlay(const DataReader& reader, engine::SceneObject& object, const Json& data) {
    const Json* member = data.Find("overlay");
    if (member == nullptr) return;
    // A member that is not text matches no kind and ends in the warning, while "none" is accepted
    // silently and adds nothing, the same as leaving the member out.
    const std::string_view kind = member->IsString() ? std::string_view(member->Text()) : std::string_view();
    if (kind == "full")
        (void)object.AddComponent<ShowingAdsOverlayManager>();
    else if (kind == "overlay")
        (void)object.AddComponent<ShowingAdsOverlay>();
    else if (kind == "notice")
        (void)object.AddComponent<NotifyShowAdsDelayOverlay>();
    else if (kind != "none")
        reader.Warn("overlay", "needs one of \"full\", \"overlay\", \"notice\", \"none\"; left out");
}

// Only networks that were built are touched, so settings for a network the designer left out have
// no effect. When the section is not an object there is nothing to apply.
void ApplySdkSettings(AdsObjects& built, const Json& sdkAds, std::string_view sdkOrigin) {
    if (!sdkAds.IsObject()) return;
    sdk::SettingsSection ads(sdkAds, "ads", std::string(sdkOrigin));
    if (built.fake != nullptr && ads.Has("fake")) {
        FakeAdsService& fake = *built.fake;
        sdk::SettingsSection section = ads.Sub("fake");
        (void)section.ReadName<FakeAdsActiveMode>("activeMode", fake.activeMode, kActiveModes);
        (void)section.ReadName<FakeAdsShowMode>("showMode", fake.showMode, kShowModes);
        // Read as double and narrowed to float only after success, so a failed read leaves the
        // designer's value standing.
        double delay = fake.delayShowAds;
        if (section.Read("delayShowAds", delay)) fake.delayShowAds = static_cast<float>(delay);
        double delayNative = fake.delayShowNative;
        if (section.Read("delayShowNative", delayNative))
            fake.delayShowNative = static_cast<float>(delayNative);
        section.ReportUnknown();
    }
    if (built.appLovin != nullptr && ads.Has("applovin")) {
        sdk::SettingsSection section = ads.Sub("applovin");
        (void)section.Read("sdkKey", built.appLovin->sdkKey);
        section.ReportUnknown();
    }
}

AdsObjects MakeObjects() {
    AdsObjects built;
    built.object = engine::SceneObject::Create("AdsManager");
    // Switched off before the first component is added, so the fields are filled while the object
    // is inactive. Nothing here switches it on again.
    built.object->SetActive(false);
    return built;
}

// Called after the network components have been added, in both build paths. Until then
// built.manager is not set, so the manager's settings have to wait for it.
void FinishManager(AdsObjects& built) {
    built.manager = built.object->AddComponent<AdsManager>();
    built.manager->autoInitializeOnStart = false;
}

// The fake network alone on its defaults.
AdsObjects BuildFallback(const Json& sdkAds, std::string_view sdkOrigin) {
    AdsObjects built = MakeObjects();
    built.fake = built.object->AddComponent<FakeAdsService>();
    FinishManager(built);
    built.manager->listAdsService = {built.fake};
    // The sdk settings still apply, so the fake network's modes and delays can be changed even
    // when the designer data is unusable. No condition, overlay or helper is added.
    ApplySdkSettings(built, sdkAds, sdkOrigin);
    return built;
}

}  // namespace

// Fetches the current settings and the data resource, then hands both on. Missing data is an error
// in the log, not a failed build.
AdsObjects AdsSetup::Build() {
    const sdk::Settings& settings = sdk::Settings::Current();
    const Json& sdkAds = settings.Section("ads");
    const Ref<engine::TextAsset> asset = engine::Resources::LoadText(dataPath);
    if (asset == nullptr) {
        DataReader(dataPath).Error("no such data; the fake network alone serves");
        return BuildFallback(sdkAds, settings.Origin());
    }
    return Build(asset->Text(), dataPath, sdkAds, settings.Origin());
}

// Works from the text and settings it is given, without loading the resource or asking for the
// current settings. The origin names the data in the log.
AdsObjects AdsSetup::Build(std::string_view dataText, std::string_view origin, const Json& sdkAds,
                           std::string_view sdkOrigin) {
    const DataReader reader(origin);
    std::string error;
    const std::optional<Json> parsed = Json::Parse(dataText, &error);
    if (!parsed || !parsed->IsObject()) {
        reader.Error(
            engine::Concat({parsed ? "not a JSON object" : error, "; the fake network alone serves"}));
        return BuildFallback(sdkAds, sdkOrigin);
    }
    const Json& data = *parsed;
    // A new top-level member must be added here as well as read below, or it is reported as
    // unknown though it works.
    reader.Unknown(
        data, "",
        {"adsCheckingInterval", "networks", "fake", "admob", "applovin", "formats", "minNumberTimeOpenGame",
         "autoShowAppOpen", "autoShowMRecWindows", "recordTotalAdsWatched", "toastWhenShowRewardAdsFailed",
         "overlay"});

    AdsObjects built = MakeObjects();
    engine::SceneObject& object = *built.object;
    std::vector<Ref<AdsService>> networks;
    if (const Json* list = reader.Array(data, "networks", "networks")) {
        for (size_t i = 0; i < list->Items().size(); ++i) {
            const Json& entry = list->Items()[i];
            const std::string at = DataReader::Place("networks", i);
            const std::string_view id =
                entry.IsString() ? std::string_view(entry.Text()) : std::string_view();
            // The built pointers double as the record of what was already listed, so the first
            // mention fixes the network's rank and a repeat adds no second component.
            const bool twice = (id == FakeAdsService::serviceId && built.fake != nullptr) ||
                               (id == AdmobAdsService::serviceId && built.admob != nullptr) ||
                               (id == AppLovinAdsService::serviceId && built.appLovin != nullptr);
            if (twice) {
                reader.Warn(at, engine::Concat({"network ", Quoted(id), " given twice; left out"}));
            } else if (id == FakeAdsService::serviceId) {
                built.fake = object.AddComponent<FakeAdsService>();
                networks.emplace_back(built.fake);
            } else if (id == AdmobAdsService::serviceId) {
                built.admob = object.AddComponent<AdmobAdsService>();
                networks.emplace_back(built.admob);
            } else if (id == AppLovinAdsService::serviceId) {
                built.appLovin = object.AddComponent<AppLovinAdsService>();
                networks.emplace_back(built.appLovin);
            } else {
                reader.Warn(at,
                            engine::Concat({"unknown network ", entry.IsString() ? Quoted(id) : entry.Print(),
                                            "; left out"}));
            }
        }
    }
    // Does not stop the build: the manager is still made, with an empty network list.
    if (networks.empty()) reader.Warn("networks", "no network listed; the game shows no ads");

    const auto section = [&](std::string_view key, auto&& apply) {
        if (const Json* member = reader.Object(data, key, key)) apply(*member);
    };
    // An object given for a network that is not listed is skipped without a warning, so its
    // settings may stay in the data.
    section("fake", [&](const Json& s) {
        if (built.fake != nullptr) ApplyFake(reader, *built.fake, s);
    });
    section("admob", [&](const Json& s) {
        if (built.admob != nullptr) ApplyAdmob(reader, *built.admob, s);
    });
    section("applovin", [&](const Json& s) {
        if (built.appLovin != nullptr) ApplyAppLovin(reader, *built.appLovin, s);
    });

    FinishManager(built);
    AdsManager& manager = *built.manager;
    manager.listAdsService = std::move(networks);
    reader.Read(data, "adsCheckingInterval", "adsCheckingInterval", manager.adsCheckingInterval);

    Conditions conditions(object);
    // Read before the formats, because Get copies this number when it makes numberTimeOpenGame;
    // the order of the members in the data does not matter.
    reader.Read(data, "minNumberTimeOpenGame", "minNumberTimeOpenGame", conditions.minNumberTimeOpenGame, 0,
                1000000);
    section("formats", [&](const Json& formats) {
        for (const std::string& format : formats.Keys()) {
            const std::string at = DataReader::Place("formats", format);
            if (std::find(std::begin(kFormats), std::end(kFormats), format) == std::end(kFormats)) {
                reader.Warn(at, "unknown format; left out");
                continue;
            }
            if (const Json* formatSection = reader.Object(formats, format, at))
                ApplyFormat(reader, manager, conditions, format, *formatSection);
        }
    });

    section("autoShowAppOpen", [&](const Json& s) { ApplyAutoShowAppOpen(reader, object, s); });
    if (const Json* windows = reader.Array(data, "autoShowMRecWindows", "autoShowMRecWindows"))
        ApplyAutoShowMRec(reader, *windows);
    bool recordWatched = false;
    reader.Read(data, "recordTotalAdsWatched", "recordTotalAdsWatched", recordWatched);
    if (recordWatched) (void)object.AddComponent<RecordTotalAdsWatched>();
    // Three forms are accepted: a text adds the component with that message, true adds it with its
    // own message, and false adds nothing. Any other value is reported.
    if (const Json* toast = data.Find("toastWhenShowRewardAdsFailed")) {
        if (toast->IsString() && !toast->Text().empty())
            object.AddComponent<ToastWhenShowRewardAdsFailed>()->message = toast->Text();
        else if (toast->TryBool() == std::optional<bool>(true))
            (void)object.AddComponent<ToastWhenShowRewardAdsFailed>();
        else if (toast->TryBool() != std::optional<bool>(false))
            reader.Warn("toastWhenShowRewardAdsFailed", "needs true, false or the message text; left out");
    }
    ApplyOverlay(reader, object, data);

    // Comes after the designer values so that the sdk settings win: delayShowAds 1 in the data and
    // 3 in the sdk settings end as 3 on the fake network.
    ApplySdkSettings(built, sdkAds, sdkOrigin);
    return built;
}

}  // namespace Nimbo::AdsSystem
