#include "data/SaveGame/SGJsonNumber.h"

#include <cmath>
#include <functional>
#include <limits>

#include "data/SaveGame/detail/NumericConversions.h"
#include "runtime/NumberFormat.h"

namespace Nimbo::SaveGameSystem {
namespace {

// Whole numbers below 10^15 print exactly with 15 significant digits; only larger ones may need to keep
// their exact value.
constexpr double kFifteenDigits = 1e15;

// True when the 15-digit text of the double nearest to `value` does not read back as `value`.
bool NeedsExactDigits(std::int64_t value) {
    const double approximate = static_cast<double>(value);
    if (std::fabs(approximate) < kFifteenDigits) return false;
    const auto reread =
        runtime::TryParseDouble(runtime::DoubleToString(approximate), runtime::NumberStyles::Float);
    return !reread || detail::TruncateClamped<std::int64_t>(*reread) != value;
}

}  // namespace

std::shared_ptr<SGJsonNumber> SGJsonNumber::Create(double value) {
    return std::make_shared<SGJsonNumber>(Passkey{}, value);
}

std::shared_ptr<SGJsonNumber> SGJsonNumber::Create(std::int64_t value) {
    auto node = Create(0.0);
    node->StoreInteger(value);
    return node;
}

std::shared_ptr<SGJsonNumber> SGJsonNumber::Create(std::uint64_t value) {
    auto node = Create(0.0);
    node->SetAsULong(value);
    return node;
}

std::shared_ptr<SGJsonNumber> SGJsonNumber::CreateFromText(std::string_view text) {
    auto node = Create(0.0);
    node->SetValue(text);
    return node;
}

namespace {

// Plain whole numbers of up to 15 digits ("-12", "007"), the common case of a save document, read without
// the general parser; the value is exact, so it is the same double the general parser gives.
std::optional<double> ReadSmallInteger(std::string_view text) {
    const bool negative = !text.empty() && text.front() == '-';
    const std::string_view digits = negative ? text.substr(1) : text;
    if (digits.empty() || digits.size() > 15) return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    const double magnitude = static_cast<double>(value);
    return negative ? -magnitude : magnitude;
}

}  // namespace

std::optional<SGJsonNumber::Parsed> SGJsonNumber::ReadText(std::string_view text) {
    if (const auto small = ReadSmallInteger(text)) return Parsed{*small, std::nullopt};
    const auto value = runtime::TryParseDouble(text, runtime::NumberStyles::Float);
    if (!value) return std::nullopt;
    Parsed parsed{*value, std::nullopt};
    // Only a whole-number text of 16 digits or more can carry digits the double lost.
    if (std::fabs(*value) >= kFifteenDigits && std::isfinite(*value)) {
        if (const auto whole = runtime::TryParseInteger<std::int64_t>(text)) {
            if (NeedsExactDigits(*whole)) parsed.exact = *whole;
        }
    }
    return parsed;
}

std::string SGJsonNumber::Value() const {
    if (exact_) return std::to_string(*exact_);
    return runtime::DoubleToString(data_);
}

void SGJsonNumber::SetValue(std::string_view value) {
    if (const auto parsed = ReadText(value)) {
        data_ = parsed->value;
        exact_ = parsed->exact;
    }
}

void SGJsonNumber::SetAsDouble(double value) {
    data_ = value;
    exact_.reset();
}

std::int64_t SGJsonNumber::AsLong() {
    if (exact_) return *exact_;
    return detail::TruncateClamped<std::int64_t>(data_);
}

std::uint64_t SGJsonNumber::AsULong() {
    if (exact_) return static_cast<std::uint64_t>(*exact_);
    return detail::TruncateToUnsigned(data_);
}

void SGJsonNumber::SetAsULong(std::uint64_t value) {
    if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        StoreInteger(static_cast<std::int64_t>(value));
    } else {
        SetAsDouble(static_cast<double>(value));
    }
}

void SGJsonNumber::StoreInteger(std::int64_t value) {
    data_ = static_cast<double>(value);
    exact_.reset();
    if (NeedsExactDigits(value)) exact_ = value;
}

SGJsonNode::Ptr SGJsonNumber::Clone() const {
    auto copy = Create(data_);
    copy->exact_ = exact_;
    return copy;
}

bool SGJsonNumber::EqualsNode(const SGJsonNode& other) const {
    if (this == &other) return true;
    return other.IsNumber() && static_cast<const SGJsonNumber&>(other).data_ == data_;
}

std::size_t SGJsonNumber::GetHashCode() const {
    return std::hash<double>()(data_);
}

bool SGJsonNumber::EqualsPlain(const Plain& value) const {
    return value.kind == Plain::Kind::Number && value.number == data_;
}

}  // namespace Nimbo::SaveGameSystem
