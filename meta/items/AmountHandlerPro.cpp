/*
 * Carries out arithmetic, comparison and conversion on item amounts held as 64-bit integers,
 * decimals or big integers. Functions that take an AmountType validate it first, work in that
 * representation, and finish by writing the target or returning a value. The caller's type selects
 * the branch without being compared with the node, while the JSON import asks the item for its
 * type. Products and quotients of objects are handed to the number functions, which apply the
 * rounding rules. The one piece of state kept between calls is a cached decimal limit, which stays
 * fixed after its first use.
 */
#include "meta/items/AmountHandlerPro.h"

#include <string>

#include "data/SaveGame/SGNode.h"
#include "framework/format/BigIntegerExtension.h"
#include "meta/items/ErrorMessageUtility.h"
#include "meta/items/GameItemData.h"
#include "meta/items/GameItemException.h"
#include "runtime/Exceptions.h"

namespace GameItemSystem {

namespace {

using runtime::BigInteger;
using runtime::Decimal;
using SGNode = Nimbo::SaveGameSystem::SGNode;

// Used by the three checked helpers below; conversions that do not fit raise their own error
// inside the runtime types.
constexpr const char* kOverflow = "Arithmetic operation resulted in an overflow.";

// Throws for Undefined and for values outside the enumeration; returns the type otherwise.
AmountType Checked(AmountType type) {
    // Later switches run on the value returned here, so their default branch can mean BigInt
    // alone. A new enumerator accepted here would fall into those BigInt branches until each
    // switch gets its own case.
    switch (type) {
        case AmountType::Long:
        case AmountType::Decimal:
        case AmountType::BigInt:
            return type;
        case AmountType::Undefined:
            throw GameItemException(ErrorMessageUtility::AmountTypeIsUndefined());
    }
    // Reached when an integer outside the enumeration was cast to AmountType, which the language
    // permits; no case matches and control drops out of the switch.
    throw GameItemException(ErrorMessageUtility::NotSupportAmountType(type));
}

// Same guard for rounding, without an Undefined case. In the big-integer products and quotients
// below, the default branch after this check therefore means Up.
RoundType Checked(RoundType type) {
    switch (type) {
        case RoundType::Default:
        case RoundType::Down:
        case RoundType::Up:
            return type;
    }
    throw GameItemException(ErrorMessageUtility::NotSupportRoundType(type));
}

std::int64_t AddChecked(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // The builtin computes the exact sum and returns true if it does not fit in result. A plain
    // signed addition that overflows is undefined behaviour, so testing the sum afterwards would
    // be too late. Example: 9223372036854775807 + 1 throws.
    if (__builtin_add_overflow(a, b, &result)) throw runtime::OverflowException(kOverflow);
    return result;
}
std::int64_t SubtractChecked(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // Example at the edge: 0 − (−2^63) is 2^63, one past the maximum, and throws, while −1 −
    // (−2^63) is 2^63 − 1 and is returned.
    if (__builtin_sub_overflow(a, b, &result)) throw runtime::OverflowException(kOverflow);
    return result;
}
std::int64_t MultiplyChecked(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    // Besides large products this catches −1 × −2^63, whose result 2^63 has no 64-bit form.
    if (__builtin_mul_overflow(a, b, &result)) throw runtime::OverflowException(kOverflow);
    return result;
}

// The conversions of the header's table.
std::int64_t ToLong(const Decimal& value) {
    // Cuts the fraction, so 2.9 gives 2 and −2.9 gives −2. A caller that wants another rounding
    // has to round first, as RoundToLong does.
    return value.ToInt64();
}
std::int64_t ToLong(const BigInteger& value) {
    return value.ToInt64();
}
Decimal ToDecimal(const BigInteger& value) {
    return value.ToDecimal();
}
BigInteger ToBigInt(const Decimal& value) {
    return BigInteger::FromDecimal(value);
}

const BigInteger& DecimalLimit() {
    // Built on the first call and not at program start, so it does not depend on Decimal::MaxValue
    // being initialised before this file's own statics. Initialisation of a local static is
    // thread-safe, and the returned reference stays valid for later calls.
    static const BigInteger limit = BigInteger::FromDecimal(Decimal::MaxValue);
    return limit;
}

// A whole number from a decimal computation: half to even, floor or ceiling.
std::int64_t RoundToLong(const Decimal& value, RoundType roundType) {
    // Each case leaves a whole number before ToLong runs, so the truncation there loses nothing
    // and just the 64-bit range can still fail.
    switch (Checked(roundType)) {
        case RoundType::Default:
            // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
            return ToLong(Decimal::Round(value, 0, runtime::MidpointRounding::ToEven));
        case RoundType::Down:
            // Floor moves toward negative infinity, not toward zero: −2.5 gives −3 here and −2 in
            // the Up case.
            return ToLong(Decimal::Floor(value));
        case RoundType::Up:
            return ToLong(Decimal::Ceiling(value));
    }
    // Not reached, because Checked has thrown for any value without a case; it gives the function
    // a return on every path.
    return 0;
}

Decimal RoundDecimal(const Decimal& value, RoundType roundType) {
    switch (Checked(roundType)) {
        case RoundType::Default:
            // Unlike RoundToLong, Default keeps the fraction here: 2.5 stays 2.5, while Down gives
            // 2 and Up gives 3.
            return value;
        case RoundType::Down:
            return Decimal::Floor(value);
        case RoundType::Up:
            return Decimal::Ceiling(value);
    }
    return value;
}

// value > node for a decimal value and a big-integer node, exact over the whole big-integer range.
bool DecimalGreater(const Decimal& value, const BigInteger& node) {
    // Both limits are tested before converting, because ToDecimal throws for a node outside the
    // decimal range. A node equal to a limit passes on and converts exactly.
    if (node > DecimalLimit()) return false;
    if (node < -DecimalLimit()) return true;
    // The node is converted and not the value, since turning the value into a big integer would
    // drop its fraction: 1.5 > 1 would become 1 > 1 and give false.
    return value > ToDecimal(node);
}

// value > node for a big-integer value and a decimal node.
bool BigIntGreater(const BigInteger& value, const Decimal& node) {
    // Mirror of DecimalGreater: here the big integer is on the left, so passing the upper limit
    // answers true and passing the lower one false. Without these tests the conversion below would
    // throw instead of giving an answer.
    if (value > DecimalLimit()) return true;
    if (value < -DecimalLimit()) return false;
    return ToDecimal(value) > node;
}

}  // namespace

// ---- nodes: read, write ----

std::int64_t AmountHandlerPro::Get_AmountLong_From_AmountNode(const SGNode& node) {
    // No AmountType is taken by these three readers, so any conversion from what is stored is left
    // to the node.
    return node.GetLong();
}
Decimal AmountHandlerPro::Get_AmountDecimal_From_AmountNode(const SGNode& node) {
    return node.GetDecimal();
}
BigInteger AmountHandlerPro::Get_AmountBigInt_From_AmountNode(const SGNode& node) {
    return node.GetBigInt();
}

void AmountHandlerPro::Set_AmountLong_To_AmountNode(std::int64_t value, SGNode& node, AmountType amountType) {
    // The setter chosen here fixes the representation being written, so later reads and sums on
    // this node should be given the same amountType.
    switch (Checked(amountType)) {
        case AmountType::Long:
            node.SetLong(value);
            return;
        case AmountType::Decimal:
            node.SetDecimal(Decimal(value));
            return;
        default:
            node.SetBigInt(BigInteger(value));
            return;
    }
}

void AmountHandlerPro::Set_AmountDecimal_To_AmountNode(const Decimal& value, SGNode& node,
                                                       AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The conversion is an argument and so finishes before SetLong is entered. A value of
            // 2.9 is stored as 2; a value of 2^63 throws and the node keeps its old amount.
            node.SetLong(ToLong(value));
            return;
        case AmountType::Decimal:
            node.SetDecimal(value);
            return;
        default:
            node.SetBigInt(ToBigInt(value));
            return;
    }
}

void AmountHandlerPro::Set_AmountBigInt_To_AmountNode(const BigInteger& value, SGNode& node,
                                                      AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            node.SetLong(ToLong(value));
            return;
        case AmountType::Decimal:
            // A big integer beyond ±(2^96 − 1) throws in ToDecimal before the node is touched.
            node.SetDecimal(ToDecimal(value));
            return;
        default:
            node.SetBigInt(value);
            return;
    }
}

// Here amountType decides both how the node is read and which representation the new object
// carries, so the same type has to accompany the object in later calls.
AmountObject AmountHandlerPro::Get_AmountObject_From_AmountNode(const SGNode& node, AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            return AmountObject::FromLong(node.GetLong());
        case AmountType::Decimal:
            return AmountObject::FromDecimal(node.GetDecimal());
        default:
            return AmountObject::FromBigInt(node.GetBigInt());
    }
}

void AmountHandlerPro::Set_AmountObject_To_AmountNode(const AmountObject& amountObj, AmountType amountType,
                                                      SGNode& node) {
    // No conversion takes place: amountType must name what the object already holds. To store it
    // as another type, read it with one of the Get_..._From_AmountObject functions and pass the
    // number to the matching node setter.
    switch (Checked(amountType)) {
        case AmountType::Long:
            node.SetLong(amountObj.Long());
            return;
        case AmountType::Decimal:
            node.SetDecimal(amountObj.Decimal());
            return;
        default:
            node.SetBigInt(amountObj.BigInt());
            return;
    }
}

void AmountHandlerPro::Set_AmountJsonNode_To_AmountData(
    const Nimbo::SaveGameSystem::SGJsonNode::Ptr& jsonNode, GameItemData& data) {
    // The type comes from the item, so it has to be set before this call; an undefined type throws
    // before the JSON value is looked at.
    switch (Checked(data.GetAmountType())) {
        case AmountType::Long:
            // A null pointer counts as zero here and in the Decimal case.
            data.SetAmount(jsonNode ? jsonNode->AsLong() : std::int64_t{0});
            return;
        case AmountType::Decimal:
            data.SetAmount(jsonNode ? jsonNode->AsDecimal() : Decimal());
            return;
        default:
            // The text is parsed directly instead of going through AsLong or AsDecimal, so whole
            // numbers beyond the range of those types keep all their digits.
            data.SetAmount(BigInteger::Parse(jsonNode ? jsonNode->Value() : std::string()));
            return;
    }
}

// ---- nodes: plus, minus ----

void AmountHandlerPro::AmountNode_Plus_AmountLong(SGNode& node, AmountType amountType, std::int64_t operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // Sum first, store second: if AddChecked throws, SetLong is not called and the old
            // amount stays.
            node.SetLong(AddChecked(node.GetLong(), operand));
            return;
        case AmountType::Decimal:
            node.SetDecimal(node.GetDecimal() + Decimal(operand));
            return;
        default:
            node.SetBigInt(node.GetBigInt() + BigInteger(operand));
            return;
    }
}

void AmountHandlerPro::AmountNode_Plus_AmountDecimal(SGNode& node, AmountType amountType,
                                                     const Decimal& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The operand loses its fraction before the sum, so 10 plus −1.5 becomes 10 + (−1) =
            // 9. AmountObject_Plus_AmountDecimal gives 8 for the same numbers, because it
            // truncates the sum 8.5 instead.
            node.SetLong(AddChecked(node.GetLong(), ToLong(operand)));
            return;
        case AmountType::Decimal:
            node.SetDecimal(node.GetDecimal() + operand);
            return;
        default:
            // Fractions are cut on each call and do not build up: adding 0.5 twice to 10 leaves
            // 10.
            node.SetBigInt(node.GetBigInt() + ToBigInt(operand));
            return;
    }
}

void AmountHandlerPro::AmountNode_Plus_AmountBigInt(SGNode& node, AmountType amountType,
                                                    const BigInteger& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The operand itself must fit in 64 bits, even where the sum would. With −1 in the
            // node, adding 2^63 throws in ToLong, although the sum 2^63 − 1 is representable.
            node.SetLong(AddChecked(node.GetLong(), ToLong(operand)));
            return;
        case AmountType::Decimal:
            node.SetDecimal(node.GetDecimal() + ToDecimal(operand));
            return;
        default:
            node.SetBigInt(node.GetBigInt() + operand);
            return;
    }
}

void AmountHandlerPro::AmountNode_Minus_AmountLong(SGNode& node, AmountType amountType,
                                                   std::int64_t operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // Subtracts directly instead of adding −operand, because negating −2^63 would itself
            // overflow.
            node.SetLong(SubtractChecked(node.GetLong(), operand));
            return;
        case AmountType::Decimal:
            node.SetDecimal(node.GetDecimal() - Decimal(operand));
            return;
        default:
            node.SetBigInt(node.GetBigInt() - BigInteger(operand));
            return;
    }
}

void AmountHandlerPro::AmountNode_Minus_AmountDecimal(SGNode& node, AmountType amountType,
                                                      const Decimal& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // A node holding 5 minus 1.5 becomes 5 − 1 = 4, while the object version of this
            // operation returns 3. Moving a calculation between nodes and objects can therefore
            // change its result by one.
            node.SetLong(SubtractChecked(node.GetLong(), ToLong(operand)));
            return;
        case AmountType::Decimal:
            node.SetDecimal(node.GetDecimal() - operand);
            return;
        default:
            node.SetBigInt(node.GetBigInt() - ToBigInt(operand));
            return;
    }
}

void AmountHandlerPro::AmountNode_Minus_AmountBigInt(SGNode& node, AmountType amountType,
                                                     const BigInteger& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // As with the sum, the operand is narrowed first: 0 minus 2^63 throws although −2^63
            // would fit.
            node.SetLong(SubtractChecked(node.GetLong(), ToLong(operand)));
            return;
        case AmountType::Decimal:
            node.SetDecimal(node.GetDecimal() - ToDecimal(operand));
            return;
        default:
            node.SetBigInt(node.GetBigInt() - operand);
            return;
    }
}

// ---- nodes: comparisons ----

bool AmountHandlerPro::AmountLong_Greater_AmountNode(std::int64_t value, const SGNode& node,
                                                     AmountType amountType) {
    // The comparison is strict in each branch, so equal amounts give false. To ask whether the
    // node covers a cost, negate this result: a cost of 5 against a node of 5 gives false, meaning
    // it is covered.
    switch (Checked(amountType)) {
        case AmountType::Long:
            return value > node.GetLong();
        case AmountType::Decimal:
            return Decimal(value) > node.GetDecimal();
        default:
            return BigInteger(value) > node.GetBigInt();
    }
}

bool AmountHandlerPro::AmountDecimal_Greater_AmountNode(const Decimal& value, const SGNode& node,
                                                        AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The stored integer is widened instead of narrowing the value, so 5.5 against 5 is
            // true; cutting 5.5 to 5 would give false.
            return value > Decimal(node.GetLong());
        case AmountType::Decimal:
            return value > node.GetDecimal();
        default:
            return DecimalGreater(value, node.GetBigInt());
    }
}

bool AmountHandlerPro::AmountBigInt_Greater_AmountNode(const BigInteger& value, const SGNode& node,
                                                       AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            return value > BigInteger(node.GetLong());
        case AmountType::Decimal:
            // Goes through the helper because value may be larger than a decimal can hold, in
            // which case a plain conversion would throw.
            return BigIntGreater(value, node.GetDecimal());
        default:
            return value > node.GetBigInt();
    }
}

bool AmountHandlerPro::AmountNode_Greater_Zero(const SGNode& node, AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            return node.GetLong() > 0;
        case AmountType::Decimal:
            // The sign is tested in the stored representation, so 0.3 counts as greater than zero.
            // Converting to a whole number first would turn it into 0 and give false.
            return node.GetDecimal().Sign() > 0;
        default:
            return node.GetBigInt().Sign() > 0;
    }
}

// ---- objects: read, replace ----

std::int64_t AmountHandlerPro::Get_AmountLong_From_AmountObject(const AmountObject& obj,
                                                                AmountType amountType) {
    // In these three readers amountType names what obj holds, not what the caller wants; the
    // wanted type is fixed by the function. An object holding 2.9 as Decimal is returned as 2
    // here.
    switch (Checked(amountType)) {
        case AmountType::Long:
            return obj.Long();
        case AmountType::Decimal:
            return ToLong(obj.Decimal());
        default:
            return ToLong(obj.BigInt());
    }
}

Decimal AmountHandlerPro::Get_AmountDecimal_From_AmountObject(const AmountObject& obj,
                                                              AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            return Decimal(obj.Long());
        case AmountType::Decimal:
            return obj.Decimal();
        default:
            // Of the three branches this is the one that can overflow, since any 64-bit integer
            // fits in a decimal.
            return ToDecimal(obj.BigInt());
    }
}

BigInteger AmountHandlerPro::Get_AmountBigInt_From_AmountObject(const AmountObject& obj,
                                                                AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            return BigInteger(obj.Long());
        case AmountType::Decimal:
            return ToBigInt(obj.Decimal());
        default:
            return obj.BigInt();
    }
}

void AmountHandlerPro::Set_AmountLong_To_AmountObject(std::int64_t value, AmountObject& obj,
                                                      AmountType amountType) {
    // The whole object is replaced, so what obj held before, including its representation, does
    // not matter.
    switch (Checked(amountType)) {
        case AmountType::Long:
            obj = AmountObject::FromLong(value);
            return;
        case AmountType::Decimal:
            obj = AmountObject::FromDecimal(Decimal(value));
            return;
        default:
            obj = AmountObject::FromBigInt(BigInteger(value));
            return;
    }
}

void AmountHandlerPro::Set_AmountDecimal_To_AmountObject(const Decimal& value, AmountObject& obj,
                                                         AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The new object is complete before the assignment, so a failed conversion leaves obj
            // as it was.
            obj = AmountObject::FromLong(ToLong(value));
            return;
        case AmountType::Decimal:
            obj = AmountObject::FromDecimal(value);
            return;
        default:
            obj = AmountObject::FromBigInt(ToBigInt(value));
            return;
    }
}

void AmountHandlerPro::Set_AmountBigInt_To_AmountObject(const BigInteger& value, AmountObject& obj,
                                                        AmountType amountType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            obj = AmountObject::FromLong(ToLong(value));
            return;
        case AmountType::Decimal:
            obj = AmountObject::FromDecimal(ToDecimal(value));
            return;
        default:
            obj = AmountObject::FromBigInt(value);
            return;
    }
}

void AmountHandlerPro::Set_AmountValue_Zero_To_AmountObject(AmountObject& obj, AmountType amountType) {
    // Starting from a 64-bit 0 works for each type because widening it is exact; the same holds
    // for the 1 below. An invalid amountType is rejected inside the called function.
    Set_AmountLong_To_AmountObject(0, obj, amountType);
}

void AmountHandlerPro::Set_AmountValue_One_To_AmountObject(AmountObject& obj, AmountType amountType) {
    Set_AmountLong_To_AmountObject(1, obj, amountType);
}

bool AmountHandlerPro::AmountObject_Greater_Zero(const AmountObject& obj, AmountType amountType) {
    // Zero and negative amounts both give false.
    switch (Checked(amountType)) {
        case AmountType::Long:
            return obj.Long() > 0;
        case AmountType::Decimal:
            return obj.Decimal().Sign() > 0;
        default:
            return obj.BigInt().Sign() > 0;
    }
}

// ---- objects: plus, minus ----

AmountObject AmountHandlerPro::AmountObject_Plus_AmountLong(const AmountObject& obj, AmountType amountType,
                                                            std::int64_t operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // Returns a new object and leaves obj alone, so the caller has to store the result for
            // the sum to take effect.
            return AmountObject::FromLong(AddChecked(obj.Long(), operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(obj.Decimal() + Decimal(operand));
        default:
            return AmountObject::FromBigInt(obj.BigInt() + BigInteger(operand));
    }
}

AmountObject AmountHandlerPro::AmountObject_Plus_AmountDecimal(const AmountObject& obj, AmountType amountType,
                                                               const Decimal& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // Combines first and truncates last: 5 + (−1.5) is 3.5 and gives 3. Converting the
            // operand first, as the node version does, would give 4.
            return AmountObject::FromLong(ToLong(Decimal(obj.Long()) + operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(obj.Decimal() + operand);
        default:
            // In this branch the operand is truncated before the sum, so the Long and BigInt
            // branches can differ: 5 + (−1.5) gives 3 above and 4 here.
            return AmountObject::FromBigInt(obj.BigInt() + ToBigInt(operand));
    }
}

AmountObject AmountHandlerPro::AmountObject_Plus_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                              const BigInteger& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The sum is formed in big integers, so just the result has to fit: −1 + 2^63 returns
            // 2^63 − 1, where the node version throws on the operand.
            return AmountObject::FromLong(ToLong(BigInteger(obj.Long()) + operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(obj.Decimal() + ToDecimal(operand));
        default:
            return AmountObject::FromBigInt(obj.BigInt() + operand);
    }
}

AmountObject AmountHandlerPro::AmountObject_Minus_AmountLong(const AmountObject& obj, AmountType amountType,
                                                             std::int64_t operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            return AmountObject::FromLong(SubtractChecked(obj.Long(), operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(obj.Decimal() - Decimal(operand));
        default:
            return AmountObject::FromBigInt(obj.BigInt() - BigInteger(operand));
    }
}

AmountObject AmountHandlerPro::AmountObject_Minus_AmountDecimal(const AmountObject& obj,
                                                                AmountType amountType,
                                                                const Decimal& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The difference is cut toward zero, not floored: 1 − 2.5 is −1.5 and gives −1.
            return AmountObject::FromLong(ToLong(Decimal(obj.Long()) - operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(obj.Decimal() - operand);
        default:
            return AmountObject::FromBigInt(obj.BigInt() - ToBigInt(operand));
    }
}

AmountObject AmountHandlerPro::AmountObject_Minus_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                               const BigInteger& operand) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // An operand outside 64 bits is accepted as long as the difference fits: 0 − 2^63
            // returns −2^63.
            return AmountObject::FromLong(ToLong(BigInteger(obj.Long()) - operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(obj.Decimal() - ToDecimal(operand));
        default:
            return AmountObject::FromBigInt(obj.BigInt() - operand);
    }
}

// ---- numbers: products ----

std::int64_t AmountHandlerPro::Long_Multi_Long(std::int64_t a, std::int64_t m) {
    return MultiplyChecked(a, m);
}

std::int64_t AmountHandlerPro::Long_Multi_BigInt(std::int64_t a, const BigInteger& m) {
    // The product is exact and narrowed at the end, so m may exceed 64 bits if the result does
    // not; with a = 0 the result is 0 for any m.
    return ToLong(BigInteger(a) * m);
}

BigInteger AmountHandlerPro::BigInt_Multi_Long(const BigInteger& a, std::int64_t m) {
    return a * BigInteger(m);
}

BigInteger AmountHandlerPro::BigInt_Multi_BigInt(const BigInteger& a, const BigInteger& m) {
    return a * m;
}

std::int64_t AmountHandlerPro::Long_Multi_Decimal(std::int64_t a, const Decimal& m, RoundType roundType) {
    // Checked ahead of the arithmetic so that an invalid round type is reported before an
    // overflow, or in the quotients a division by zero, can be raised. The rounding helper checks
    // it again when it is applied.
    Checked(roundType);
    // Example: 5 × 0.5 = 2.5 gives 2 for Default and Down and 3 for Up; 3 × 0.5 = 1.5 gives 2 for
    // Default.
    return RoundToLong(Decimal(a) * m, roundType);
}

Decimal AmountHandlerPro::Decimal_Multi_Long(const Decimal& a, std::int64_t m, RoundType roundType) {
    Checked(roundType);
    return RoundDecimal(a * Decimal(m), roundType);
}

Decimal AmountHandlerPro::Decimal_Multi_Decimal(const Decimal& a, const Decimal& m, RoundType roundType) {
    Checked(roundType);
    return RoundDecimal(a * m, roundType);
}

Decimal AmountHandlerPro::Decimal_Multi_BigInt(const Decimal& a, const BigInteger& m, RoundType roundType) {
    Checked(roundType);
    // The factor has to fit in a decimal whatever a is, so a huge m throws even when a is 0.
    return RoundDecimal(a * ToDecimal(m), roundType);
}

BigInteger AmountHandlerPro::BigInt_Multi_Decimal(const BigInteger& a, const Decimal& m,
                                                  RoundType roundType) {
    // The big integer is passed on without conversion to decimal, so it may lie beyond the decimal
    // range, and m keeps its fraction, unlike a decimal operand in the BigInt sums.
    switch (Checked(roundType)) {
        case RoundType::Default:
            return BigIntegerExtension::MultiplyRound(a, m);
        case RoundType::Down:
            return BigIntegerExtension::MultiplyFloor(a, m);
        default:
            return BigIntegerExtension::MultiplyCeil(a, m);
    }
}

// ---- numbers: quotients ----

std::int64_t AmountHandlerPro::Long_Divide_Long(std::int64_t a, std::int64_t d, RoundType roundType) {
    Checked(roundType);
    // Divides in decimal, because integer division would drop the fraction before rounding. −7 ÷ 2
    // = −3.5 gives −4 for Default and Down and −3 for Up. −2^63 ÷ −1 yields 2^63 and throws in the
    // final conversion.
    return RoundToLong(Decimal(a) / Decimal(d), roundType);
}

std::int64_t AmountHandlerPro::Long_Divide_Decimal(std::int64_t a, const Decimal& d, RoundType roundType) {
    Checked(roundType);
    return RoundToLong(Decimal(a) / d, roundType);
}

std::int64_t AmountHandlerPro::Long_Divide_BigInt(std::int64_t a, const BigInteger& d, RoundType roundType) {
    Checked(roundType);
    // The divisor is converted first, so one beyond the decimal range throws and does not yield a
    // quotient near zero.
    return RoundToLong(Decimal(a) / ToDecimal(d), roundType);
}

Decimal AmountHandlerPro::Decimal_Divide_Long(const Decimal& a, std::int64_t d, RoundType roundType) {
    Checked(roundType);
    // With Default the quotient keeps its fraction: 10 ÷ 4 gives 2.5, against 2 for Down and 3 for
    // Up.
    return RoundDecimal(a / Decimal(d), roundType);
}

Decimal AmountHandlerPro::Decimal_Divide_Decimal(const Decimal& a, const Decimal& d, RoundType roundType) {
    Checked(roundType);
    return RoundDecimal(a / d, roundType);
}

Decimal AmountHandlerPro::Decimal_Divide_BigInt(const Decimal& a, const BigInteger& d, RoundType roundType) {
    Checked(roundType);
    return RoundDecimal(a / ToDecimal(d), roundType);
}

BigInteger AmountHandlerPro::BigInt_Divide_Long(const BigInteger& a, std::int64_t d, RoundType roundType) {
    // Widening the divisor is exact, so both whole-number divisors share one set of rounding
    // rules; the round type is validated in the called function.
    return BigInt_Divide_BigInt(a, BigInteger(d), roundType);
}

BigInteger AmountHandlerPro::BigInt_Divide_Decimal(const BigInteger& a, const Decimal& d,
                                                   RoundType roundType) {
    // The decimal divisor is passed on with its fraction. Converting it to a big integer first
    // would turn 0.5 into 0 and the division into one by zero.
    switch (Checked(roundType)) {
        case RoundType::Default:
            return BigIntegerExtension::DivideRound(a, d);
        case RoundType::Down:
            return BigIntegerExtension::DivideFloor(a, d);
        default:
            return BigIntegerExtension::DivideCeil(a, d);
    }
}

BigInteger AmountHandlerPro::BigInt_Divide_BigInt(const BigInteger& a, const BigInteger& d,
                                                  RoundType roundType) {
    switch (Checked(roundType)) {
        case RoundType::Default:
            return BigIntegerExtension::DivideRound(a, d);
        case RoundType::Down:
            return BigIntegerExtension::DivideFloor(a, d);
        default:
            return BigIntegerExtension::DivideCeil(a, d);
    }
}

// ---- objects: products and quotients ----

AmountObject AmountHandlerPro::AmountObject_Multi_AmountLong(const AmountObject& obj, AmountType amountType,
                                                             std::int64_t operand, RoundType roundType) {
    // Just the Decimal branch uses roundType; the other two products are exact, so an invalid
    // round type goes unreported there.
    switch (Checked(amountType)) {
        case AmountType::Long:
            return AmountObject::FromLong(Long_Multi_Long(obj.Long(), operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(Decimal_Multi_Long(obj.Decimal(), operand, roundType));
        default:
            return AmountObject::FromBigInt(BigInt_Multi_Long(obj.BigInt(), operand));
    }
}

AmountObject AmountHandlerPro::AmountObject_Multi_AmountDecimal(const AmountObject& obj,
                                                                AmountType amountType, const Decimal& operand,
                                                                RoundType roundType) {
    // The same numbers can differ by representation: 3 × 1.5 with Default gives 4 for a Long
    // object, since 4.5 ties to even, but 4.5 for a Decimal object.
    switch (Checked(amountType)) {
        case AmountType::Long:
            return AmountObject::FromLong(Long_Multi_Decimal(obj.Long(), operand, roundType));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(Decimal_Multi_Decimal(obj.Decimal(), operand, roundType));
        default:
            return AmountObject::FromBigInt(BigInt_Multi_Decimal(obj.BigInt(), operand, roundType));
    }
}

AmountObject AmountHandlerPro::AmountObject_Multi_AmountBigInt(const AmountObject& obj, AmountType amountType,
                                                               const BigInteger& operand,
                                                               RoundType roundType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // No rounding argument is needed, as the product of whole numbers is whole; it can
            // still throw when it leaves the 64-bit range.
            return AmountObject::FromLong(Long_Multi_BigInt(obj.Long(), operand));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(Decimal_Multi_BigInt(obj.Decimal(), operand, roundType));
        default:
            return AmountObject::FromBigInt(BigInt_Multi_BigInt(obj.BigInt(), operand));
    }
}

AmountObject AmountHandlerPro::AmountObject_Divide_AmountLong(const AmountObject& obj, AmountType amountType,
                                                              std::int64_t operand, RoundType roundType) {
    // Each branch passes roundType on, since a quotient of whole numbers can have a fraction. For
    // 7 ÷ 2 with Default a Long object gives 4 and a Decimal object 3.5.
    switch (Checked(amountType)) {
        case AmountType::Long:
            return AmountObject::FromLong(Long_Divide_Long(obj.Long(), operand, roundType));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(Decimal_Divide_Long(obj.Decimal(), operand, roundType));
        default:
            return AmountObject::FromBigInt(BigInt_Divide_Long(obj.BigInt(), operand, roundType));
    }
}

AmountObject AmountHandlerPro::AmountObject_Divide_AmountDecimal(const AmountObject& obj,
                                                                 AmountType amountType,
                                                                 const Decimal& operand,
                                                                 RoundType roundType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The result stays a whole number although the divisor may have a fraction: 5 ÷ 0.4 =
            // 12.5 gives 12 for Default and Down and 13 for Up.
            return AmountObject::FromLong(Long_Divide_Decimal(obj.Long(), operand, roundType));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(Decimal_Divide_Decimal(obj.Decimal(), operand, roundType));
        default:
            return AmountObject::FromBigInt(BigInt_Divide_Decimal(obj.BigInt(), operand, roundType));
    }
}

AmountObject AmountHandlerPro::AmountObject_Divide_AmountBigInt(const AmountObject& obj,
                                                                AmountType amountType,
                                                                const BigInteger& operand,
                                                                RoundType roundType) {
    switch (Checked(amountType)) {
        case AmountType::Long:
            // The Long and Decimal branches both convert the operand to decimal and are bound by
            // its range; the BigInt branch divides without that limit.
            return AmountObject::FromLong(Long_Divide_BigInt(obj.Long(), operand, roundType));
        case AmountType::Decimal:
            return AmountObject::FromDecimal(Decimal_Divide_BigInt(obj.Decimal(), operand, roundType));
        default:
            return AmountObject::FromBigInt(BigInt_Divide_BigInt(obj.BigInt(), operand, roundType));
    }
}

}  // namespace GameItemSystem
