/*
 * Flattens the SDK's paid value and response info into the shared record, with two text helpers
 * that hold no state.
 */
#include "ads/networks/admob/Admob_OnAdsPaidData_Generator.h"

#include <cctype>

namespace Nimbo::AdsSystem::AdsServices::Admob {

OnAdsPaidData Admob_OnAdsPaidData_Generator::Generate(AdsFormat format, std::string_view adUnit,
                                                      const sdk::adnet_a::AdValue& adValue,
                                                      const sdk::adnet_a::ResponseInfo& responseInfo) {
    OnAdsPaidData data;
    data.adsServiceId = "admob";
    data.adsServiceName = "Admob";
    // Dividing as double keeps the fraction: 12,500 micros become 0.0125, where an integer
    // division would give 0.
    data.revenue = static_cast<double>(adValue.micros) / 1'000'000.0;
    data.currency = adValue.currency;
    data.adsFormat = AdsFormatToString(format);
    data.adsUnitId = std::string(adUnit);
    data.adsNetworkName = GetAdSourceNameFromAdapterClassName(responseInfo.mediationAdapterClassName);
    return data;
}

std::string Admob_OnAdsPaidData_Generator::AdsFormatToString(AdsFormat format) {
    if (format == AdsFormat::Interstitial) return "INTER";
    std::string name = ToString(format);
    // The cast to unsigned char is needed because toupper has undefined behaviour for negative
    // char values.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::string Admob_OnAdsPaidData_Generator::GetAdSourceNameFromAdapterClassName(
    std::string_view adapterClassName) {
    if (adapterClassName.empty()) return {};
    const size_t point = adapterClassName.rfind('.');
    // Without a dot the whole name is kept; a name ending in a dot gives an empty text.
    std::string name(point == std::string_view::npos ? adapterClassName : adapterClassName.substr(point + 1));
    constexpr std::string_view adapter = "Adapter";
    // Removes each occurrence, not just a suffix: "x.y.FooAdapter" gives "Foo" and
    // "AdapterFooAdapter" also gives "Foo".
    for (size_t at = name.find(adapter); at != std::string::npos; at = name.find(adapter))
        name.erase(at, adapter.size());
    return name;
}

}  // namespace Nimbo::AdsSystem::AdsServices::Admob
