// AmountHandlerPro: rounding of every product and quotient, conversions between the representations, node
// and object arithmetic, comparisons across representations, dispatch errors and checked 64-bit
// arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGameException.h"
#include "meta/items/AmountHandlerPro.h"
#include "meta/items/ErrorMessageUtility.h"
#include "meta/items/GameItemException.h"
#include "runtime/Exceptions.h"
#include "tests/meta/MetaFixture.h"

namespace meta::test {
namespace {

using GameItemSystem::AmountHandlerPro;
using GameItemSystem::AmountObject;
using GameItemSystem::GameItemException;
using GameItemSystem::RoundType;
using runtime::BigInteger;
using runtime::Decimal;
using H = AmountHandlerPro;
using NodePtr = std::shared_ptr<Nimbo::SaveGameSystem::SGNode>;

// The two ends of the 64-bit range. They are not symmetric: negating the minimum gives 2^63, one
// more than the maximum, which the overflow checks below make use of.
constexpr std::int64_t kMaxLong = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinLong = std::numeric_limits<std::int64_t>::min();

// Amounts are parsed from text so that their digits are exact. Trailing zeros count too: "2.50" is
// later expected to come back from a node as "2.50".
Decimal D(const char* text) {
    return Decimal::Parse(text);
}
// Used for values at the edges of the representations: 2^63 is the first whole number above the
// Long range and 2^96 the first above the Decimal range, whose maximum is 2^96 - 1.
BigInteger Pow2(int exponent) {
    return BigInteger::Pow(BigInteger(2), exponent);
}

// The message of the GameItemException `f` raises, or "" when it raises none.
std::string ErrorOf(const std::function<void()>& f) {
    // Any other exception type passes through and fails the calling test. As callers compare with
    // a non-empty text, a call that raises nothing fails as well.
    try {
        f();
    } catch (const GameItemException& e) {
        return e.what();
    }
    return "";
}

class AmountHandlerProTest : public MetaTest {
protected:
    // Indexes the default save game by key, so two calls with one key in the same test would
    // address the same entry. Tests that need several nodes at once give each its own key.
    NodePtr NewNode(const char* key) { return (*Nimbo::SaveGameSystem::SaveGame::Default())[key]; }
};

// ---- rounding: one row per operation and operand pair, the three round types side by side ----

struct LongRow {
    // The operation takes the round type as its argument, which lets one row run the same operands
    // three times. The expected values follow in the order default, down, up.
    const char* what;
    std::function<std::int64_t(RoundType)> f;
    std::int64_t byDefault, down, up;
};

TEST(AmountRounding, WholeResultsOfDecimalComputationsRoundHalfToEvenFloorAndCeiling) {
    // Default sends a tie to the even neighbour: 2.5 gives 2, while 3.5 gives 4. Down is a floor
    // and Up a ceiling, not a move towards or away from zero, so -2.5 gives -3 for Down and -2 for
    // Up. An exact quotient such as 6 / 3 is 2 in all three.
    const std::vector<LongRow> rows = {
        {"5 / 2", [](RoundType r) { return H::Long_Divide_Long(5, 2, r); }, 2, 2, 3},
        {"7 / 2", [](RoundType r) { return H::Long_Divide_Long(7, 2, r); }, 4, 3, 4},
        {"-5 / 2", [](RoundType r) { return H::Long_Divide_Long(-5, 2, r); }, -2, -3, -2},
        {"-7 / 2", [](RoundType r) { return H::Long_Divide_Long(-7, 2, r); }, -4, -4, -3},
        {"1 / 3", [](RoundType r) { return H::Long_Divide_Long(1, 3, r); }, 0, 0, 1},
        {"2 / 3", [](RoundType r) { return H::Long_Divide_Long(2, 3, r); }, 1, 0, 1},
        {"6 / 3", [](RoundType r) { return H::Long_Divide_Long(6, 3, r); }, 2, 2, 2},
        {"7 / 2.0", [](RoundType r) { return H::Long_Divide_Decimal(7, D("2.0"), r); }, 4, 3, 4},
        {"1 / 0.4", [](RoundType r) { return H::Long_Divide_Decimal(1, D("0.4"), r); }, 2, 2, 3},
        {"9 / big 2", [](RoundType r) { return H::Long_Divide_BigInt(9, BigInteger(2), r); }, 4, 4, 5},
        {"5 x 0.5", [](RoundType r) { return H::Long_Multi_Decimal(5, D("0.5"), r); }, 2, 2, 3},
        {"3 x 0.5", [](RoundType r) { return H::Long_Multi_Decimal(3, D("0.5"), r); }, 2, 1, 2},
        {"-3 x 0.5", [](RoundType r) { return H::Long_Multi_Decimal(-3, D("0.5"), r); }, -2, -2, -1},
        {"10 x 0.15", [](RoundType r) { return H::Long_Multi_Decimal(10, D("0.15"), r); }, 2, 1, 2},
    };
    for (const LongRow& row : rows) {
        // Every row is checked on the same source lines, so the row's label is added to a failure
        // message to tell which operands were wrong.
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.f(RoundType::Default), row.byDefault);
        EXPECT_EQ(row.f(RoundType::Down), row.down);
        EXPECT_EQ(row.f(RoundType::Up), row.up);
    }
}

// Expected values are kept as text because a Decimal result can have more digits than a 64-bit
// integer or a double literal could state exactly.
struct DecimalRow {
    const char* what;
    std::function<Decimal(RoundType)> f;
    const char *byDefault, *down, *up;
};

TEST(AmountRounding, DecimalResultsStayUnroundedByDefault) {
    // Default keeps the fraction, up to the precision of Decimal: 1 / 3 has 28 threes. Down and Up
    // still yield whole values by floor and ceiling, so -4.5 becomes -5 and -4.
    const std::vector<DecimalRow> rows = {
        {"1 / 3", [](RoundType r) { return H::Decimal_Divide_Long(Decimal(1), 3, r); },
         "0.3333333333333333333333333333", "0", "1"},
        {"1.25 x 1.5", [](RoundType r) { return H::Decimal_Multi_Decimal(D("1.25"), D("1.5"), r); }, "1.875",
         "1", "2"},
        {"-1.5 x 3", [](RoundType r) { return H::Decimal_Multi_Long(D("-1.5"), 3, r); }, "-4.5", "-5", "-4"},
        {"0.5 x big 3", [](RoundType r) { return H::Decimal_Multi_BigInt(D("0.5"), BigInteger(3), r); },
         "1.5", "1", "2"},
        {"10 / 4.0", [](RoundType r) { return H::Decimal_Divide_Decimal(Decimal(10), D("4.0"), r); }, "2.5",
         "2", "3"},
        {"10 / big 4", [](RoundType r) { return H::Decimal_Divide_BigInt(Decimal(10), BigInteger(4), r); },
         "2.5", "2", "3"},
        {"-7 / 2", [](RoundType r) { return H::Decimal_Divide_Long(Decimal(-7), 2, r); }, "-3.5", "-4", "-3"},
    };
    for (const DecimalRow& row : rows) {
        SCOPED_TRACE(row.what);
        // The unrounded result is compared as text, which also pins its digits and trailing zeros.
        // The rounded ones are compared by value, where the number of trailing zeros makes no
        // difference.
        EXPECT_EQ(row.f(RoundType::Default).ToString(), row.byDefault);
        EXPECT_EQ(row.f(RoundType::Down), D(row.down));
        EXPECT_EQ(row.f(RoundType::Up), D(row.up));
    }
}

// The expected values are small enough for 64 bits and are widened to BigInteger in the loop,
// which keeps the table readable.
struct BigRow {
    const char* what;
    std::function<BigInteger(RoundType)> f;
    std::int64_t byDefault, down, up;
};

TEST(AmountRounding, BigIntegerResultsUseTheOneDigitRules) {
    // Default rounds the first decimal digit half up (5 / 2 gives 3 here, where whole numbers give 2);
    // Up adds one only when the first decimal digit is not 0 (2.01 gives 2).
    const std::vector<BigRow> rows = {
        {"10 x 0.25", [](RoundType r) { return H::BigInt_Multi_Decimal(BigInteger(10), D("0.25"), r); }, 3, 2,
         3},
        {"10 x 0.21", [](RoundType r) { return H::BigInt_Multi_Decimal(BigInteger(10), D("0.21"), r); }, 2, 2,
         3},
        {"10 x 0.26", [](RoundType r) { return H::BigInt_Multi_Decimal(BigInteger(10), D("0.26"), r); }, 3, 2,
         3},
        {"100 x 0.0201", [](RoundType r) { return H::BigInt_Multi_Decimal(BigInteger(100), D("0.0201"), r); },
         2, 2, 2},
        {"5 / 2", [](RoundType r) { return H::BigInt_Divide_Long(BigInteger(5), 2, r); }, 3, 2, 3},
        {"7 / 2", [](RoundType r) { return H::BigInt_Divide_Long(BigInteger(7), 2, r); }, 4, 3, 4},
        {"10 / big 3", [](RoundType r) { return H::BigInt_Divide_BigInt(BigInteger(10), BigInteger(3), r); },
         3, 3, 4},
        {"10 / 4.0", [](RoundType r) { return H::BigInt_Divide_Decimal(BigInteger(10), D("4.0"), r); }, 3, 2,
         3},
        {"1 / 0.3", [](RoundType r) { return H::BigInt_Divide_Decimal(BigInteger(1), D("0.3"), r); }, 3, 3,
         4},
    };
    for (const BigRow& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.f(RoundType::Default), BigInteger(row.byDefault));
        EXPECT_EQ(row.f(RoundType::Down), BigInteger(row.down));
        EXPECT_EQ(row.f(RoundType::Up), BigInteger(row.up));
    }
}

TEST(AmountRounding, WholeProductsAreExactAndChecked) {
    // These overloads take no round type, since a product of whole numbers has no fraction to
    // round.
    EXPECT_EQ(H::Long_Multi_Long(3, -4), -12);
    EXPECT_EQ(H::Long_Multi_BigInt(3, BigInteger(5)), 15);
    // 2^80 is far outside 64 bits, so an exact 2^81 shows that the big-integer products never pass
    // through a Long.
    EXPECT_EQ(H::BigInt_Multi_Long(Pow2(80), 2), Pow2(81));
    EXPECT_EQ(H::BigInt_Multi_BigInt(Pow2(80), Pow2(40)), Pow2(120));
    EXPECT_THROW(H::Long_Multi_Long(kMaxLong, 2), runtime::OverflowException);
    // The one product with -1 that overflows: the result would be 2^63, one above kMaxLong.
    EXPECT_THROW(H::Long_Multi_Long(kMinLong, -1), runtime::OverflowException);
    // Both operands fit in 64 bits, but 2 x 2^62 = 2^63 does not, so it is the result that must be
    // checked.
    EXPECT_THROW(H::Long_Multi_BigInt(2, Pow2(62)), runtime::OverflowException);
    // The product, about 1.38 x 10^19, fits a Decimal. The overflow arises when the rounded result
    // has to become a 64-bit number again.
    EXPECT_THROW(H::Long_Multi_Decimal(kMaxLong, D("1.5"), RoundType::Default), runtime::OverflowException);
}

TEST(AmountRounding, DivisionByZeroIsRaised) {
    // Default-constructed Decimal and BigInteger values are zero and serve as divisors below. The
    // cases also vary the round type, as rounding must not turn a division by zero into a result.
    EXPECT_THROW(H::Long_Divide_Long(1, 0, RoundType::Default), runtime::DivideByZeroException);
    EXPECT_THROW(H::Decimal_Divide_Decimal(Decimal(1), Decimal(), RoundType::Up),
                 runtime::DivideByZeroException);
    EXPECT_THROW(H::BigInt_Divide_BigInt(BigInteger(1), BigInteger(), RoundType::Down),
                 runtime::DivideByZeroException);
    EXPECT_THROW(H::BigInt_Divide_Decimal(BigInteger(1), Decimal(), RoundType::Default),
                 runtime::DivideByZeroException);
}

// ---- dispatch errors ----

TEST(AmountErrors, TextsOfTheItemSystem) {
    using GameItemSystem::ErrorMessageUtility;
    // The exact wording matters to the tests that follow: they recognise which check raised an
    // error by its text alone.
    EXPECT_EQ(ErrorMessageUtility::AmountTypeIsUndefined(), "Amount type is undefined");
    // The casts make values that no enumerator names. The message has to show the bare number, as
    // there is no name to print.
    EXPECT_EQ(ErrorMessageUtility::NotSupportAmountType(static_cast<AmountType>(7)),
              "Not support amountType: 7");
    EXPECT_EQ(ErrorMessageUtility::NotSupportRoundType(static_cast<RoundType>(5)),
              "Not support round type: 5");
    EXPECT_EQ(ErrorMessageUtility::PlusAmountOnlyWorkWithSingletonItem(),
              "Plus amount only work with singleton item");
    EXPECT_EQ(ErrorMessageUtility::MinusAmountOnlyWorkWithSingletonItem(),
              "Minus amount only work with singleton item");
    EXPECT_EQ(ErrorMessageUtility::SetAmountOnlyWorkWithSingletonItem(),
              "Set amount only work with singleton item");
    EXPECT_EQ(ErrorMessageUtility::CannotSetAmountSmallerZero(), "Cannot set amount smaller zero");
    EXPECT_EQ(ErrorMessageUtility::CannotPlusAmountSmallerZero(), "Cannot plus amount smaller zero");
    EXPECT_EQ(ErrorMessageUtility::CannotMinusAmountSmallerZero(), "Cannot minus amount smaller zero");
}

TEST(AmountErrors, UndefinedAndUnknownTypesAreRaisedAndChangeNothing) {
    // The object starts at a known value so that the check after the two failed calls can show
    // that neither its amount nor its type was touched.
    AmountObject obj = AmountObject::FromLong(4);
    EXPECT_EQ(ErrorOf([&] { H::Set_AmountLong_To_AmountObject(1, obj, AmountType::Undefined); }),
              "Amount type is undefined");
    EXPECT_EQ(ErrorOf([&] { H::Set_AmountLong_To_AmountObject(1, obj, static_cast<AmountType>(7)); }),
              "Not support amountType: 7");
    EXPECT_EQ(obj, AmountObject::FromLong(4));
    // A negative value must be refused and printed with its sign, not wrapped into a large
    // unsigned number.
    EXPECT_EQ(ErrorOf([&] { (void)H::AmountObject_Greater_Zero(obj, static_cast<AmountType>(-1)); }),
              "Not support amountType: -1");
    EXPECT_EQ(ErrorOf([&] { (void)H::Long_Divide_Long(5, 2, static_cast<RoundType>(5)); }),
              "Not support round type: 5");
    EXPECT_EQ(
        ErrorOf([&] { (void)H::BigInt_Multi_Decimal(BigInteger(1), D("2"), static_cast<RoundType>(5)); }),
        "Not support round type: 5");
    // The amount type is valid here and matches the object, so the error comes from the round
    // type; it has to be checked on the object-level path as well as in the direct operations
    // above.
    EXPECT_EQ(ErrorOf([&] {
                  (void)H::AmountObject_Divide_AmountLong(obj, AmountType::Long, 2,
                                                          static_cast<RoundType>(3));
              }),
              "Not support round type: 3");
}

TEST(AmountErrors, AnObjectOfAnotherRepresentationIsRaised) {
    // The type argument states what the object is expected to hold. It is no request to convert: a
    // Decimal object read as Long raises an error, even though 1.5 could be truncated to 1.
    const AmountObject decimal = AmountObject::FromDecimal(D("1.5"));
    EXPECT_EQ(ErrorOf([&] { (void)H::Get_AmountLong_From_AmountObject(decimal, AmountType::Long); }),
              "Amount object is not Long: it holds Decimal");
    // A default-constructed AmountObject holds no representation at all, so it fails the same
    // check and is not taken for zero.
    EXPECT_EQ(ErrorOf([&] { (void)H::AmountObject_Plus_AmountLong(AmountObject(), AmountType::BigInt, 1); }),
              "Amount object is not BigInt: it holds Undefined");
}

// ---- objects ----

TEST(AmountObjects, OneAndZeroByType) {
    // The same object is reused throughout, so each call must also replace the representation left
    // by the one before, not just the number.
    AmountObject obj;
    H::Set_AmountValue_One_To_AmountObject(obj, AmountType::Long);
    EXPECT_EQ(obj, AmountObject::FromLong(1));
    H::Set_AmountValue_One_To_AmountObject(obj, AmountType::Decimal);
    EXPECT_EQ(obj, AmountObject::FromDecimal(Decimal(1)));
    H::Set_AmountValue_One_To_AmountObject(obj, AmountType::BigInt);
    EXPECT_EQ(obj, AmountObject::FromBigInt(BigInteger(1)));
    H::Set_AmountValue_Zero_To_AmountObject(obj, AmountType::Decimal);
    // The type is checked separately, as Greater_Zero only tells that the amount is not positive.
    // The comparison is strict, so zero itself gives false.
    EXPECT_EQ(obj.Type(), AmountType::Decimal);
    EXPECT_FALSE(H::AmountObject_Greater_Zero(obj, AmountType::Decimal));
}

TEST(AmountObjects, ConversionsBetweenRepresentations) {
    AmountObject obj;
    // Converting drops the fraction towards zero, unlike the Down round type: -2.9 becomes -2
    // below, where a floor would give -3.
    H::Set_AmountDecimal_To_AmountObject(D("2.9"), obj, AmountType::Long);
    EXPECT_EQ(obj, AmountObject::FromLong(2));
    H::Set_AmountDecimal_To_AmountObject(D("-2.9"), obj, AmountType::BigInt);
    EXPECT_EQ(obj, AmountObject::FromBigInt(BigInteger(-2)));
    // 2^90 is below the Decimal limit of 2^96 - 1, so it must arrive with every digit. The texts
    // are compared because the two sides are different types.
    H::Set_AmountBigInt_To_AmountObject(Pow2(90), obj, AmountType::Decimal);
    EXPECT_EQ(obj.Decimal().ToString(), Pow2(90).ToString());
    // The lowest 64-bit value makes the trip to Decimal and back unchanged, which covers the end
    // of the range whose positive counterpart does not fit.
    H::Set_AmountLong_To_AmountObject(kMinLong, obj, AmountType::Decimal);
    EXPECT_EQ(H::Get_AmountLong_From_AmountObject(obj, AmountType::Decimal), kMinLong);

    // Three failing conversions share this object. Each value is just too large for its target:
    // 2^63 for Long, 2^96 for Decimal, and 10^19 against a Long maximum of about 9.22 x 10^18. The
    // old amount must survive them all, so the conversion has to succeed before the object is
    // assigned.
    AmountObject kept = AmountObject::FromLong(9);
    EXPECT_THROW(H::Set_AmountBigInt_To_AmountObject(Pow2(63), kept, AmountType::Long),
                 runtime::OverflowException);
    EXPECT_THROW(H::Set_AmountBigInt_To_AmountObject(Pow2(96), kept, AmountType::Decimal),
                 runtime::OverflowException);
    EXPECT_THROW(H::Set_AmountDecimal_To_AmountObject(D("10000000000000000000"), kept, AmountType::Long),
                 runtime::OverflowException);
    EXPECT_EQ(kept, AmountObject::FromLong(9));

    // Reading with another result type truncates just as setting does: 7.99 gives 7, not 8.
    EXPECT_EQ(
        H::Get_AmountBigInt_From_AmountObject(AmountObject::FromDecimal(D("7.99")), AmountType::Decimal),
        BigInteger(7));
    EXPECT_EQ(H::Get_AmountDecimal_From_AmountObject(AmountObject::FromBigInt(Pow2(70)), AmountType::BigInt)
                  .ToString(),
              Pow2(70).ToString());
    // The low 64 bits of 2^64 are all zero, so a conversion that merely cut the number off would
    // return 0 here; an exception is required instead.
    EXPECT_THROW(
        (void)H::Get_AmountLong_From_AmountObject(AmountObject::FromBigInt(Pow2(64)), AmountType::BigInt),
        runtime::OverflowException);
}

TEST(AmountObjects, PlusAndMinusCombineInTheObjectsRepresentation) {
    // Node arithmetic further down takes the opposite order, converting the operand first, so 5 -
    // 1.5 is 3 for a Long object and 4 for a Long node. Code moved from one to the other changes
    // its results.
    const AmountObject five = AmountObject::FromLong(5);
    // A decimal operand is combined exactly, then the result converted: 5 - 1.5 = 3.5 gives 3.
    EXPECT_EQ(H::AmountObject_Minus_AmountDecimal(five, AmountType::Long, D("1.5")),
              AmountObject::FromLong(3));
    // The result is truncated, not rounded: 5 + 1.7 = 6.7 gives 6.
    EXPECT_EQ(H::AmountObject_Plus_AmountDecimal(five, AmountType::Long, D("1.7")),
              AmountObject::FromLong(6));
    // Neither a negative operand nor a negative result is refused at this level: 5 + (-7) is
    // stored as -2.
    EXPECT_EQ(H::AmountObject_Plus_AmountBigInt(five, AmountType::Long, BigInteger(-7)),
              AmountObject::FromLong(-2));
    // A big integer meets a Long object in big integers, so an intermediate past 64 bits is fine.
    EXPECT_EQ(H::AmountObject_Minus_AmountBigInt(AmountObject::FromLong(kMaxLong), AmountType::Long,
                                                 Pow2(63) - BigInteger(1)),
              AmountObject::FromLong(0));
    // A BigInt object drops the decimal's fraction first: 5 - 1.5 gives 4.
    EXPECT_EQ(H::AmountObject_Minus_AmountDecimal(AmountObject::FromBigInt(BigInteger(5)), AmountType::BigInt,
                                                  D("1.5")),
              AmountObject::FromBigInt(BigInteger(4)));
    // A Decimal object keeps its fraction when a whole number is added, so 0.5 + 2 is 2.5.
    EXPECT_EQ(H::AmountObject_Plus_AmountBigInt(AmountObject::FromDecimal(D("0.5")), AmountType::Decimal,
                                                BigInteger(2)),
              AmountObject::FromDecimal(D("2.5")));
    // Adding 1 to 2^100 would be lost in floating point, so the exact sum shows that the long
    // operand is widened to a big integer.
    EXPECT_EQ(H::AmountObject_Plus_AmountLong(AmountObject::FromBigInt(Pow2(100)), AmountType::BigInt, 1),
              AmountObject::FromBigInt(Pow2(100) + BigInteger(1)));
}

TEST(AmountObjects, SixtyFourBitArithmeticIsChecked) {
    // Starting from the very end of the range, the smallest step outwards must already raise an
    // error and not wrap to the opposite sign.
    const AmountObject top = AmountObject::FromLong(kMaxLong);
    EXPECT_THROW(H::AmountObject_Plus_AmountLong(top, AmountType::Long, 1), runtime::OverflowException);
    EXPECT_THROW(H::AmountObject_Minus_AmountLong(AmountObject::FromLong(kMinLong), AmountType::Long, 1),
                 runtime::OverflowException);
    EXPECT_THROW(H::AmountObject_Multi_AmountLong(top, AmountType::Long, 2, RoundType::Default),
                 runtime::OverflowException);
    // The sum 2^63 exists as a big integer; the error comes from bringing it back to the Long
    // representation.
    EXPECT_THROW(H::AmountObject_Plus_AmountBigInt(top, AmountType::Long, BigInteger(1)),
                 runtime::OverflowException);
    // The check is on the result, not on how close the operand is to the limit: a step inwards
    // from the maximum is valid.
    EXPECT_EQ(H::AmountObject_Plus_AmountLong(top, AmountType::Long, -1),
              AmountObject::FromLong(kMaxLong - 1));
}

TEST(AmountObjects, ProductsAndQuotientsUseTheObjectsRepresentation) {
    // 7 is odd, so halving it gives the tie 3.5. That separates Down (3) from Up (4), and Default
    // gives 4 because 4 is the even neighbour.
    const AmountObject seven = AmountObject::FromLong(7);
    EXPECT_EQ(H::AmountObject_Divide_AmountLong(seven, AmountType::Long, 2, RoundType::Down),
              AmountObject::FromLong(3));
    EXPECT_EQ(H::AmountObject_Divide_AmountLong(seven, AmountType::Long, 2, RoundType::Up),
              AmountObject::FromLong(4));
    EXPECT_EQ(H::AmountObject_Multi_AmountDecimal(seven, AmountType::Long, D("0.5"), RoundType::Default),
              AmountObject::FromLong(4));
    // Up has nothing to add to an exact product: 7 x 3 stays 21.
    EXPECT_EQ(H::AmountObject_Multi_AmountBigInt(seven, AmountType::Long, BigInteger(3), RoundType::Up),
              AmountObject::FromLong(21));
    EXPECT_EQ(H::AmountObject_Divide_AmountBigInt(seven, AmountType::Long, BigInteger(2), RoundType::Default),
              AmountObject::FromLong(4));
    // Decimal objects follow the decimal rule: Default leaves 3.5 as it is.
    EXPECT_EQ(H::AmountObject_Divide_AmountDecimal(AmountObject::FromDecimal(D("7")), AmountType::Decimal,
                                                   D("2"), RoundType::Default),
              AmountObject::FromDecimal(D("3.5")));
    // With Up, 1.5 x 3 = 4.5 becomes 5, yet the result is still a Decimal object; rounding changes
    // the value and not the representation.
    EXPECT_EQ(H::AmountObject_Multi_AmountLong(AmountObject::FromDecimal(D("1.5")), AmountType::Decimal, 3,
                                               RoundType::Up),
              AmountObject::FromDecimal(D("5")));
    // The object's type selects the rounding rule. For a BigInt object 5 / 2 rounds half up to 3,
    // whereas the Long division of the same numbers gives 2.
    EXPECT_EQ(H::AmountObject_Divide_AmountLong(AmountObject::FromBigInt(BigInteger(5)), AmountType::BigInt,
                                                2, RoundType::Default),
              AmountObject::FromBigInt(BigInteger(3)));
    // 10 x 0.25 = 2.5 is cut to 2 by Down; Default would give 3 for a BigInt object.
    EXPECT_EQ(H::AmountObject_Multi_AmountDecimal(AmountObject::FromBigInt(BigInteger(10)),
                                                  AmountType::BigInt, D("0.25"), RoundType::Down),
              AmountObject::FromBigInt(BigInteger(2)));
}

// ---- nodes ----

TEST_F(AmountHandlerProTest, NodesStoreTheRepresentationOfTheGivenType) {
    // One node takes all three representations in turn: each set replaces the node's type along
    // with its value, so an earlier type does not bind later writes.
    const NodePtr node = NewNode("amount");
    H::Set_AmountDecimal_To_AmountNode(D("1.7"), *node, AmountType::Long);
    EXPECT_EQ(node->GetNodeType(), Nimbo::SaveGameSystem::NodeType::Long);
    EXPECT_EQ(node->GetLong(), 1);
    H::Set_AmountLong_To_AmountNode(3, *node, AmountType::Decimal);
    EXPECT_EQ(node->GetNodeType(), Nimbo::SaveGameSystem::NodeType::Decimal);
    // A negative fraction is truncated towards zero here too: -1.7 gives -1, not -2.
    H::Set_AmountDecimal_To_AmountNode(D("-1.7"), *node, AmountType::BigInt);
    EXPECT_EQ(node->GetNodeType(), Nimbo::SaveGameSystem::NodeType::BigInteger);
    EXPECT_EQ(node->GetBigInt(), BigInteger(-1));

    // 2^70 does not fit a Long. The check that follows reads the old big integer, so a failed set
    // must leave both the value and the node's type in place.
    EXPECT_THROW(H::Set_AmountBigInt_To_AmountNode(Pow2(70), *node, AmountType::Long),
                 runtime::OverflowException);
    EXPECT_EQ(node->GetBigInt(), BigInteger(-1));

    // The trailing zero is deliberate: comparing the text "2.50" afterwards shows that the node
    // keeps the scale as well as the value.
    H::Set_AmountObject_To_AmountNode(AmountObject::FromDecimal(D("2.50")), AmountType::Decimal, *node);
    EXPECT_EQ(H::Get_AmountObject_From_AmountNode(*node, AmountType::Decimal).Decimal().ToString(), "2.50");
    // For a node, unlike an object, the type argument picks the representation of the result: the
    // stored 2.50 is converted and read as Long 2.
    EXPECT_EQ(H::Get_AmountObject_From_AmountNode(*node, AmountType::Long), AmountObject::FromLong(2));
    // The object holds Long but is announced as BigInt. The mismatch is raised before the write,
    // so the node still holds its 2.5.
    EXPECT_EQ(ErrorOf([&] {
                  H::Set_AmountObject_To_AmountNode(AmountObject::FromLong(1), AmountType::BigInt, *node);
              }),
              "Amount object is not BigInt: it holds Long");
    EXPECT_EQ(node->GetDecimal(), D("2.5"));

    // An empty node reads 0 in every representation.
    const NodePtr empty = NewNode("empty");
    EXPECT_EQ(H::Get_AmountLong_From_AmountNode(*empty), 0);
    EXPECT_EQ(H::Get_AmountDecimal_From_AmountNode(*empty), Decimal());
    EXPECT_EQ(H::Get_AmountBigInt_From_AmountNode(*empty), BigInteger());
    EXPECT_FALSE(H::AmountNode_Greater_Zero(*empty, AmountType::BigInt));
}

TEST_F(AmountHandlerProTest, NodeArithmeticConvertsTheOperandFirst) {
    const NodePtr node = NewNode("amount");
    node->SetLong(5);
    // The operand takes the node's type before it is combined: minus 1.5 takes 1 away.
    H::AmountNode_Minus_AmountDecimal(*node, AmountType::Long, D("1.5"));
    EXPECT_EQ(node->GetLong(), 4);
    // The operand 1.7 becomes 1, so 4 goes to 5. Adding first and truncating 5.7 would give 5 too;
    // it is the subtraction above that tells the two orders apart.
    H::AmountNode_Plus_AmountDecimal(*node, AmountType::Long, D("1.7"));
    EXPECT_EQ(node->GetLong(), 5);
    H::AmountNode_Plus_AmountBigInt(*node, AmountType::Long, BigInteger(10));
    EXPECT_EQ(node->GetLong(), 15);

    // With a Decimal node the converted operands lose nothing: 0.5 + 2 - 1 = 1.5.
    node->SetDecimal(D("0.5"));
    H::AmountNode_Plus_AmountBigInt(*node, AmountType::Decimal, BigInteger(2));
    H::AmountNode_Minus_AmountLong(*node, AmountType::Decimal, 1);
    EXPECT_EQ(node->GetDecimal(), D("1.5"));

    // 2.9 enters as 2, so the total is 2^100 + 2 - 2^99 = 2^99 + 2, with the small addend kept
    // exactly beside the large one.
    node->SetBigInt(Pow2(100));
    H::AmountNode_Plus_AmountDecimal(*node, AmountType::BigInt, D("2.9"));
    H::AmountNode_Minus_AmountBigInt(*node, AmountType::BigInt, Pow2(99));
    EXPECT_EQ(node->GetBigInt(), Pow2(99) + BigInteger(2));

    // The node is written only after the whole computation: an overflow leaves it as it was.
    node->SetLong(kMaxLong);
    EXPECT_THROW(H::AmountNode_Plus_AmountLong(*node, AmountType::Long, 1), runtime::OverflowException);
    // Here the operand itself is too large for the node's type, so converting it already fails,
    // before anything is added.
    EXPECT_THROW(H::AmountNode_Plus_AmountBigInt(*node, AmountType::Long, Pow2(64)),
                 runtime::OverflowException);
    EXPECT_EQ(node->GetLong(), kMaxLong);
    // The same rule at the lower end: subtracting 1 from the minimum must raise an error and must
    // not wrap to the maximum.
    node->SetLong(kMinLong);
    EXPECT_THROW(H::AmountNode_Minus_AmountLong(*node, AmountType::Long, 1), runtime::OverflowException);
    EXPECT_EQ(node->GetLong(), kMinLong);
}

TEST_F(AmountHandlerProTest, ComparisonsAcrossRepresentationsAreExact) {
    // The three nodes stay unchanged for the whole table: one above the Decimal range, one at its
    // maximum and one small whole number.
    const NodePtr bigNode = NewNode("big");
    bigNode->SetBigInt(Pow2(100));
    const NodePtr decimalNode = NewNode("decimal");
    decimalNode->SetDecimal(Decimal::MaxValue);
    const NodePtr longNode = NewNode("long");
    longNode->SetLong(4);

    // The comparisons run while the list is being built, so a row stores a finished result. An
    // exception in any of them ends the test before the loop checks the first row.
    struct Case {
        const char* what;
        bool result;
        bool expected;
    };
    const std::vector<Case> cases = {
        // A big-integer node beyond the decimal range is greater than any decimal.
        {"decimal max > big 2^100",
         H::AmountDecimal_Greater_AmountNode(Decimal::MaxValue, *bigNode, AmountType::BigInt), false},
        {"big 2^100 > decimal max",
         H::AmountBigInt_Greater_AmountNode(Pow2(100), *decimalNode, AmountType::Decimal), true},
        {"big 2^96-1 > decimal max",
         H::AmountBigInt_Greater_AmountNode(Pow2(96) - BigInteger(1), *decimalNode, AmountType::Decimal),
         false},
        {"big -2^100 > decimal max",
         H::AmountBigInt_Greater_AmountNode(-Pow2(100), *decimalNode, AmountType::Decimal), false},
        {"4.5 > long 4", H::AmountDecimal_Greater_AmountNode(D("4.5"), *longNode, AmountType::Long), true},
        {"4.0 > long 4", H::AmountDecimal_Greater_AmountNode(D("4.0"), *longNode, AmountType::Long), false},
        {"5 > long 4", H::AmountLong_Greater_AmountNode(5, *longNode, AmountType::Long), true},
        {"4 > long 4", H::AmountLong_Greater_AmountNode(4, *longNode, AmountType::Long), false},
        {"big 5 > long 4", H::AmountBigInt_Greater_AmountNode(BigInteger(5), *longNode, AmountType::Long),
         true},
        {"long max > big 2^100", H::AmountLong_Greater_AmountNode(kMaxLong, *bigNode, AmountType::BigInt),
         false},
        {"long 1 > decimal max", H::AmountLong_Greater_AmountNode(1, *decimalNode, AmountType::Decimal),
         false},
    };
    // 2^96 - 1 equals the decimal maximum, so "greater" must be false for it: the comparison is
    // strict. The 4.5 against 4 row would fail if the decimal were truncated to the node's type
    // first.
    for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;

    // A decimal node read as a whole number for the comparison: 4.5 read as Long is 4.
    const NodePtr fraction = NewNode("fraction");
    fraction->SetDecimal(D("4.5"));
    EXPECT_FALSE(H::AmountLong_Greater_AmountNode(4, *fraction, AmountType::Long));
    // Read as Decimal the node keeps its 4.5, so 5 is greater and 4 is not.
    EXPECT_TRUE(H::AmountLong_Greater_AmountNode(5, *fraction, AmountType::Decimal));
    EXPECT_FALSE(H::AmountLong_Greater_AmountNode(4, *fraction, AmountType::Decimal));
    EXPECT_TRUE(H::AmountNode_Greater_Zero(*fraction, AmountType::Decimal));
}

TEST_F(AmountHandlerProTest, ANodeHoldingTextIsNotANumber) {
    const NodePtr node = NewNode("text");
    // The text looks like a number on purpose: it must be refused by the node's type and not
    // parsed.
    node->SetString("12");
    EXPECT_THROW((void)H::Get_AmountLong_From_AmountNode(*node), Nimbo::SaveGameSystem::SaveGameException);
    EXPECT_THROW(H::AmountNode_Plus_AmountLong(*node, AmountType::Long, 1),
                 Nimbo::SaveGameSystem::SaveGameException);
    // The failed addition must not have turned the node into a number or cleared it.
    EXPECT_EQ(node->GetString(), "12");
}

}  // namespace
}  // namespace meta::test
