#pragma once
// RandomExtension: a weighted pick of a key by percentages, with one roll of 0..100 (a float, both ends
// included) from engine::Random.
//
// The entries are walked in the container's iteration order — the order they were added for an
// insertion-ordered container (runtime::OrderedDictionary, a vector of pairs), which is what the weights
// are designed for; the weights are summed on the way and the first entry whose running sum exceeds the
// roll wins. Weights need not add up to 100: with a smaller total the high rolls pick nothing and the
// form's default comes back. Main thread (the shared generator).
#include <concepts>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/Random.h"

namespace RandomExtensionDetail {

template <class Map>
using KeyOf = std::remove_cvref_t<decltype(std::declval<const Map&>().begin()->first)>;
template <class Map>
using ValueOf = std::remove_cvref_t<decltype(std::declval<const Map&>().begin()->second)>;

template <class Map>
concept Weights = requires(const Map& m) {
    m.begin()->first;
    m.begin()->second;
    requires std::is_arithmetic_v<ValueOf<Map>>;
};

// Entries whose value is itself a map holding the weight under "ti_le".
template <class Map>
concept NestedWeights = requires(const Map& m) {
    m.begin()->first;
    m.begin()->second;
    requires Weights<ValueOf<Map>>;
};

template <class Map>
concept TextKeys = std::is_convertible_v < const KeyOf<Map>
&, std::string_view > ;

}  // namespace RandomExtensionDetail

class RandomExtension final {
public:
    RandomExtension() = delete;

    // Text keys → the picked key, or none.
    template <class Map>
    requires(RandomExtensionDetail::Weights<Map>&& RandomExtensionDetail::TextKeys<Map>) static std::optional<
        std::string> RandomFromBangTiLe(const Map& map) {
        const auto* key = PickByRoll(map, Roll(), [](const auto& weight) { return weight; });
        return key ? std::optional<std::string>(std::string(std::string_view(*key))) : std::nullopt;
    }

    // Text keys whose value is a map holding the weight under "ti_le". An entry without "ti_le" reached
    // by the walk throws std::out_of_range.
    template <class Map>
    requires(RandomExtensionDetail::NestedWeights<Map>&& RandomExtensionDetail::TextKeys<
             Map>) static std::optional<std::string> RandomFromBangTiLe(const Map& map) {
        const auto* key = PickByRoll(map, Roll(), [](const auto& inner) { return TiLe(inner); });
        return key ? std::optional<std::string>(std::string(std::string_view(*key))) : std::nullopt;
    }

    // Integer keys → the picked key, or -1.
    template <class Map>
    requires(RandomExtensionDetail::Weights<Map>&& std::same_as<
             RandomExtensionDetail::KeyOf<Map>, int>) static int RandomFromBangTiLe(const Map& map) {
        const int* key = PickByRoll(map, Roll(), [](const auto& weight) { return weight; });
        return key ? *key : -1;
    }

    // Any keys → the picked key, or `defaultValue`.
    template <class Map, class T>
    requires RandomExtensionDetail::Weights<Map>
    static T RandomFromBangTiLe(const Map& map, T defaultValue) {
        const auto* key = PickByRoll(map, Roll(), [](const auto& weight) { return weight; });
        return key ? T(*key) : std::move(defaultValue);
    }

    // The key that `roll` picks (null for none); `weightOf(value)` gives an entry's weight. The forms
    // above draw the roll.
    template <class Map, class WeightOf>
    static const RandomExtensionDetail::KeyOf<Map>* PickByRoll(const Map& map, float roll,
                                                               WeightOf weightOf) {
        float sum = 0.0f;
        for (const auto& entry : map) {
            sum += static_cast<float>(weightOf(entry.second));
            if (roll < sum) return &entry.first;
        }
        return nullptr;
    }

    // The weight of a nested entry: its "ti_le" value.
    template <class Inner>
    static float TiLe(const Inner& inner) {
        for (const auto& entry : inner) {
            if (std::string_view(entry.first) == "ti_le") return static_cast<float>(entry.second);
        }
        throw std::out_of_range("The given key 'ti_le' was not present in the dictionary.");
    }

private:
    static float Roll() { return engine::Random::Range(0.0f, 100.0f); }
};
