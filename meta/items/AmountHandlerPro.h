#pragma once
// AmountHandlerPro: every read, write, comparison and combination of item amounts, in all three
// representations (AmountType), whether the amount sits in a save node (an amount node) or in memory (an
// AmountObject). Member names read <what is changed or read>_<operation>_<operand>.
//
// Dispatch. A member that takes an AmountType works in that representation: Undefined raises
// "Amount type is undefined", a value outside the enumeration "Not support amountType: <value>". A
// member that takes a RoundType raises "Not support round type: <value>" for a value outside it (checked
// where the rounding is applied; the exact whole-number products take none). An object read as another
// representation than the one passed with it raises GameItemException.
//
// Conversions, wherever a number meets another representation:
//   whole → decimal, → big integer      exact
//   decimal → whole, → big integer      fraction dropped toward zero (whole: OverflowException past 64 bits)
//   big integer → whole                 exact, OverflowException past 64 bits
//   big integer → decimal               exact, OverflowException past ±(2^96 − 1)
//
// Addition and subtraction. On a node the operand is first converted to the node's type, then combined
// (a whole-number node minus 1.5 loses 1). On a Long object a decimal operand is combined in decimal and
// the result converted (5 − 1.5 = 3.5 gives 3), a big-integer operand in big integers; on a Decimal object
// a big integer is converted to decimal; on a BigInt object a decimal is converted to a big integer first.
// 64-bit addition, subtraction and multiplication are checked: a result past the 64-bit range raises
// runtime::OverflowException instead of wrapping.
//
// Comparisons of a value with a node are exact: a whole-number value meets a decimal node as decimals, a
// big-integer node as big integers; a decimal value against a big-integer node beyond the decimal range
// is smaller (above +(2^96 − 1)) or greater (below −(2^96 − 1)); a big-integer value beyond the decimal
// range against a decimal node is greater (above) or smaller (below).
//
// Multiplication and division: the result has the first operand's representation.
//   operation                               Default                       Down         Up
//   whole × whole / big, big × whole / big  exact product (no rounding argument; whole results converted)
//   whole × decimal; whole ÷ anything       in decimal, half to even      floor        ceiling
//   decimal × or ÷ anything                 decimal, unrounded            floor        ceiling
//   big × decimal                           MultiplyRound                 MultiplyFloor MultiplyCeil
//   big ÷ whole, big, decimal               DivideRound                   DivideFloor  DivideCeil
// (the big-integer forms are BigIntegerExtension's one-digit rules). Division by zero raises
// runtime::DivideByZeroException.
//
// Failure atomicity: a node or a caller's object is written only after the whole computation succeeded,
// so a raised error changes nothing. Stateless; runs on the caller's thread (node operations take the
// save database's lock through the node).
#include <cstdint>

#include "data/SaveGame/SGJsonNode.h"
#include "meta/items/AmountObject.h"
#include "meta/items/AmountType.h"
#include "runtime/BigInteger.h"
#include "runtime/Decimal.h"

namespace Nimbo::SaveGameSystem {
class SGNode;
}  // namespace Nimbo::SaveGameSystem

namespace GameItemSystem {

class GameItemData;

class AmountHandlerPro final {
public:
    using SGNode = Nimbo::SaveGameSystem::SGNode;
    using Decimal = runtime::Decimal;
    using BigInteger = runtime::BigInteger;

    AmountHandlerPro() = delete;

    // ---- nodes: read (an empty node reads 0; the node's own conversion rules) ----
    static std::int64_t Get_AmountLong_From_AmountNode(const SGNode& node);
    static Decimal Get_AmountDecimal_From_AmountNode(const SGNode& node);
    static BigInteger Get_AmountBigInt_From_AmountNode(const SGNode& node);

    // ---- nodes: write the value converted to `amountType` ----
    static void Set_AmountLong_To_AmountNode(std::int64_t value, SGNode& node, AmountType amountType);
    static void Set_AmountDecimal_To_AmountNode(const Decimal& value, SGNode& node, AmountType amountType);
    static void Set_AmountBigInt_To_AmountNode(const BigInteger& value, SGNode& node, AmountType amountType);

    static AmountObject Get_AmountObject_From_AmountNode(const SGNode& node, AmountType amountType);
    static void Set_AmountObject_To_AmountNode(const AmountObject& amountObj, AmountType amountType,
                                               SGNode& node);

    // The item's amount from a JSON value, by the item's type: Long reads it as a 64-bit integer, Decimal
    // as a decimal, BigInt parses its text as a whole number (runtime::FormatException when it is not one).
    static void Set_AmountJsonNode_To_AmountData(const Nimbo::SaveGameSystem::SGJsonNode::Ptr& jsonNode,
                                                 GameItemData& data);

    // ---- nodes: node := node ± operand, in `amountType` ----
    static void AmountNode_Plus_AmountLong(SGNode& node, AmountType amountType, std::int64_t operand);
    static void AmountNode_Plus_AmountDecimal(SGNode& node, AmountType amountType, const Decimal& operand);
    static void AmountNode_Plus_AmountBigInt(SGNode& node, AmountType amountType, const BigInteger& operand);
    static void AmountNode_Minus_AmountLong(SGNode& node, AmountType amountType, std::int64_t operand);
    static void AmountNode_Minus_AmountDecimal(SGNode& node, AmountType amountType, const Decimal& operand);
    static void AmountNode_Minus_AmountBigInt(SGNode& node, AmountType amountType, const BigInteger& operand);

    // ---- nodes: value > node ----
    static bool AmountLong_Greater_AmountNode(std::int64_t value, const SGNode& node, AmountType amountType);
    static bool AmountDecimal_Greater_AmountNode(const Decimal& value, const SGNode& node,
                                                 AmountType amountType);
    static bool AmountBigInt_Greater_AmountNode(const BigInteger& value, const SGNode& node,
                                                AmountType amountType);
    static bool AmountNode_Greater_Zero(const SGNode& node, AmountType amountType);

    // ---- objects: read converted ----
    static std::int64_t Get_AmountLong_From_AmountObject(const AmountObject& obj, AmountType amountType);
    static Decimal Get_AmountDecimal_From_AmountObject(const AmountObject& obj, AmountType amountType);
    static BigInteger Get_AmountBigInt_From_AmountObject(const AmountObject& obj, AmountType amountType);

    // ---- objects: `obj` receives a new object holding the value converted to `amountType` ----
    static void Set_AmountLong_To_AmountObject(std::int64_t value, AmountObject& obj, AmountType amountType);
    static void Set_AmountDecimal_To_AmountObject(const Decimal& value, AmountObject& obj,
                                                  AmountType amountType);
    static void Set_AmountBigInt_To_AmountObject(const BigInteger& value, AmountObject& obj,
                                                 AmountType amountType);
    static void Set_AmountValue_Zero_To_AmountObject(AmountObject& obj, AmountType amountType);
    static void Set_AmountValue_One_To_AmountObject(AmountObject& obj, AmountType amountType);

    static bool AmountObject_Greater_Zero(const AmountObject& obj, AmountType amountType);

    // ---- objects: new object = obj ± operand ----
    static AmountObject AmountObject_Plus_AmountLong(const AmountObject& obj, AmountType amountType,
                                                     std::int64_t operand);
    static AmountObject AmountObject_Plus_AmountDecimal(const AmountObject& obj, AmountType amountType,
                                                        const Decimal& operand);
    static AmountObject AmountObject_Plus_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                       const BigInteger& operand);
    static AmountObject AmountObject_Minus_AmountLong(const AmountObject& obj, AmountType amountType,
                                                      std::int64_t operand);
    static AmountObject AmountObject_Minus_AmountDecimal(const AmountObject& obj, AmountType amountType,
                                                         const Decimal& operand);
    static AmountObject AmountObject_Minus_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                        const BigInteger& operand);

    // ---- numbers: products and quotients (see the table above) ----
    static std::int64_t Long_Multi_Long(std::int64_t a, std::int64_t m);
    static std::int64_t Long_Multi_BigInt(std::int64_t a, const BigInteger& m);
    static BigInteger BigInt_Multi_Long(const BigInteger& a, std::int64_t m);
    static BigInteger BigInt_Multi_BigInt(const BigInteger& a, const BigInteger& m);
    static std::int64_t Long_Multi_Decimal(std::int64_t a, const Decimal& m, RoundType roundType);
    static Decimal Decimal_Multi_Long(const Decimal& a, std::int64_t m, RoundType roundType);
    static Decimal Decimal_Multi_Decimal(const Decimal& a, const Decimal& m, RoundType roundType);
    static Decimal Decimal_Multi_BigInt(const Decimal& a, const BigInteger& m, RoundType roundType);
    static BigInteger BigInt_Multi_Decimal(const BigInteger& a, const Decimal& m, RoundType roundType);

    static std::int64_t Long_Divide_Long(std::int64_t a, std::int64_t d, RoundType roundType);
    static std::int64_t Long_Divide_Decimal(std::int64_t a, const Decimal& d, RoundType roundType);
    static std::int64_t Long_Divide_BigInt(std::int64_t a, const BigInteger& d, RoundType roundType);
    static Decimal Decimal_Divide_Long(const Decimal& a, std::int64_t d, RoundType roundType);
    static Decimal Decimal_Divide_Decimal(const Decimal& a, const Decimal& d, RoundType roundType);
    static Decimal Decimal_Divide_BigInt(const Decimal& a, const BigInteger& d, RoundType roundType);
    static BigInteger BigInt_Divide_Long(const BigInteger& a, std::int64_t d, RoundType roundType);
    static BigInteger BigInt_Divide_Decimal(const BigInteger& a, const Decimal& d, RoundType roundType);
    static BigInteger BigInt_Divide_BigInt(const BigInteger& a, const BigInteger& d, RoundType roundType);

    // ---- objects: new object = obj × or ÷ operand, the number operation of obj's representation ----
    static AmountObject AmountObject_Multi_AmountLong(const AmountObject& obj, AmountType amountType,
                                                      std::int64_t operand, RoundType roundType);
    static AmountObject AmountObject_Multi_AmountDecimal(const AmountObject& obj, AmountType amountType,
                                                         const Decimal& operand, RoundType roundType);
    static AmountObject AmountObject_Multi_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                        const BigInteger& operand, RoundType roundType);
    static AmountObject AmountObject_Divide_AmountLong(const AmountObject& obj, AmountType amountType,
                                                       std::int64_t operand, RoundType roundType);
    static AmountObject AmountObject_Divide_AmountDecimal(const AmountObject& obj, AmountType amountType,
                                                          const Decimal& operand, RoundType roundType);
    static AmountObject AmountObject_Divide_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                         const BigInteger& operand, RoundType roundType);
};

}  // namespace GameItemSystem
