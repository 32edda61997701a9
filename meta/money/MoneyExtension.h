#pragma once
// MoneyExtension: money types from text, and amounts written for labels (invariant culture: "." as the
// decimal point, "," between thousands). MoneyFormat: an amount's plain text.
#include <map>
#include <string>
#include <string_view>

#include "meta/money/MoneyType.h"
#include "runtime/CompositeFormat.h"
#include "runtime/Decimal.h"

namespace DataSystem::Money {

class MoneyExtension final {
public:
    MoneyExtension() = delete;

    // {"coin" → Coin, "gem" → Gem}.
    static const std::map<std::string, MoneyType, std::less<>>& dictStringToType();

    // The lower-cased text looked up in dictStringToType; a miss logs "Chưa code loại money này: <text>"
    // (lower-cased) and gives Null.
    static MoneyType FromString(std::string_view moneyType);
    // The rich-text sprite tag of the type: <sprite="coin" index=0>, <sprite="gem" index=0>; " Null" for
    // any other.
    static std::string GetTextIcon(MoneyType moneyType);

    template <class... Args>
    static std::string StringFormat(std::string_view format, const Args&... args) {
        return runtime::Format(format, args...);
    }
    // At most two decimals, trailing zeros dropped: "{0:#,##0.##}" with the separator ("1,234.5"), else
    // "{0:0.##}" ("1234.5"). The WithIcon forms add the type's tag after the amount, the Reverse forms
    // before.
    static std::string ToString(MoneyType moneyType, const runtime::Decimal& amount, bool thousandsSeparator);
    static std::string ToStringWithIcon(MoneyType moneyType, const runtime::Decimal& amount,
                                        bool thousandsSeparator);
    static std::string ToStringWithIconReverse(MoneyType moneyType, const runtime::Decimal& amount,
                                               bool thousandsSeparator);
};

class MoneyFormat final {
public:
    MoneyFormat() = delete;

    // Every digit of the decimal, its scale kept ("1500", "10.50"), no grouping.
    static std::string Format(const runtime::Decimal& amount) { return amount.ToString(); }
};

}  // namespace DataSystem::Money
