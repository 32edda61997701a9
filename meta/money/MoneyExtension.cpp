/*
 * Translates between money types and text, for lookups by id and for labels. FromString ignores
 * letter case and falls back to Null with a logged error. The three amount writers share the same
 * number patterns and differ only in whether and where the tag from GetTextIcon stands.
 */
#include "meta/money/MoneyExtension.h"

#include "engine/Concat.h"
#include "engine/Log.h"

namespace DataSystem::Money {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // Changes only the letters A to Z; other bytes stay as they are, and spaces are not trimmed.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

}  // namespace

const std::map<std::string, MoneyType, std::less<>>& MoneyExtension::dictStringToType() {
    static const std::map<std::string, MoneyType, std::less<>> map{{"coin", MoneyType::Coin},
                                                                   {"gem", MoneyType::Gem}};
    return map;
}

MoneyType MoneyExtension::FromString(std::string_view moneyType) {
    // The map's keys are lower case, so "GEM" is found as "gem".
    const std::string key = Lower(moneyType);
    const auto it = dictStringToType().find(key);
    if (it != dictStringToType().end()) return it->second;
    engine::Log::Error(engine::Concat({"Chưa code loại money này: ", key}));
    return MoneyType::Null;
}

std::string MoneyExtension::GetTextIcon(MoneyType moneyType) {
    switch (moneyType) {
        case MoneyType::Coin:
            return "<sprite=\"coin\" index=0>";
        case MoneyType::Gem:
            return "<sprite=\"gem\" index=0>";
        default:
            // The leading space parts it from an amount written before it: 5 becomes "5 Null".
            return " Null";
    }
}

std::string MoneyExtension::ToString(MoneyType, const runtime::Decimal& amount, bool thousandsSeparator) {
    // The type plays no part in the plain form. The 0 in the pattern keeps a digit before the
    // point, as in "0.5".
    return runtime::Format(thousandsSeparator ? "{0:#,##0.##}" : "{0:0.##}", amount);
}

std::string MoneyExtension::ToStringWithIcon(MoneyType moneyType, const runtime::Decimal& amount,
                                             bool thousandsSeparator) {
    return runtime::Format(thousandsSeparator ? "{0:#,##0.##}{1}" : "{0:0.##}{1}", amount,
                           GetTextIcon(moneyType));
}

std::string MoneyExtension::ToStringWithIconReverse(MoneyType moneyType, const runtime::Decimal& amount,
                                                    bool thousandsSeparator) {
    // The arguments keep their order; only the placeholders swap, which puts the tag first.
    return runtime::Format(thousandsSeparator ? "{1}{0:#,##0.##}" : "{1}{0:0.##}", amount,
                           GetTextIcon(moneyType));
}

}  // namespace DataSystem::Money
