#pragma once
// TweenId: an optional label on a tween, a whole number or a text ("guideHand"), used to find its
// tweens again (Tweens::Kill(id), Tweens::IsTweening(id), ...). A default TweenId is "no id" and matches
// nothing. Ids of the two kinds never match each other (7 is not "7").
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace engine {

class TweenId {
public:
    TweenId() = default;
    template <class I>
    requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) TweenId(I number)
        : value_(static_cast<int64_t>(number)) {}                  // NOLINT(google-explicit-constructor)
    TweenId(std::string_view text) : value_(std::string(text)) {}  // NOLINT(google-explicit-constructor)
    TweenId(const char* text) : value_(std::string(text ? text : "")) {}  // NOLINT
    TweenId(std::string text) : value_(std::move(text)) {}                // NOLINT

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
    bool IsNumber() const { return std::holds_alternative<int64_t>(value_); }
    bool IsText() const { return std::holds_alternative<std::string>(value_); }
    int64_t Number() const { return IsNumber() ? std::get<int64_t>(value_) : 0; }
    std::string_view Text() const { return IsText() ? std::string_view(std::get<std::string>(value_)) : ""; }

    friend bool operator==(const TweenId&, const TweenId&) = default;

private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

}  // namespace engine
