#pragma once
// SGJsonNumber: a 64-bit floating-point number, printed with at most 15 significant digits ("1E+15",
// "2.5E-05", "NaN", "Infinity").
//
// Whole numbers of 64 bits keep every digit: a node made from (or read as) a 64-bit integer whose 15-digit
// text would not give it back holds the integer exactly beside its double, prints all its digits and reads
// back exactly through AsLong. Every other number prints and reads as before, so stored texts of 15 digits or
// fewer are unchanged.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "data/SaveGame/SGJsonNode.h"

namespace Nimbo::SaveGameSystem {

class SGJsonNumber final : public SGJsonNode {
public:
    static std::shared_ptr<SGJsonNumber> Create(double value = 0);
    static std::shared_ptr<SGJsonNumber> Create(std::int64_t value);
    static std::shared_ptr<SGJsonNumber> Create(std::uint64_t value);
    // From a number text (as SetValue reads it); a text that does not read gives 0.
    static std::shared_ptr<SGJsonNumber> CreateFromText(std::string_view text);
    SGJsonNumber(Passkey, double value) : data_(value) {}

    SGJsonNodeType Tag() const override { return SGJsonNodeType::Number; }
    std::string Value() const override;
    // Stores the number when the text reads as one (white space, sign, point, exponent, "NaN",
    // "Infinity"); keeps the value otherwise.
    void SetValue(std::string_view value) override;

    double AsDouble() override { return data_; }
    void SetAsDouble(double value) override;
    std::int64_t AsLong() override;
    void SetAsLong(std::int64_t value) override { StoreInteger(value); }
    std::uint64_t AsULong() override;
    void SetAsULong(std::uint64_t value) override;
    void Clear() override { SetAsDouble(0); }
    Ptr Clone() const override;

    bool EqualsNode(const SGJsonNode& other) const override;
    std::size_t GetHashCode() const override;

    double Data() const noexcept { return data_; }
    // The exact integer when the node keeps one (see above).
    const std::optional<std::int64_t>& ExactInteger() const noexcept { return exact_; }

    // Reads a number text: the double, plus the exact integer when the text is a whole number that needs it.
    struct Parsed {
        double value;
        std::optional<std::int64_t> exact;
    };
    static std::optional<Parsed> ReadText(std::string_view text);

protected:
    bool EqualsPlain(const Plain& value) const override;

private:
    void StoreInteger(std::int64_t value);

    double data_;
    std::optional<std::int64_t> exact_;
};

}  // namespace Nimbo::SaveGameSystem
